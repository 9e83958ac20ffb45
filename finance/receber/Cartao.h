#pragma once
// TCartao: one instalment of a card sale, owed by the card administrator until it is received
// (crediting the administrator's account) or written off. TAdministradora: the administrator and
// the terms that shape the instalments and the receipt.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::finance {

class TAdministradora : public qv::core::TClasseBase {
 public:
  TAdministradora();
};

class TCartao : public qv::core::TClasseBase {
 public:
  TCartao();

  // A card typed by hand is split into its instalments when inserted; the receipt screens clear it
  // on the cards they build.
  bool IncluindoManual() const { return incluindoManual_; }
  void SetIncluindoManual(bool v) { incluindoManual_ = v; }

  void AntesDeInserir() override;
  // "A" to "R" posts the receipt; "R" to "B" reverses it.
  void DepoisDeAtualizar() override;
  // Written off as reversed, with its receipt movement reversed when it had been received.
  void Estornar() override;

  // Deletes the listed cards of the logged company, in the open batch. Only open cards may go: a
  // received or written-off card keeps its movements, so the list is refused as a whole.
  static void ExcluiCartoesPorCodigo(const std::vector<std::int64_t>& codigos);

  // The instalments of a sale card, not saved: "Administradora não encontrada" without an
  // administrator. The second form appends them to the dataset.
  static std::vector<std::shared_ptr<TCartao>> GeraParcelasCartao(TCartao& cartao);
  static void GeraParcelasCartao(TCartao& cartao, qv::data::DataSet& cds);

 private:
  void DivideManual();
  bool incluindoManual_ = true;
};

}  // namespace qv::finance
