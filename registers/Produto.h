#pragma once
// The product record `TProduto` with its fourteen child lists, read in one request after the
// product and rebuilt from the register window's datasets for a save; the variant `TProdutoGrade`
// with its items and stock; the complement group's early key; the product image, whose stored file
// is deleted only once the deletion of its row is committed; and the price table with its rows.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::data {
class Date;
}

namespace qv::registers {

using qv::core::TClasseBase;
using qv::core::TListaObjetos;

// The product searches read this many products at a time ("Mais produtos" reads the next ones).
inline constexpr int kProdutosPorPagina = 100;

class TProduto : public TClasseBase {
 public:
  TProduto();

  TListaObjetos ListaEstoque;
  TListaObjetos ListaDadosPromocionais;
  TListaObjetos ListaDadosFcp;
  TListaObjetos ListaDadosComplementos;
  TListaObjetos ListaDadosInsumos;
  TListaObjetos ListaDadosProdutoSetor;
  TListaObjetos ListaDadosProdutoTabelaNutricional;
  TListaObjetos ListaDadosProdutoVendaOnline;
  TListaObjetos ListaDadosProdutoImagem;
  TListaObjetos ListaDadosProdutoPrecoItem;
  TListaObjetos ListaDadosGrade;
  TListaObjetos ListaDadosGradeItem;
  TListaObjetos ListaDadosGradeEstoque;
  TListaObjetos ListaDadosGrupoComplementos;
  // The child rows as they were when editing began.
  TListaObjetos ItensOldProduto;

  // A failed read of the child lists is an error of the read: the product is not handed over
  // with lists left half filled.
  bool Read(std::string_view v1 = {}, std::string_view v2 = {}, std::string_view v3 = {}) override;
  void DepoisDoRead() override;
  void AntesDeInserir() override;
  // VALORVENDAANTERIOR takes the price as read, on every update.
  void AntesDeAtualizar() override;

  void preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds);
  // Every grid row with its own old items and stock picked from `listas`.
  void preencheItensOldGrade(qv::data::DataSet& cds, const std::vector<TListaObjetos>& listas);
  // One validated item of `objetoitem` per row; an invalid row raises "Erro no preenchimento do
  // produto" with its errors, before anything is sent.
  void preencheItens(std::string_view objetoitem, qv::data::DataSet& cds);
  // The grids with their items and stock (the lists of `listas`, told apart by their first element).
  void preencheItensGrade(std::string_view objetoitem, qv::data::DataSet& cds,
                          const std::vector<TListaObjetos>& listas);

