#pragma once
// TMDFe: one cargo manifest (MDF-e, model 58) of the logged company with the item lists that hang
// from it, read back after every read in one request. The window's item grids become a tree when
// it saves: CT-e links with their dangerous goods and transport units (each unit with its seals),
// insurance rows with their endorsements, freight payments with their components and instalments,
// tied in the grids by control numbers before any of them has a key. Searches see only the
// current MDF-e environment.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::mdfe {

using qv::core::TListaObjetos;

class TMDFe : public qv::core::TClasseBase {
 public:
  TMDFe();

  // The items as they were loaded for editing; the save compares the rebuilt tree with them.
  TListaObjetos ItensOldMDFe;

  TListaObjetos Motorista;
  TListaObjetos ValePedagio;
  TListaObjetos Veiculo;
  TListaObjetos Cte;
  TListaObjetos NFe;
  TListaObjetos Percurso;
  TListaObjetos Seguro;
  // Flat lists: the rows of the whole manifest, not nested under their parents.
  TListaObjetos ListCteInfUnidadeTransp;
  TListaObjetos ListLacreUnidadeTransp;
  TListaObjetos ListCteProdPerigosos;
  TListaObjetos ListSeguroAverbacao;
  TListaObjetos ProdutoPredominante;
  TListaObjetos FormaPagamentoFrete;
  TListaObjetos ListFormaPagamentoFreteComponente;
  TListaObjetos ListFormaPagamentoFretePrazo;
  // The waterway data, read only for a waterway manifest (TIPOMODALIDATE 3); no value otherwise.
  std::optional<TListaObjetos> ListEmbarcacaoComboio;
  std::optional<TListaObjetos> ListUnidadeTransporte;
  std::optional<TListaObjetos> ListTerminais;
  std::optional<TListaObjetos> ListUnidadeCarga;
  std::shared_ptr<qv::core::TClasseBase> Aquaviario;

  void DepoisDoRead() override;
  void AntesDeInserir() override;
  void AntesDePesquisar() override;
  void Insere(std::string_view = {}, std::string_view = {}) override;
  void Atualiza(std::string_view = {}, std::string_view = {}) override;

  // [series, number] for a new manifest of the series (-1: the highest series); a full series goes
  // on in the next one.
  static std::vector<int> GeraSerieNumero(int pSerie);
  // Takes the next key from the manifest's sequence into CODIGO, so items can carry it before saving.
  std::int64_t RodaGenerator();
  // A new manifest with this one's field values; no items, no old values.
  std::unique_ptr<TMDFe> Clone() const;

  // Snapshot of one plain item grid as loaded for editing.
  void preencheItensOld(std::string_view classe, qv::data::DataSet& cds);
  // Snapshot of a parent grid (CT-e links, insurance, freight payments): each row with the children
  // of `filhos` (the child grids' rows of the whole manifest) that share its control number.
  void preencheItensOldCTE(qv::data::DataSet& cds, const std::vector<TListaObjetos>& filhos);
  void preencheItensOldSeguro(qv::data::DataSet& cds, const std::vector<TListaObjetos>& filhos);
  void preencheItensOldFormaPagamentoFrete(qv::data::DataSet& cds, const std::vector<TListaObjetos>& filhos);

  // One plain item grid to be saved: the loaded items of that class become the old items, each row
  // an item carrying the manifest's key once it has one; an item that fails its validation stops
  // with "Erro no preenchimento do MDF-e" and its errors.
  void preencheItens(std::string_view classe, qv::data::DataSet& cds);
  // A parent grid to be saved, each row with the children of `filhos` that share its control
  // number; a parent takes its key first when it has children to carry it. Children that match no
  // parent are left out.
  void preencheItensCTE(std::string_view classe, qv::data::DataSet& cds, const std::vector<TListaObjetos>& filhos);
  void preencheItensSeguro(std::string_view classe, qv::data::DataSet& cds, const std::vector<TListaObjetos>& filhos);
  void preencheItensFormaPagamentoFrete(std::string_view classe, qv::data::DataSet& cds,
                                        const std::vector<TListaObjetos>& filhos);

  static constexpr int kModelo = 58;

 private:
  void ItensOldDoMestre(qv::data::DataSet& cds, std::string_view classe, const std::vector<TListaObjetos>& filhos);
  void ItensDoMestre(std::string_view classe, qv::data::DataSet& cds, const std::vector<TListaObjetos>& filhos);
};

// An item that is the parent of other items of the manifest (a CT-e link, a transport unit, an
// insurance row, a freight payment): its children are tied to it by control number and carry its
// key in their link field.
class TMDFeItemMestre : public qv::core::TClasseBase {
 public:
  explicit TMDFeItemMestre(std::string_view classe);

  // Its children as loaded for editing.
  TListaObjetos ItensOldFilhos;

  // The children of `lista` that belong to it, collected into ItensOldFilhos (a transport unit collects
  // its seals from every list of `listas`).
  void preencheItensOld(const TListaObjetos& lista, const std::vector<TListaObjetos>& listas);
  // The children of `lista` that belong to it become its items (taking its key first, and setting
  // their link field when empty); the children of the matching parents of `antigos` become its old
  // items. A transport unit linked so links its own seals from `listas`.
  void preencheItensFilhos(const TListaObjetos& lista, const TListaObjetos& antigos,
                           const std::vector<TListaObjetos>& listas);
  // Fills children of `classe` straight from the rows of `cds`, each checked and keyed.
  void preencheItensDaGrade(std::string_view classe, qv::data::DataSet& cds);

  std::int64_t RodaGenerator();
  std::unique_ptr<qv::core::TClasseBase> Clone() const;
  // The number its children carry in CONTROLE.
  std::int64_t ControleProprio() const;
  bool EFilho(const qv::core::TClasseBase& o) const;
  std::string_view Ligacao() const;
};

// The manifest's classes by name, for lists read through the class registry.
void RegistraClassesMDFe();

}  // namespace qv::mdfe
