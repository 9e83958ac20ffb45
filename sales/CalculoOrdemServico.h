#pragma once
// The service order's arithmetic, apart from its window and the server: line nets, the totals
// summed in ten-thousandths, the room left under a line's maximum discount, the maximum-discount
// check and the apportioning of the order's discount over its lines (shares of four decimals).
// Every amount is a Currency; nothing passes through a binary float.

#include <optional>
#include <string>
#include <vector>

#include "platform/data/Currency.h"

namespace qv::vendas {

struct TLinhaOrdemServico {
  bool Produto = true;               // false: a service line
  qv::data::Currency Quantidade;     // Q
  qv::data::Currency ValorUnitario;  // VU
  qv::data::Currency Desconto;       // DESCONTO, the line's own discount
  qv::data::Currency DescontoOS;     // DESCONTOOS, the line's share of the order's discount
  qv::data::Currency PercDescMxm;    // PERCDESCMXM, the product's maximum discount in percent
};

struct TTotaisOrdemServico {
  qv::data::Currency ValorProdutos, ValorServicos, ValorDescontoItem, ValorBruto, ValorLiquido;
};

// round2(Q × VU), the line's gross value.
qv::data::Currency ValorTotalLinha(const TLinhaOrdemServico& l);
// VALORLIQUIDO of the line: gross less its discount and its share.
qv::data::Currency ValorLiquidoLinha(const TLinhaOrdemServico& l);
// PERCDESCMXMRESTANTE: the maximum less the discount already given, in percent of Q × VU (four
// decimals); 0 while Q × VU is 0.
qv::data::Currency PercDescMxmRestante(const TLinhaOrdemServico& l);
// The refusal text when the line's discounts pass its maximum; nothing when they fit, when Q ≤ 0
// or while Q × VU is 0.
std::optional<std::string> VerificaDescontoMaximo(const TLinhaOrdemServico& l);
TTotaisOrdemServico CalculaTotais(const std::vector<TLinhaOrdemServico>& linhas, qv::data::Currency valorDesconto);

// Shares `valorDesconto` over the lines' DESCONTOOS: over the products only, or the services too.
// Each share stays within what its line can give (a product: its remaining room of its gross; a
// service: its net less one cent), lines outside the scope get 0, and the shares add up exactly to
// the discount. The refusal text when the lines cannot give it; the lines are then untouched.
std::optional<std::string> RateiaDescontoOS(std::vector<TLinhaOrdemServico>& linhas, qv::data::Currency valorDesconto,
                                            bool somenteProdutos);

// The lines' discounts (each its own plus its share, to the ten-thousandth) as the cents a fiscal
// document carries: every line rounded to cents and the last one taking what the rounding lost, so
// that the document's discount is exactly the sum of its lines.
std::vector<qv::data::Currency> DescontosEmCentavos(const std::vector<qv::data::Currency>& descontos);

}  // namespace qv::vendas