  // ---- look-ups of other screens: each empties the caller's dataset, fills it with the columns in
  // their order and stands on the first row (nothing found: empty). ----
  // Sales order line; the price table's prices are 0 when the product has no row in it.
  static void PesquisaProduto(std::int64_t codigoExterno, std::int64_t tabelaPreco, qv::data::DataSet& cds);
  // The same row for the products that carry `codigoBarras` (a blank barcode finds none).
  static void PesquisaProdutoCodigoBarras(std::string_view codigoBarras, std::int64_t tabelaPreco,
                                          qv::data::DataSet& cds);
  // The inputs of a composite product with their fiscal data; `uf` is the destination's state code.
  static void PesquisaProdutoComboNFe(std::int64_t codigo, int uf, qv::data::DataSet& cds);
  static void PesquisaProdutoNFe(std::int64_t codigoExterno, int uf, qv::data::DataSet& cds, std::int64_t tabelaPreco);
  // The current stock of each of `produtos` in the logged company, as the product search reads it:
  // CODIGO and QUANTIDADEATUAL.
  static void QuantidadesAtuais(const std::vector<std::int64_t>& produtos, qv::data::DataSet& cds);
  // With `soConsignacao` "S" only a product marked for consignment.
  static void PesquisaProdutoConsignacao(std::int64_t codigoExterno, qv::data::DataSet& cds,
                                         std::string_view soConsignacao);
  // `tipo` 0: barcode, 1: reference, any other: the code (a text that is no number finds nothing).
  static void PesquisaProdutoContagem(std::string_view valor, qv::data::DataSet& cds, int tipo);
  static void PesquisaProdutoPreContagem(std::string_view valor, qv::data::DataSet& cds, int tipo);
  static void PesquisaTotalEstoqueProdutoPreContagem(qv::data::DataSet& cds, std::int64_t localEstoque);
  static void PesquisaProdutoEtiqueta(std::string_view valor, int tipo, qv::data::DataSet& cds);
  static void PesquisaProdutoEtiquetaAlteracaoPreco(qv::data::DataSet& cds, const qv::data::Date& inicio,
                                                    const qv::data::Date& fim);
  static void PesquisaProdutoEtiquetaNotaEntrada(std::int64_t notaEntrada, qv::data::DataSet& cds);
  static void PesquisaProdutoEtiquetaProducao(std::int64_t producao, qv::data::DataSet& cds);
  static void PesquisaProdutoImagemIntegracaoTray(std::int64_t codigoExterno, qv::data::DataSet& cds);
  static void PesquisaProdutoIntegracaoTray(std::int64_t codigoExterno, qv::data::DataSet& cds);
  static void PesquisaProdutoIntegracaoTrayVendaOnline(qv::data::DataSet& cds);
  static void PesquisaProdutoIntegradosTray(qv::data::DataSet& cds);

 private:
  std::exception_ptr erroLeitura_;
};

class TProdutoGrade : public TClasseBase {
 public:
  TProdutoGrade();
  // The grid items and stock rows as read, for this grid.
  TListaObjetos ItensOldGrade;

  // Appends to ItensOldGrade the grid items and stock rows of `lista` that belong to this grid.
  void preencheItensOldGrade(const TListaObjetos& lista);
  // The rows of `objetoitem` of this grid: the old ones (from the product's old grids) become old
  // items, the new ones items. The objects stay owned by the lists.
  void preencheItensGradeItem(std::string_view objetoitem, const TListaObjetos& gradesOld, const TListaObjetos& novos);
  void preencheItensGradeEstoque(std::string_view objetoitem, const TListaObjetos& gradesOld,
                                 const TListaObjetos& novos);
};

class TGrupoComplemento : public TClasseBase {
 public:
  TGrupoComplemento();
  // The next key of the complement groups' sequence, taken at once, so the group's items can carry
  // it before anything is saved.
  std::int64_t RodaGenerator();
};

// Deleting the row of an image deletes its stored file, but only once the deletion is committed: a
// save that fails keeps both.
class TProdutoImagem : public TClasseBase {
 public:
  TProdutoImagem();
  void DepoisDeApagar() override;
};

// A price table; its rows are read with it.
class TProdutoPreco : public TClasseBase {
 public:
  TProdutoPreco();
  TListaObjetos ListaProdutoPrecoItem;
  void AntesDeInserir() override;
  void DepoisDoRead() override;
};

class TGrupo : public TClasseBase {
 public:
  TGrupo();
  static void PesquisaGrupoIntegradosTray(qv::data::DataSet& cds);
};

class TSubGrupo : public TClasseBase {
 public:
  TSubGrupo();
  // `grupos`: group keys separated by commas; only integers are accepted.
  static void PesquisaSubGrupoIntegrados(std::string_view grupos, qv::data::DataSet& cds);
  static void PesquisaSubGrupoIntegrar(std::int64_t grupo, qv::data::DataSet& cds);
};

class TProdutoTabelaNutricional : public TClasseBase {
 public:
  TProdutoTabelaNutricional();
  // `produtos`: "(1,2,3)", product keys; only integers are accepted.
  static void PesquisaProdutoTabelaNutricionalEtiqueta(std::string_view produtos, qv::data::DataSet& cds);
};

// Registers the product classes in the class registry.
void RegistraClassesProdutos();

}  // namespace qv::registers
