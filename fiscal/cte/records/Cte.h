#pragma once
// TCte: one freight document (CT-e, model 57) of the logged company with the lists that hang from
// it, read back after every read in one request; the lists are written with it as its items
// (linked by CODCTE). Searches see only the current CT-e environment. TCteInutilizado holds the
// voided numbers, which the numbering counts.

#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::cte {

using qv::core::TListaObjetos;

class TCte : public qv::core::TClasseBase {
 public:
  TCte();

  // The items as they were loaded for editing; the save compares the new items with them.
  TListaObjetos ItensOldCte;

  TListaObjetos ListNfCte;
  TListaObjetos ListNfeCte;
  TListaObjetos ListNfoutrosCte;
  TListaObjetos ListDespesaCte;
  TListaObjetos ListQuantidadeCargaCte;
  TListaObjetos ListDocAnteriores;
  TListaObjetos ListInfContribuinte;

  void DepoisDoRead() override;
  void AntesDeInserir() override;
  void AntesDePesquisar() override;
  void Insere(std::string_view = {}, std::string_view = {}) override;
  void Atualiza(std::string_view = {}, std::string_view = {}) override;

  // [series, number] for a new CT-e of the series (-1: the highest series); a full series goes on
  // in the next one.
  static std::vector<int> GeraSerieNumero(int pSerie);
  // Takes the next key from the CT-e's sequence into CODIGO, so items can carry it before saving.
  std::int64_t RodaGenerator();
  // A new CT-e with this one's field values; no items, no old values.
  std::unique_ptr<TCte> Clone() const;

  // The rows of one item grid, as loaded for editing, kept for the save's comparison.
  void preencheItensOld(std::string_view classe, qv::data::DataSet& cds);
  // The rows of one item grid to be saved: the loaded items of that class become the old items,
  // each row an item carrying the CT-e's key once it has one; an item that fails its validation
  // stops with "Erro no preenchimento do Ct-e" and its errors.
  void preencheItens(std::string_view classe, qv::data::DataSet& cds);

  static constexpr int kModelo = 57;
};

class TCteInutilizado : public qv::core::TClasseBase {
 public:
  TCteInutilizado();
};

// The CT-e's classes by name, for lists read through the class registry.
void RegistraClassesCte();

}  // namespace qv::cte
