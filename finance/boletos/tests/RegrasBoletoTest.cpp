// How each bank's driver fills a slip from a title and the account's settings: numbers, fee,
// interest and dates, as tables of cases.
#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "bankslips/Banco.h"
#include "bankslips/BancoClass.h"
#include "bankslips/Cedente.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/net/ControleServidorAntigo.h"
#include "core/net/DAOConexao.h"
#include "datamodel/Mapeamento.h"
#include "finance/boletos/BoletoController.h"
#include "finance/boletos/BoletoUtil.h"

namespace qv::finance::boletos {
namespace {

using qv::core::TClasseBase;
using qv::core::Variant;
using qv::data::Currency;
using qv::data::Date;

using Campos = std::vector<std::pair<const char*, Variant>>;

// The settings every case starts from; a case changes what it is about.
Campos ConfiguracaoPadrao() {
  // Several expectations rest on these values: the counter at 41 makes 42 the next number, 30 days
  // from the due date of 10 March give 9 April, the 5-day terms give 15 March, and the zero issue
  // fee leaves a slip at its title's amount. Changing a default means reworking the tables below.
  return {{"CODIGO", 1},          {"CODCONTA", 1},         {"ULTIMONOSSONUMERO", 41}, {"CNAB", 400},
          {"CARTEIRA", "09"},     {"TIPOCARTEIRA", 1},     {"TIPOCOBRANCA", 0},       {"ESPECIETITULO", "DM"},
          {"MOVIMENTOREMESSA", "01"}, {"GERANUMERODOCUMENTO", "S"}, {"CODIGOMORA", "0"}, {"JUROSDIA", 0.0},
          {"LIMITERECEB", 30.0},  {"DIASPROTESTO", 5},     {"DIASDESCONTO", 5},       {"TAXAEMISSAO", Currency()},
          {"CODIGOMULTA", "2"},   {"MULTA", 2.0},          {"CODIGODESCONTO", "0"},   {"DESCONTO", Currency()},
          {"LOCALPAGAMENTO", "PAGAVEL EM QUALQUER BANCO"}, {"MENSAGEM", ""}};
}


// A driver of the bank given, on an account whose settings are the defaults changed by `mudancas`.
std::unique_ptr<TBoletoUtil> Driver_(const char* compensacao, const Campos& mudancas) {
  auto conta = std::make_unique<TClasseBase>("TConta");
  for (const auto& [c, v] : Campos{{"CODIGO", 1}, {"COMPENSACAO", compensacao}, {"NUMEROAGENCIA", 123},
                                   {"DIGITOAGENCIA", 0}, {"NUMEROCONTA", 12345}, {"DIGITOCONTA", "6"}})
    conta->SetCampo(c, v);
  auto cfg = std::make_unique<TClasseBase>("TConfiguracaoBoleto");
  for (const auto& [c, v] : ConfiguracaoPadrao()) cfg->SetCampo(c, v);
  // Applied after the defaults so that a change wins over them; it may also bring in a field the
  // defaults lack, such as VARIACAO or CODIGOCONVENIO. Within the list the later entry of a
  // repeated field wins.
  for (const auto& [c, v] : mudancas) cfg->SetCampo(c, v);
  auto d = std::make_unique<TBoletoUtil>();
  // The driver takes ownership of both objects, so `conta` and `cfg` are empty from here on; tests
  // read the settings back through Configuracao().
  d->UsaConta(std::move(conta), std::move(cfg));
  // Sets up the engine from the account just handed over, which is why tests can read
  // Motor().Cedente() straight after Driver_. For a bank number that generation refuses, Driver_
  // itself throws AppError.
  d->PreparaMotor();
  return d;
}

// `valor` must be text that Currency::Parse accepts, as the result is dereferenced at once.
// Leaving `nosso` empty makes the slip take its number from the account's counter. The key 7 and
// the number "NF-7" are what the document number test expects back.
std::unique_ptr<TClasseBase> Titulo(const char* valor, Date vencimento, const char* nosso = "") {
  auto t = std::make_unique<TClasseBase>("TTituloReceber");
  for (const auto& [c, v] : Campos{{"CODIGO", 7}, {"CODCLIENTE", 3}, {"NUMEROTITULO", "NF-7"},
                                   {"VALOR", *Currency::Parse(valor)}, {"DATATITULO", Date(2025, 3, 1)},
                                   {"VENCIMENTO", vencimento}, {"NOSSONUMERO", nosso}, {"NUMPARCELAS", 1},
                                   {"PARCELA", 1}})
    t->SetCampo(c, v);
  return t;
}

// The code matches the CODCLIENTE that Titulo sets, and the name is the one the factory test reads
// back from the slip's Sacado.
TTomador Pagador() {
  TTomador p;
  p.FCodigo = 3;
  p.FRazaoSocial = "ANA";
  p.FCpfCnpj = "111.444.777-35";
  p.FTomador = "01001-000";
  return p;
}

// Handed to PreencheTitulo as the processing date, so the expected dates don't depend on the day
// the tests run.
const Date kProcessamento(2025, 3, 1);
// March matters as well as the day: its 31 days are the divisor in the Banestes interest cases.
const Date kVencimento(2025, 3, 10);

class RegrasBoletoTest : public ::testing::Test {
 protected:
  // Runs once, ahead of every test in the suite, so the mapping is registered before a helper
  // builds its first object.
  static void SetUpTestSuite() { qv::datamodel::RegistraMapeamento(); }
};

TEST_F(RegrasBoletoTest, NossoNumeroFromTheTitleOrTheAccountsCounter) {
  // `motor` is the number the slip carries, `titulo` the one left on the title, `ultimoDepois` the
  // account's counter afterwards. An empty, "0" or non-numeric number draws the next from the
  // counter, 41 + 1 = 42, padded to 11 digits for 237 and 8 for 021. A number of the title's own
  // is kept, and the counter only moves up to it: 100 becomes 123, while 200 stays.
  struct Caso {
    const char* banco;
    const char* doTitulo;
    int ultimo;
    std::string motor, titulo;
    int ultimoDepois;
  };
  const Caso casos[] = {
      {"237", "", 41, "00000000042", "00000000042", 42},
      {"237", "0", 41, "00000000042", "00000000042", 42},
      {"237", "abc", 41, "00000000042", "00000000042", 42},
      {"237", "000123", 100, "00000000123", "000123", 123},  // the engine pads; the title keeps it
      {"237", "000123", 200, "00000000123", "000123", 200},
      {"021", "123", 100, "00000123", "123", 123},
      {"021", "", 41, "00000042", "00000042", 42},
  };
  for (const auto& c : casos) {
    auto d = Driver_(c.banco, {{"ULTIMONOSSONUMERO", c.ultimo}});
    auto t = Titulo("100", kVencimento, c.doTitulo);
    // The slip belongs to the engine's list and `e` merely refers to it, so the driver has to
    // outlive every use of `e`.
    auto& e = d->Motor().CriarTituloNaLista();
    d->PreencheTitulo(e, *t, Pagador(), kProcessamento);
    EXPECT_EQ(e.NossoNumero(), c.motor) << c.banco << " " << c.doTitulo;
    EXPECT_EQ(t->GetCampo("NOSSONUMERO").AsString(), c.titulo) << c.doTitulo;
    EXPECT_EQ(d->Configuracao().GetCampo("ULTIMONOSSONUMERO").AsInt64(), c.ultimoDepois) << c.doTitulo;
  }
  // Past the bank's width the counter would give out a number again: refused.
  auto d = Driver_("021", {{"ULTIMONOSSONUMERO", 99999999}});
  // 99999999 is the largest eight-digit number; the next, 100000000, needs nine.
  auto t = Titulo("100", kVencimento);
  auto& e = d->Motor().CriarTituloNaLista();
  try {
    d->PreencheTitulo(e, *t, Pagador(), kProcessamento);
    // Reached only when nothing was thrown. ADD_FAILURE records the failure and carries on, so the
    // check after the catch still runs.
    ADD_FAILURE() << "aceito";
  } catch (const qv::core::AppError& erro) {
    EXPECT_EQ(erro.Mensagem(), "Tamanho Máximo do Nosso Número é: 8");
  }
  // A refused number must not stay on the title.
  EXPECT_EQ(t->GetCampo("NOSSONUMERO").AsString(), "");
}

TEST_F(RegrasBoletoTest, AmountWithTheIssueFee) {
  // Amount, fee and expected total. 100.00 + 2.50 gives 102.5, a negative fee is ignored and an
  // empty one counts as none. The last two rows pin rounding to the cent with halves going to the
  // even digit: 10.005 falls to 10.00 and 10.015 rises to 10.02. The expected texts carry no
  // trailing zeros.
  const std::tuple<const char*, Variant, const char*> casos[] = {
      {"100.00", *Currency::Parse("2.50"), "102.5"},
      {"100.00", *Currency::Parse("-1"), "100"},
      {"10.005", Variant(), "10"},
      {"10.015", Variant(), "10.02"},
  };
  for (const auto& [valor, taxa, esperado] : casos) {
    auto d = Driver_("237", {{"TAXAEMISSAO", taxa}});
    EXPECT_EQ(d->ValorComTaxa(*Currency::Parse(valor)).ToString(), esperado) << valor;
  }
}

TEST_F(RegrasBoletoTest, InterestByBankAndSetting) {
  // `codigo` and `juros` are the account's settings, `codigoMora` and `mora` what the slip must
  // carry. One setting code means different things by bank and layout: "2" is exempt in the base
  // rules but a monthly rate for Caixa, and Banestes writes the monthly rate as "1" in CNAB 400
  // and "2" in CNAB 240.
  struct Caso {
    const char* nome;
    std::function<std::unique_ptr<TBoletoUtil>(const Campos&)> driver;
    const char* codigo;
    double juros;
    const char* valor;
    const char* codigoMora;
    double mora;
  };
  auto base = [](const Campos& c) { return Driver_("237", c); };
  auto b400 = [](const Campos& c) { return Driver_("021", c); };
  // Takes its list by value because it adds to it. The 240 reaches Driver_ as a change, so it
  // replaces the default CNAB of 400.
  auto b240 = [](Campos c) {
    c.emplace_back("CNAB", 240);
    return Driver_("021", c);
  };
  auto caixa = [](const Campos& c) { return Driver_("104", c); };
  // The base monthly rate rounds before it divides: 3% of 102.50 is 3.075, rounded to 3.08, then
  // split over 30 days with no further rounding. Banestes divides by the days of the due month: 3%
  // of 310 is 9.30, over 31 days 0.30. Caixa's rate is not divided at all: 2% of 150 is 3.00. The
  // base daily rate takes 0.033% of 1000, which is 0.33.
  const Caso casos[] = {
      {"base valor do dia", base, "0", 0.50, "100", "1", 0.50},
      {"base taxa mensal", base, "1", 3, "102.50", "1", 3.08 / 30},
      {"base valor mensal", base, "3", 2, "150", "1", 3.00},
      {"base taxa diaria", base, "4", 0.033, "1000", "1", 0.33},
      {"banestes 400 taxa mensal", b400, "1", 3, "310", "1", 0.30},  // due in March, 31 days
      {"banestes 400 valor do dia", b400, "0", 0.50, "100", "1", 0.50},
      // Nothing charged is FEBRABAN's C023 "3", isento, whatever the kind.
      {"banestes 400 contrato", b400, "9", 0.50, "100", "3", 0},
      {"banestes 240 valor do dia", b240, "1", 0.50, "100", "1", 0.50},
      {"banestes 240 taxa mensal", b240, "2", 3, "310", "1", 0.30},
      {"banestes 240 isento", b240, "3", 3, "310", "3", 0},
      {"caixa taxa mensal", caixa, "2", 2, "150", "1", 3.00},
      {"caixa valor por dia", caixa, "1", 0.50, "150", "1", 0.50},
      {"caixa isento", caixa, "3", 0.50, "150", "3", 0},
      {"base isento", base, "2", 0.50, "150", "3", 0},
  };
  for (const auto& c : casos) {
    auto d = c.driver({{"CODIGOMORA", c.codigo}, {"JUROSDIA", c.juros}, {"MOVIMENTOREMESSA", "1"}});
    auto t = Titulo(c.valor, kVencimento);
    auto& e = d->Motor().CriarTituloNaLista();
    d->PreencheTitulo(e, *t, Pagador(), kProcessamento);
    EXPECT_EQ(e.CodigoMora(), c.codigoMora) << c.nome;
    // Compared within a tolerance because quotients such as 3.08 / 30 have no exact double.
    EXPECT_NEAR(e.ValorMoraJuros, c.mora, 1e-9) << c.nome;
  }
  // ISENTO runs from no date; Banco do Brasil, whose list is 1, 2 and 3, takes it.
  auto d = Driver_("001", {{"CODIGOMORA", "2"}, {"JUROSDIA", 0.5}, {"MOVIMENTOREMESSA", "1"},
                           {"CODIGOCONVENIO", "1234567"}, {"CARTEIRA", "17"}});
  auto t = Titulo("100", kVencimento);
  auto& e = d->Motor().CriarTituloNaLista();
  EXPECT_NO_THROW(d->PreencheTitulo(e, *t, Pagador(), kProcessamento));
  EXPECT_EQ(e.CodigoMora(), "3");
  // A default-built Date stands for no date; slips that do charge interest carry a start date, as
  // the next tests check.
  EXPECT_EQ(e.DataMoraJuros, Date());
}

// The remittance's document number is the title's, as typed ("NF-7"), unless "Gera Meu Número" is checked: a
// setting left unchecked or never touched reads as the box shows it. A title typed without one takes the
// program's: its code in the company, else its key.
TEST_F(RegrasBoletoTest, TheDocumentNumberIsTheOneTypedUnlessTheAccountMakesIt) {
  // Each case holds the setting, the typed number, the title's own code and the expected result. A
  // blank " " counts as not typed, so the last case falls through to the key, 7.
  const std::tuple<Variant, const char*, const char*, const char*> casos[] = {
      {Variant(), "NF-7", "", "NF-7"},     {Variant("N"), "NF-7", "", "NF-7"}, {Variant("S"), "NF-7", "1001", "1001"},
      {Variant("S"), "NF-7", "", "7"},    {Variant("N"), "", "1001", "1001"}, {Variant("N"), " ", "", "7"},
  };
  for (const auto& [gera, digitado, proprio, esperado] : casos) {
    auto d = Driver_("237", {{"GERANUMERODOCUMENTO", gera}, {"MOVIMENTOREMESSA", "1"}});
    auto t = Titulo("100", kVencimento);
    t->SetCampo("NUMEROTITULO", digitado);
    // Set only when the case has a code, so the fallback to the key is tried on a title whose
    // CODIGOEXTERNO was never filled.
    if (*proprio) t->SetCampo("CODIGOEXTERNO", proprio);
    auto& e = d->Motor().CriarTituloNaLista();
    d->PreencheTitulo(e, *t, Pagador(), kProcessamento);
    EXPECT_EQ(e.NumeroDocumento, esperado) << gera.AsString() << " " << digitado << " " << proprio;
  }
}

TEST_F(RegrasBoletoTest, DatesOfASlipByMovement) {
  // The movement decides which single date is filled. "01" and "00" set the write-off 30 days
  // after the due date, with Instrucao2 "1"; "09" sets the protest and "07" the discount, each 5
  // days after it; "04" sets the rebate on the due date itself.
  struct Caso {
    const char* movimento;
    Date protesto, desconto, abatimento, baixa;
    const char* instrucao2;
  };
  const Date zero;
  const Caso casos[] = {
      {"01", zero, zero, zero, Date(2025, 4, 9), "1"},
      {"00", zero, zero, zero, Date(2025, 4, 9), "1"},
      {"09", Date(2025, 3, 15), zero, zero, zero, ""},
      {"07", zero, Date(2025, 3, 15), zero, zero, ""},
      {"04", zero, zero, kVencimento, zero, ""},
  };
  for (const auto& c : casos) {
    // Interest has to be non-zero here: an exempt slip has no DataMoraJuros, and every case
    // expects one.
    auto d = Driver_("237", {{"MOVIMENTOREMESSA", c.movimento}, {"JUROSDIA", 0.5}});
    auto t = Titulo("100", kVencimento);
    auto& e = d->Motor().CriarTituloNaLista();
    d->PreencheTitulo(e, *t, Pagador(), kProcessamento);
    // Interest from the day after the due date and the payment limit 30 days after it hold
    // whatever the movement.
    EXPECT_EQ(e.DataMoraJuros, Date(2025, 3, 11)) << c.movimento;
    EXPECT_EQ(e.DataLimitePagto, Date(2025, 4, 9)) << c.movimento;
    EXPECT_EQ(e.DataProtesto(), c.protesto) << c.movimento;
    EXPECT_EQ(e.DataDesconto, c.desconto) << c.movimento;
    EXPECT_EQ(e.DataAbatimento, c.abatimento) << c.movimento;
    EXPECT_EQ(e.DataBaixa, c.baixa) << c.movimento;
    EXPECT_EQ(e.Instrucao2, c.instrucao2) << c.movimento;
  }
  // Caixa and Banestes count the discount from the server's date; Banestes charges from the due date.
  auto caixa = Driver_("104", {{"MOVIMENTOREMESSA", "2"}, {"DESCONTO", *Currency::Parse("5")},
                                          {"CODIGODESCONTO", "1"}});
  auto t = Titulo("100", kVencimento);
  auto& e = caixa->Motor().CriarTituloNaLista();
  caixa->PreencheTitulo(e, *t, Pagador(), kProcessamento);
  // Five days from the processing date of 1 March, where bank 237 counts from the due date and
  // gets 15 March.
  EXPECT_EQ(e.DataDesconto, Date(2025, 3, 6));
  EXPECT_EQ(e.DataBaixa, zero);
  // The fine starts the day after the due date; the default code "2" makes it a percentage.
  EXPECT_EQ(e.DataMulta, Date(2025, 3, 11));
  EXPECT_EQ(e.CodigoMulta, qv::boleto::TCodigoMulta::cmPercentual);
  auto banestes = Driver_("021", {{"MOVIMENTOREMESSA", "1"}, {"CODIGODESCONTO", "0"}, {"CODIGOMORA", "1"}, {"JUROSDIA", 0.5},
                                  {"DESCONTO", *Currency::Parse("5")}, {"CNAB", 240}});
  auto& b = banestes->Motor().CriarTituloNaLista();
  auto t2 = Titulo("100", kVencimento);
  banestes->PreencheTitulo(b, *t2, Pagador(), kProcessamento);
  // The due date itself, one day earlier than the 11 March of bank 237.
  EXPECT_EQ(b.DataMoraJuros, kVencimento);
  EXPECT_EQ(b.DataDesconto, zero);  // code 0: no discount although one is filled
  EXPECT_EQ(b.DataBaixa, Date(2025, 4, 9));
}

TEST_F(RegrasBoletoTest, CodesTheEngineHasNoKindForAreRefusedNamingTheSetting) {
  // The settings that differ from the defaults, and the whole message, which must name the setting
  // and repeat the code it was given.
  const std::tuple<Campos, const char*> casos[] = {
      {{{"CODIGOMULTA", "4"}}, "Configuração do boleto inválida: Identificação da multa = 4"},
      {{{"CODIGODESCONTO", "3"}, {"DESCONTO", *Currency::Parse("5")}},
       "Configuração do boleto inválida: Identificação do desconto = 3"},
  };
  for (const auto& [mudancas, mensagem] : casos) {
    Campos m = mudancas;
    m.emplace_back("MOVIMENTOREMESSA", "1");
    // Built outside the try on purpose: the set-up must accept these codes, and the refusal is
    // expected only when a slip is filled.
    auto d = Driver_("104", m);
    auto t = Titulo("100", kVencimento);
    auto& e = d->Motor().CriarTituloNaLista();
    try {
      d->PreencheTitulo(e, *t, Pagador(), kProcessamento);
      ADD_FAILURE() << mensagem;
    } catch (const qv::core::AppError& erro) {
      EXPECT_EQ(erro.Mensagem(), mensagem);
    }
  }
}

TEST_F(RegrasBoletoTest, ModalityAndIssuerFromTheSettings) {
  // With VARIACAO at 0 the bank's own default applies: "35", "101" or "01", and nothing for 341. A
  // non-zero value is used as it stands, so 7 becomes "7".
  const std::tuple<const char*, int, const char*> modalidades[] = {
      {"001", 0, "35"}, {"033", 0, "101"}, {"756", 0, "01"}, {"341", 0, ""}, {"237", 7, "7"}};
  for (const auto& [banco, variacao, esperada] : modalidades) {
    auto d = Driver_(banco, {{"VARIACAO", variacao}});
    EXPECT_EQ(d->Motor().Cedente().Modalidade, esperada) << banco;
  }
  // The letter is read in either case, as "n" shows, and an empty setting gives the same issuer as
  // "S".
  const std::tuple<const char*, qv::boleto::TResponEmissao> emissores[] = {
      {"S", qv::boleto::TResponEmissao::tbCliEmite},      {"n", qv::boleto::TResponEmissao::tbBancoEmite},
      {"R", qv::boleto::TResponEmissao::tbBancoReemite},  {"X", qv::boleto::TResponEmissao::tbBancoNaoReemite},
      {"", qv::boleto::TResponEmissao::tbCliEmite}};
  for (const auto& [gera, emissor] : emissores) {
    auto d = Driver_("237", {{"GERANOSSONUMERO", gera}});
    EXPECT_EQ(d->Motor().Cedente().ResponEmissao, emissor) << gera;
  }
}

TEST_F(RegrasBoletoTest, StoredSlipsSetUpTheBankAndBeneficiaryFromTheFirstSlip) {
  auto boleto = [](const char* compensacao) {
    auto b = std::make_shared<TBoleto>();
    for (const auto& [c, v] : Campos{{"COMPENSACAO", compensacao}, {"AGENCIA", "123"}, {"DIGITOAGENCIA", "0"},
                                     {"CONTA", "12345"}, {"DIGITOCONTA", "6"}, {"TIPOCOBRANCA", 1},
                                     {"TIPOCARTEIRA", 2}, {"RESPONSAVELEMISSAO", "1"}, {"MODALIDADE", 0},
                                     {"CODIGOCONVENIO", "123456"}})
      b->SetCampo(c, v);
    return b;
  };
  TBoletoUtil sicoob;
  // The slips name two banks; the first, 756, must decide and the 237 behind it be ignored.
  sicoob.ConfiguraBancoBoleto({boleto("756"), boleto("237")});
  sicoob.ConfiguraCedenteBoleto({boleto("756")});
  EXPECT_EQ(sicoob.Motor().Banco().TipoCobranca(), qv::boleto::TTipoCobranca::cobBancoob);
  EXPECT_EQ(sicoob.Motor().Banco().LayoutVersaoArquivo(), 81);
  EXPECT_EQ(sicoob.Motor().Banco().LayoutVersaoLote(), 40);
  const auto& c = sicoob.Motor().Cedente();
  // The stored modality 0 becomes "01", the same default an account of this bank gets in the test
  // above.
  EXPECT_EQ(c.Modalidade, "01");
  EXPECT_EQ(c.ResponEmissao, qv::boleto::TResponEmissao::tbBancoEmite);
  EXPECT_EQ(c.TipoCarteira, qv::boleto::TTipoCarteira::tctEletronica);
  EXPECT_EQ(c.Convenio, "123456");
  TBoletoUtil nenhum;
  // With no slip there is no bank to set up, and 999 matches none: both end in AppError instead of
  // leaving an engine without a bank.
  EXPECT_THROW(nenhum.ConfiguraBancoBoleto({}), qv::core::AppError);
  EXPECT_THROW(nenhum.ConfiguraBancoBoleto({boleto("999")}), qv::core::AppError);
}

TEST_F(RegrasBoletoTest, TheBeneficiaryIsAPersonOrACompanyByTheCompanysDocument) {
  qv::core::TDAOConexao dao(nullptr);
  // The set-up reads the company from this shared instance, so it has to be in place before
  // Driver_ runs.
  qv::core::TDAOConexao::SetInstancia(&dao);
  const std::tuple<const char*, qv::boleto::TPessoaBoleto> casos[] = {
      {"11.222.333/0001-81", qv::boleto::TPessoaBoleto::pJuridica},
      {"111.444.777-35", qv::boleto::TPessoaBoleto::pFisica}};
  for (const auto& [documento, pessoa] : casos) {
    auto& empresa = dao.cdsEmpresa;
    // The same dataset serves both cases: its old field definitions are cleared before the loop
    // below adds them again.
    empresa.Close();
    empresa.ClearFieldDefs();
    for (const char* campo : {"RAZAO", "CNPJ", "CEP"}) empresa.AddFieldDef(campo, qv::core::ftString, 80);
    empresa.CreateDataSet();
    empresa.Append();
    empresa.FieldByName("RAZAO").SetValue(Variant("EMPRESA TESTE LTDA"));
    empresa.FieldByName("CNPJ").SetValue(Variant(documento));
    // The spaces and the hyphen are there to be removed: the beneficiary must come out with
    // "01310100".
    empresa.FieldByName("CEP").SetValue(Variant(" 01310-100 "));
    empresa.Post();
    // Built only after Post, since the beneficiary is filled from the company row during the
    // set-up.
    auto d = Driver_("237", {});
    EXPECT_EQ(d->Motor().Cedente().TipoInscricao, pessoa) << documento;
    EXPECT_EQ(d->Motor().Cedente().Nome, "EMPRESA TESTE LTDA");
    EXPECT_EQ(d->Motor().Cedente().CEP, "01310100");
  }
  // `dao` is local to this test; left registered, the shared pointer would dangle in the tests
  // that follow.
  qv::core::TDAOConexao::SetInstancia(nullptr);
}

// Every row of the engine's factory through an account's set-up: an account of the row's bank number gets the
// row's kind when the row is offered (and fills a slip whose barcode opens with that number, FEBRABAN's
// currency 9 and the amount at 10-19, the layout every bank shares), and never a kind the factory does not
// offer otherwise.
TEST_F(RegrasBoletoTest, EveryFactoryRowThroughAnAccountsSetUp) {
  using qv::boleto::TTipoCobranca;
  // Counts the offered rows, so that the closing check fails if the loop skipped them all and
  // tested nothing.
  int ofertados = 0;
  for (const auto& linha : qv::boleto::FabricaBancos()) {
    if (linha.tipo == TTipoCobranca::cobNenhum || !linha.criar) continue;
    // A separate engine, used to learn the row's bank number and its rules without going through
    // an account.
    qv::boleto::TMotorBoleto motor;
    motor.Banco().SetTipoCobranca(linha.tipo);
    // Leading zeros are lost here (1, not 001), so the conversion must take the short form; the
    // barcode check pads it back to three digits.
    const std::string numero = std::to_string(motor.Banco().Numero());
    const std::string nome = linha.classe;
    const auto tipo = TBoletoController::ConverteCompensacaoToTipoCobranca(numero);
    if (!linha.ofertado) {
      // Its number is another, offered row's (Banco do Brasil's APIs), or none: generation refuses the bank.
      if (tipo != TTipoCobranca::cobNenhum) {
        // Kept in a local so that begin and end come from one container and the iterator found
        // stays valid.
        const auto fabrica = qv::boleto::FabricaBancos();
        const auto dono = std::find_if(fabrica.begin(), fabrica.end(),
                                        [&](const auto& l) { return l.tipo == tipo; });
        EXPECT_TRUE(dono->ofertado) << nome;
        continue;
      }
      EXPECT_THROW(Driver_(numero.c_str(), {}), qv::core::AppError) << nome;
      continue;
    }
    ++ofertados;
    ASSERT_EQ(tipo, linha.tipo) << nome;
    // The wallet the bank's layout names where it takes no number ("RG" Caixa's SIGCB, "CSB" HSBC's), and
    // BRB's modality.
    const std::string carteira = linha.tipo == TTipoCobranca::cobCaixaEconomica ? "RG"
                                 : linha.tipo == TTipoCobranca::cobHSBC         ? "CSB"
                                                                                    : "1";
    // Sicredi's beneficiary code has five digits: a sixth would leave it out of the barcode, refused.
    const std::string codigo = linha.tipo == TTipoCobranca::cobSicred ? "12345" : "123456";
    auto d = Driver_(numero.c_str(), {{"MOVIMENTOREMESSA", "1"}, {"CODIGOMORA", "1"}, {"CODIGOCONVENIO", "1234567"},
                                      {"CODIGOCEDENTE", codigo}, {"CARTEIRA", carteira}, {"VARIACAO", 1}});
    EXPECT_EQ(d->Motor().Banco().TipoCobranca(), linha.tipo) << nome;
    // The account's lists and rules are its bank class's, not the program's.
    EXPECT_EQ(&d->Regras(), &motor.Banco().BancoClass().RegrasConta(false)) << nome;
    auto t = Titulo("123.45", kVencimento);
    auto& e = d->Motor().CriarTituloNaLista();
    d->PreencheTitulo(e, *t, Pagador(), kProcessamento);
    // The default issue fee is zero, so the slip's amount is exactly the title's.
    EXPECT_EQ(e.ValorDocumento(), *Currency::Parse("123.45")) << nome;
    EXPECT_FALSE(e.NossoNumero().empty()) << nome;
    EXPECT_EQ(e.Sacado.NomeSacado, "ANA") << nome;
    // An exception from one bank is recorded under its name, and the loop goes on to the next row.
    try {
      const std::string barras = d->Motor().Banco().MontarCodigoBarras(e);
      ASSERT_EQ(barras.size(), 44u) << nome;
      EXPECT_EQ(barras.substr(0, 4), qv::core::API::strzero(numero, 3) + "9") << nome;
      // Ten digits of cents with no separator: 123.45 is 12345, padded to 0000012345. Offset 9 is
      // position 10 counted from one.
      EXPECT_EQ(barras.substr(9, 10), "0000012345") << nome;
    } catch (const std::exception& erro) {
      ADD_FAILURE() << nome << ": " << erro.what();
    }
  }
  EXPECT_GT(ofertados, 0);
}

}  // namespace
}  // namespace qv::finance::boletos
