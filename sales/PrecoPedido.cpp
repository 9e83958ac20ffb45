/*
 * Prices the rows of an order or quotation and adds up its header, in integer arithmetic that
 * rounds where a money amount is produced. A row is checked by ValidaItem as it is saved; Soma
 * then takes all rows, builds the gross, has CalculaDesconto spread the header discount and
 * refresh each row's net and ST, and derives the header totals from the result. State lives in the
 * rows and totals passed in, which many functions change even when they refuse. The ST estimate
 * reads the row's net, so the net has to be computed first.
 */
#include "sales/PrecoPedido.h"

#include <cmath>

namespace qv::vendas {

namespace {

using qv::data::Int128;

constexpr Int128 kEscala = Currency::kEscala;
// Quantities carry three decimals; percentages are read as four-decimal fixed point.
constexpr Int128 kMil = 1000;
// A hundred per cent on the scale of Percentual: 18 % is 180000 against 1000000 here. Percentual's
// literal 10000 and Currency's scale must stay equal, or each comparison with kCem goes wrong.
constexpr Int128 kCem = 100 * kEscala;

// Rounds instead of truncating, because a quantity such as 1.005 times 1000 can land just under
// 1005 in a double.
Int128 Milesimos(double quantidade) { return std::llround(quantidade * 1000.0); }
Int128 Percentual(double p) { return std::llround(p * 10000.0); }
Int128 Raw(Currency c) { return c.Raw(); }

// The quotient must come out in whole currency units, so callers put each scale carried by the
// numerator into the denominator. Int128 holds products of several scaled values that would
// overflow 64 bits.
Currency Abnt(Int128 numerador, Int128 denominador) { return Currency::ArredondaAbnt(numerador, denominador); }

// Q × VU exactly, in units of 1/(kEscala × kMil).
Int128 BrutoExato(double quantidade, Currency valorUnitario) { return Raw(valorUnitario) * Milesimos(quantidade); }

std::string Pct(double p) { return Currency::FromDouble(p).Formata(2); }

// Also the path of a document with no header discount, so it refreshes net and ST as well as
// clearing the share.
void ZeraRateio(std::span<ItemPreco> itens, const ContextoSt& contexto) {
  for (auto& item : itens) {
    item.descontoRateio = Currency();
    CalculaTotalItem(item);
    item.valorIcmsSt = CalculaIcmsSt(item, contexto);
  }
}

// Item discount plus the order's share against the product's limit, over every row.
std::string ExcessosDescontoRateio(const TotaisPedido& totais, std::span<const ItemPreco> itens) {
  std::string linhas;
  for (const auto& item : itens) {
    // A row with no positive gross has no percentage to compare and is skipped.
    const Int128 vuq = BrutoExato(item.quantidade, item.valorUnitario);
    if (vuq <= 0) continue;
    // (Di / VUQ + D / B) × 100 > max, multiplied through by VUQ × B.
    const Int128 esquerda =
        100 * (Raw(item.desconto) * Raw(totais.valorBruto) * kMil + Raw(totais.desconto) * vuq) * kEscala;
    const Int128 direita = Percentual(item.percDescontoMaximo) * vuq * Raw(totais.valorBruto);
    // Strictly greater, so reaching the limit exactly is allowed: 5.00 off a row of 100.00 plus a
    // header discount of 10.00 on 200.00 makes 5 % + 5 %, which passes a limit of 10 %. The caller
    // guarantees a positive gross; with a negative one the multiplied inequality would turn round.
    if (esquerda > direita) {
      linhas += "Item " + std::to_string(item.ordem) + ": " + std::to_string(item.codigoExterno) + " - " + item.nome +
                " - Desc. permitido: " + Pct(item.percDescontoMaximo) + " % \r\n";
    }
  }
  return linhas;
}

}  // namespace

// 1.5 × 3.33 is 33300 × 1500 over 10000 × 1000, that is 4.995, which becomes 5.00.
Currency ValorBrutoItem(double quantidade, Currency valorUnitario) {
  return Abnt(BrutoExato(quantidade, valorUnitario), kEscala * kMil);
}

// Uses the header share as it stands in the row; after an edit that is the share of the last
// spread until Soma runs again.
void CalculaTotalItem(ItemPreco& item) {
  // The gross is rounded before the discounts come off, as the header's gross is: an exact half-cent
  // would otherwise round apart on the two sides and the header net would miss the items' sum.
  item.valorLiquido = ValorBrutoItem(item.quantidade, item.valorUnitario) - (item.desconto + item.descontoRateio);
  item.valorCustoTotal = Abnt(BrutoExato(item.quantidade, item.custoUnitario), kEscala * kMil);
}

Currency CalculaDescontoItem(std::string_view texto, double quantidade, Currency valorUnitario) {
  while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
  while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
  if (texto.find('%') == std::string_view::npos) return Currency::Parse(texto).value_or(Currency());
  texto.remove_suffix(1);
  const Currency p = Currency::Parse(texto).value_or(Currency());
  // Rounding the unit share first changes the result: 10 % of 3.33 is 0.333, rounded to 0.33, and
  // 2.5 units give 0.8250, where 10 % of the whole would give 0.8325.
  const Currency unitario = Abnt(Raw(valorUnitario) * Raw(p), kEscala * kCem);
  // The unit share is rounded to cents; its product by the quantity is kept as it is.
  return Currency::ArredondaAbnt(Raw(unitario) * Milesimos(quantidade), kEscala * kMil, 4);
}

// The order of the steps matters: the discount is settled first, because the price editor depends
// on what is left of it. With list price 10.00, price 9.00 and discount 1.00, an order keeps the
// discount and returns the price to 10.00; a quotation drops the discount and keeps 9.00. Row
// totals are not recomputed here.
EditoresItem HabilitaEditoresItem(ItemPreco& item, const PoliticaPreco& politica) {
  EditoresItem e;
  e.desconto = politica.descontoSoComPrecoDeTabela ? item.valorUnitarioAtual == item.valorUnitario
                                                   : item.valorUnitarioAtual >= item.valorUnitario;
  if (!e.desconto) item.desconto = Currency();
  e.preco = item.desconto <= 0;
  if (!e.preco) item.valorUnitario = item.valorUnitarioAtual;
  return e;
}

// A price at or below the list price passes at once. From 100.00 to 125.00 the increase is 25.00 /
// 125.00, so a limit of 20 % still accepts it.
bool ValidaPercAcrescimoMaximo(ItemPreco& item) {
  const Currency acrescimo = std::max(item.valorUnitario - item.valorUnitarioAtual, Currency());
  if (acrescimo == 0) return true;
  // max ≥ increase × 100 / VU, against the new price.
  const bool ok = item.valorUnitario > 0 &&
                  Percentual(item.percAcrescimoMaximo) * Raw(item.valorUnitario) >= Raw(acrescimo) * kCem;
  if (!ok) item.valorUnitario = item.valorUnitarioAtual;
  return ok;
}

bool ValidaPercDescontoMaximo(ItemPreco& item) {
  if (item.desconto <= 0) return true;
  const Int128 vuq = BrutoExato(item.quantidade, item.valorUnitario);
  // kMil on the right matches the thousandths in vuq. A discount on a row without a positive gross
  // is refused.
  const bool ok = vuq > 0 && Percentual(item.percDescontoMaximo) * vuq >= Raw(item.desconto) * kCem * kMil;
  if (!ok) item.valorUnitario = item.valorUnitarioAtual;
  return ok;
}

std::optional<RecusaItem> ValidaItem(ItemPreco& item, std::int64_t codProduto) {
  using enum RecusaItem::Campo;
  if (codProduto == 0) return RecusaItem{"Produto não encontrado!", Produto};
  if (item.valorUnitario <= 0) return RecusaItem{"Valor do Item deve ser maior que zero!", Preco};
  // Tested after rounding to thousandths, so 0.0004 counts as zero.
  if (Milesimos(item.quantidade) <= 0) return RecusaItem{"Quantidade inválida!", Quantidade};
  if (item.desconto < 0) return RecusaItem{"Desconto do Item deve ser maior que zero!", Desconto};
  // Compared with the unrounded gross; a discount equal to the gross is refused too.
  if (Raw(item.desconto) * kMil >= BrutoExato(item.quantidade, item.valorUnitario))
    return RecusaItem{"Ajuste o desconto!\r\nValor do Item deve ser maior que zero!", Desconto};
  CalculaTotalItem(item);
  if (!ValidaPercAcrescimoMaximo(item)) {
    // The refused check has put the list price back, so the totals computed above no longer match
    // the row.
    CalculaTotalItem(item);
    return RecusaItem{"Acréscimo no valor do Item maior que o permitido, acréscimo máximo é de: " +
                          Pct(item.percAcrescimoMaximo) + " % ",
                      Preco};
  }
  if (!ValidaPercDescontoMaximo(item)) {
    CalculaTotalItem(item);
    return RecusaItem{
        "Desconto do Item maior que o permitido, desconto máximo é de: " + Pct(item.percDescontoMaximo) + " % ",
        Desconto};
  }
  return std::nullopt;
}

// Gives zero unless the row's tax key is one of those listed for the company's regime and its MVA
// is positive. The codes compared are register keys, as the struct says, not the printed tax
// codes.
Currency CalculaIcmsSt(const ItemPreco& item, const ContextoSt& contexto) {
  const bool simples = contexto.tipoImposto == 3;
  const bool sujeito = simples ? (item.codCsosn == 4 || item.codCsosn == 5) : (item.codCst == 2 || item.codCst == 10);
  if (!sujeito || item.mva <= 0) return Currency();
  // a: the part of the value the reduction removes from the base.
  Int128 a = 0;
  // percentualRedBc is the part of the value that stays: 60 removes 40 % and leaves a base of 60
  // %. reducaoZerada wins over it and removes everything, which makes the estimate zero.
  if (item.reducaoZerada)
    a = kCem;
  else if (item.percentualRedBc > 0)
    a = kCem - Percentual(item.percentualRedBc);
  const Currency base = Abnt(Raw(item.valorLiquido) * (kCem - a), kEscala * kCem);
  const Int128 i = Percentual(contexto.aliquotaInterestadual);
  const Int128 e = Percentual(contexto.aliquotaInternaDestino);
  const Int128 mva = Percentual(item.mva);
  Currency margem = Currency::FromRaw(static_cast<std::int64_t>(mva));
  // The margin is adjusted outside Simples when the two rates differ; a 100 % internal rate is
  // left out because it would divide by zero. MVA 40, interstate 12 and internal 18 give 1.40 ×
  // 0.88 / 0.82 - 1, or 50.24 %. On a base of 100.00 the ST base is 150.24 and the result 12 % of
  // 50.24, 6.03.
  if (!simples && e != i && e != kCem) {
    // ((MVA/100 + 1) × (1 − i/100) / (1 − e/100) − 1) × 100, all in four-decimal fixed point.
    const Int128 numerador = (kCem + mva) * (kCem - i) - kCem * (kCem - e);
    margem = Abnt(numerador, (kCem - e) * kEscala);
  }
  const Currency baseSt = Abnt(Raw(base) * (kCem + Raw(margem)), kEscala * kCem);
  // The interstate rate on both terms: the internal rate enters only through the adjusted margin.
  return Abnt(i * Raw(baseSt - base), kCem * kEscala);
}

// Needs a current valorBruto, which Soma computes just before calling; used alone, it validates
// and spreads against the gross already stored.
std::optional<AvisoDesconto> CalculaDesconto(TotaisPedido& totais, std::span<ItemPreco> itens,
                                             const ContextoSt& contexto, const PoliticaPreco& politica) {
  std::optional<AvisoDesconto> aviso;
  if (totais.desconto < 0) {
    aviso = AvisoDesconto{"Valor de desconto deve ser maior que zero!"};
  } else if (totais.desconto > totais.valorBruto) {
    aviso = AvisoDesconto{std::string(politica.descontoMaiorQueBruto)};
  } else if (totais.desconto > 0) {
    const std::string excessos = ExcessosDescontoRateio(totais, itens);
    if (!excessos.empty()) {
      aviso = AvisoDesconto{"O(s) produto(s) informado(s) apresenta desconto maior que permitido."
                            "Favor corrigir para prosseguir:\r" +
                                excessos,
                            politica.limiteRateioEncerraAcao};
    }
  }
  // A refused discount leaves no share behind on the items, or their nets would disagree with the header.
  if (aviso || totais.desconto == 0 || itens.empty()) {
    if (aviso) totais.desconto = Currency();
    ZeraRateio(itens, contexto);
    return aviso;
  }
  const Int128 d = Raw(totais.desconto);
  // Positive here, since the discount is above zero and not above the gross, so the division below
  // is defined.
  const Int128 b = Raw(totais.valorBruto);
  Currency soma;
  for (auto& item : itens) {
    // share = round(VU × Q × D / B), from the exact quotient.
    item.descontoRateio = Abnt(BrutoExato(item.quantidade, item.valorUnitario) * d, kEscala * kMil * b);
    soma += item.descontoRateio;
  }
  // Three rows of 10.00 sharing 10.00 get 3.33 each, 9.99 in all; the last becomes 3.34. The nets
  // wait for a second loop because this share is final only now.
  itens.back().descontoRateio += totais.desconto - soma;
  for (auto& item : itens) {
    CalculaTotalItem(item);
    item.valorIcmsSt = CalculaIcmsSt(item, contexto);
  }
  return std::nullopt;
}

std::optional<AvisoDesconto> Soma(TotaisPedido& totais, std::span<ItemPreco> itens, const ContextoSt& contexto,
                                  const PoliticaPreco& politica) {
  // Sums are rebuilt from zero, but totais.desconto is input and is kept.
  totais.valorBruto = Currency();
  totais.descontoItem = Currency();
  totais.pesoTotal = 0;
  for (const auto& item : itens) {
    totais.valorBruto += ValorBrutoItem(item.quantidade, item.valorUnitario);
    totais.descontoItem += item.desconto;
    totais.pesoTotal += item.pesoTotal;
  }
  // Must come before the ST sum and the net: it refreshes each row's ST and may reset the header
  // discount to zero. The warning is held until the totals are complete, so they agree with the
  // rows even after a refusal.
  auto aviso = CalculaDesconto(totais, itens, contexto, politica);
  Currency st;
  for (const auto& item : itens) st += item.valorIcmsSt;
  totais.valorIcmsSt = qv::data::Currency::ArredondaAbnt(Raw(st), kEscala);
  // With no positive gross the discounts are not subtracted, so an empty document has a net of
  // zero.
  totais.valorLiquido =
      totais.valorBruto <= 0 ? totais.valorBruto : totais.valorBruto - (totais.descontoItem + totais.desconto);
  totais.valorTotalSt = totais.valorLiquido + totais.valorIcmsSt;
  return aviso;
}

PrecoConsultado PrecoItemConsultado(const ProdutoConsultado& produto, std::int64_t codTabelaPreco,
                                    int avistaAprazo) {
  PrecoConsultado r;
  r.valorUnitario = produto.precoGrade.value_or(produto.preco);
  r.custoUnitario = produto.custoGrade.value_or(produto.precoCusto);
  if (codTabelaPreco > 0) {
    const Currency tabela = avistaAprazo == 0 ? produto.valorAvista : produto.valorAprazo;
    // Another payment value, or a table price of zero, leaves the grade or product price in place.
    if ((avistaAprazo == 0 || avistaAprazo == 1) && tabela > 0) r.valorTabela = r.valorUnitario = tabela;
  }
  if (produto.temPromocao) {
    // A percentage is taken off the price reached so far, table price included: 10 on 50.00 gives
    // 45.00. A fixed promotion of 60.00 on that price is reported but not charged.
    const Currency promocional =
        produto.promocaoPercentual
            ? Abnt(Raw(r.valorUnitario) * (kCem - Raw(produto.valorPromocional)), kEscala * kCem)
            : produto.valorPromocional;
    r.valorPromocional = promocional;
    if (produto.valorPromocional > 0 && promocional < r.valorUnitario) r.valorUnitario = promocional;
  }
  return r;
}

// Starts from the product, not from the row's current price. With a price table a promotion is
// ignored, even when the table price is zero and the list price is used; payment values other than
// 1 read the cash price.
Currency PrecoTrocaPrazo(const ProdutoConsultado& produto, std::int64_t codTabelaPreco, int avistaAprazo) {
  if (codTabelaPreco < 1) {
    const Currency promocional = produto.valorPromocional;
    const bool vale = !produto.promocaoPercentual && promocional > 0 && promocional < produto.preco;
    return vale ? promocional : produto.preco;
  }
  const Currency tabela = avistaAprazo == 1 ? produto.valorAprazo : produto.valorAvista;
  return tabela > 0 ? tabela : produto.preco;
}

// Not held at zero: 5 in stock with 7 in the document gives -2.
double EstoqueDisponivel(double totalLocalPrincipal, double quantidadeNoDocumento) {
  return totalLocalPrincipal - quantidadeNoDocumento;
}

}  // namespace qv::vendas
