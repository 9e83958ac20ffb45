#pragma once
// The item row of a sales document's window (order, quotation) as the pricing sees it, and back; the
// column that holds the item's share of the header discount is the document's own. Also the context
// of the ICMS-ST estimate, the looked-up product's price columns and the stock shown while an item
// is entered.

#include <cstdint>
#include <optional>
#include <string_view>

#include "sales/PrecoPedido.h"

class QGridLayout;
class QLineEdit;
class QString;

namespace qv::data {
class DataSet;
}

namespace qv::vendas {

ItemPreco LeItemVenda(const qv::data::DataSet& itens, std::string_view campoRateio);
// Writes the results into the current row, which must be in edit or insert.
void EscreveItemVenda(qv::data::DataSet& itens, const ItemPreco& item, std::string_view campoRateio);
// The logged company's regime and the two rates for the recipient's state (UFDESTINATARIO).
ContextoSt ContextoStVenda(const qv::data::DataSet& dados);
// The price columns of a product look-up row.
ProdutoConsultado ProdutoConsultadoDe(const qv::data::DataSet& produto);
// The principal location's free stock (fiscal less reserved and consigned) less what the document
// holds; nothing when the company has no principal location with the product.
std::optional<double> EstoquePrincipalVenda(std::int64_t produto, std::int64_t grade, double quantidadeNoDocumento);
// The same from a stock per location already read, in the shape of `EstoqueProduto`.
std::optional<double> EstoquePrincipalVenda(qv::data::DataSet& estoque, double quantidadeNoDocumento);
// The n-th of a document's totals, read-only (saying why) beside its caption, `porLinha` to a row of
// `totais`.
void PoeTotalVenda(QGridLayout& totais, int n, int porLinha, const QString& legenda, QLineEdit* caixa,
                   const QString& porque);

}  // namespace qv::vendas
