// The IBS, CBS and IS of a note, its values worked by hand from the law's rates (LC 214/2025: CBS 0.9 %
// and IBS of the state 0.1 % in 2026, arts. 346 and 343; IBS of the state and of the municipality
// 0.05 % each in 2027, art. 344; the CBS of 2027 at a rate a test gives, 8.8 %, as its act would), the
// classification's reduction (pAliqEfet = rate x (1 - pRedAliq/100)) and the base of the note's rule
// UB16-10 (the value less ICMS, PIS and COFINS), rounded to cents by the ABNT rule. The table's rows are
// those of the official tables (data/cst-ibscbs.csv, data/cclasstrib.csv).
#include "fiscal/nfe/calc/IbsCbs.h"
#include "fiscal/nfe/calc/IbsCbsDaOrigem.h"
#include "fiscal/nfe/calc/IbsCbsSimples.h"
#include "fiscal/nfe/calc/TotaisNota.h"

#include "fiscal/nfe/calc/tests/Casos.h"

#include <memory>
#include <tuple>

namespace qv::nfe::calc {
namespace {

using teste::C;

// The CBS's reference rate of 2027 as the program ships it: a row of its period naming the act still to
// fix it, with no rate.
constexpr const char* kAtoCbs2027 =
    "Resolução do Senado Federal que fixa a alíquota de referência da CBS de 2027 (Lei Complementar nº 214/2025, "
    "art. 349)";

std::shared_ptr<TabelaIbsCbs> Tabela(bool comCbs2027 = true) {
  auto t = std::make_shared<TabelaIbsCbs>();
  // CST, ind_gIBSCBS, ind_gRed, ind_gTransfCred, ind_gDif, ind_gIBSCBSMono.
  t->DefineCst({0, true, false});
  t->DefineCst({200, true, true});
  t->DefineCst({410, false, false});
  t->DefineCst({510, true, false, false, true});
  t->DefineCst({550, true, false});
  t->DefineCst({620, false, false, false, false, true});
  const auto classe = [&](int codigo, int cst, const char* reducao, bool regular, const char* documentos, int anexo) {
    ClassificacaoIbsCbs c;
    c.codigo = codigo;
    c.cst = cst;
    c.reducaoIbs = c.reducaoCbs = C(reducao);
    c.tributacaoRegular = regular;
    c.creditoPresumido = codigo == 1;
    c.documentos = documentos;
    c.anexo = anexo;
    c.inicio = 20260101;
    t->DefineClassificacao(c);
  };
  classe(1, 0, "0", false, "NFe,NFCe,CTe,CTeOS,BPe,NF3e,NFCom,NFSe", 0);  // 000001
  classe(200034, 200, "60", false, "NFe,NFCe", 7);                       // foods of Annex VII
  classe(410002, 410, "0", false, "NFe", 0);                            // transfers between establishments
  classe(510001, 510, "0", false, "NFe,NF3e", 0);                       // deferral
  classe(550001, 550, "0", true, "NFe", 0);                             // suspension, regular taxation owed
  classe(620006, 620, "0", false, "NFe,NFCe,NFGas", 0);                 // single-phase, charged before
  // cCredPres 4 (used movable goods) is deducted from the item's IBS, 1 (rural producers) is not.
  t->DefineCreditoPresumido({1, false, true, true});
  t->DefineCreditoPresumido({4, true, true, true});
  const auto aliquota = [&](TributoIbsCbs tributo, int inicio, int fim, std::optional<Currency> p, const char* ato) {
    t->DefineAliquota({tributo, "", 0, inicio, fim, p, ato});
  };
  aliquota(TributoIbsCbs::CBS, 20260101, 20261231, C("0.9"), "LC 214/2025");
  aliquota(TributoIbsCbs::IBSUF, 20260101, 20261231, C("0.1"), "LC 214/2025");
  aliquota(TributoIbsCbs::IBSMUN, 20260101, 20261231, C("0"), "LC 214/2025");
  aliquota(TributoIbsCbs::IBSUF, 20270101, 20281231, C("0.05"), "LC 214/2025");
  aliquota(TributoIbsCbs::IBSMUN, 20270101, 20281231, C("0.05"), "LC 214/2025");
  aliquota(TributoIbsCbs::CBS, 20270101, 20271231, std::nullopt, kAtoCbs2027);
  // The act's rate a test gives in its place, loaded over the row.
  if (comCbs2027) aliquota(TributoIbsCbs::CBS, 20270101, 20271231, C("8.8"), "Teste");
  return t;
}

// A sale from SP to a company in PR at the interstate rate of 12 % under the presumed profit (PIS 0.65 %,
// COFINS 3 %): product A, 1000.00, CST 000 / 000001; product B, a food of Annex VII, 500.00,
// CST 200 / 200034 (60 % reduction).
struct Venda {
  Nota nota;
  Contexto ctx;
  explicit Venda(int data, int tipoImposto = 1) {
    Item a;
    a.QUANTIDADE = C("1");
    a.VALORUNITARIO = C("1000");
    a.ALIQUOTAICMS = C("12");
    a.CODCST = 1;
    a.CODCSTPIS = a.CODCSTCOFINS = 1;
    a.CSTIBSCBS = 0;
    a.CCLASSTRIB = 1;
    Item b = a;
    b.VALORUNITARIO = C("500");
    b.CSTIBSCBS = 200;
    b.CCLASSTRIB = 200034;
    nota.itens = {a, b};
    nota.cabecalho.UFDESTINATARIO = "PR";
    nota.cabecalho.IDDEST = 2;
    nota.cabecalho.DATAEMISSAO = data;
    nota.cabecalho.ANOEMISSAO = data / 10000;
    ctx.TipoImposto = tipoImposto;
    ctx.EmpresaUF = "SP";
    ctx.UFDestinatario = "PR";
    ctx.AliquotaPis = C("0.65");
    ctx.AliquotaCofins = C("3");
    ctx.IbsCbs = Tabela();
  }
  Nota Calcula() {
    Nota n = nota;
    for (auto& i : n.itens) i = RecalculaItem(i, n.cabecalho, ctx);
    return CalculaTotais(std::move(n), ctx);
  }
};

std::string V(Currency c) { return c.ToString(); }

TEST(IbsCbsTest, A2026SaleCarriesTheTestRatesOverTheValueLessIcmsPisAndCofins) {
  const Nota n = Venda(20260615).Calcula();
  const Item& a = n.itens[0];
  // A: base 1000 - ICMS 120 - PIS 6.50 - COFINS 30 = 843.50; IBS UF 0.1 % = 0.8435 -> 0.84; IBS Mun 0;
  // CBS 0.9 % = 7.5915 -> 7.59.
  EXPECT_EQ(V(a.VALORPIS), "6.5");
  EXPECT_EQ(V(a.VALORBCIBSCBS), "843.5");
  EXPECT_EQ(V(a.ALIQUOTAIBSUF), "0.1");
  EXPECT_EQ(V(a.VALORIBSUF), "0.84");
  EXPECT_EQ(V(a.VALORIBSMUN), "0");
  EXPECT_EQ(V(a.VALORCBS), "7.59");
  EXPECT_EQ(V(a.PERCREDUCAOIBSUF), "0");
  // The item's share leaves the new taxes out in 2026.
  EXPECT_EQ(V(a.VALORITEM), "1000");
  const Item& b = n.itens[1];
  // B: base 500 - 60 - 3.25 - 15 = 421.75; effective UF 0.1 x 0.4 = 0.04 % -> 0.1687 -> 0.17; CBS 0.9 x
  // 0.4 = 0.36 % -> 1.5183 -> 1.52.
  EXPECT_EQ(V(b.VALORBCIBSCBS), "421.75");
  EXPECT_EQ(V(b.PERCREDUCAOIBSUF), "60");
  EXPECT_EQ(V(b.ALIQUOTAEFETIVAIBSUF), "0.04");
  EXPECT_EQ(V(b.VALORIBSUF), "0.17");
  EXPECT_EQ(V(b.ALIQUOTAEFETIVACBS), "0.36");
  EXPECT_EQ(V(b.VALORCBS), "1.52");
  const Cabecalho& c = n.cabecalho;
  EXPECT_EQ(V(c.TOTALBCIBSCBS), "1265.25");
  EXPECT_EQ(V(c.TOTALIBSUF), "1.01");
  EXPECT_EQ(V(c.TOTALIBS), "1.01");
  EXPECT_EQ(V(c.TOTALCBS), "9.11");
  EXPECT_EQ(V(c.TOTALNOTAIBSCBS), V(c.TOTALNOTA));
  EXPECT_EQ(V(c.TOTALNOTA), "1500");
}

TEST(IbsCbsTest, In2027PisAndCofinsEndAndTheNewTaxesJoinTheItemsShare) {
  const Nota n = Venda(20270103).Calcula();
  const Item& a = n.itens[0];
  EXPECT_EQ(a.CODCSTPIS, 8) << "CST 08: no longer levied";
  EXPECT_EQ(V(a.VALORPIS), "0");
  EXPECT_EQ(V(a.VALORCOFINS), "0");
  // A: base 1000 - 120 = 880; IBS UF and Mun 0.05 % = 0.44 each; CBS 8.8 % = 77.44.
  EXPECT_EQ(V(a.VALORBCIBSCBS), "880");
  EXPECT_EQ(V(a.VALORIBSUF), "0.44");
  EXPECT_EQ(V(a.VALORIBSMUN), "0.44");
  EXPECT_EQ(V(a.VALORIBS), "0.88");
  EXPECT_EQ(V(a.VALORCBS), "77.44");
  EXPECT_EQ(V(a.VALORITEM), "1078.32");
  const Item& b = n.itens[1];
  // B: base 440; effective 0.05 x 0.4 = 0.02 % -> 0.088 -> 0.09 each; CBS 8.8 x 0.4 = 3.52 % -> 15.488 -> 15.49.
  EXPECT_EQ(V(b.ALIQUOTAEFETIVAIBSMUN), "0.02");
  EXPECT_EQ(V(b.VALORIBSUF), "0.09");
  EXPECT_EQ(V(b.VALORIBSMUN), "0.09");
  EXPECT_EQ(V(b.ALIQUOTAEFETIVACBS), "3.52");
  EXPECT_EQ(V(b.VALORCBS), "15.49");
  EXPECT_EQ(V(b.VALORITEM), "515.67");
  EXPECT_EQ(V(n.cabecalho.TOTALPIS), "0");
  EXPECT_EQ(V(n.cabecalho.TOTALNOTA), "1500");
  EXPECT_EQ(V(n.cabecalho.TOTALNOTAIBSCBS), "1593.99");
}

TEST(IbsCbsTest, TheSimplesNacionalCarriesTheGroupsFromTheFourthOfJanuary2027) {
  // Simples Nacional (CSOSN, no ICMS of its own in the item): on 3 January 2027 no group; on the 4th,
  // inside the DAS, no regular rate (the DAS's shares are IbsCbsSimplesTest's); having chosen the
  // regular regime, the groups over the whole value: 1000 x 0.05 % = 0.50 each, x 8.8 % = 88.00.
  for (const auto& [data, regular, uf, cbs] : {std::tuple{20270103, false, "0", "0"}, std::tuple{20270104, false, "0", "0"},
                                               std::tuple{20270104, true, "0.5", "88"}}) {
    Venda v(data, 3);
    for (auto& i : v.nota.itens) i.CODCSOSN = 2, i.ALIQUOTAICMS = C("0");
    auto simples = std::make_shared<SimplesIbsCbs>();
    if (regular) simples->DefinePeriodo({20270101, 20270630, 3});
    v.ctx.Simples = simples;
    const Nota n = v.Calcula();
    EXPECT_EQ(V(n.itens[0].VALORIBSUF), uf) << data;
    EXPECT_EQ(V(n.itens[0].VALORCBS), cbs) << data;
  }
  // A 2026 note of CRT 3 carries them, one of 2025 does not and keeps its PIS.
  EXPECT_EQ(V(Venda(20260101).Calcula().itens[0].VALORCBS), "7.59");
  const Nota n2025 = Venda(20251230).Calcula();
  EXPECT_EQ(V(n2025.itens[0].VALORCBS), "0");
  EXPECT_EQ(V(n2025.itens[0].VALORPIS), "6.5");
}

TEST(IbsCbsTest, AGovernmentPurchaseGoesToThePurchaserWithItsReducer) {
  // The Union buys in 2027 with a 10 % reducer: the state's and municipality's rates move to the CBS
  // (8.8 + 0.05 + 0.05 = 8.9 %), effective 8.9 x 0.9 = 8.01 %: 880 x 8.01 % = 70.488 -> 70.49; each sphere's
  // share as it would be: 880 x 0.045 % = 0.396 -> 0.40 (twice) and 880 x 7.92 % = 69.696 -> 69.70.
  Venda v(20270103);
  v.nota.itens.resize(1);
  v.nota.cabecalho.ENTEGOVERNAMENTAL = 1;
  v.nota.cabecalho.PERCREDUTORCOMPRAGOV = C("10");
  const Item a = v.Calcula().itens[0];
  EXPECT_EQ(V(a.ALIQUOTAIBSUF), "0");
  EXPECT_EQ(V(a.ALIQUOTAIBSMUN), "0");
  EXPECT_EQ(V(a.ALIQUOTACBS), "8.9");
  EXPECT_EQ(V(a.ALIQUOTAEFETIVACBS), "8.01");
  EXPECT_EQ(V(a.VALORCBS), "70.49");
  EXPECT_EQ(V(a.VALORIBS), "0");
  EXPECT_EQ(V(a.ALIQUOTACOMPRAGOVIBSUF), "0.05");
  EXPECT_EQ(V(a.VALORCOMPRAGOVIBSUF), "0.4");
  EXPECT_EQ(V(a.VALORCOMPRAGOVIBSMUN), "0.4");
  EXPECT_EQ(V(a.VALORCOMPRAGOVCBS), "69.7");
}

TEST(IbsCbsTest, DeferralSuspensionTheSelectiveTaxAndSinglePhaseFuels) {
  Venda v(20270103);
  v.nota.itens.resize(1);
  auto calcula = [&](auto muda) {
    Venda w = v;
    muda(w.nota.itens[0]);
    return w.Calcula().itens[0];
  };
  // A deferral of 100 %: the tax is computed and all of it deferred.
  const Item d = calcula([](Item& i) { i.CSTIBSCBS = 510, i.CCLASSTRIB = 510001; });
  EXPECT_EQ(V(d.PERCDIFERIMENTOCBS), "100");
  EXPECT_EQ(V(d.VALORDIFERIMENTOCBS), "77.44");
  EXPECT_EQ(V(d.VALORCBS), "0");
  // A suspension charges nothing and says what the regular taxation (000 / 000001) would be.
  const Item s = calcula([](Item& i) { i.CSTIBSCBS = 550, i.CCLASSTRIB = 550001; });
  EXPECT_EQ(V(s.ALIQUOTACBS), "0");
  EXPECT_EQ(V(s.VALORCBS), "0");
  EXPECT_EQ(s.CSTREGIBSCBS, 0);
  EXPECT_EQ(s.CCLASSTRIBREG, 1);
  EXPECT_EQ(V(s.ALIQUOTAREGCBS), "8.8");
  EXPECT_EQ(V(s.VALORREGCBS), "77.44");
  EXPECT_EQ(V(s.VALORREGIBSUF), "0.44");
  // The selective tax at 10 %: its base 880, 88.00, which joins the IBS/CBS base (968: CBS 85.18) and the item.
  const Item is = calcula([](Item& i) { i.CSTIS = 0, i.CCLASSTRIBIS = 1, i.ALIQUOTAIS = C("10"); });
  EXPECT_EQ(V(is.VALORBCIS), "880");
  EXPECT_EQ(V(is.VALORIS), "88");
  EXPECT_EQ(V(is.VALORBCIBSCBS), "968");
  EXPECT_EQ(V(is.VALORCBS), "85.18");
  EXPECT_EQ(V(is.VALORITEM), "1174.14");
  // A fuel charged before (620006): no gIBSCBS, the quantity times the rates per unit.
  const Item m = calcula([](Item& i) {
    i.CSTIBSCBS = 620, i.CCLASSTRIB = 620006, i.QUANTIDADE = C("40"), i.VALORUNITARIO = C("25");
    i.ADREMIBS = C("0.1234"), i.ADREMCBS = C("0.5");
  });
  EXPECT_EQ(V(m.VALORBCIBSCBS), "0");
  EXPECT_EQ(V(m.QUANTBCMONO), "40");
  EXPECT_EQ(V(m.VALORIBSMONO), "4.94");
  EXPECT_EQ(V(m.VALORCBSMONO), "20");
}

TEST(IbsCbsTest, ANoteWithoutItsYearsRateOrWithAClassificationItsCstOrModelRefusesIsRefused) {
  Venda v(20290110);
  v.nota.itens.push_back(v.nota.itens[0]);
  v.nota.itens[2].CSTIBSCBS = 0;
  v.nota.itens[2].CCLASSTRIB = 200034;
  auto p = PendenciasIbsCbs(v.nota, v.ctx);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0], "Item 3: a classificação tributária 200034 é do CST 200, não do CST 000.");
  EXPECT_NE(p[1].find("Não há alíquota da CBS para 2029"), std::string::npos) << p[1];
  EXPECT_NE(p[2].find("Não há alíquota do IBS estadual para 2029"), std::string::npos) << p[2];
  EXPECT_NE(p[3].find("carregue a do ato que a fixa em Utilitários › Tabelas Oficiais, tabela ALIQUOTAIBSCBS"),
            std::string::npos)
      << p[3];
  // Without the CBS's act loaded, 2027 names the CBS alone, with the act its row awaits and where the
  // operator loads it; a transfer between establishments is an NF-e's, not an NFC-e's.
  Venda w(20270103);
  w.ctx.IbsCbs = Tabela(false);
  w.nota.cabecalho.MODELO = 65;
  w.nota.itens[1].CSTIBSCBS = 410;
  w.nota.itens[1].CCLASSTRIB = 410002;
  p = PendenciasIbsCbs(w.nota, w.ctx);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0], "Item 2: a classificação tributária 410002 não é permitida na NFC-e.");
  EXPECT_EQ(p[1], std::string("Não há alíquota da CBS para 2027 (vigente em 03/01/2027): falta o ato que a fixa, ") +
                      kAtoCbs2027 +
                      ". O operador da instalação o carrega em Utilitários › Tabelas Oficiais, tabela ALIQUOTAIBSCBS. "
                      "A nota continua gravada e não foi enviada.");
  // Nor is a line computed with a rate the row does not have: its CBS is nought until the act's rate.
  EXPECT_EQ(V(w.Calcula().itens[0].VALORCBS), "0");
  // Nothing is owed by a Simples Nacional note of 2026, nor refused.
  EXPECT_TRUE(PendenciasIbsCbs(Venda(20260601, 3).nota, w.ctx).empty());
}

