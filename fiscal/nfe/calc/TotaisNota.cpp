/*
 * Turns the items of a note into its header figures and spreads header amounts back over the
 * items. The emLugar functions change one item in place and the Calcula functions wrap them by
 * value. At note level Totais drives the path: it sums the items, spreads discount, freight and
 * insurance, recalculates each item's taxes, works out IBS/CBS and sums again. The order matters
 * because the spreads read header totals that the first sum has just written, and the taxes read
 * the shares that the spreads have just set. CalculaIbsCbsNota is a shorter path that leaves the
 * ICMS and IPI totals alone.
 */
#include "fiscal/nfe/calc/TotaisNota.h"

#include "fiscal/nfe/calc/Aliquotas.h"
#include "fiscal/nfe/calc/EmLugar.h"
#include "fiscal/nfe/calc/Exato.h"
#include "fiscal/nfe/calc/IbsCbs.h"
#include "fiscal/nfe/calc/IbsCbsDaOrigem.h"
#include "fiscal/nfe/calc/IbsCbsSimples.h"
#include "fiscal/nfe/calc/ImpostosItem.h"

#include <utility>

namespace qv::nfe::calc {

namespace {

// An item with INDICADORTOTAL 0 stays out of the kSomas totals and gets no freight or insurance
// share, yet the loops that recalculate taxes still visit it.
bool Conta(const Item& item) { return item.INDICADORTOTAL != 0; }

// The header totals that are plain sums over the counted items, each beside the item field it sums.
struct Soma {
  Currency Cabecalho::*total;
  Currency Item::*parcela;
};

// Totaliza walks this table both to add and to write back, so a new plain total needs just a row
// here. The freight and insurance rows are also recognised there by their member pointer.
constexpr Soma kSomas[] = {
    {&Cabecalho::TOTALBCICMS, &Item::VALORBCICMS},
    {&Cabecalho::TOTALICMS, &Item::VALORICMS},
    {&Cabecalho::TOTALBCICMSST, &Item::VALORBCICMSST},
    {&Cabecalho::TOTALICMSST, &Item::VALORICMSST},
    {&Cabecalho::TOTALOUTRASDESPESAS, &Item::VALOROUTRASDESPESAS},
    {&Cabecalho::TOTALIPI, &Item::VALORIPI},
    {&Cabecalho::TOTALIMPOSTONOTA, &Item::VALORIMPOSTOITEM},
    {&Cabecalho::TOTALFRETE, &Item::VALORFRETE},
    {&Cabecalho::TOTALSEGURO, &Item::VALORSEGURO},
    {&Cabecalho::TOTALFCP, &Item::VALORICMSFCP},
    {&Cabecalho::TOTALFCPST, &Item::VALORICMSFCPST},
    {&Cabecalho::TOTALFCPUFDEST, &Item::VALORFCPUFDESTINO},
    {&Cabecalho::TOTALICMSUFDEST, &Item::VALORICMSUFDEST},
    {&Cabecalho::TOTALICMSUFREMET, &Item::VALORICMSUFREMET},
    {&Cabecalho::TOTALICMSDESONERACAO, &Item::VALORICMSDESONERACAO},
    {&Cabecalho::TOTALIMPOSTOIMPORTACAO, &Item::VALORIMPOSTOIMPORTACAO},
    {&Cabecalho::TOTALBCISS, &Item::VALORBCISS},
    {&Cabecalho::TOTALISS, &Item::VALORISS},
    {&Cabecalho::TOTALDEDUCOESISS, &Item::VALORDEDUCAOISS},
    {&Cabecalho::TOTALOUTROSISS, &Item::VALOROUTROSISS},
    {&Cabecalho::TOTALDESCINCISS, &Item::VALORDESCINCISS},
    {&Cabecalho::TOTALDESCCONDISS, &Item::VALORDESCCONDISS},
    {&Cabecalho::TOTALISSRET, &Item::VALORISSRET},
    {&Cabecalho::TOTALBCMONORET, &Item::BCMONORET},
    {&Cabecalho::TOTALICMSMONORET, &Item::VALORICMSMONORET},
};

// The IBS/CBS and IS totals (IBSCBSTot, ISTot) sum every item that carries them, as the authority
// sums them (rules W35-10 to W59g-10); the note's total with them (vNFTot) sums the items' vItem.
constexpr Soma kSomasIbsCbs[] = {
    {&Cabecalho::TOTALBCIBSCBS, &Item::VALORBCIBSCBS},
    {&Cabecalho::TOTALIBSUF, &Item::VALORIBSUF},
    {&Cabecalho::TOTALIBSMUN, &Item::VALORIBSMUN},
    {&Cabecalho::TOTALIBS, &Item::VALORIBS},
    {&Cabecalho::TOTALCBS, &Item::VALORCBS},
    {&Cabecalho::TOTALDIFIBSUF, &Item::VALORDIFERIMENTOIBSUF},
    {&Cabecalho::TOTALDIFIBSMUN, &Item::VALORDIFERIMENTOIBSMUN},
    {&Cabecalho::TOTALDIFCBS, &Item::VALORDIFERIMENTOCBS},
    {&Cabecalho::TOTALDEVIBSUF, &Item::VALORDEVOLVIDOIBSUF},
    {&Cabecalho::TOTALDEVIBSMUN, &Item::VALORDEVOLVIDOIBSMUN},
    {&Cabecalho::TOTALDEVCBS, &Item::VALORDEVOLVIDOCBS},
    {&Cabecalho::TOTALCREDPRESIBS, &Item::VALORCREDPRESIBS},
    {&Cabecalho::TOTALCREDPRESCBS, &Item::VALORCREDPRESCBS},
    {&Cabecalho::TOTALIBSMONO, &Item::VALORIBSMONO},
    {&Cabecalho::TOTALCBSMONO, &Item::VALORCBSMONO},
    {&Cabecalho::TOTALESTORNOIBS, &Item::VALORESTORNOIBS},
    {&Cabecalho::TOTALESTORNOCBS, &Item::VALORESTORNOCBS},
    {&Cabecalho::TOTALIS, &Item::VALORIS},
    {&Cabecalho::TOTALNOTAIBSCBS, &Item::VALORITEM},
    {&Cabecalho::TOTALIBSSN, &Item::VALORIBSSN},
    {&Cabecalho::TOTALCBSSN, &Item::VALORCBSSN},
};

}  // namespace

void TotalizaIbsCbs(Nota& nota) {
  // The sums build up directly in the header, so they start from zero here; without that a second
  // run would add to the first. Conta is not asked for these totals.
  for (const auto& soma : kSomasIbsCbs) nota.cabecalho.*soma.total = kZero;
  for (const auto& item : nota.itens)
    for (const auto& soma : kSomasIbsCbs) nota.cabecalho.*soma.total += item.*soma.parcela;
}

namespace {

// Writes every sum of the counted items into the header; the freight and insurance totals only when
// asked, since before the apportionment they are the typed values to spread.
void Totaliza(Nota& nota, bool somaFreteSeguro) {
  Cabecalho& cab = nota.cabecalho;
  const bool agrupa = CfopAgrupaCupom(cab.CODCFOP);
  // The sums gather in a blank header, so the note's own header keeps its typed freight and
  // insurance until the write-back below decides which fields to replace.
  Cabecalho s;
  Currency descontos;
  for (const auto& item : nota.itens) {
    if (!Conta(item)) continue;
    for (const auto& soma : kSomas) s.*soma.total += item.*soma.parcela;
    // Each line is rounded to cents before it is added, so the total matches the printed lines:
    // three lines of 1 x 1.004 give 3.00, not the 3.01 of the exact sum 3.012.
    const Currency quantidadeVezesValor = (Exato(item.QUANTIDADE) * item.VALORUNITARIO).Arredonda();
    // Type 9 is a service: its value, PIS and COFINS go to totals of their own, so no amount is
    // counted under both products and services.
    if (item.TIPO == 9) {
      s.TOTALSERVICOS += quantidadeVezesValor;
      s.TOTALPISISS += item.VALORPIS;
      s.TOTALCOFINSISS += item.VALORCOFINS;
    } else {
      // Under a CFOP that groups receipts the line's stored gross value is used in place of
      // quantity times price, as emLugar::TotalItem also does.
      s.TOTALPRODUTOS += agrupa ? Exato(item.VALORTOTALBRUTO).Arredonda() : quantidadeVezesValor;
      s.TOTALPIS += item.VALORPIS;
      s.TOTALCOFINS += item.VALORCOFINS;
    }
    descontos += item.VALORDESCONTO;
  }
  for (const auto& soma : kSomas) {
    if (!somaFreteSeguro && (soma.total == &Cabecalho::TOTALFRETE || soma.total == &Cabecalho::TOTALSEGURO)) continue;
    cab.*soma.total = s.*soma.total;
  }
  cab.TOTALPRODUTOS = s.TOTALPRODUTOS;
  cab.TOTALSERVICOS = s.TOTALSERVICOS;
  cab.TOTALPIS = s.TOTALPIS;
  cab.TOTALCOFINS = s.TOTALCOFINS;
  cab.TOTALPISISS = s.TOTALPISISS;
  cab.TOTALCOFINSISS = s.TOTALCOFINSISS;
  // Once a header discount has been spread, the header holds the amount to spread and must not be
  // overwritten by the item sum. Otherwise the items are the source and the header follows them.
  if (!cab.DESCONTORATEADO) cab.TOTALDESCONTO = descontos;
}

struct Rateio {
  Currency Cabecalho::*total;
  Currency Item::*parcela;
};

// Spreads a header value over the counted items by their totals; items outside the total get nothing.
void Reparte(Nota& nota, const Rateio& r) {
  // TOTALPRODUTOS and TOTALDESCONTO must be current when this runs, since they form the divisor
  // below; Totais calls Totaliza first for that reason.
  const Cabecalho& cab = nota.cabecalho;
  const Currency valor = cab.*r.total;
  Item* primeiro = nullptr;
  std::int64_t contados = 0;
  for (auto& item : nota.itens) {
    // Old shares are cleared on all items, counted or not, before the early return, so setting the
    // header value to zero also removes an earlier spread.
    item.*r.parcela = kZero;
    if (Conta(item)) {
      if (!primeiro) primeiro = &item;
      ++contados;
    }
  }
  if (valor <= kZero || !primeiro) return;
  const Currency liquido = cab.TOTALPRODUTOS - cab.TOTALDESCONTO;
  Currency soma;
  for (auto& item : nota.itens) {
    if (!Conta(item)) continue;
    // With no positive net value to weigh by, the amount is split equally, which also avoids
    // dividing by zero; contados is at least 1 here because primeiro was found.
    item.*r.parcela = liquido <= kZero ? (Exato(valor) / contados).Arredonda()
                                       : (Exato(item.VALORTOTAL) * valor / liquido).Arredonda();
    soma += item.*r.parcela;
  }
  // Rounded shares may miss the header value, so the first counted item takes the difference.
  // Freight of 10.00 over three items of 100.00 (net 300.00) gives 3.33 each, 9.99 in all, and the
  // first becomes 3.34.
  primeiro->*r.parcela += valor - soma;
}

// Freight and insurance are part of the IPI base, and the IPI of the ST base; freight also of the ICMS base.
void RecalculaRateados(Nota& nota, const Contexto& ctx) {
  for (auto& item : nota.itens) {
    // IPI comes before the ICMS step because the ST base includes it. An item whose IPI rate is
    // not positive keeps the VALORIPI it has.
    if (item.IPI > kZero) emLugar::Ipi(item, nota.cabecalho, ctx);
    emLugar::ValidaIcms(item, nota.cabecalho, ctx);
  }
}

constexpr Rateio kFrete{&Cabecalho::TOTALFRETE, &Item::VALORFRETE};
constexpr Rateio kSeguro{&Cabecalho::TOTALSEGURO, &Item::VALORSEGURO};

bool TemDesconto(const Nota& nota) {
  for (const auto& item : nota.itens)
    if (item.VALORDESCONTO != kZero) return true;
  return false;
}

Currency SomaDescontos(const Nota& nota) {
  Currency s;
  for (const auto& item : nota.itens) s += item.VALORDESCONTO;
  return s;
}

void RecalculaComDesconto(Item& item, const Cabecalho& cab, const Contexto& ctx) {
  // DescontoItem derives VALORDESCONTO from DESCONTO, so callers set DESCONTO and its percentage
  // flag first. The taxes follow because they build on the new total.
  emLugar::DescontoItem(item, cab, ctx);
  if (item.IPI > kZero) emLugar::Ipi(item, cab, ctx);
  emLugar::ValidaIcms(item, cab, ctx);
}

// `rateioEmSeguida`: a new spread follows and recalculates every item; the removal then only refreshes the
// totals the spread reads.
void RemoveDescontoItem(Nota& nota, const Contexto& ctx, bool rateioEmSeguida = false) {
  for (auto& item : nota.itens) {
    // Both fields are cleared: TotalItem reads VALORDESCONTO, while DescontoItem would rebuild it
    // from a DESCONTO left behind.
    item.VALORDESCONTO = item.DESCONTO = kZero;
    if (rateioEmSeguida)
      emLugar::TotalItem(item, nota.cabecalho, ctx);
    else
      RecalculaComDesconto(item, nota.cabecalho, ctx);
  }
}

// An amount typed into an item after the apportionment: a plain discount, no longer a percentage.
void FixaDesconto(Item& item, Currency desconto, const Cabecalho& cab, const Contexto& ctx) {
  // Amount and source field get the same value and the percentage flag goes off, so a later
  // DescontoItem run yields this amount again instead of the rounded percentage.
  item.VALORDESCONTO = item.DESCONTO = desconto;
  item.DESCONTOPERCENTUAL = false;
  emLugar::TotalItem(item, cab, ctx);
}

}  // namespace

namespace emLugar {

void TotalItem(Item& item, const Cabecalho& cab, const Contexto& ctx) {
  // The value stays exact until the single rounding on the next statement. The discount is read
  // from VALORDESCONTO as it stands, so a changed DESCONTO needs DescontoItem, not this function.
  const Exato bruto =
      CfopAgrupaCupom(cab.CODCFOP) ? Exato(item.VALORTOTALBRUTO) : Exato(item.QUANTIDADE) * item.VALORUNITARIO;
  item.VALORTOTAL = (bruto - item.VALORDESCONTO + item.VALOROUTRASDESPESAS).Arredonda();
  // The cost total keeps four decimals, and an item without a positive cost keeps the cost total
  // it already had.
  if (item.VALORCUSTO > kZero) item.VALORCUSTOTOTAL = (Exato(item.QUANTIDADE) * item.VALORCUSTO).Quatro();
  ImpostoItem(item, cab, ctx);
}

void DescontoItem(Item& item, const Cabecalho& cab, const Contexto& ctx) {
  // A percentage applies to price times quantity, before other expenses: 3 x 10.00 at 5 gives
  // 1.50. The amount must be set before TotalItem, which subtracts it.
  item.VALORDESCONTO = item.DESCONTOPERCENTUAL
                           ? (Exato(item.VALORUNITARIO) * item.QUANTIDADE * item.DESCONTO / kCem).Arredonda()
                           : Exato(item.DESCONTO).Arredonda();
  TotalItem(item, cab, ctx);
  if (!RegimeSimples(ctx)) PisCofins(item, cab, ctx);
}

void Recalcula(Item& item, const Cabecalho& cab, const Contexto& ctx) {
  // The discount is not derived again here: VALORDESCONTO goes in as stored. Unlike the spreading
  // loops, this runs Ipi whatever the item's rate.
  TotalItem(item, cab, ctx);
  Ipi(item, cab, ctx);
  ValidaIcms(item, cab, ctx);
}

}  // namespace emLugar

Item CalculaTotalItem(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::TotalItem>(item, cab, ctx);
}

Item CalculaDescontoItem(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::DescontoItem>(item, cab, ctx);
}

Item RecalculaItem(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::Recalcula>(item, cab, ctx);
}

Item ReiniciaBaseAutomatica(Item item, const Cabecalho&, const Contexto&) {
  // PERCENTUALREDBC is the share of the base that remains, so its complement is taken off, and
  // zero means no reduction. With total 100.00, freight 10.00 and 60 here, 40.00 comes off and the
  // automatic base is 70.00; the freight itself is not reduced.
  const Exato reduzido = item.PERCENTUALREDBC > kZero ? kCem - item.PERCENTUALREDBC : Exato(0);
  const Currency automatica =
      (Exato(item.VALORTOTAL) + item.VALORFRETE - Exato(item.VALORTOTAL) * reduzido / kCem).Arredonda();
  if (item.VALORBCICMS == automatica) item.VALORBCICMS = kZero;
  return item;
}

Item CalculaQuantidadeTributada(Item item, const Cabecalho&, const Contexto&) {
  item.QUANTIDADETRIBUTADA = QuantidadeTributada(item.QUANTIDADE, item.QUANTIDADEUNITTRIBUTADA);
  return item;
}

Currency QuantidadeTributada(Currency quantidade, Currency porUnidade) {
  return porUnidade <= kZero ? quantidade : (Exato(quantidade) * porUnidade).Quatro();
}

UnidadeTributadaItem UnidadeTributadaDoItem(std::int64_t unidadeProduto, Currency porUnidade,
                                            std::int64_t unidadeVenda, Currency quantidade) {
  UnidadeTributadaItem u;
  if (unidadeProduto >= 1) {
    u.unidade = unidadeProduto;
    u.porUnidade = porUnidade;
  } else {
    // porUnidade keeps its default zero even if the caller passed a figure, so the call below
    // returns the quantity unchanged.
    u.unidade = unidadeVenda;
  }
  u.quantidade = QuantidadeTributada(quantidade, u.porUnidade);
  return u;
}

Currency CalculaValorViaMarkup(Currency custo, Currency markup) {
  // The markup is a percentage on top of cost: cost 10.00 with markup 35 gives 13.5000.
  return (Exato(custo) * (kCem + markup) / kCem).Quatro();
}

ImpostosAproximados AbasteceValoresImpostoInfComplementarNFe(const std::vector<Item>& itens) {
  ImpostosAproximados soma;
  for (const auto& item : itens) {
    soma.federal += emLugar::ParcelaAproximada(item, item.IMPOSTOFEDERAL);
    soma.estadual += emLugar::ParcelaAproximada(item, item.IMPOSTOESTADUAL);
    soma.municipal += emLugar::ParcelaAproximada(item, item.IMPOSTOMUNICIPAL);
  }
  return soma;
}

Nota RateiaValorTotalFrete(Nota nota, const Contexto& ctx) {
  // The weights come from the header's product and discount totals as they stand; nothing is
  // summed again here, before or after, so the tax totals in the header still need
  // CalculaTotaisNota.
  Reparte(nota, kFrete);
  RecalculaRateados(nota, ctx);
  return nota;
}

Nota RateiaValorTotalSeguro(Nota nota, const Contexto& ctx) {
  Reparte(nota, kSeguro);
  RecalculaRateados(nota, ctx);
  return nota;
}

RateioDesconto RateiaValorDesconto(Nota nota, const Contexto& ctx) {
  RateioDesconto r{std::move(nota), {}};
  Nota& n = r.nota;
  Cabecalho& cab = n.cabecalho;
  if (n.itens.empty()) return r;
  const Currency e = cab.TOTALDESCONTO;
  const bool temDesconto = TemDesconto(n);
  // Without a header discount, just the discounts that came from an earlier spread are taken back;
  // those typed into items stay.
  if (e <= kZero) {
    if (cab.DESCONTORATEADO && temDesconto) RemoveDescontoItem(n, ctx);
    cab.DESCONTORATEADO = false;
    return r;
  }
  bool removido = false;
  if (cab.DESCONTORATEADO && temDesconto) {
    cab.DESCONTORATEADO = false;
    // The earlier spread must go first, because the ceiling below is taken from VALORTOTAL, which
    // is net of the item discount and would shrink with each new run.
    RemoveDescontoItem(n, ctx, true);
    removido = true;
  } else if (!cab.DESCONTORATEADO && temDesconto && SomaDescontos(n) == e) {
    // Discounts typed into the items already add up to the header value, so there is nothing to
    // spread and they stay as typed.
    return r;
  }
  Currency maximo;
  // The ceiling is the sum of what each item's PERCDESCMXM allows: 100.00 at 10 and 200.00 at 5
  // allow 10.00 each, 20.00 in all.
  for (const auto& item : n.itens) maximo += (Exato(item.VALORTOTAL) * item.PERCDESCMXM / kCem).Quatro();
  if (e > maximo) {
    r.mensagem = "Não é possível ratear o valor de desconto lançado!\nValor de desconto da nota (R$ " + e.Formata(2) +
                 " ) é superior ao valor de desconto máximo dos itens(R$ " + maximo.Formata(2) + " )";
    cab.TOTALDESCONTO = kZero;
    cab.DESCONTORATEADO = false;
    // The short removal above refreshed totals without redoing IPI and ICMS. No discount is left
    // to detect after it, so `removido` is what makes the full recalculation run on this exit.
    if (removido || TemDesconto(n)) RemoveDescontoItem(n, ctx);
    return r;
  }
  cab.DESCONTORATEADO = true;
  // Percentage of the ceiling that is used: 15.00 of 20.00 gives 75, so an item allowed 10 gets
  // 7.5 and one allowed 5 gets 3.75. The divisor is positive, since the discount is above zero and
  // not above the ceiling.
  const Currency fatia = (Exato(e) * kCem / maximo).Quatro();
  Currency soma;
  for (auto& item : n.itens) {
    // The percentage is cut to two decimals, so the amounts can drift from the header value. For
    // 10.00 on one item of 300.00 allowed 5, the slice is 66.6667, the percentage 3.33 and the
    // amount 9.99; the next loop supplies the missing 0.01.
    item.DESCONTO = (Exato(item.PERCDESCMXM) * fatia / kCem).Arredonda();
    item.DESCONTOPERCENTUAL = true;
    RecalculaComDesconto(item, cab, ctx);
    soma += item.VALORDESCONTO;
  }
  for (auto& item : n.itens) {
    // Corrections start at the first item and stop once the sum matches, so items not reached keep
    // their percentage.
    if (soma == e) break;
    if (soma > e) {
      const Currency excesso = soma - e;
      // An item gives up at most its whole discount, and any excess left passes to the next one.
      // With 10.02 spread for 10.00, a first discount of 7.50 becomes 7.48.
      const Currency novo = item.VALORDESCONTO <= excesso ? kZero : item.VALORDESCONTO - excesso;
      soma -= item.VALORDESCONTO - novo;
      FixaDesconto(item, novo, cab, ctx);
    } else {
      // VALORTOTAL is already net of the discount, so the discount is added back before the item's
      // maximum is taken; what does not fit under it passes to the next item.
      const Currency limite = (Exato(item.VALORTOTAL + item.VALORDESCONTO) * item.PERCDESCMXM / kCem).Quatro();
      const Currency falta = e - soma;
      const Currency novo = limite >= item.VALORDESCONTO + falta ? item.VALORDESCONTO + falta : limite;
      soma += novo - item.VALORDESCONTO;
      FixaDesconto(item, novo, cab, ctx);
    }
  }
  cab.TOTALDESCONTO = e;
  return r;
}

namespace {

// The freight follows the items' net totals, so a spread discount goes first; the sharing depends on the
// ICMS base, which the freight changes, so it comes after both. One run then reaches the fixed point.
Nota Totais(Nota nota, const Contexto& ctx, bool comPartilha) {
  // This first pass supplies the product and discount totals that the spreads divide by, and
  // leaves the typed freight and insurance in place as the amounts to spread.
  Totaliza(nota, false);
  if (nota.cabecalho.DESCONTORATEADO) nota = RateiaValorDesconto(std::move(nota), ctx).nota;
  Reparte(nota, kFrete);
  Reparte(nota, kSeguro);
  RecalculaRateados(nota, ctx);
  if (comPartilha)
    for (auto& item : nota.itens) emLugar::Partilha(item, nota.cabecalho, ctx);
  // The IBS/CBS base leaves out the destination's share, which the sharing has just set.
  nota.cabecalho.TPREGIMEIBSCBS = RegimeIbsCbsDaNota(nota.cabecalho, ctx);
  for (auto& item : nota.itens) emLugar::IbsCbsDaLinha(item, nota.cabecalho, ctx);
  // The second pass picks up the taxes changed since the first. Freight and insurance can be
  // summed now: with a counted item their shares add up to the positive header value that was
  // spread.
  Totaliza(nota, true);
  TotalizaIbsCbs(nota);
  Cabecalho& c = nota.cabecalho;
  // Own ICMS is not added because it is already inside the product price, unlike ST and IPI, which
  // come on top. Products 1000.00, ST 50.00, IPI 30.00, freight 20.00 and discount 100.00 give
  // 1000.00.
  c.TOTALNOTA =
      (Exato(c.TOTALPRODUTOS) + c.TOTALSERVICOS + c.TOTALICMSST + c.TOTALOUTRASDESPESAS + c.TOTALIPI + c.TOTALFCPST +
       c.TOTALFRETE + c.TOTALSEGURO + c.TOTALIMPOSTOIMPORTACAO - c.TOTALDESCONTO - c.TOTALICMSDESONERACAO)
          .Arredonda();
  if (RegimeSimples(ctx)) c.TOTALPIS = c.TOTALCOFINS = c.TOTALPISISS = c.TOTALCOFINSISS = kZero;
  c.TOTALFCPSTRET = kZero;
  return nota;
}

}  // namespace

// The sharing fields are not recalculated on this path, but whatever the items hold in them is
// still summed.
Nota CalculaTotaisNota(Nota nota, const Contexto& ctx) { return Totais(std::move(nota), ctx, false); }

Nota CalculaTotais(Nota nota, const Contexto& ctx) { return Totais(std::move(nota), ctx, true); }

Nota CalculaIbsCbsNota(Nota nota, const Contexto& ctx) {
  const bool extintos = PisCofinsExtintos(nota.cabecalho);
  // The regime is set before the loop because the header is passed to each item's calculation.
  nota.cabecalho.TPREGIMEIBSCBS = RegimeIbsCbsDaNota(nota.cabecalho, ctx);
  for (auto& item : nota.itens) {
    if (extintos) {
      item.CODCSTPIS = item.CODCSTCOFINS = 8;
      for (Currency* c : {&item.VALORBCPIS, &item.ALIQUOTAPIS, &item.VALORPIS, &item.QUANTBCPRODPIS,
                          &item.VALORALIQPRODPIS, &item.VALORBCCOFINS, &item.ALIQUOTACOFINS, &item.VALORCOFINS,
                          &item.QUANTBCPRODCOFINS, &item.VALORALIQPRODCOFINS})
        *c = kZero;
    }
    // Clearing comes before the calculation, so that the item's IBS/CBS step reads the cleared
    // fields.
    if (NotaSoIbsCbs(nota.cabecalho)) ZeraForaDoIbsCbs(item);
    item = CalculaIbsCbsDaLinha(std::move(item), nota.cabecalho, ctx);
  }
  // Totaliza does not run on this path, so the PIS and COFINS totals have to be cleared here to
  // agree with the items.
  if (extintos)
    nota.cabecalho.TOTALPIS = nota.cabecalho.TOTALCOFINS = nota.cabecalho.TOTALPISISS = nota.cabecalho.TOTALCOFINSISS = kZero;
  TotalizaIbsCbs(nota);
  return nota;
}

}  // namespace qv::nfe::calc
