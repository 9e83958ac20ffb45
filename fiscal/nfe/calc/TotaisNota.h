#pragma once
// Item totals and discounts, the note's totals and the apportionment of the header's freight, insurance
// and discount over the items. The shares of an apportionment add up to the header value exactly: the
// first counted item takes the rounding difference.

#include "fiscal/nfe/calc/Calculo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv::nfe::calc {

Item CalculaTotalItem(Item item, const Cabecalho& cab, const Contexto& ctx);
// The item discount from `DESCONTO` (an amount, or a percentage with `DESCONTOPERCENTUAL`), then the total
// and, outside the Simples Nacional, PIS/COFINS. The maximum-discount check is ValidaPercDescontoMaximo's.
Item CalculaDescontoItem(Item item, const Cabecalho& cab, const Contexto& ctx);

// The base the ICMS rule would give now is cleared, so that the next ICMS run computes it again even
// where a typed base stays; a base that differs is the user's and stays.
Item ReiniciaBaseAutomatica(Item item, const Cabecalho& cab, const Contexto& ctx);
// The taxable quantity: the quantity times the taxable units per sale unit, or the quantity itself.
// The item's quantity changing recomputes it (TDadosNFe), so it follows the quantity whichever of the
// product and the quantity is given first; a taxable quantity typed after both stays.
Item CalculaQuantidadeTributada(Item item, const Cabecalho& cab, const Contexto& ctx);
// Taxable units of `quantidade` sale units at `porUnidade` each; 0 per unit is the sale unit itself.
Currency QuantidadeTributada(Currency quantidade, Currency porUnidade);

// An item's taxable unit (the layout's uTrib and qTrib), for every filler of an item alike: the
// product's own unit with its units per sale unit, or, for a product with no taxable unit of its
// own, the sale unit at 0 per unit, so that the taxable quantity stays the quantity when the quantity
// is typed after the product (a per-unit figure taken from the quantity then would square it).
struct UnidadeTributadaItem {
  std::int64_t unidade = 0;
  Currency porUnidade;
  Currency quantidade;
};
UnidadeTributadaItem UnidadeTributadaDoItem(std::int64_t unidadeProduto, Currency porUnidade,
                                            std::int64_t unidadeVenda, Currency quantidade);
// Sale price from cost and markup, to four decimals.
Currency CalculaValorViaMarkup(Currency custo, Currency markup);

// The approximate tax of all items (counted or not), federal, state and municipal, for the note's text.
struct ImpostosAproximados {
  Currency federal;
  Currency estadual;
  Currency municipal;
};
ImpostosAproximados AbasteceValoresImpostoInfComplementarNFe(const std::vector<Item>& itens);

// Each item's share, then its IPI (whose base holds freight and insurance) and its ICMS recalculation.
Nota RateiaValorTotalFrete(Nota nota, const Contexto& ctx);
Nota RateiaValorTotalSeguro(Nota nota, const Contexto& ctx);

struct RateioDesconto {
  Nota nota;
  std::string mensagem;  // set when the header discount is above what the items allow; the discount is then cleared
};
RateioDesconto RateiaValorDesconto(Nota nota, const Contexto& ctx);

// The totals of the counted items, after the apportionments; `TOTALNOTA` as the layout's vNF, import
// tax included.
Nota CalculaTotaisNota(Nota nota, const Contexto& ctx);
// CalculaTotaisNota with the interstate sharing of every item, taken after the freight is spread.
Nota CalculaTotais(Nota nota, const Contexto& ctx);

// One item recalculated as the builders do on every appended row: total, IPI, field rules and taxes.
Item RecalculaItem(Item item, const Cabecalho& cab, const Contexto& ctx);

// The IBS/CBS and IS totals (IBSCBSTot, ISTot) and the note's total with them (vNFTot) from the items.
void TotalizaIbsCbs(Nota& nota);
// The reform's part of a note whose other figures are already computed (a note built as a record, not
// through the window): each item's IBS, CBS, IS and vItem, PIS and COFINS ended from 2027, and their
// totals. ICMS, IPI and the other totals stay as they are.
Nota CalculaIbsCbsNota(Nota nota, const Contexto& ctx);

}  // namespace qv::nfe::calc