// A classification is refused on a day outside the validity the table gives it (dIniVig, dFimVig), naming
// it. A presumed credit its table deducts (ind_DeduzCredPres: cCredPres 4, used movable goods) comes off
// the item's IBS, rule UB54a-10 (vIBS = vIBSUF + vIBSMun - vCredPres); one it does not (cCredPres 1) does
// not. Item A of 2027: base 880, IBS 0.44 + 0.44; the IBS's presumed credit at 0.05 % of 880 = 0.44.
TEST(IbsCbsTest, AClassificationOutOfItsValidityIsRefusedAndADeductedPresumedCreditLowersTheItemsIbs) {
  Venda v(20270110);
  auto t = Tabela();
  ClassificacaoIbsCbs alimento = *t->Classificacao(200034);
  alimento.inicio = 20270201;
  t->DefineClassificacao(alimento);
  v.ctx.IbsCbs = t;
  EXPECT_EQ(PendenciasIbsCbs(v.nota, v.ctx),
            std::vector<std::string>{
                "Item 2: a classificação tributária 200034 não está em vigor em 10/01/2027 (vigente a partir de 01/02/2027)."});

  for (const auto& [codigo, vIbs] : {std::pair{4, "0.44"}, std::pair{1, "0.88"}}) {
    Venda w(20270110);
    w.nota.itens[0].CODCREDPRES = codigo;
    w.nota.itens[0].PERCCREDPRESIBS = C("0.05");
    const Item a = w.Calcula().itens[0];
    EXPECT_EQ(V(a.VALORCREDPRESIBS), "0.44") << codigo;
    EXPECT_EQ(V(a.VALORIBS), vIbs) << codigo;
  }
}

