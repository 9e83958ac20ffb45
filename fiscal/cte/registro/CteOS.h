#pragma once
// TCTeOS: one CT-e OS (model 67: passengers, valuables or excess baggage) of the logged company
// with its value components, route states and substitution references, read back after every read
// in one request and written with it as its items (linked by CODCTEOS). Searches see only the
// current CT-e OS environment. The correction letters of CT-e and CT-e OS, one row per corrected
// field, live here too.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::cte {

using qv::core::TListaObjetos;

class TCTeOS : public qv::core::TClasseBase {
 public:
  TCTeOS();

  // The items as they were loaded for editing.
  TListaObjetos ItensOldCteOS;

  TListaObjetos ListValores;
  TListaObjetos ListPercurso;
  TListaObjetos ListInfContribuinte;
  // Kept for the window, which empties them when it copies a document; nothing reads them.
  std::optional<TListaObjetos> ListCargas;
  std::optional<TListaObjetos> ListDocumentosRef;
  std::optional<TListaObjetos> ListInfComplementares;

  void DepoisDoRead() override;
  void AntesDeInserir() override;
  void AntesDePesquisar() override;
  void Insere(std::string_view = {}, std::string_view = {}) override;
  void Atualiza(std::string_view = {}, std::string_view = {}) override;

  // [series, number] for a new CT-e OS of the series, as the CT-e's.
  static std::vector<int> GeraSerieNumero(int pSerie);
  std::int64_t RodaGenerator();
  // A new CT-e OS with this one's field values, not marked as loaded: it can be inserted, not updated.
  std::unique_ptr<TCTeOS> Clone() const;

  void preencheItensOld(std::string_view classe, qv::data::DataSet& cds);
  // Each row an item carrying this record's key once it has one; an item that fails its
  // validation stops with "Erro no preenchimento do CT-e OS". The old items are the window's to set.
  void preencheItens(std::string_view classe, qv::data::DataSet& cds);

  static constexpr int kModelo = 67;
};

// A correction letter of a CT-e, with one TInformacoesCorrecao per corrected field, read after
// every read (empty, not absent, for a letter without them); it belongs to the logged company.
class TCTeCartaDeCorrecao : public qv::core::TClasseBase {
 public:
  TCTeCartaDeCorrecao();
  TListaObjetos ListInformacoesDeCorrecao;
  void DepoisDoRead() override;
  void AntesDeInserir() override;
  void AntesDePesquisar() override;
};

// The same for a CT-e OS, with TCteOSCartaDeCorrecaoItem rows.
class TCteOSCartaDeCorrecao : public qv::core::TClasseBase {
 public:
  TCteOSCartaDeCorrecao();
  TListaObjetos ListCteOSCartaDeCorrecaoItem;
  void DepoisDoRead() override;
  void AntesDeInserir() override;
  void AntesDePesquisar() override;
};

}  // namespace qv::cte
