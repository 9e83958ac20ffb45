#pragma once
// TControleEtiqueta: fills the label window's product list (one row per product, with the number
// of labels) from a product found by barcode, reference, code or the search window; a range of
// codes; an inbound invoice's items; a production's items; the products re-priced in a period;
// and the nutrition facts the templates print. It holds no state; every operation reads through
// the product record's label look-ups.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::data {
class DataSet;
class Date;
}  // namespace qv::data

namespace qv::registers {

class TControleEtiqueta {
 public:
  // The widest range of codes one search accepts: a range is a list a person prints from.
  static constexpr std::int64_t kFaixaMaxima = 10000;

  // The fields of the label list (`cdsprodutosetiqueta`), in their order.
  static void CriaListaEtiqueta(qv::data::DataSet& lista);
  // The nutrition list's fields: CODPRODUTO, DESCRICAO, VALORNUTRICIONAL, VALORPERCENTNUTRICIONAL.
  static void CriaListaNutricional(qv::data::DataSet& lista);

  // `tipo` 0 barcode, 1 reference, any other the product code; with `botaoPesquisa` the search
  // window chooses. Several products for one text open the search window over them. True when
  // the list's current row received a product.
  static bool PesquisaProdutoEtiqueta(std::string_view texto, qv::data::DataSet& lista, int tipo, bool botaoPesquisa);
  // Appends the active products whose codes lie in the range, each with `quantidade` labels;
  // refuses a range ValidaFaixa refuses.
  static void PesquisaProdutoFaixa(std::int64_t inicial, std::int64_t final, qv::data::DataSet& lista,
                                   double quantidade);
  // Replaces the list with the invoice's items: one label per unit, or one per item.
  static void PesquisaProdutoNotaEntrada(std::int64_t notaEntrada, qv::data::DataSet& lista, bool etiquetaPorUnidade);
  static void PesquisaProdutoProducao(std::int64_t producao, qv::data::DataSet& lista);
  // Appends the products whose last price change lies in the period, one label each.
  static void PesquisaProdutoAlteracaoPreco(qv::data::DataSet& lista, const qv::data::Date& fim,
                                            const qv::data::Date& inicio);
  // `produtos`: "(1, 2)", product keys; the nutrition list keeps its rows when none has facts.
  static void PesquisaProdutoTabelaNutricionalEtiqueta(std::string_view produtos, qv::data::DataSet& nutricional);

  // The lines of the label window's checks, empty when the entry is valid.
  static std::string ValidaItem(bool temProduto, double quantidade);
  static std::string ValidaFaixa(std::int64_t inicial, std::int64_t final, double quantidade);
};

}  // namespace qv::registers
