/*
 * Checks the note's calculation from one item up to the whole note, comparing exact decimal
 * amounts. Small builders make items with fixed tax defaults and run them through RecalculaItem.
 * The tests then put freight, insurance or discount on the header and call CalculaTotais or
 * RateiaValorDesconto, which work on all the items together. Hand-worked cases come first. A
 * randomised test at the end checks that shares add up to the header amount and that repeating a
 * calculation on its own result changes nothing.
 */
#include "fiscal/nfe/calc/TotaisNota.h"

#include "fiscal/nfe/calc/Derivados.h"
#include "fiscal/nfe/calc/ImpostosItem.h"
#include "fiscal/nfe/calc/tests/Casos.h"

#include <random>

namespace qv::nfe::calc {
namespace {

using teste::C;
using teste::Operacao;

// Fields not set here keep Contexto's defaults, so a test that needs another TipoImposto or state
// changes its own copy.
Contexto Ctx() {
  Contexto c;
  c.AliquotaPis = C("1.65");
  c.AliquotaCofins = C("7.6");
  return c;
}

// VALORTOTAL is not filled here: tests that call a single calculation step directly either set it
// themselves or call a step that computes it.
Item Produto(const char* quantidade, const char* unitario) {
  Item i;
  i.QUANTIDADE = C(quantidade);
  i.VALORUNITARIO = C(unitario);
  i.CODCST = 1;
  i.ALIQUOTAICMS = C("18");
  i.CODCFOP = 242;
  return i;
}

// The header gets its CFOP and state before the loop because RecalculaItem reads the header it is
// given. Header totals are not computed here; a test sets freight or discount on the result and
// then calls CalculaTotais.
Nota NotaDe(std::vector<Item> itens, const Contexto& ctx) {
  Nota n;
  n.cabecalho.CODCFOP = 242;
  n.cabecalho.UFDESTINATARIO = "SP";
  for (auto& i : itens) n.itens.push_back(RecalculaItem(i, n.cabecalho, ctx));
  return n;
}

// Takes the field as a member pointer, so one helper serves every Currency amount. The texts carry
// no trailing zeros (2.5, not 2.50), and expected lists must be written the same way.
std::vector<std::string> Campo(const Nota& n, Currency Item::*campo) {
  std::vector<std::string> v;
  for (const auto& i : n.itens) v.push_back((i.*campo).ToString());
  return v;
}

using Textos = std::vector<std::string>;

TEST(TotaisNotaTest, ItemTotalAndDiscount) {
  const Cabecalho cab;
  const Contexto ctx = Ctx();
  // 3 x 0.333 = 0.999, which is rounded to the cent and gives 1.
  EXPECT_EQ(CalculaTotalItem(Produto("3", "0.333"), cab, ctx).VALORTOTAL, C("1"));
  Item i = Produto("2", "10");
  i.VALORDESCONTO = C("1");
  i.VALOROUTRASDESPESAS = C("0.5");
  i.VALORCUSTO = C("3.3333");
  i = CalculaTotalItem(i, cab, ctx);
  // 2 x 10 - 1 + 0.5 = 19.5. The cost total below, 2 x 3.3333, keeps its four decimals instead of
  // being rounded to cents.
  EXPECT_EQ(i.VALORTOTAL, C("19.5"));
  EXPECT_EQ(i.VALORCUSTOTOTAL, C("6.6666"));
  Item d = Produto("3", "10");
  d.DESCONTO = C("10");
  d.DESCONTOPERCENTUAL = true;
  // 10 % of 30 gives the discount 3, and the same call also brings VALORTOTAL to 27 without a
  // separate CalculaTotalItem.
  d = CalculaDescontoItem(d, cab, ctx);
  EXPECT_EQ(d.VALORDESCONTO, C("3"));
  EXPECT_EQ(d.VALORTOTAL, C("27"));
}

TEST(TotaisNotaTest, ItemValueSteps) {
  const Cabecalho cab;
  const Contexto ctx = Ctx();
  Item i = Produto("1", "1000");
  i.VALORTOTAL = C("1000");
  i.VALORFRETE = C("50");
  // 1050 is the total 1000 plus the freight 50, the base the calculation would reach by itself, so
  // it is reset to 0. The 800 further down matches no automatic base, so it counts as typed in and
  // is kept.
  i.VALORBCICMS = C("1050");
  EXPECT_EQ(ReiniciaBaseAutomatica(i, cab, ctx).VALORBCICMS, C("0"));
  i.VALORBCICMS = C("800");
  EXPECT_EQ(ReiniciaBaseAutomatica(i, cab, ctx).VALORBCICMS, C("800"));
  i.PERCENTUALREDBC = C("30");
  i.PERREDUCAOZERADA = true;  // the reset ignores the zero-reduction flag
  // 1000 x 30 % + 50 = 350: with a reduction, this is the amount recognised as automatic.
  i.VALORBCICMS = C("350");
  EXPECT_EQ(ReiniciaBaseAutomatica(i, cab, ctx).VALORBCICMS, C("0"));

  Item t = Produto("2", "10");
  // Without a taxed quantity per unit the sold quantity is used, 2; with 12 per unit it becomes 2
  // x 12 = 24.
  EXPECT_EQ(CalculaQuantidadeTributada(t, cab, ctx).QUANTIDADETRIBUTADA, C("2"));
  t.QUANTIDADEUNITTRIBUTADA = C("12");
  EXPECT_EQ(CalculaQuantidadeTributada(t, cab, ctx).QUANTIDADETRIBUTADA, C("24"));

  EXPECT_EQ(CalculaValorViaMarkup(C("10"), C("35")), C("13.5"));

  Item a = Produto("1", "100");
  a.VALORTOTAL = C("100");
  a.IMPOSTOFEDERAL = C("13.45");
  a.IMPOSTOESTADUAL = C("18");
  Item b = a;
  // An item left out of the note's total still counts in these tax sums: 13.45 + 13.45 = 26.9 and
  // 18 + 18 = 36.
  b.INDICADORTOTAL = 0;
  b.IMPOSTOMUNICIPAL = C("2.005");
  const auto soma = AbasteceValoresImpostoInfComplementarNFe({a, b});
  EXPECT_EQ(soma.federal, C("26.9"));
  EXPECT_EQ(soma.estadual, C("36"));
  // 2.005 lies halfway between two cents and comes out as 2, while 5.555 in the receipts test
  // becomes 5.56; both agree with rounding half to even.
  EXPECT_EQ(soma.municipal, C("2"));
}

TEST(TotaisNotaTest, ReceiptGroupingComputesFromTheGrossValueOnce) {
  Cabecalho cab;
  cab.CODCFOP = 372;
  Item i = ItemDeCupom(Item{}, C("10"), C("1"), C("1"), C("0"));
  i = CalculaTotalItem(i, cab, Ctx());
  EXPECT_EQ(i.VALORTOTAL, C("9"));
  // The second run starts again from the gross 10. Starting from the 9 already computed would take
  // the discount off twice and give 8.
  EXPECT_EQ(CalculaTotalItem(i, cab, Ctx()).VALORTOTAL, C("9"));
}

TEST(TotaisNotaTest, AdjustingNoteOverTwoReceipts) {
  Nota n;
  n.cabecalho.CODCFOP = 372;
  n.itens = {ItemDeCupom(Item{}, C("10"), C("1"), C("1"), C("0")),
             ItemDeCupom(Item{}, C("5.555"), C("1"), C("0"), C("0"))};
  n = CalculaTotais(n, Ctx());
  // Items hold net totals, but TOTALPRODUTOS adds the gross values, 10 + 5.56 = 15.56, and the
  // discount of 1 comes off only in TOTALNOTA.
  EXPECT_EQ(Campo(n, &Item::VALORTOTAL), (Textos{"9", "5.56"}));
  EXPECT_EQ(n.cabecalho.TOTALPRODUTOS, C("15.56"));
  EXPECT_EQ(n.cabecalho.TOTALNOTA, C("14.56"));
}

TEST(TotaisNotaTest, FreightAndInsuranceShares) {
  struct Caso {
    std::vector<const char*> unitarios;
    const char* frete;
    Textos partes;
  };
  // Shares follow the item values: 10 over 100 and 300 gives 2.5 and 7.5. Three equal items get
  // 3.33 each, 9.99 in all, and the first takes the missing cent. When all values are zero there
  // is no proportion to use, so the amount is split evenly.
  const Caso casos[] = {
      {{"100", "300"}, "10", {"2.5", "7.5"}},
      {{"100", "100", "100"}, "10", {"3.34", "3.33", "3.33"}},
      {{"0", "0"}, "9", {"4.5", "4.5"}},
      {{"100", "300"}, "0", {"0", "0"}},
  };
  const Contexto ctx = Ctx();
  for (const auto& c : casos) {
    std::vector<Item> itens;
    for (const char* u : c.unitarios) itens.push_back(Produto("1", u));
    Nota n = NotaDe(itens, ctx);
    n.cabecalho.TOTALFRETE = n.cabecalho.TOTALSEGURO = C(c.frete);
    n = CalculaTotais(n, ctx);
    EXPECT_EQ(Campo(n, &Item::VALORFRETE), c.partes) << c.frete;
    EXPECT_EQ(Campo(n, &Item::VALORSEGURO), c.partes) << c.frete;
  }
}

TEST(TotaisNotaTest, FreightGoesToCountedItemsOnly) {
  const Contexto ctx = Ctx();
  Item fora = Produto("1", "300");
  // The item of 300 is worth more than the counted one, yet it gets no freight and stays out of
  // the total: 100 + 10 = 110.
  fora.INDICADORTOTAL = 0;
  Nota n = NotaDe({Produto("1", "100"), fora}, ctx);
  n.cabecalho.TOTALFRETE = C("10");
  n = CalculaTotais(n, ctx);
  EXPECT_EQ(Campo(n, &Item::VALORFRETE), (Textos{"10", "0"}));
  EXPECT_EQ(n.cabecalho.TOTALFRETE, C("10"));
  EXPECT_EQ(n.cabecalho.TOTALNOTA, C("110"));
}

TEST(TotaisNotaTest, FreightEntersTheIcmsBaseAndTheTotals) {
  const Contexto ctx = Ctx();
  Nota n = NotaDe({Produto("1", "100"), Produto("1", "300")}, ctx);
  n.cabecalho.TOTALFRETE = C("10");
  n = CalculaTotais(n, ctx);
  // The shares 2.5 and 7.5 join each item's base, and 18 % of 102.5 and 307.5 gives 18.45 and
  // 55.35. The note's total is 400 + 10, since ICMS is not added on top.
  EXPECT_EQ(Campo(n, &Item::VALORBCICMS), (Textos{"102.5", "307.5"}));
  EXPECT_EQ(Campo(n, &Item::VALORICMS), (Textos{"18.45", "55.35"}));
  EXPECT_EQ(n.cabecalho.TOTALICMS, C("73.8"));
  EXPECT_EQ(n.cabecalho.TOTALNOTA, C("410"));

  // The IPI base takes the freight and insurance shares: 100 + 10 + 5 at 10 %.
  Item ipi = Produto("1", "100");
  ipi.IPI = C("10");
  ipi.IPIPERCENTUAL = true;
  Nota comIpi = NotaDe({ipi}, ctx);
  comIpi.cabecalho.TOTALFRETE = C("10");
  comIpi.cabecalho.TOTALSEGURO = C("5");
  comIpi = CalculaTotais(comIpi, ctx);
  EXPECT_EQ(comIpi.itens[0].VALORBCIPI, C("115"));
  EXPECT_EQ(comIpi.cabecalho.TOTALIPI, C("11.5"));
  // IPI, unlike ICMS, is added to the total: 115 + 11.5 = 126.5.
  EXPECT_EQ(comIpi.cabecalho.TOTALNOTA, C("126.5"));
}

TEST(TotaisNotaTest, NoteTotalAsTheLayoutsVnf) {
  const Contexto ctx = Ctx();
  Item importado = Produto("1", "1000");
  importado.VALORIMPOSTOIMPORTACAO = C("60");
  Item servico = Produto("2", "50");
  // TIPO 9 makes the item a service: its 2 x 50 goes to TOTALSERVICOS instead of TOTALPRODUTOS,
  // and its PIS and COFINS go to the separate ISS totals, 1.65 % and 7.6 % of 100.
  servico.TIPO = 9;
  servico.CODCSTPIS = servico.CODCSTCOFINS = 1;
  Item st = Produto("1", "100");
  st.CODCST = 2;
  st.MVA = C("40");
  st.VALORICMSDESONERACAO = C("5");
  Nota n = NotaDe({importado, servico, st}, ctx);
  n = CalculaTotais(n, ctx);
  const Cabecalho& c = n.cabecalho;
  EXPECT_EQ(c.TOTALSERVICOS, C("100"));
  EXPECT_EQ(c.TOTALPISISS, C("1.65"));
  EXPECT_EQ(c.TOTALCOFINSISS, C("7.6"));
  EXPECT_EQ(c.TOTALPRODUTOS, C("1100"));
  EXPECT_EQ(c.TOTALICMSST, C("7.2"));  // 140 x 18 % - 18
  EXPECT_EQ(c.TOTALIMPOSTOIMPORTACAO, C("60"));
  EXPECT_EQ(c.TOTALNOTA, C("1262.2"));  // 1100 + 100 + 7.20 + 60 - 5

  Contexto simples = ctx;
  // The note already holds a service PIS of 1.65 from the run above, so this also shows that the
  // total is recomputed, not carried over.
  simples.TipoImposto = 3;
  EXPECT_EQ(CalculaTotais(n, simples).cabecalho.TOTALPISISS, C("0"));
}

TEST(TotaisNotaTest, HeaderDiscountSpreadByTheItemsMaximum) {
  const Contexto ctx = Ctx();
  Item a = Produto("1", "100");
  a.PERCDESCMXM = C("10");
  Item b = Produto("1", "200");
  b.PERCDESCMXM = C("5");
  Nota n = NotaDe({a, b}, ctx);
  n.cabecalho.TOTALDESCONTO = C("15");
  // The items allow at most 100 x 10 % = 10 and 200 x 5 % = 10. The 15 is divided in proportion to
  // those limits, so each gets 7.5; by value it would have been 5 and 10.
  const auto r = RateiaValorDesconto(n, ctx);
  EXPECT_TRUE(r.mensagem.empty());
  EXPECT_EQ(Campo(r.nota, &Item::VALORDESCONTO), (Textos{"7.5", "7.5"}));
  EXPECT_TRUE(r.nota.cabecalho.DESCONTORATEADO);
  const Nota totais = CalculaTotais(r.nota, ctx);
  EXPECT_EQ(totais.cabecalho.TOTALNOTA, C("285"));
  EXPECT_EQ(CalculaTotais(totais, ctx), totais);

  auto n25 = r.nota;
  // 25 exceeds the 20 the items allow. The starting note already carries the earlier 7.5 shares,
  // so the checks below show that a refusal also clears the item discounts, the header discount
  // and the flag.
  n25.cabecalho.TOTALDESCONTO = C("25");
  const auto recusado = RateiaValorDesconto(n25, ctx);
  EXPECT_NE(recusado.mensagem.find("(R$ 25,00 )"), std::string::npos);
  EXPECT_NE(recusado.mensagem.find("(R$ 20,00 )"), std::string::npos);
  EXPECT_EQ(Campo(recusado.nota, &Item::VALORDESCONTO), (Textos{"0", "0"}));
  EXPECT_EQ(recusado.nota.cabecalho.TOTALDESCONTO, C("0"));
  EXPECT_FALSE(recusado.nota.cabecalho.DESCONTORATEADO);
}

// Random notes: every apportionment adds up to the header value, and the note's calculation applied to its
// own result changes nothing; so does every item operation.
TEST(TotaisNotaTest, RandomNotesSharesAddUpAndEveryStepIsIdempotent) {
  // The fixed seed repeats the same notes on each run with the same standard library. Adding or
  // moving a draw changes the values drawn after it.
  std::mt19937 gerador(20261218);
  const auto entre = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(gerador); };
  // Currency counts in ten-thousandths, so 100 raw units are one cent; valor(50000) reaches up to
  // 500.00.
  const auto valor = [&](int maxCentavos) { return Currency::FromRaw(entre(0, maxCentavos) * 100LL); };
  // Operations that take an item, header and context and return the item. A failure prints the
  // position in this list, counted from 0.
  const std::vector<Operacao> operacoes = {CalculaValorIcms,        CalculaValorICMSST,
                                           CalculaValorFCP,         CalculaValorPartilhaIcms,
                                           CalculaValorISS,         CalculaValorICMSMonofasico,
                                           CalculaValorIpi,         CalculaValoresPisCofins,
                                           CalculaValorImpostoItem, AplicaRegrasCampos,
                                           ValidaInformacoesIcms,   CalculaTotalItem,
                                           CalculaDescontoItem,     RecalculaItem};
  for (int rodada = 0; rodada < 200; ++rodada) {
    Contexto ctx = Ctx();
    ctx.TipoImposto = entre(1, 6);
    ctx.permiteeditarbasecalculo = entre(0, 1) == 1;
    ctx.aliquotasupersimples = C("1.25");
    const char* ufs[] = {"SP", "RJ", "BA", "PR", "RO"};
    ctx.UFDestinatario = ufs[entre(0, 4)];
    ctx.TipoContribuente = entre(0, 1) ? 'C' : 'N';
    Nota n;
    n.cabecalho.UFDESTINATARIO = ctx.UFDestinatario;
    // IDDEST and INDIEDEST are derived from the context, so header and context never describe
    // different recipients.
    n.cabecalho.IDDEST = ctx.UFDestinatario == ctx.EmpresaUF ? 1 : 2;
    n.cabecalho.INDFINAL = entre(0, 1);
    n.cabecalho.INDIEDEST = ctx.TipoContribuente == 'C' ? 1 : 9;
    // About one note in ten uses 372, the CFOP of the receipt tests, where totals come from the
    // VALORTOTALBRUTO given to each item below.
    n.cabecalho.CODCFOP = entre(0, 9) == 0 ? 372 : 242;
    const int quantos = entre(1, 12);
    for (int k = 0; k < quantos; ++k) {
      Item i;
      i.QUANTIDADE = Currency::FromRaw(entre(1, 50000) * 10LL);
      i.VALORUNITARIO = Currency::FromRaw(entre(0, 5000000));
      i.VALORTOTALBRUTO = valor(100000);
      i.INDICADORTOTAL = entre(0, 7) == 0 ? 0 : 1;
      i.TIPO = entre(0, 9) == 0 ? 9 : 0;
      i.CODCST = entre(0, 12);
      i.CODCSOSN = entre(0, 10);
      i.CODCSTORIGEM = entre(1, 9);
      i.CODCFOP = entre(0, 5) == 0 ? 18 : 242;
      i.ALIQUOTAICMS = Currency::FromInt(entre(0, 25));
      i.PERCENTUALREDBC = Currency::FromInt(entre(0, 2) * 30);
      i.PERREDUCAOZERADA = entre(0, 9) == 0;
      i.PERCENTDIFERIMENTO = C("33.33");
      i.MODBCST = entre(0, 5);
      i.MVA = Currency::FromInt(entre(0, 80));
      i.VALORBCICMSST = valor(1000);
      i.PERCENTFCP = Currency::FromInt(entre(0, 2));
      i.PERCENTFCPST = Currency::FromInt(entre(0, 2));
      i.PERCENTFCPUFDESTINO = Currency::FromInt(entre(0, 2));
      i.IPI = Currency::FromInt(entre(0, 15));
      i.IPIPERCENTUAL = entre(0, 1) == 1;
      i.CODCSTPIS = i.CODCSTCOFINS = entre(0, 40);
      i.ALIQUOTAISS = Currency::FromInt(entre(0, 1) * 5);
      i.DESCONTO = Currency::FromInt(entre(0, 20));
      i.DESCONTOPERCENTUAL = true;
      i.PERCDESCMXM = Currency::FromInt(entre(0, 30));
      i.IMPOSTOFEDERAL = C("13.45");
      i.VALORIMPOSTOIMPORTACAO = valor(100);
      for (const auto& op : operacoes) {
        // Each operation starts from the raw item, not from the previous operation's result, so a
        // failure points to one operation alone.
        const Item uma = op(i, n.cabecalho, ctx);
        ASSERT_TRUE(op(uma, n.cabecalho, ctx) == uma) << "round " << rodada << " operation " << (&op - &operacoes[0]);
      }
      n.itens.push_back(RecalculaItem(i, n.cabecalho, ctx));
    }
    n.cabecalho.TOTALFRETE = valor(50000);
    n.cabecalho.TOTALSEGURO = valor(5000);
    const Currency fretePedido = n.cabecalho.TOTALFRETE;
    const Currency seguroPedido = n.cabecalho.TOTALSEGURO;
    bool algumContado = false;
    // Items that do not count receive no share, so a note made only of those cannot carry the
    // requested freight and its check is skipped.
    for (const auto& i : n.itens) algumContado = algumContado || i.INDICADORTOTAL != 0;

    Nota t = CalculaTotais(n, ctx);
    if (algumContado) {
      EXPECT_EQ(t.cabecalho.TOTALFRETE, fretePedido) << rodada;
      EXPECT_EQ(t.cabecalho.TOTALSEGURO, seguroPedido) << rodada;
    }
    ASSERT_TRUE(CalculaTotais(t, ctx) == t) << "round " << rodada;

    // A discount marked as spread over items that do not carry it yet: one run settles it.
    Nota marcada = n;
    marcada.cabecalho.DESCONTORATEADO = true;
    marcada.cabecalho.TOTALDESCONTO = valor(3000);
    const Nota umaVez = CalculaTotais(marcada, ctx);
    ASSERT_TRUE(CalculaTotais(umaVez, ctx) == umaVez) << "round " << rodada;

    t.cabecalho.TOTALDESCONTO = valor(3000);
    const Currency descontoPedido = t.cabecalho.TOTALDESCONTO;
    const auto r = RateiaValorDesconto(t, ctx);
    // The drawn discount may exceed what the items' limits allow; such a refusal comes back with a
    // message and has no shares to add up.
    if (r.mensagem.empty() && descontoPedido > Currency()) {
      Currency soma;
      for (const auto& i : r.nota.itens) soma += i.VALORDESCONTO;
      EXPECT_EQ(soma, descontoPedido) << rodada;
      const Nota comDesconto = CalculaTotais(r.nota, ctx);
      EXPECT_EQ(comDesconto.cabecalho.TOTALDESCONTO, descontoPedido) << rodada;
      ASSERT_TRUE(CalculaTotais(comDesconto, ctx) == comDesconto) << "round " << rodada;
    }
  }
}

}  // namespace
}  // namespace qv::nfe::calc
