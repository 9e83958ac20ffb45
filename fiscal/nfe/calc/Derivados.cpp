/*
 * Works out values that an invoice takes from another source: withheld ST, import declarations,
 * the components of a combo, returned goods, receipts and the return CFOP of a sale. The functions
 * return their results and leave the caller's objects unchanged. Shares are divided through Razao,
 * which turns a zero divisor into zero, and intermediate results stay in Exato until they are
 * rounded into a Currency. The combo alone runs the tax steps of emLugar, once its prices and
 * discounts are set.
 */
#include "fiscal/nfe/calc/Derivados.h"

#include "fiscal/nfe/calc/EmLugar.h"
#include "fiscal/nfe/calc/Exato.h"
#include "fiscal/nfe/calc/IbsCbsDaOrigem.h"

#include <utility>

namespace qv::nfe::calc {

namespace {

// a / b, or nothing when b is zero: the shares of a declaration without weight, FOB or quantity.
Exato Razao(Exato a, Currency b) { return b == kZero ? Exato(0) : a / b; }

}  // namespace

// A value of 90 for 3 units gives 60 for 2. The result is rounded once, after the multiplication,
// and a source quantity of zero gives zero.
Currency ProporcionaValor(Currency valor, Currency quantidadeOrigem, Currency quantidade) {
  return (Razao(valor, quantidadeOrigem) * quantidade).Arredonda();
}

// The inbound amounts cover the whole inbound line and are cut to the item's quantity: 50 withheld
// on 10 units gives 20 for 4. The percentage does not depend on quantity and is copied as it is.
Item CalculaIcmsStRetidoUltimaNota(Item item, const ItemEntradaStRetido& e) {
  const auto parte = [&](Currency v) { return ProporcionaValor(v, e.QUANTIDADEENTRADA, item.QUANTIDADE); };
  item.VALORBCSTRETIDO = parte(e.VALORBCICMSSTRETIDO);
  item.PERCENTSTRETIDO = e.PERCENTUALST;
  item.VALORICMSPROPRIOSUBSTITUTO = parte(e.VALORICMSSUBSTITUTO);
  item.VALORICMSSTRETIDO = parte(e.VALORICMSSTRETIDO);
  item.VALORBCICMSSTRETIDODEST = parte(e.VALORBCICMSSTRETIDODEST);
  item.VALORICMSSTRETIDODEST = parte(e.VALORICMSSTRETIDODEST);
  return item;
}

// With a base of 100, a reduction of 10 and an MVA of 40, ICMSPROPRIOST is charged on 90 and
// ICMSSTSTRETIDODEST on 140, while ICMSSTRETIDO uses the full 100.
IcmsStRetido CalculaValoresIcmsRetido(IcmsStRetido l) {
  const Currency b = l.BCICMSSTRETIDA;
  l.ICMSSTRETIDO = Percentual(l.ALIQUOTAST, b);
  const Currency reduzida = (Exato(b) - Exato(l.PERCENTREDUCAOST) * b / kCem).Quatro();
  l.ICMSPROPRIOST = Percentual(l.ALIQUOTAST, reduzida);
  l.BCICMSSTRETIDADEST = ((Exato(l.PERCENTMVA) / kCem + 1) * b).Arredonda();
  l.ICMSSTSTRETIDODEST = Percentual(l.ALIQUOTAST, l.BCICMSSTRETIDADEST);
  return l;
}

Item CalculaIcmsStRetidoManual(Item item, IcmsStRetido linha) {
  // The item's total replaces whatever base the line brought, so VALORTOTAL must be computed
  // before this call.
  linha.BCICMSSTRETIDA = item.VALORTOTAL;
  const IcmsStRetido l = CalculaValoresIcmsRetido(linha);
  item.VALORBCSTRETIDO = l.BCICMSSTRETIDA;
  item.VALORICMSSTRETIDO = l.ICMSSTRETIDO;
  item.PERCENTSTRETIDO = l.PERCENTSTCONSUM;
  item.VALORICMSPROPRIOSUBSTITUTO = l.ICMSPROPRIOST;
  item.VALORBCICMSSTRETIDODEST = l.BCICMSSTRETIDADEST;
  item.VALORICMSSTRETIDODEST = l.ICMSSTSTRETIDODEST;
  return item;
}

DeclaracaoImportacao CalculaValores(DeclaracaoImportacao di) {
  // The order matters: CIFREAL needs CIF, and PIS and COFINS need CIFREAL. FOB 1000, freight 100,
  // insurance 20 and additions 30 make 1150, or 5750 at a DOLLAR of 5.
  di.CIF = di.FRETE + di.FOB + di.SEGURO + di.ACRESCIMO;
  di.FOBREAL = (Exato(di.DOLLAR) * di.FOB).Arredonda();
  di.FRETEREAL = (Exato(di.DOLLAR) * di.FRETE).Arredonda();
  di.CIFREAL = (Exato(di.DOLLAR) * di.CIF).Arredonda();
  di.PISREAL = Percentual(di.ALIQUOTAPIS, di.CIFREAL);
  di.COFINSREAL = Percentual(di.ALIQUOTACOFINS, di.CIFREAL);
  return di;
}

std::vector<MercadoriaImportada> CalculaValoresItens(const DeclaracaoImportacao& di,
                                                     std::vector<MercadoriaImportada> mercadorias) {
  Currency quantidadeTotal;
  for (const auto& m : mercadorias) quantidadeTotal += m.quantidade;
  for (auto& m : mercadorias) {
    const Currency q = m.quantidade;
    const Exato valorMercadoria = Exato(m.valorUnitario) * q;
    // Weight is spread by quantity and freight then by weight: quantities 2 and 3 with PESO 50 and
    // FRETE 100 get weights 20 and 30, then freights 40 and 60. A zero PESO leaves the freight at
    // zero.
    const Currency peso = (Exato(q) * Razao(di.PESO, quantidadeTotal)).Arredonda();
    const Currency frete = (Razao(di.FRETE, di.PESO) * peso).Arredonda();
    const Currency seguro = Razao(valorMercadoria * di.SEGURO, quantidadeTotal).Arredonda();
    const Currency acrescimo = (Exato(q) * Razao(di.ACRESCIMO, quantidadeTotal)).Arredonda();
    const Exato cif = valorMercadoria + frete + seguro + acrescimo;
    // The freight share is already inside cif, so the line's own field is zero.
    m.frete = kZero;
    m.cif = cif.Quatro();
    m.cifreal = (Exato(di.DOLLAR) * cif).Arredonda();
    m.valorii = Percentual(m.II, m.cifreal);
    // The import tax goes to the item's II group and the note's total, never into the unit value:
    // counted there too, vNF would carry it twice.
    m.valorunitarionota = Razao(Exato(di.DOLLAR) * cif, q).Quatro();
    const Currency cofins = Percentual(di.ALIQUOTACOFINS, m.cifreal);
    const Currency pis = Percentual(di.ALIQUOTAPIS, m.cifreal);
    // Other expenses follow the FOB value: 200 over a FOB of 1000 puts 50 on goods worth 250,
    // before PIS and COFINS are added.
    m.despesas = (Razao(di.OUTRASREAL, di.FOB) * valorMercadoria + pis + cofins).Arredonda();
  }
  return mercadorias;
}

std::vector<Item> InsereDadosProdutoCombo(const Item& combo, const std::vector<ComponenteCombo>& componentes,
                                          const Cabecalho& cab, const Contexto& ctx) {
  std::vector<Item> itens;
  if (componentes.empty()) return itens;
  const Currency q = combo.QUANTIDADE;
  const Currency u = combo.VALORUNITARIO;
  const Currency d = combo.VALORDESCONTO;
  // The discount becomes a percentage of the combo's gross value: 9 on 1 x 90 is 10. A gross value
  // of zero gives 0.
  const Currency percentual = Razao(Exato(d) * kCem, (Exato(q) * u).Quatro()).Arredonda();
  Currency somaPrecos;
  for (const auto& c : componentes) somaPrecos += c.PRECO;
  // Scales the components' prices to the combo's: 60 and 40 sold together at 90 give 0.9, hence 54
  // and 36, with discounts of 5.40 and 3.60 at 10 percent.
  const Exato fator = Razao(u, somaPrecos);
  const auto desconto = [&](const ComponenteCombo& c) {
    return (Exato(q) * percentual * c.PRECO * fator / kCem).Arredonda();
  };
  Currency esperado;
  // This first pass adds up the rounded shares, so that the last line can take the difference from
  // d.
  for (const auto& c : componentes) esperado += desconto(c);
  itens.reserve(componentes.size());
  for (const auto& c : componentes) {
    Item item = c.item;
    const Exato precoNoCombo = fator * c.PRECO;
    // The scaled price pays for QUANTIDADEUSO units: 54 with 2 used makes 27 each, and the
    // quantity below is multiplied by the same 2.
    item.VALORUNITARIO = Razao(precoNoCombo, c.QUANTIDADEUSO).Quatro();
    item.QUANTIDADE = (Exato(q) * c.QUANTIDADEUSO).Quatro();
    item.VALORDESCONTO = desconto(c);
    // The last line absorbs what rounding left over, so the discounts add up to d. The address
    // test works because c is a reference into componentes, not a copy.
    if (&c == &componentes.back()) item.VALORDESCONTO += d - esperado;
    item.DESCONTO = item.VALORDESCONTO;
    item.DESCONTOPERCENTUAL = false;
    item.PERCDESCMXM = Currency::FromInt(100);
    item.INDICADORTOTAL = 1;
    item.VALORBCICMS = kZero;
    // The steps change item in place, so its price, quantity and discount have to be set before
    // the first of them.
    emLugar::TotalItem(item, cab, ctx);
    if (item.IPI > kZero) emLugar::Ipi(item, cab, ctx);
    emLugar::Icms(item, cab, ctx);
    emLugar::IcmsSt(item, cab, ctx);
    emLugar::Fcp(item, cab, ctx);
    emLugar::Partilha(item, cab, ctx);
    emLugar::Monofasico(item, cab, ctx);
    if (!RegimeSimples(ctx)) emLugar::PisCofins(item, cab, ctx);
    itens.push_back(std::move(item));
  }
  return itens;
}

Item ProporcionaItemDevolucao(const Item& fonte, Currency quantidadeDevolvida, const Contexto& ctx) {
  static constexpr Currency Item::*kProporcionais[] = {&Item::VALORDESCONTO,    &Item::VALOROUTRASDESPESAS,
                                                       &Item::VALORBCICMS,      &Item::VALORICMS,
                                                       &Item::VALORBCICMSST,    &Item::VALORICMSST,
                                                       &Item::VALORIMPOSTOITEM, &Item::VALORBCPIS,
                                                       &Item::VALORBCCOFINS,    &Item::VALORPIS,
                                                       &Item::VALORCOFINS,      &Item::VALOROUTROS,
                                                       &Item::VALORISENTO,      &Item::VALORIPI,
                                                       &Item::IMPOSTOFEDERAL,   &Item::IMPOSTOESTADUAL,
                                                       &Item::IMPOSTOMUNICIPAL};
  Item item = fonte;
  const auto parte = [&](Currency v) { return ProporcionaValor(v, fonte.QUANTIDADE, quantidadeDevolvida); };
  for (auto campo : kProporcionais) item.*campo = parte(fonte.*campo);
  // A discount or an IPI held as a percentage stays whole, while one held as an amount has to
  // shrink with the quantity.
  if (!fonte.DESCONTOPERCENTUAL) item.DESCONTO = parte(fonte.DESCONTO);
  if (!fonte.IPIPERCENTUAL) item.IPI = parte(fonte.IPI);
  // Key 10 is CSOSN 900. The test reads the ICMS already cut to the returned share.
  if (RegimeSimples(ctx) && item.VALORICMS > kZero) item.CODCSOSN = 10;
  // The IBS and the CBS the source charged go back in the share returned, at its rates.
  MarcaOrigem(item, fonte);
  item.QUANTIDADE = quantidadeDevolvida;
  return item;
}

Item ItemDeCupom(Item item, Currency total, Currency quantidade, Currency desconto, Currency outras) {
  item.QUANTIDADE = quantidade;
  item.VALORUNITARIO = Razao(total, quantidade).Quatro();
  item.VALORTOTALBRUTO = total;
  item.VALORDESCONTO = desconto;
  item.VALOROUTRASDESPESAS = outras;
  // Starts from the total given, not from the rounded unit value times the quantity: 100 less 10
  // plus 5 gives 95.
  item.VALORTOTAL = (Exato(total) - desconto + outras).Arredonda();
  item.INDICADORTOTAL = 1;
  return item;
}

std::string CfopDevolucaoDaVenda(std::string_view venda) {
  std::string d;
  for (char c : venda)
    if (c >= '0' && c <= '9') d += c;
  // With the other characters dropped, 5.102 and 5102 read alike. The first digit must be 5 to 7,
  // which the subtraction of 4 below turns into 1 to 3.
  if (d.size() != 4 || d[0] < '5' || d[0] > '7') return {};
  static constexpr std::pair<std::string_view, std::string_view> kPares[] = {
      {"101", "201"}, {"102", "202"}, {"109", "203"}, {"110", "204"}, {"401", "410"}, {"403", "411"}, {"405", "411"}};
  // 5.102 gives 1.202, and 6.403 and 6.405 both give 2.411. A sale without a pair ends in an empty
  // string.
  for (const auto& [saida, entrada] : kPares)
    if (d.substr(1) == saida) return std::string(1, static_cast<char>(d[0] - 4)) + "." + std::string(entrada);
  return {};
}

}  // namespace qv::nfe::calc