TEST(IbsCbsTest, TheOperationChoosesTheLinesClassification) {
  struct Caso {
    const char* cfop;
    int finalidade;
    ClassificacaoDaLinha esperada;
  } casos[] = {
      {"5.102", 1, {200, 200034, false}},  // a sale: the product's
      {"6.102", 1, {200, 200034, false}},
      {"5.152", 1, {410, 410002, false}},  // a transfer between establishments
      {"6152", 1, {410, 410002, false}},
      {"5.557", 1, {410, 410002, false}},
      {"5.910", 1, {410, 410003, true}},   // a gift
      {"7.101", 1, {410, 410004, false}},  // an export
      {"7.201", 1, {200, 200034, false}},  // a return abroad of what was imported
      {"6.202", 4, {200, 200034, false}},  // a return: the product's
      {"5.152", 4, {200, 200034, false}},
      {"1.202", 1, {200, 200034, false}},  // an entry
  };
  for (const auto& c : casos)
    EXPECT_EQ(ClassificacaoPorOperacao(200, 200034, c.cfop, c.finalidade), c.esperada) << c.cfop << " " << c.finalidade;
}

// A credit note and a return over the sale of 4 January 2027 (line A: 1000.00 less its ICMS of 120.00,
// base 880.00, IBS UF and Mun 0.44 each, CBS 77.44 at 8.8 %), issued on 10 February, after an act moved
// the CBS of 2027 to 8.65 %. Each takes the sale's base and rates, in the share it credits or returns:
//   the whole line credited: base 880.00, IBS 0.44 + 0.44, CBS 77.44 (not 1000.00 x 8.65 % = 86.50);
//   half its value credited: base 440.00, IBS 0.22 + 0.22, CBS 38.72;
//   one of its two units returned (1000.00 as 2 x 500.00): base 440.00, the same values.
// A return in 2027 of a 2026 sale (base 843.50 at the IBS UF of 0.1 %) takes 2027's 0.05 % the law fixes
// for the year (0.42), the CBS the sale carried (0.9 %: 7.59); a line that names no origin is computed
// as any other, at the day's rates.
TEST(IbsCbsTest, ACreditNoteAndAReturnTakeTheSalesBaseAndRatesInTheirShare) {
  const Nota venda = Venda(20270104).Calcula();
  const Item& a = venda.itens[0];
  ASSERT_EQ(V(a.VALORBCIBSCBS), "880");
  ASSERT_EQ(V(a.VALORCBS), "77.44");
  auto tabela = std::make_shared<TabelaIbsCbs>(*Tabela(false));
  tabela->DefineAliquota({TributoIbsCbs::CBS, "", 0, 20270101, 20270131, C("8.8"), "ato de janeiro"});
  tabela->DefineAliquota({TributoIbsCbs::CBS, "", 0, 20270201, 20271231, C("8.65"), "ato de fevereiro"});
  struct Caso {
    const char* nome;
    int finalidade;
    const char *quantidade, *unitario;
    bool origem;
    const char *base, *uf, *mun, *cbs, *aliquotaCbs;
  } casos[] = {
      {"crédito do total", 5, "1", "1000", true, "880", "0.44", "0.44", "77.44", "8.8"},
      {"crédito da metade", 5, "1", "500", true, "440", "0.22", "0.22", "38.72", "8.8"},
      {"devolução de uma de duas unidades", 4, "1", "500", true, "440", "0.22", "0.22", "38.72", "8.8"},
      {"crédito sem linha de origem", 5, "1", "1000", false, "1000", "0.5", "0.5", "86.5", "8.65"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Venda nota(20270210);
    nota.ctx.IbsCbs = tabela;
    nota.nota.cabecalho.FINALIDADENOTA = c.finalidade;
    nota.nota.cabecalho.TIPONOTACREDITO = 4;
    Item origem = a;
    if (c.finalidade == 4) {
      origem.QUANTIDADE = C("2");
      origem.VALORUNITARIO = C("500");
    }
    Item linha = a;
    if (c.origem) MarcaOrigem(linha, origem);
    linha.QUANTIDADE = C(c.quantidade);
    linha.VALORUNITARIO = C(c.unitario);
    nota.nota.itens = {linha};
    const Nota n = nota.Calcula();
    const Item& r = n.itens[0];
    EXPECT_EQ(V(r.VALORBCIBSCBS), c.base);
    EXPECT_EQ(V(r.VALORIBSUF), c.uf);
    EXPECT_EQ(V(r.VALORIBSMUN), c.mun);
    EXPECT_EQ(V(r.ALIQUOTACBS), c.aliquotaCbs);
    EXPECT_EQ(V(r.VALORCBS), c.cbs);
    EXPECT_EQ(V(n.cabecalho.TOTALCBS), c.cbs);
  }
  {
    const Item& a2026 = Venda(20260615).Calcula().itens[0];
    ASSERT_EQ(V(a2026.VALORBCIBSCBS), "843.5");
    Venda nota(20270210);
    nota.nota.cabecalho.FINALIDADENOTA = 4;
    Item linha = a2026;
    MarcaOrigem(linha, a2026);
    nota.nota.itens = {linha};
    const Item r = nota.Calcula().itens[0];
    EXPECT_EQ(V(r.VALORBCIBSCBS), "843.5");
    EXPECT_EQ(V(r.ALIQUOTAIBSUF), "0.05");
    EXPECT_EQ(V(r.VALORIBSUF), "0.42");
    EXPECT_EQ(V(r.ALIQUOTACBS), "0.9");
    EXPECT_EQ(V(r.VALORCBS), "7.59");
  }
}

}  // namespace
}  // namespace qv::nfe::calc
