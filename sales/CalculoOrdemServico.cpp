/*
 * Computes a service order's money: line gross and net, discount limits, order totals and the
 * split of the order's discount over the lines. Products and ratios are formed as 128-bit integers
 * over raw ten-thousandths and rounded at the division. The split gathers a ceiling for each line,
 * refuses when their sum is too small, computes proportional shares, corrects the rounding
 * difference and only then writes DescontoOS. No state is kept between calls.
 */
#include "sales/CalculoOrdemServico.h"

#include <algorithm>

namespace qv::vendas {

using qv::data::Currency;
using qv::data::Int128;

namespace {

constexpr Int128 kEscalaOS = Currency::kEscala;
const Currency kUmCentavoOS = Currency::FromRaw(100);

// The exact Q × VU in ten-thousandths squared.
Int128 BrutoExato(const TLinhaOrdemServico& l) {
  // The cast comes before the multiplication, so the product is formed in 128 bits. 2 × 50.00 is
  // 20000 × 500000 = 10^10, on a scale of 10^8.
  return static_cast<Int128>(l.Quantidade.Raw()) * l.ValorUnitario.Raw();
}

// `percentual` % of `base`, to four decimals.
Currency ParteDe(Currency percentual, Currency base) {
  // Both factors carry the scale and the percentage another 100, hence the divisor: 10 % of 50.00
  // is 100000 × 500000 / 10^10 = 5.
  return Currency::ArredondaAbnt(static_cast<Int128>(percentual.Raw()) * base.Raw(), kEscalaOS * kEscalaOS * 100, 4);
}

std::string ReaisOS(Currency v) { return "R$ " + v.Formata(2); }

// What a line can give of the order's discount.
Currency CapacidadeLinha(const TLinhaOrdemServico& l) {
  if (l.Produto) return std::max(Currency(), ParteDe(PercDescMxmRestante(l), ValorTotalLinha(l)));
  // A service has no percentage limit but keeps one cent: 30.00 with 5.00 off can give 24.99. The
  // floor at zero stops an exhausted line from lowering the capacity of the others.
  return std::max(Currency(), ValorTotalLinha(l) - l.Desconto - kUmCentavoOS);
}

}  // namespace

Currency ValorTotalLinha(const TLinhaOrdemServico& l) {
  return Currency::ArredondaAbnt(BrutoExato(l), kEscalaOS * kEscalaOS, 2);
}

Currency ValorLiquidoLinha(const TLinhaOrdemServico& l) { return ValorTotalLinha(l) - l.Desconto - l.DescontoOS; }

Currency PercDescMxmRestante(const TLinhaOrdemServico& l) {
  const Int128 bruto = BrutoExato(l);
  if (bruto == 0) return Currency();
  // DESCONTO / (Q × VU) × 100, with Q × VU exact.
  const Currency dado = Currency::ArredondaAbnt(static_cast<Int128>(l.Desconto.Raw()) * kEscalaOS * 100, bruto, 4);
  // DescontoOS is left out, so apportioning again starts from the same room. With 5.00 off 100.00
  // and a maximum of 12 %, 7 is left. The result is negative when the line's own discount passes
  // the maximum; CapacidadeLinha turns that into zero.
  return l.PercDescMxm - dado;
}

std::optional<std::string> VerificaDescontoMaximo(const TLinhaOrdemServico& l) {
  const Int128 bruto = BrutoExato(l);
  if (l.Quantidade <= 0 || bruto == 0) return std::nullopt;
  // PERCDESCMXM ≥ (DESCONTO + DESCONTOOS) / (Q × VU) × 100, cross-multiplied so nothing is rounded.
  const Int128 descontos = static_cast<Int128>((l.Desconto + l.DescontoOS).Raw());
  // Equality fits: on 100.00 with a 10 % maximum, discounts of 10.00 give 10^15 on both sides, and
  // one ten-thousandth more is refused.
  if (static_cast<Int128>(l.PercDescMxm.Raw()) * bruto >= descontos * 100 * kEscalaOS * kEscalaOS) return std::nullopt;
  const Currency maximo = Currency::ArredondaAbnt(static_cast<Int128>(l.PercDescMxm.Raw()) * bruto,
                                                  kEscalaOS * kEscalaOS * kEscalaOS * 100, 2);
  return "Desconto do Item maior que o permitido\r\nDesconto item " + ReaisOS(l.Desconto) + " e desconto OS " +
         ReaisOS(l.DescontoOS) + "\r\nDesconto máximo é de: " + ReaisOS(maximo);
}

TTotaisOrdemServico CalculaTotais(const std::vector<TLinhaOrdemServico>& linhas, Currency valorDesconto) {
  TTotaisOrdemServico t;
  Currency produtos, servicos, descontos;
  for (const auto& l : linhas) {
    (l.Produto ? produtos : servicos) += ValorLiquidoLinha(l) + l.Desconto + l.DescontoOS;
    descontos += l.Desconto;
  }
  t.ValorProdutos = produtos.Arredonda(2);
  t.ValorServicos = servicos.Arredonda(2);
  t.ValorDescontoItem = descontos.Arredonda(2);
  t.ValorBruto = t.ValorProdutos + t.ValorServicos;
  // The order's discount comes from the parameter, not from the lines' shares, so the totals also
  // hold before apportioning: gross 150.00 with 10.00 on lines and 15.00 on the order leaves
  // 125.00.
  t.ValorLiquido = t.ValorBruto - valorDesconto - t.ValorDescontoItem;
  return t;
}

std::optional<std::string> RateiaDescontoOS(std::vector<TLinhaOrdemServico>& linhas, Currency valorDesconto,
                                            bool somenteProdutos) {
  auto noEscopo = [&](const TLinhaOrdemServico& l) { return l.Produto || !somenteProdutos; };
  std::vector<Currency> teto(linhas.size());
  Currency capacidade;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    if (noEscopo(linhas[i])) teto[i] = CapacidadeLinha(linhas[i]);
    capacidade += teto[i];
  }
  if (valorDesconto > 0 && capacidade < valorDesconto)
    return "Não é possível ratear o valor de desconto lançado!\r\nValor de desconto da nota (" + ReaisOS(valorDesconto) +
           " ) é superior ao valor de desconto máximo dos itens(" + ReaisOS(capacidade) + " )";
  std::vector<Currency> parte(linhas.size());
  Currency total;
  if (valorDesconto > 0) {
    // The refusal above leaves c at least as large as m, so the divisions by c never meet zero.
    const Int128 m = valorDesconto.Raw(), c = capacidade.Raw();
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      const auto& l = linhas[i];
      if (!noEscopo(l)) continue;
      // The line's percentage of its base, rounded to two decimals: a product gives in proportion to its
      // room over its gross, a service over what it can give.
      Currency percentual, base;
      if (l.Produto) {
        percentual = Currency::ArredondaAbnt(m * PercDescMxmRestante(l).Raw(), c * kEscalaOS, 2);
        base = ValorTotalLinha(l);
      } else {
        percentual = Currency::ArredondaAbnt(m * 100, c, 2);
        base = teto[i];
      }
      parte[i] = std::clamp(ParteDe(percentual, base), Currency(), teto[i]);
      total += parte[i];
    }
    // The rounding walk: products first, then services, until the shares add up to the discount.
    std::vector<std::size_t> ordem;
    for (const bool produto : {true, false})
      for (std::size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].Produto == produto && noEscopo(linhas[i])) ordem.push_back(i);
    for (const std::size_t i : ordem) {
      if (total == valorDesconto) break;
      const Currency falta = valorDesconto - total;
      // A share rises at most to its ceiling and falls at most to zero; as the capacity covers the
      // discount, the walk always closes the gap. With ceilings of 10.00 (a product of 100.00) and
      // 49.99 (a service), 20.00 first splits into 3.33 and 16.6667, and the product then takes
      // the missing 0.0033.
      const Currency ajuste = falta > 0 ? std::min(falta, teto[i] - parte[i]) : std::max(falta, -parte[i]);
      parte[i] += ajuste;
      total += ajuste;
    }
  }
  // A discount of zero or less skips the split, so this line then clears earlier shares.
  for (std::size_t i = 0; i < linhas.size(); ++i) linhas[i].DescontoOS = parte[i];
  return std::nullopt;
}

std::vector<Currency> DescontosEmCentavos(const std::vector<Currency>& descontos) {
  std::vector<Currency> r;
  Currency exato, dados;
  for (const Currency d : descontos) {
    exato += d;
    r.push_back(d.Arredonda(2));
    dados += r.back();
  }
  // 3.3333, 3.3333 and 3.3334 round to 3.33 each, 9.99 together; the exact sum is 10.00, so the
  // last becomes 3.34.
  if (!r.empty()) r.back() += exato.Arredonda(2) - dados;
  return r;
}

}  // namespace qv::vendas
