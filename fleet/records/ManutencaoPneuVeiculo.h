#pragma once
// TManutencaoPneuVeiculo: one vehicle's tyre entry of one date, whose items
// (TManutencaoPneuVeiculoItem) fit tyres on the vehicle ("N") or take them off it ("S") at the
// vehicle's km typed with the entry. It writes no tyre movement: its saves and its delete change the
// tyres directly in the same batch, by the difference between the items as stored and as saved, so
// saving an entry again adds nothing, and deleting it takes back what it did. A removal takes the
// tyre off its position as well, so the tyre is loose by the one test of TPneu.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::frota {

class TManutencaoPneuVeiculo : public qv::core::TClasseBase {
 public:
  TManutencaoPneuVeiculo();

  // The items as read with the entry.
  const qv::core::TListaObjetos& ListItem() const { return listItem_; }
  // Copies of the items taken when the entry was loaded for change; they become the old items of
  // the update.
  qv::core::TListaObjetos& ItensOldManutencaoPneuVeiculo() { return itensOld_; }

  // One item per row of the dataset, linked to the entry when it has a key and validated;
  // "Erro no preenchimento da manutenção pneu do veículo" with the missing captions otherwise.
  void preencheItens(qv::data::DataSet& cds);
  void preencheItensOld(qv::data::DataSet& cds);

  void DepoisDoRead() override;
  void AntesDeInserir() override;
  void DepoisDeInserir() override;
  void AntesDeAtualizar() override;
  // Refused when a later entry of the company names the vehicle or any of its tyres.
  void AntesDeApagar() override;
  void DepoisDeApagar() override;
  void Insere(std::string_view = {}, std::string_view = {}) override;
  void Atualiza(std::string_view = {}, std::string_view = {}) override;

 private:
  // Takes back what the `antes` items did to their tyres and does what the `depois` items do,
  // each tyre written once.
  void AplicaNosPneus(const qv::core::TListaObjetos& antes, const qv::core::TListaObjetos& depois);

  qv::core::TListaObjetos listItem_;
  qv::core::TListaObjetos itensOld_;
  // The items as stored, read before the update sends its statements.
  qv::core::TListaObjetos gravados_;
  std::unique_ptr<qv::core::TClasseBase> leitorItens_;
};

class TManutencaoPneuVeiculoItem : public qv::core::TClasseBase {
 public:
  TManutencaoPneuVeiculoItem();
};

// The km of an item before it is confirmed, at the entry's current km: a fitting starts there; a
// removal runs from `kmInicio` (the tyre's latest fitting on the vehicle) to there, and is refused
// ("Km atual do veículo deve ser maior do que o último lançamento do Pneu informado. Último Km: "
// with the start km) when the current km is below it.
struct KmItemPneu {
  double inicio = 0;
  double fim = 0;
  double rodado = 0;
};
KmItemPneu CalculaKmItem(bool remocao, double kmAtualVeiculo, double kmInicio);

// Where the removal of the tyre from the vehicle starts: the latest fitting on it, by an entry or by
// the vehicle window; none when the tyre was never fitted there.
std::optional<double> KmInicioRemocao(std::int64_t veiculo, std::int64_t pneu);

// The entry's km typed for its items, which must be above 0 once rounded to a whole km.
void ValidaKmAtualEntrada(std::int64_t veiculo, double kmAtual);

}  // namespace qv::frota
