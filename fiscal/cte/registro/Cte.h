#pragma once
// TCte: one freight document (CT-e, model 57) of the logged company with the lists that hang from
// it, read back after every read in one request; the lists are written with it as its items
// (linked by CODCTE). Searches see only the current CT-e environment. TCteInutilizado holds the
// voided numbers, which the numbering counts.

#include <optional>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}
namespace qv::reports {
class TConsulta;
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
  // The waterway tree as flat lists: vessel and barges for a waterway CT-e (MODAL 3), containers
  // with their documents and seals when its service kind is 3 as well; not read (no value) otherwise.
  std::optional<TListaObjetos> ListModalAquaviario;
  std::optional<TListaObjetos> ListModalAquaviariobalsa;
  std::optional<TListaObjetos> ListModalAquaviariodetConteiner;
  std::optional<TListaObjetos> ListModalAquaviariodetConteinerDoc;
  std::optional<TListaObjetos> ListModalAquaviariodetConteinerLacre;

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
  // The waterway grids as loaded for editing: each vessel row of `cds` with the barges and the
  // containers of `listas` (barges, containers, documents, seals, in any order), each container
  // with its documents and seals, into ItensOldCte.
  void preencheItensOldAquaviario(qv::data::DataSet& cds, const std::vector<TListaObjetos>& listas);
  // The waterway tree to be saved: each vessel row of `cds` (class `classe`) with the barges and
  // containers of `listas`, each container with the documents and seals of its CONTROLE; the loaded
  // tree becomes the old items at every level, and keys are taken where children need them. A
  // vessel that fails its validation stops with "Erro no preenchimento do CTE-e" and its errors.
  void preencheItensAquaviario(std::string_view classe, qv::data::DataSet& cds,
                               const std::vector<TListaObjetos>& listas);

  static constexpr int kModelo = 57;
};

// The vessel record of a waterway CT-e, with its barges and containers as items.
class TCTeAquaviario : public qv::core::TClasseBase {
 public:
  TCTeAquaviario();

  // Its barges and containers as loaded for editing.
  TListaObjetos ItensOldCTeAquaviario;

  // The barges of `lista`, and its containers each with the documents and seals of `listas` that
  // share its CONTROLE, into ItensOldCTeAquaviario.
  void preencheItensOldCTeAquaviario(const TListaObjetos& lista, const std::vector<TListaObjetos>& listas);
  // The barges as items, each linked to this vessel (which takes its key first when it has none).
  void preencheItensBalsa(const TListaObjetos& balsas);
  // The containers as items, each with the documents and seals of `listas` that share its
  // CONTROLE and, as old items, those of `antigos` that do.
  void preencheItensContainer(const TListaObjetos& containers, const TListaObjetos& antigos,
                              const std::vector<TListaObjetos>& listas);
  // A vessel that goes takes its barges and containers with it.
  void AntesDeApagar() override;
};

// One container of a waterway CT-e, with its documents and seals as items, tied by CONTROLE.
class TCTeAquaviarioContainer : public qv::core::TClasseBase {
 public:
  TCTeAquaviarioContainer();

  // Its documents and seals as loaded for editing.
  TListaObjetos ItensOldCTeAquaviarioContainer;

  // The documents and seals of `lista` whose CONTROLE is this container's.
  void preencheItensOldAquaviarioContainer(const TListaObjetos& lista);
  void preencheItensCTeAquaviarioContainerDoc(const TListaObjetos& documentos);
  void preencheItensCTeAquaviarioContainerLacre(const TListaObjetos& lacres);
  // A container that goes takes its documents and seals with it.
  void AntesDeApagar() override;
};

class TCteInutilizado : public qv::core::TClasseBase {
 public:
  TCteInutilizado();
};

// [series, number] after the last one `ultimo` gives for the series (-1: the highest series): the
// next number, or, once the series reached 999,999,999, what the next series gives.
std::vector<int> SerieNumeroSeguinte(std::vector<int> (qv::reports::TConsulta::*ultimo)(int), int pSerie);

// The CT-e's and the CT-e OS's classes by name, for lists read through the class registry.
void RegistraClassesCte();

}  // namespace qv::cte
