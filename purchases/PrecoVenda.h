#pragma once
// New sale prices set from the cost an inbound invoice brings: the markup and price arithmetic of
// the two dialogs, and the writes of PRECO, MARKUP, VALORLUCROBRUTO and VALORVENDAANTERIOR to the
// product register. The windows check the permission "Alterar" of the product register first.

#include <cstdint>
#include <vector>

namespace qv::compras::precovenda {

// (venda / custo − 1) × 100 when both are above 0, else 0.
double Markup(double venda, double custo);
// custo × (markup / 100 + 1).
double VendaDoMarkup(double custo, double markup);
// The several-items adjustment: the price rounded to four decimals.
double VendaDoMarkupAjuste(double custo, double markup);

// One item: the cost used is the product's registered cost when not 0, else the item's; the old
// price is the item's current one. Nothing is written for a price of 0 or equal to the current one.
// Answers whether the product was written.
bool AtualizaPrecoVenda(std::int64_t produto, double novoPreco, double custoItem, double precoAtualItem);

struct LinhaPreco {
  std::int64_t CONTROLEITEM = 0;
  std::int64_t CODPRODUTO = 0;
  double VALORVENDAATUAL = 0;
  double CUSTOITEM = 0;
  double VALORVENDAANTERIORAJUSTE = 0;
};
// Several items in one batch, by the item's cost. Only rows whose price changed cause a product to
// be read; every row of a product read is written in its turn. Answers the rows written.
int AtualizaVariosPrecos(std::vector<LinhaPreco> linhas);

}  // namespace qv::compras::precovenda
