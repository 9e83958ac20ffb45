// The CT-e window's rules on its datasets, without a server: the save's lines, the values and
// taxes, the cargo totals and quantities, the one-kind-of-document rule.
#include "fiscal/cte/modelo/RegrasCTe.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/base/Erros.h"
#include "core/base/Tipos.h"
#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"

namespace qv::cte {
namespace {

using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Variant;

// Builds the one-row document that the CT-e tests start from. The definitions must all be added
// before CreateDataSet, and the row ends posted, so a test that changes it has to open it again
// first. Amounts and rates are left null, which N further down reads as 0.
void Dados(DataSet& d) {
  for (const char* c : {"TIPODATAPERIODO", "TOMADORSERVICO", "TIPOSERVICO", "TIPOCTE", "CODREMETENTE",
                        "CODDESTINATARIO", "CODEXPEDIDOR", "CODRECEBEDOR", "CODTOMADOR4", "CST", "MODAL"})
    d.AddFieldDef(c, qv::core::ftInteger, 0);
  for (const char* c : {"DATAINICIO", "DATAFIM"}) d.AddFieldDef(c, qv::core::ftDate, 0);
  d.AddFieldDef("DATAHORAEMISAO", qv::core::ftDateTime, 0);
  for (const char* c : {"VALORFRETE", "VALORTOTAL", "BCICMS", "VALORICMS", "VALORCARGA"})
    d.AddFieldDef(c, qv::core::ftCurrency, 0);
  for (const char* c : {"ALIQUOTAICMS", "PERCREDBC", "VALORAVERBACAO", "PESOTOTAL", "BASEPIS", "ALIQUOTAPIS",
                        "VALORPIS", "BASECOFINS", "ALIQUOTACOFINS", "VALORCOFINS", "VALORCREDITO", "PERICMSSTRETIDO",
                        "BCICMSSTRETIDO", "VALORICMSSTRETIDO"})
    d.AddFieldDef(c, qv::core::ftFloat, 0);
  for (const char* c : {"REMOVEICMSBCPISCOFINS", "SIMPLESNACIONAL"}) d.AddFieldDef(c, qv::core::ftString, 1);
  d.CreateDataSet();
  d.Append();
  // A road CT-e that passes every rule: sender pays, both parties, one NF-e, one cargo quantity.
  for (const char* c : {"TIPODATAPERIODO", "TOMADORSERVICO", "TIPOSERVICO", "TIPOCTE"}) d.FieldByName(c).SetValue(Variant(0));
  d.FieldByName("CODREMETENTE").SetValue(Variant(10));
  d.FieldByName("CODDESTINATARIO").SetValue(Variant(11));
  // CST holds a key and not the tax code itself: in the cases below key 3 is the one that stands
  // for CST 20.
  d.FieldByName("CST").SetValue(Variant(1));
  d.Post();
}

// Serves documents, expenses and cargo quantities alike: the caller names the currency columns it
// needs and the four quantity columns are added to each list. With `linhas` at 0 the list is
// created but has no rows, which is how a kind of document that was not entered is shown to the
// rules.
void Lista(DataSet& l, std::initializer_list<const char*> campos, int linhas = 0) {
  for (const char* c : campos) l.AddFieldDef(c, qv::core::ftCurrency, 0);
  l.AddFieldDef("UNIDADE", qv::core::ftInteger, 0);
  l.AddFieldDef("QUANTIDADE", qv::core::ftFloat, 0);
  l.AddFieldDef("TIPOMEDIDA", qv::core::ftString, 40);
  l.AddFieldDef("DESCRICAO", qv::core::ftString, 15);
  l.CreateDataSet();
  for (int i = 0; i < linhas; ++i) {
    // The rows are blank because the save rules are asked here only whether a row exists. Each
    // must be posted: a row left open is what the "still being typed" case means, and it would add
    // that line to the other cases.
    l.Append();
    l.Post();
  }
}

// One change to a document that otherwise saves, with the lines it must then give. The change
// comes as a function so that a case can touch the row, the lists or the context and leave the
// rest valid.
struct Caso {
  const char* nome;
  std::function<void(DataSet&, DataSet& nfe, DataSet& peso, ContextoSaveCTe&)> muda;
  // Compared as a whole vector, so order counts and an extra line fails the case. Empty means that
  // the save has nothing to object to.
  std::vector<std::string> linhas;
};

TEST(RegrasCTeTest, SaveLinesAsTheWarningListsThem) {
  // A fixed day keeps the date cases independent of the clock. It lies close to the turn of the
  // year, so two days later is already the next year and a comparison by day or month number alone
  // would give the wrong answer.
  const qv::data::Date hoje(2026, 12, 30);
  // Dados leaves the row posted, so each change opens it, writes one field and posts again; the
  // rules then see a settled row. A default Variant blanks the field.
  auto poe = [](DataSet& d, const char* c, Variant v) {
    d.Edit();
    d.FieldByName(c).SetValue(std::move(v));
    d.Post();
  };
  const std::vector<Caso> casos = {
      {"a complete road document", [](auto&, auto&, auto&, auto&) {}, {}},
      {"no cargo quantity", [](auto&, auto&, DataSet& p, auto&) { p.EmptyDataSet(); },
       {"- Insira a quantidade de cargas"}},
      {"no document carried", [](auto&, DataSet& n, auto&, auto&) { n.EmptyDataSet(); },
       {"- Insira um tipo de documento (Nota fiscal, Nota Fiscal Eletrônica,...)"}},
      {"an NF-e still being typed", [](auto&, DataSet& n, auto&, auto&) { n.Append(); },
       {"- Favor Confirmar lançamento da NFe"}},
      {"the recipient pays and there is none",
       [&](DataSet& d, auto&, auto&, auto&) {
         // Payer 3 is the recipient, so blanking that one field breaks two separate rules: the
         // payer has no party, and a service other than intermediate redispatch lacks its
         // recipient. Both lines are expected, the payer's first.
         poe(d, "TOMADORSERVICO", Variant(3));
         poe(d, "CODDESTINATARIO", Variant());
       },
       {"- Tomador do serviço informado como destinatário, mas inexiste destinatário",
        "- Destinatário não informado para tipo de serviço diferente de redespacho intermediário"}},
      {"the other payer is missing", [&](DataSet& d, auto&, auto&, auto&) { poe(d, "TOMADORSERVICO", Variant(4)); },
       {"- Tomador do serviço informado como Outros, mas inexiste Outros"}},
      {"intermediate redispatch without expeditor, receiver nor previous documents",
       [&](DataSet& d, auto&, auto&, auto&) { poe(d, "TIPOSERVICO", Variant(3)); },
       {"- Expedidor deve ser informado para tipo de serviço de redespacho intermediário",
        "- Recebedor deve ser informado para tipo de serviço de redespacho intermediário",
        "- Insira o documento de Transporte Anterior"}},
      {"a period that starts after it ends",
       [&](DataSet& d, auto&, auto&, auto&) {
         // Period kind 4 uses both dates. Both lie after today, so the only thing wrong is their
         // order: the start is two days ahead and the end is one.
         poe(d, "TIPODATAPERIODO", Variant(4));
         poe(d, "DATAINICIO", Variant(hoje.AddDias(2)));
         poe(d, "DATAFIM", Variant(hoje.AddDias(1)));
       },
       {"- A Data Prevista inicial não pode ser maior que a Final"}},
      {"a period from today to tomorrow",
       [&](DataSet& d, auto&, auto&, auto&) {
         // The lower limit is inclusive: a start equal to today passes here, while yesterday is
         // refused in the next case.
         poe(d, "TIPODATAPERIODO", Variant(4));
         poe(d, "DATAINICIO", Variant(hoje));
         poe(d, "DATAFIM", Variant(hoje.AddDias(1)));
       },
       {}},
      {"a forecast date of yesterday",
       [&](DataSet& d, auto&, auto&, auto&) {
         // Kind 1 is tried with the start date alone; DATAFIM stays null and must not bring a line
         // of its own.
         poe(d, "TIPODATAPERIODO", Variant(1));
         poe(d, "DATAINICIO", Variant(hoje.AddDias(-1)));
       },
       {"- A Data Prevista inicial não pode ser menor que a data atual"}},
      {"CST 20 without a reduction",
       [](auto&, auto&, auto&, ContextoSaveCTe& c) { c.chaveCst = 3; },
       {"- Percentual de redução para cst 20 deve ser maior que zero!"}},
      {"integrated insurance without the insured value",
       [](auto&, auto&, auto&, ContextoSaveCTe& c) { c.seguroIntegrado = true; },
       {"Favor preencher valor de Averbação"}},
      {"a complement needs neither documents nor cargo",
       [](auto&, DataSet& n, DataSet& p, ContextoSaveCTe& c) {
         // Emptying either list gives a line in the cases above. Here both are empty and nothing
         // is reported, so the complement flag has to switch off both checks.
         n.EmptyDataSet();
         p.EmptyDataSet();
         c.complementacao = true;
       },
       {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Each case changes its datasets in place, so they are built anew on every pass and nothing
    // carries over to the next one.
    DataSet d, nfe, peso, nf, outros, anteriores;
    Dados(d);
    // One NF-e and one quantity are the least that satisfies the document and cargo rules. The
    // remaining lists are created without rows, and the empty `anteriores` is what makes the
    // intermediate redispatch case ask for a previous document.
    Lista(nfe, {"VALORTOTAL"}, 1);
    Lista(peso, {}, 1);
    for (DataSet* l : {&nf, &outros, &anteriores}) Lista(*l, {});
    ContextoSaveCTe c;
    c.hoje = hoje;
    // The key is given in the context as well as in the row. The CST 20 case changes only the
    // context and leaves the row at 1, so the reduction rule has to go by the context.
    c.chaveCst = 1;
    // Runs after the defaults, so that a case can override the context, and before the validation
    // that reads it.
    caso.muda(d, nfe, peso, c);
    std::vector<std::string> linhas;
    // The last two list pointers are null in all the cases, so the validation must cope with lists
    // that are not given.
    for (const auto& f : ValidaDadosCTe(d, {&nf, &nfe, &outros, &anteriores, &peso, nullptr, nullptr}, c))
      linhas.push_back(f.linha);
    EXPECT_EQ(linhas, caso.linhas);
  }
}

TEST(RegrasCTeTest, ManyFailuresMakeOneWarning) {
  // Only the first text of each failure reaches the warning; the second, "Mercadoria" here, is
  // left out. The line break goes between lines, with none after the last.
  EXPECT_EQ(TextoFalhas({{"- Insira a quantidade de cargas", "Mercadoria"}, {"Favor preencher valor de Averbação", ""}}),
            "- Insira a quantidade de cargas\r\nFavor preencher valor de Averbação");
}

// Null reads as 0, so an expectation of 0.0 below is met by a blanked field as well as by a stored
// zero.
double N(const DataSet& d, const char* c) { return d.FieldByName(c).IsNull() ? 0 : d.FieldByName(c).AsFloat(); }

TEST(RegrasCTeTest, TotalIcmsAndContributionsFollowTheCst) {
  DataSet d, despesas;
  Dados(d);
  Lista(despesas, {"VALOR"});
  for (double v : {50.0, 25.0}) {
    despesas.Append();
    despesas.FieldByName("VALOR").SetValue(Variant(Currency::FromDouble(v)));
    despesas.Post();
  }
  // The row is opened once and the test does not post it again: the later blocks build on what the
  // earlier ones left, so their order matters.
  d.Edit();
  d.FieldByName("VALORFRETE").SetValue(Variant(Currency::FromInt(1000)));
  d.FieldByName("ALIQUOTAICMS").SetValue(Variant(12.0));
  // The total has to come before the CST step, which takes its base from it. Freight 1000 plus
  // expenses 50 and 25 is 1075, and 12 % of that is 129.
  CalculaValorTotal(d, despesas);
  EXPECT_DOUBLE_EQ(N(d, "VALORTOTAL"), 1075.0);
  const auto e = AplicaCST(d, false, 0);
  EXPECT_TRUE(e.bcEditavel);
  EXPECT_DOUBLE_EQ(N(d, "BCICMS"), 1075.0);
  EXPECT_DOUBLE_EQ(N(d, "VALORICMS"), 129.0);

  // CST 20: the reduction from the configuration when the document has none.
  despesas.EmptyDataSet();
  // Without this the base would still be the 1075 that includes the expenses; with the list empty
  // the total falls back to 1000.
  CalculaValorTotal(d, despesas);
  d.FieldByName("CST").SetValue(Variant(3));
  // The percentage is the part of the base that remains, not the part taken off: 80 % of 1000 is
  // 800, and 12 % of 800 is 96.
  const auto r = AplicaCST(d, false, 80);
  EXPECT_TRUE(r.reducaoVisivel);
  EXPECT_DOUBLE_EQ(N(d, "BCICMS"), 800.0);
  EXPECT_DOUBLE_EQ(N(d, "VALORICMS"), 96.0);

  // CST key 9: no own ICMS; the retained ICMS is typed.
  d.FieldByName("CST").SetValue(Variant(9));
  const auto nove = AplicaCST(d, false, 0);
  EXPECT_FALSE(nove.bcEditavel);
  EXPECT_TRUE(nove.retidoEditavel);
  EXPECT_DOUBLE_EQ(N(d, "BCICMS"), 0.0);
  d.FieldByName("BCICMSSTRETIDO").SetValue(Variant(200.0));
  d.FieldByName("PERICMSSTRETIDO").SetValue(Variant(12.0));
  // The retained tax comes from its own typed base and rate, 200 at 12 % being 24, and not from
  // BCICMS, which has just been zeroed.
  CalculaICMSSTRetido(d);
  EXPECT_DOUBLE_EQ(N(d, "VALORICMSSTRETIDO"), 24.0);

  // A Simples Nacional company: CST 11 and no ICMS whatever was chosen.
  d.FieldByName("CST").SetValue(Variant(1));
  d.FieldByName("SIMPLESNACIONAL").SetValue(Variant("S"));
  // The chosen key 1 is overwritten in the row itself, and the CST editor is closed so that it
  // cannot be chosen again.
  const auto s = AplicaCST(d, true, 0);
  EXPECT_FALSE(s.cstEditavel);
  EXPECT_EQ(d.FieldByName("CST").AsInteger(), 11);
  EXPECT_DOUBLE_EQ(N(d, "VALORICMS"), 0.0);

  // PIS without the ICMS in its base.
  d.FieldByName("VALORICMS").SetValue(Variant(Currency::FromInt(120)));
  d.FieldByName("REMOVEICMSBCPISCOFINS").SetValue(Variant("S"));
  d.FieldByName("ALIQUOTAPIS").SetValue(Variant(1.65));
  CalculaPis(d);
  EXPECT_DOUBLE_EQ(N(d, "BASEPIS"), 880.0);
  EXPECT_DOUBLE_EQ(N(d, "VALORPIS"), 14.52);
  // PIS and COFINS end on 1 January 2027 (EC 132/2023, ADCT art. 126, II): none of a document of that day on.
  d.FieldByName("DATAHORAEMISAO").SetValue(Variant(qv::data::DateTime(qv::data::Date(2026, 12, 31), qv::data::Time(23, 0, 0))));
  CalculaPis(d);
  EXPECT_DOUBLE_EQ(N(d, "VALORPIS"), 14.52);
  // Midnight is the first moment of the new rule, so the limit itself is already exempt. The base
  // is cleared along with the value.
  d.FieldByName("DATAHORAEMISAO").SetValue(Variant(qv::data::DateTime(qv::data::Date(2027, 1, 1), qv::data::Time(0, 0, 0))));
  // A rate is set so that the zero COFINS comes from the date and not from a missing rate.
  d.FieldByName("ALIQUOTACOFINS").SetValue(Variant(7.6));
  CalculaPis(d);
  CalculaCofins(d);
  EXPECT_DOUBLE_EQ(N(d, "VALORPIS"), 0.0);
  EXPECT_DOUBLE_EQ(N(d, "BASEPIS"), 0.0);
  EXPECT_DOUBLE_EQ(N(d, "VALORCOFINS"), 0.0);
}

TEST(RegrasCTeTest, CargoTotalsQuantitiesAndOneKindOfDocument) {
  DataSet d, nfe, nf, outros;
  Dados(d);
  for (DataSet* l : {&nfe, &nf, &outros}) Lista(*l, {"VALORTOTAL", "PESO"});
  // Only the first element names std::pair: the list's type is deduced from it and the second pair
  // of braces converts to it.
  for (auto [v, p] : {std::pair{100.0, 10.0}, {250.50, 20.5}}) {
    nfe.Append();
    nfe.FieldByName("VALORTOTAL").SetValue(Variant(Currency::FromDouble(v)));
    nfe.FieldByName("PESO").SetValue(Variant(Currency::FromDouble(p)));
    nfe.Post();
  }
  ASSERT_TRUE(CalculaTotalCarga(d, nf, nfe, outros));
  EXPECT_DOUBLE_EQ(N(d, "VALORCARGA"), 350.50);
  EXPECT_DOUBLE_EQ(N(d, "PESOTOTAL"), 30.5);
  nfe.Append();
  EXPECT_FALSE(CalculaTotalCarga(d, nf, nfe, outros)) << "a row being typed leaves the totals";
  // Drops the open row, so the checks that follow see just the two posted NF-e.
  nfe.Cancel();

  // Adding more of the kind already entered is accepted; it is rows of another kind that cause the
  // refusal.
  EXPECT_NO_THROW(VerificaTipoDocumento("NFE", nf, nfe, outros));
  try {
    VerificaTipoDocumento("NF", nf, nfe, outros);
    ADD_FAILURE() << "a paper note beside NF-e";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(std::string(e.what()), "Aviso\rJá existem outros tipos de documentos lançado");
  }
  nfe.EmptyDataSet();
  EXPECT_NO_THROW(VerificaTipoDocumento("NF", nf, nfe, outros));

  DataSet peso;
  Lista(peso, {});
  // Quantities arrive as typed text with a decimal comma. A second entry of the same unit adds to
  // its row, 2.5 + 3 = 5.5, so three calls leave two rows.
  GravaPeso(peso, "2,5", "1", "Quilo(s)");
  GravaPeso(peso, "3", "1", "Quilo(s)");
  GravaPeso(peso, "x", "3", "Unidade(s)");
  ASSERT_EQ(peso.RecordCount(), 2);
  // Locate moves the current row that the next lines read, so a miss must stop the test instead of
  // letting it check another unit's row.
  ASSERT_TRUE(peso.Locate("UNIDADE", {Variant(1)}));
  EXPECT_DOUBLE_EQ(peso.FieldByName("QUANTIDADE").AsFloat(), 5.5);
  EXPECT_EQ(peso.FieldByName("DESCRICAO").AsString(), "KG");
  ASSERT_TRUE(peso.Locate("UNIDADE", {Variant(3)}));
  EXPECT_DOUBLE_EQ(peso.FieldByName("QUANTIDADE").AsFloat(), 0.0) << "text that is no number counts 0";
}

TEST(RegrasCTeTest, InstalmentsTruncateAndTheLastTakesTheRest) {
  using qv::data::Date;
  // Amounts are compared as Currency's raw integers, so a cent out of place cannot hide behind
  // floating-point tolerance.
  const auto raw = [](double v) { return Currency::FromDouble(v).Raw(); };
  // 100 in three is 33.33 each, cut and not rounded, and the last takes 100 - 66.66 = 33.34. The
  // first falls due on the given date itself. An interval of 30 counts days, while 0 keeps the
  // same day of each following month.
  const struct {
    double total;
    int n, intervalo;
    std::vector<std::pair<double, Date>> parcelas;
  } casos[] = {
      {100.0, 3, 30, {{33.33, Date(2025, 1, 10)}, {33.33, Date(2025, 2, 9)}, {33.34, Date(2025, 3, 11)}}},
      {100.0, 3, 0, {{33.33, Date(2025, 1, 10)}, {33.33, Date(2025, 2, 10)}, {33.34, Date(2025, 3, 10)}}},
      {0.05, 2, 1, {{0.02, Date(2025, 1, 10)}, {0.03, Date(2025, 1, 11)}}},
  };
  for (const auto& c : casos) {
    const auto p = GeraParcelasCTe(raw(c.total), c.n, c.intervalo, Date(2025, 1, 10), "CTe123", "REFERENTE AO CTE Nº 123");
    // Must stop on a different count, because the loop indexes the expected list by the same
    // position.
    ASSERT_EQ(p.size(), c.parcelas.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p[i].valorRaw, raw(c.parcelas[i].first)) << c.total << " " << i;
      EXPECT_EQ(p[i].vencimento, c.parcelas[i].second) << c.total << " " << i;
    }
  }
  // Half a cent each truncates to nothing, so nine instalments are worth zero and the tenth
  // carries the whole 0.05. They are still generated, numbered from 1 with the count after the
  // slash.
  const auto p = GeraParcelasCTe(raw(0.05), 10, 30, Date(2025, 1, 10), "CTe123", "REFERENTE AO CTE Nº 123");
  EXPECT_EQ(p[8].valorRaw, 0);
  EXPECT_EQ(p[9].valorRaw, raw(0.05));
  EXPECT_EQ(p[1].numeroTitulo, "CTe123-2/10");
  EXPECT_EQ(p[1].descricao, "REFERENTE AO CTE Nº 123CTe123-2/10");
}

// "Previsão Dacte" is for a document not yet authorised: the letter is read in either case, an
// annulment named as such, a voided number's "A" as authorised.
TEST(RegrasCTeTest, DacteForecastOnlyBeforeTheDocumentIsSent) {
  // An empty text means the forecast is allowed. Kind 2 turns an authorised document into an
  // annulled one in the message, whereas kind 4 leaves it as authorised.
  const struct {
    const char* status;
    int tipo;
    const char* recusa;
  } casos[] = {{"", 0, "Selecione um CTe "},
               {"c", 0, "Este CT-e está Cancelado. Previsão de Dacte não permitida."},
               {"A", 0, "Este CT-e está Autorizado. Previsão de Dacte não permitida."},
               {"A", 4, "Este CT-e está Autorizado. Previsão de Dacte não permitida."},
               {"a", 2, "Este CT-e está Anulado. Previsão de Dacte não permitida."},
               {"X", 0, "Este CT-e está Anulado. Previsão de Dacte não permitida."},
               {"N", 0, ""},
               {"g", 1, ""},
               {"D", 0, ""}};
  for (const auto& c : casos) EXPECT_EQ(RecusaPrevisaoDacte(c.status, c.tipo), c.recusa) << c.status << c.tipo;
}

// A CT-e OS data row with the fields its taxes read.
void DadosOS(DataSet& d) {
  for (const char* c : {"VALORFRETE", "VALORTOTAL", "BCICMS", "VALORICMS"}) d.AddFieldDef(c, qv::core::ftCurrency, 0);
  for (const char* c : {"ALIQUOTAICMS", "BASEPIS", "ALIQUOTAPIS", "VALORPIS", "BASECOFINS", "ALIQUOTACOFINS",
                        "VALORCOFINS", "ALIQUOTAINSS", "VALORINSS", "VALORIMPOSTOFEDERAL", "VALORIMPOSTOESTADUAL"})
    d.AddFieldDef(c, qv::core::ftFloat, 0);
  d.AddFieldDef("REMOVEICMSBCPISCOFINS", qv::core::ftString, 1);
  d.CreateDataSet();
  d.Append();
  // VALORTOTAL is left null on purpose of the figures: base, ICMS and INSS below can only come
  // from this freight.
  d.FieldByName("VALORFRETE").SetValue(Variant(Currency::FromDouble(3000.0)));
  d.FieldByName("ALIQUOTAICMS").SetValue(Variant(12.0));
  d.FieldByName("ALIQUOTAPIS").SetValue(Variant(0.65));
  d.FieldByName("ALIQUOTACOFINS").SetValue(Variant(3.0));
  d.Post();
}

// The ICMS base follows the freight; an exempt CST zeroes rate, base and tax, 60 speaks of the ST
// withheld, a code outside the rules leaves the editors as they were; PIS and COFINS on the freight
// less the ICMS when the company says so, zero for Simples Nacional; INSS only with a rate.
TEST(RegrasCTeTest, CteOSTaxesFollowTheFreightAndTheCst) {
  // `antes` is the editor state before the call. It is set opposite to the answer for 0, 90, 40,
  // 41, 51 and 60 where that proves the CST decides. Code 10 appears twice because it returns
  // `antes` unchanged, and the tax follows it: 360 when editable, 0 when not.
  const struct {
    int cst;
    bool antes;
    bool editavel;
    bool retido;
    double icms;
  } casos[] = {{0, false, true, false, 360.0},  {20, true, true, false, 360.0}, {90, false, true, false, 360.0},
               {40, true, false, false, 0.0},   {41, true, false, false, 0.0},  {51, true, false, false, 0.0},
               {60, false, true, true, 360.0},  {10, true, true, false, 360.0}, {10, false, false, false, 0.0}};
  for (const auto& c : casos) {
    DataSet d;
    DadosOS(d);
    const auto e = AplicaCSTCTeOS(d, c.cst, c.antes);
    EXPECT_EQ(e.bcEditavel, c.editavel) << c.cst;
    EXPECT_EQ(e.retido, c.retido) << c.cst;
    EXPECT_DOUBLE_EQ(d.FieldByName("VALORICMS").AsFloat(), c.icms) << c.cst;
    EXPECT_DOUBLE_EQ(d.FieldByName("BCICMS").AsFloat(), c.icms > 0 ? 3000.0 : 0.0) << c.cst;
    if (c.cst == 40) EXPECT_DOUBLE_EQ(d.FieldByName("ALIQUOTAICMS").AsFloat(), 0.0);
  }

  DataSet d;
  DadosOS(d);
  // ICMS goes first because PIS and COFINS subtract it once the flag is set: 3000 - 360 = 2640,
  // and 3 % of that is 79.20. While the flag is null the base stays at the full 3000.
  CalculaICMSCTeOS(d, true);
  CalculaPisCTeOS(d, true);
  CalculaCofinsCTeOS(d, true);
  EXPECT_DOUBLE_EQ(d.FieldByName("BASEPIS").AsFloat(), 3000.0);
  EXPECT_DOUBLE_EQ(d.FieldByName("VALORPIS").AsFloat(), 19.5);
  d.FieldByName("REMOVEICMSBCPISCOFINS").SetValue(Variant("S"));
  CalculaPisCTeOS(d, true);
  CalculaCofinsCTeOS(d, true);
  EXPECT_DOUBLE_EQ(d.FieldByName("BASEPIS").AsFloat(), 2640.0) << "the freight less the ICMS";
  EXPECT_DOUBLE_EQ(d.FieldByName("BASECOFINS").AsFloat(), 2640.0);
  EXPECT_DOUBLE_EQ(d.FieldByName("VALORCOFINS").AsFloat(), 79.2);
  CalculaPisCTeOS(d, false);
  CalculaCofinsCTeOS(d, false);
  for (const char* c : {"BASEPIS", "VALORPIS", "BASECOFINS", "VALORCOFINS"})
    EXPECT_DOUBLE_EQ(d.FieldByName(c).AsFloat(), 0.0) << c << " for Simples Nacional";

  CalculaINSSCTeOS(d);
  EXPECT_DOUBLE_EQ(d.FieldByName("VALORINSS").AsFloat(), 0.0);
  d.FieldByName("ALIQUOTAINSS").SetValue(Variant(11.0));
  CalculaINSSCTeOS(d);
  EXPECT_DOUBLE_EQ(d.FieldByName("VALORINSS").AsFloat(), 330.0);
  // The approximate taxes use the total and not the freight: 13.45 % of 3033.33 is 407.98 and 12 %
  // is 363.9996, rounded to 364.00. The freight of 3000 would give 403.50 and 360.
  d.FieldByName("VALORTOTAL").SetValue(Variant(Currency::FromDouble(3033.33)));
  CalculaValorTributosCTeOS(d, 13.45, 12.0);
  EXPECT_DOUBLE_EQ(d.FieldByName("VALORIMPOSTOFEDERAL").AsFloat(), 407.98);
  EXPECT_DOUBLE_EQ(d.FieldByName("VALORIMPOSTOESTADUAL").AsFloat(), 364.0);
}

// What each action on a listed CT-e OS refuses, by status (any case) and kind.
TEST(RegrasCTeTest, CteOSActionsRefuseByStatus) {
  using enum OperacaoCTeOS;
  // The texts are compared exactly, trailing spaces included, and they differ between operations.
  // For a correction letter the kind refines the status: authorised with kind 2 is annulled, and X
  // with kind 4 is voided rather than annulled.
  const struct {
    OperacaoCTeOS op;
    const char* status;
    int tipo;
    const char* recusa;
  } casos[] = {
      {Alteracao, "a", 0, "Este CT-e está Autorizado, não é possível realizar alterações. "},
      {Alteracao, "C", 0, "Este CT-e está Cancelado, não é possível realizar alterações."},
      {Alteracao, "X", 2, "Este CT-e está Anulado, não é possível realizar alterações. "},
      {Alteracao, "G", 0, ""},
      {Alteracao, "", 0, ""},
      {Cancelamento, "C", 0, "Este CT-e OS está Cancelado, não é possível realizar cancelamento."},
      {Cancelamento, "X", 0, "Este CT-e OS está Anulado, não é possível realizar cancelamento. "},
      {Cancelamento, "g", 0, "Este CT-e OS não enviado, não é possível realizar cancelamento. "},
      {Cancelamento, "A", 0, ""},
      {Complemento, "N", 0, "Este CT-e OS não está autorizado, não é possível realizar complementação. "},
      {Substituicao, "X", 0, "Este CT-e está Anulado, não é possível realizar substituição. "},
      {CartaCorrecao, "", 0, "Seleciona um CTe. "},
      {CartaCorrecao, "C", 0, "Este CT-e está Cancelado, não é possível realizar operação."},
      {CartaCorrecao, "A", 2, "Este CT-e está Anulado, não é possível realizar operação. "},
      {CartaCorrecao, "X", 4, "Este CT-e está Inutilizado, não é possível realizar operação. "},
      {CartaCorrecao, "N", 0, "Este CT-e OS não enviado, não é possível realizar operação. "},
      {CartaCorrecao, "A", 0, ""},
      {CartaCorrecao, "D", 2, ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(RecusaCTeOS(c.op, c.status, c.tipo), c.recusa) << static_cast<int>(c.op) << " " << c.status << c.tipo;
  // The answer depends on the mark as well as on the status: a cancelled document refuses "S" but
  // accepts "N".
  EXPECT_TRUE(AceitaMarcaCTeOS("A", "S"));
  EXPECT_FALSE(AceitaMarcaCTeOS("C", "S"));
  EXPECT_TRUE(AceitaMarcaCTeOS("C", "N"));
}

// The destination state's share: only for a non-contributor of another state whose sender does not
// pay; the difference of the internal and interstate rates split by the issue year.
TEST(RegrasCTeTest, DestinationStatesIcmsShareFollowsTheRecipientAndTheYear) {
  // In the 2017 case the rates differ by 18 - 12 = 6 %, or 60 on a base of 1000; 60 % of it, 36,
  // goes to the destination and 24 to the origin. The FCP is 2 % of the base, outside that split.
  // A zero `fcp` also marks the cases where no share is due.
  const struct {
    const char* caso;
    const char* uf;
    int tomador;
    const char* cpf;
    const char* contribuinte;
    int ano;
    double parte, destino, origem, fcp;
    double base = 1000.0;
  } casos[] = {{"2017, CPF not contributing", "PR", 3, "12345678909", "N", 2017, 60, 36.0, 24.0, 20.0},
               {"from 2019 all to the destination", "PR", 3, "12345678909", "N", 2021, 100, 60.0, 0.0, 20.0},
               {"2016", "PR", 3, "12345678909", "N", 2016, 40, 24.0, 36.0, 20.0},
               {"the sender pays", "PR", 0, "12345678909", "N", 2017, 0, 0.0, 0.0, 0.0},
               {"a contributor", "PR", 3, "12345678909", "C", 2017, 0, 0.0, 0.0, 0.0},
               {"no CPF", "PR", 3, "", "N", 2017, 0, 0.0, 0.0, 0.0},
               {"the company's own state", "SP", 3, "12345678909", "N", 2017, 0, 0.0, 0.0, 0.0},
               // Base 12,34: 18 % is 2,2212 -> 2,22 and 12 % is 1,4808 -> 1,48 (NBR 5891), a difference
               // of 0,74; 2018's 80/20 split gives 0,592 and 0,148, which the CT-e carries in cents
               // (vICMSUFFim and vICMSUFIni are two-decimal fields): 0,59 and 0,15, adding up to 0,74.
               // The FCP, 2 % of 12,34 = 0,2468, is 0,25.
               {"shares in cents", "PR", 3, "12345678909", "N", 2018, 80, 0.59, 0.15, 0.25, 12.34}};
  for (const auto& c : casos) {
    DataSet d;
    for (const char* f : {"UFDESTINATARIO", "CPFDESTINATARIO", "CNPJDESTINATARIO", "TIPOCONTRIBUINTEFISICODESTINATARIO",
                          "TIPOCONTRIBUINTEJURIDICODESTINATARIO"})
      d.AddFieldDef(f, qv::core::ftString, 20);
    for (const char* f : {"TOMADORSERVICO", "CODCSTORIGEM"}) d.AddFieldDef(f, qv::core::ftInteger, 0);
    d.AddFieldDef("DATAHORAEMISAO", qv::core::ftDateTime, 0);
    d.AddFieldDef("BCICMS", qv::core::ftCurrency, 0);
    for (const char* f : {"VALORBCUFFIM", "PERCENTFCPUFFIM", "PERCENTICMSUFFIM", "PERCENTICMSINTER",
                          "PERCENTICMSINTERPART", "VALORFCPUFFIM", "VALORICMSUFFIM", "VALORICMSINICIO"})
      d.AddFieldDef(f, qv::core::ftFloat, 0);
    d.CreateDataSet();
    d.Append();
    d.FieldByName("UFDESTINATARIO").SetValue(Variant(c.uf));
    d.FieldByName("CPFDESTINATARIO").SetValue(Variant(c.cpf));
    d.FieldByName("TIPOCONTRIBUINTEFISICODESTINATARIO").SetValue(Variant(c.contribuinte));
    d.FieldByName("TOMADORSERVICO").SetValue(Variant(c.tomador));
    d.FieldByName("CODCSTORIGEM").SetValue(Variant(0));
    d.FieldByName("DATAHORAEMISAO").SetValue(Variant(qv::data::DateTime(qv::data::Date(c.ano, 3, 1), qv::data::Time(9, 0, 0))));
    d.FieldByName("BCICMS").SetValue(Variant(Currency::FromDouble(c.base)));
    // A leftover value from an earlier calculation: the cases with no share expect 0, so the
    // function has to clear the field and not merely return early.
    d.FieldByName("VALORICMSUFFIM").SetValue(Variant(99.0));
    d.Post();
    ContextoIcmsUFFim ctx;
    ctx.ufEmpresa = "SP";
    ctx.percentualFcp = [](std::string_view) { return 2.0; };
    // Only the recipient's state has a rate, so a lookup with the company's state would give 0 and
    // spoil the difference.
    ctx.aliquotaInterna = [](std::string_view uf) { return uf == "PR" ? 18.0 : 0.0; };
    std::string origemPedida;
    // Records what it was asked, so that the origin code and the direction, company's state to
    // recipient's, can be checked as well as the amounts.
    ctx.aliquotaInter = [&](std::string_view origem, std::string_view de, std::string_view para) {
      origemPedida = std::string(origem) + ":" + std::string(de) + ">" + std::string(para);
      return 12.0;
    };
    CalculaIcmsUFFim(d, ctx);
    EXPECT_DOUBLE_EQ(d.FieldByName("PERCENTICMSINTERPART").AsFloat(), c.parte) << c.caso;
    EXPECT_DOUBLE_EQ(d.FieldByName("VALORICMSUFFIM").AsFloat(), c.destino) << c.caso;
    EXPECT_DOUBLE_EQ(d.FieldByName("VALORICMSINICIO").AsFloat(), c.origem) << c.caso;
    EXPECT_DOUBLE_EQ(d.FieldByName("VALORFCPUFFIM").AsFloat(), c.fcp) << c.caso;
    EXPECT_DOUBLE_EQ(d.FieldByName("VALORBCUFFIM").AsFloat(), c.fcp > 0 ? c.base : 0.0) << c.caso;
    // Checked only where a share is due; the other cases say nothing about whether the rate is
    // looked up.
    if (c.fcp > 0) EXPECT_EQ(origemPedida, "0:SP>PR") << c.caso;
  }
}

}  // namespace
}  // namespace qv::cte
