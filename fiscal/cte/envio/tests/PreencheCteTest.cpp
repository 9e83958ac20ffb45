// CT-e records filled into the engine's document as the driver sends them: each fixture becomes
// the golden document (signature and times masked), valid against the 4.00 package, and signed so
// that xmlsec1 verifies it. The 4.00 layout has no annulment CT-e, so its filling is checked on the
// document only. The rules that choose groups by the record's values are checked on the
// filled document.
#include "fiscal/cte/envio/PreencheCte.h"
#include "fiscal/cte/envio/PreencheCteOS.h"
#include "fiscal/cte/registro/CteOS.h"

#include "core/base/Erros.h"
#include "datamodel/Mapeamento.h"
#include "engines/cte/CTe.h"  // before the component, whose names it brings in
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/MotorCTe.h"
#include "engines/cte/tests/CTeTestUtil.h"
#include "fiscal/cte/modelo/IbsCbsCTe.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/nfe/calc/IbsCbs.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>

namespace qv::cte::teste {
namespace {

namespace fs = std::filesystem;
using qv::core::TClasseBase;
using qv::data::Variant;
namespace dc = dfeConversao;

// The issuer's fields by name, as the contexts below look them up. The transparent comparator lets
// find take a string_view without building a string.
const std::map<std::string, std::string, std::less<>> kEmpresa = {
    {"CODMUNICIPIO", "3550308"}, {"CIDADE", "SAO PAULO"},  {"UF", "SP"},           {"IE", "111222333444"},
    {"CNPJ", "11.222.333/0001-81"}, {"RAZAO", "EMPRESA TESTE LTDA"}, {"FANTASIA", "TESTE"},
    {"TELEFONE", "1133334444"},  {"ENDERECO", "RUA DAS FLORES"}, {"NUMERO", "10"}, {"COMPLEMENTO", ""},
    {"BAIRRO", "CENTRO"},        {"CEP", "01001-000"},   {"TIPOIMPOSTO", "1"},   {"RNTRC", "1234567"}};

// The IBS/CBS tables the program ships, with the CBS of 2027 the development installation holds (8.80 %:
// no act had fixed it when these were written).
std::shared_ptr<const qv::nfe::calc::TabelaIbsCbs> Tabelas() {
  // Built on the first call and shared as const, so the tests read the three files once and none
  // can alter the rates for another. A file that cannot be read counts as an empty text here.
  static const auto t = [] {
    auto le = [](const char* nome) { return qv::text::LeArquivo(std::string(QV_DADOS) + "/" + nome).value_or(""); };
    auto tabela = std::make_shared<qv::nfe::calc::TabelaIbsCbs>(
        qv::nfe::calc::TabelaIbsCbsDosArquivos(le("cst-ibscbs.csv"), le("cclasstrib.csv"), le("aliquotas-ibscbs.csv")));
    // The rate is added over those from the files, with its first and last day written as yyyymmdd
    // numbers. The 2027 cases below expect 8.8 and change with it.
    qv::nfe::calc::AliquotaIbsCbs cbs;
    cbs.inicio = 20270101;
    cbs.fim = 20271231;
    cbs.aliquota = qv::data::Currency::FromDouble(8.8);
    tabela->DefineAliquota(cbs);
    return std::shared_ptr<const qv::nfe::calc::TabelaIbsCbs>(std::move(tabela));
  }();
  return t;
}

// The group of the document's day computed into the record, as the driver does before it fills it.
template <class R>
void CalculaIbsCbs(R& r, bool os = false, int tipoImposto = 1) {
  // The calculation reaches the record only through two functions, one that reads a field by name
  // and one that writes it. That is why the same template serves both the CT-e and the CT-e OS,
  // told apart by `os`.
  ContextoIbsCbsCTe c;
  c.tipoImposto = tipoImposto;
  c.os = os;
  c.tabela = Tabelas();
  CalculaIbsCbsCTe({[&r](std::string_view n) { return r.GetCampo(n); },
                    [&r](std::string_view n, const Variant& v) { r.SetCampo(n, v); }},
                   c);
}

TContextoCte Contexto(dc::TpcnTipoEmissao forma = dc::teNormal) {
  TContextoCte ctx;
  // A name the table lacks gives an empty text instead of an error, so a field misspelt in the
  // filling shows up as a missing value in the document.
  ctx.empresa = [](std::string_view c) {
    auto it = kEmpresa.find(c);
    return it == kEmpresa.end() ? std::string() : it->second;
  };
  ctx.formaEmissao = forma;
  ctx.respTec = {"11222333000181", "SUPORTE", "suporte@teste.com.br", "1133334444"};
  // No register behind the tests: an address key names a deleted address.
  ctx.endereco = [](std::int64_t) { return std::unique_ptr<TClasseBase>(); };
  // The same table the calculation uses, so that the filling and the values already in the record
  // rest on the same rates.
  ctx.ibsCbs = Tabelas();
  return ctx;
}

// Builds a child row in memory only. Nothing is inserted, which is why these tests need no
// database.
std::shared_ptr<TClasseBase> Linha(const char* classe, std::initializer_list<std::pair<const char*, Variant>> campos) {
  auto l = std::make_shared<TClasseBase>(classe);
  for (const auto& [k, v] : campos) l->SetCampo(k, v);
  return l;
}

// The party's name is the suffix of each field: with "REMETENTE", "CNPJ" becomes CNPJREMETENTE.
// Both parties get the same state registration, street and contributor letter "C"; tests that need
// a difference overwrite the field afterwards.
void Parte(TCte& c, const std::string& s, const char* cnpj, const char* nome, int mun, const char* cidade,
           const char* uf) {
  c.SetCampo("COD" + s, Variant(10));
  c.SetCampo("CNPJ" + s, Variant(cnpj));
  c.SetCampo("RAZAOSOCIAL" + s, Variant(nome));
  c.SetCampo("NOME" + s, Variant(nome));
  c.SetCampo("IEJURIDICA" + s, Variant("110042490114"));
  c.SetCampo("TIPOCONTRIBUINTEJURIDICO" + s, Variant("C"));
  c.SetCampo("ENDERECO" + s, Variant("AV BRASIL"));
  c.SetCampo("NUMEROEND" + s, Variant(100));
  c.SetCampo("BAIRRO" + s, Variant("CENTRO"));
  c.SetCampo("CODMUNICIPIO" + s, Variant(mun));
  c.SetCampo("MUNICIPIO" + s, Variant(cidade));
  c.SetCampo("CEP" + s, Variant("01001-000"));
  c.SetCampo("UF" + s, Variant(uf));
  c.SetCampo("CODPAIS" + s, Variant(1058));
  c.SetCampo("PAIS" + s, Variant("BRASIL"));
}

// A road CT-e from São Paulo to Curitiba of one NF-e, taxed at 12 %.
std::unique_ptr<TCte> Rodoviario() {
  auto c = std::make_unique<TCte>();
  // The amounts agree with each other: 12 % of 1234.56 is 148.1472, kept as 148.15. The IBS/CBS
  // cases take their base from these two values, so a change here moves their expected numbers as
  // well as the golden files.
  for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"NUMERO", Variant(11)}, {"SERIE", Variant(1)}, {"MODELO", Variant(57)},
           {"CODIGONUMERICOCTE", Variant(40137057)}, {"CFOP", Variant("6.353")},
           {"DATAHORAEMISAO", Variant(qv::data::DateTime(qv::data::Date(2026, 12, 1), qv::data::Time(10, 30, 0)))},
           {"TIPOCTE", Variant(0)}, {"VERSAOPROC", Variant("Quorvane 1.0")}, {"MODAL", Variant(1)},
           {"TIPOSERVICO", Variant(0)}, {"CODMUNINI", Variant(3550308)}, {"NOMEMUNINI", Variant("SAO PAULO")},
           {"UFMUNINI", Variant("SP")}, {"CODMUNFIM", Variant(4106902)}, {"NOMEMUNFIM", Variant("CURITIBA")},
           {"UFMUNFIM", Variant("PR")}, {"TOMADORSERVICO", Variant(0)}, {"TIPODATAPERIODO", Variant(0)},
           {"TIPOHORA", Variant(0)}, {"OBSGERAL", Variant("ENTREGAR NO PORTAO 2")}, {"CODIGOCST", Variant("00")},
           {"VALORTOTAL", Variant(1234.56)}, {"VALORRECEBER", Variant(1234.56)}, {"BCICMS", Variant(1234.56)},
           {"ALIQUOTAICMS", Variant(12.0)}, {"VALORICMS", Variant(148.15)}, {"VALORCARGA", Variant(5000.0)},
           {"VALORAVERBACAO", Variant(5000.0)}, {"PRODUTOPREDOMINANTE", Variant("ELETRONICOS")},
           {"PESOTOTAL", Variant(150.5)}})
    c->SetCampo(k, v);
  Parte(*c, "REMETENTE", "04.252.011/0001-10", "REMETENTE LTDA", 3550308, "SAO PAULO", "SP");
  Parte(*c, "DESTINATARIO", "11.444.777/0001-61", "DESTINATARIO SA", 4106902, "CURITIBA", "PR");
  // The two expenses add up to the total: 1000.00 + 234.56 = 1234.56.
  c->ListDespesaCte.push_back(Linha("TCTeDespesa", {{"NOME", Variant("FRETE PESO")}, {"VALOR", Variant(1000.0)}}));
  c->ListDespesaCte.push_back(Linha("TCTeDespesa", {{"NOME", Variant("PEDAGIO")}, {"VALOR", Variant(234.56)}}));
  c->ListQuantidadeCargaCte.push_back(Linha(
      "TCTeQuantidadeCarga", {{"UNIDADE", Variant(3)}, {"TIPOMEDIDA", Variant("CAIXAS")}, {"QUANTIDADE", Variant(12.0)}}));
  // The single NF-e is what the group tests count: none in a complement, one in an annulment.
  c->ListNfeCte.push_back(
      Linha("TCTeNFe", {{"CHAVENFE", Variant("35240411222333000181550010000000011123456789")}}));
  return c;
}

// The signed document of a record, as the driver makes it.
std::string Gera(TCte& r, ::cte::TMotorCTe& comp, dc::TpcnTipoEmissao forma = dc::teNormal) {
  // The IBS/CBS must be in the record before the filling copies it into the document, so this call
  // comes first.
  CalculaIbsCbs(r);
  // The component is shared by the cases of a test. Clearing it keeps the current document at
  // index 0, where the caller looks for the validation errors.
  comp.Conhecimentos().Clear();
  auto& d = comp.Conhecimentos().Add();
  PreencheCte(r, d.CTe(), Contexto(forma));
  // Signing comes before validation, so the schema check sees the document with its signature in
  // place.
  d.Assinar();
  d.Validar();
  return d.XMLAssinado();
}

std::string Mascara(std::string x) {
  // What stands between the tags becomes an asterisk: `<dhEmi>2026-12-01T10:30:00-03:00</dhEmi>`
  // turns into `<dhEmi>*</dhEmi>`. The golden files therefore fix that these elements are present
  // and where, but not their values. The pattern matches only tags without attributes.
  for (const char* tag : {"DigestValue", "SignatureValue", "X509Certificate", "dhEmi", "dhCont"})
    x = std::regex_replace(x, std::regex(std::string("<") + tag + ">[^<]*</" + tag + ">"),
                           std::string("<") + tag + ">*</" + tag + ">");
  return x;
}

class PreencheCteTest : public ::testing::Test {
 protected:
  // The mapping is registered once for the suite, before a test builds its first record.
  static void SetUpTestSuite() { qv::datamodel::RegistraMapeamento(); }
  // GoogleTest makes a new fixture for each test, so each starts with a newly configured engine
  // and no documents in it.
  void SetUp() override { ::cte::teste::Configurar(comp_); }
  ::cte::TMotorCTe comp_;
};

TEST_F(PreencheCteTest, RecordsBecomeTheGoldenDocuments) {
  // With the variable set the golden files are rewritten from the current output. The comparison
  // still runs, but then reads what was just written, so only a run without the variable checks
  // anything against the older text.
  const bool atualiza = std::getenv("QV_ATUALIZA_GOLDEN") != nullptr;
  // Each case names its golden file and builds its record. The emission form goes in by reference
  // because a contingency case has to change it for the context as well as fill the record.
  const std::vector<std::pair<std::string, std::function<std::unique_ptr<TCte>(dc::TpcnTipoEmissao&)>>> casos = {
      {"cte-rodoviario-nfe", [](dc::TpcnTipoEmissao&) { return Rodoviario(); }},
      {"cte-complemento",
       [](dc::TpcnTipoEmissao&) {
         // Only the type and the linked key change. The NF-e and the road data stay in the record,
         // so the golden file shows that the filling leaves them out by type.
         auto c = Rodoviario();
         c->SetCampo("TIPOCTE", Variant(1));
         c->SetCampo("CHAVECTEVINCULADO", Variant("35261111222333000181570010000000101123456780"));
         return c;
       }},
      {"cte-substituto",
       [](dc::TpcnTipoEmissao&) {
         auto c = Rodoviario();
         c->SetCampo("TIPOCTE", Variant(3));
         c->SetCampo("INDALTERATOMADOR", Variant("S"));
         c->ListInfContribuinte.push_back(Linha(
             "TCTeInfoContribuinte",
             {{"CHAVECTESUBSTITUTO", Variant("35261111222333000181570010000000101123456780")},
              {"CHAVENF", Variant("35261104252011000110550010000001231000001230")}}));
         return c;
       }},
      {"cte-aquaviario",
       [](dc::TpcnTipoEmissao&) {
         auto c = Rodoviario();
         c->SetCampo("MODAL", Variant(3));
         // The modal lists are optional and start without a value, so each is created with emplace
         // before a row can be added.
         c->ListModalAquaviario.emplace();
         c->ListModalAquaviario->push_back(Linha(
             "TCTeAquaviario", {{"VALORBCAFRMM", Variant(1000.0)}, {"VALORAFRMM", Variant(250.0)},
                                {"NAVIO", Variant("NAVIO ESCOLA")}, {"NUMEROVIAGEM", Variant("12")},
                                {"DIRECAO", Variant("S")}, {"IRIN", Variant("PP1234")}, {"TIPONAVEGACAO", Variant(1)}}));
         c->ListModalAquaviariobalsa.emplace();
         c->ListModalAquaviariobalsa->push_back(Linha("TCTeAquaviarioBalsa", {{"BALSA", Variant("BALSA UM")}}));
         c->ListModalAquaviariodetConteiner.emplace();
         c->ListModalAquaviariodetConteinerLacre.emplace();
         // A container and its seal carry the same CONTROLE: MSKU1234561 and LAC1 both have 1,
         // MSKU1234562 and LAC2 both have 2. Two pairs are needed to see a seal put under the
         // wrong container.
         for (int i = 1; i <= 2; ++i) {
           c->ListModalAquaviariodetConteiner->push_back(Linha(
               "TCTeAquaviarioContainer",
               {{"IDENTIFICACAOCONTAINER", Variant("MSKU123456" + std::to_string(i))}, {"CONTROLE", Variant(i)}}));
           c->ListModalAquaviariodetConteinerLacre->push_back(Linha(
               "TCTeAquaviarioContainerLacre", {{"LACRE", Variant("LAC" + std::to_string(i))}, {"CONTROLE", Variant(i)}}));
         }
         return c;
       }},
      {"cte-contingencia-svc",
       [](dc::TpcnTipoEmissao& forma) {
         // Handed back to the loop, which passes it to Gera; the record alone does not choose the
         // emission form.
         forma = dc::teSVCSP;
         auto c = Rodoviario();
         c->SetCampo("DATAHORACONT",
                     Variant(qv::data::DateTime(qv::data::Date(2026, 12, 1), qv::data::Time(9, 0, 0))));
         c->SetCampo("JUSTCONTIGENCIA", Variant("SERVICO DA SEFAZ DE ORIGEM FORA DO AR"));
         return c;
       }},
  };
  for (const auto& [nome, monta] : casos) {
    SCOPED_TRACE(nome);
    dc::TpcnTipoEmissao forma = dc::teNormal;
    auto r = monta(forma);
    std::string xml;
    try {
      xml = Gera(*r, comp_, forma);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what() << "\n" << comp_.Conhecimentos()[0].ErroValidacaoCompleto();
      // Without a signed document there is nothing to compare, so the loop goes on and the
      // remaining cases still run.
      continue;
    }
    // The outside check of the signature is made only where xmlsec1 is present; the comparison
    // below runs either way.
    if (::cte::teste::TemXmlsec()) {
      EXPECT_TRUE(::cte::teste::XmlsecVerifica(xml));
    }
    const fs::path arq = fs::path(QV_GOLDEN) / (nome + ".xml");
    if (atualiza) std::ofstream(arq, std::ios::binary) << Mascara(xml);
    // A golden file that is missing reads as an empty text and fails the comparison instead of
    // passing unnoticed.
    EXPECT_EQ(Mascara(xml), qv::text::LeArquivo(arq.string()).value_or(""));
  }
}

// The groups the record's values choose, on the filled document.
TEST_F(PreencheCteTest, TheRecordsValuesChooseTheGroups) {
  // Fills a new document and stops there, with no tax calculation, signature or validation. Values
  // the layout would refuse can thus be tried, and nothing stays over from an earlier call.
  auto preenche = [](const TCte& r) {
    auto d = std::make_unique<::cte::TCTe>();
    PreencheCte(r, *d, Contexto());
    return d;
  };
  {  // CST 40, 41, 51 keep the record's CST; 80 and 81 go to the other state's group; 30 sets none.
    // The last pair shows the default: for "30" the filling assigns nothing, and the field keeps
    // the cst00 it was created with.
    const std::pair<const char*, dc::TpcnCSTIcms> cst[] = {
        {"40", dc::cst40}, {"41", dc::cst41}, {"51", dc::cst51}, {"80", dc::cstICMSOutraUF}, {"81", dc::cstICMSOutraUF},
        {"30", dc::cst00}};
    for (const auto& [codigo, situacao] : cst) {
      auto r = Rodoviario();
      r->SetCampo("CODIGOCST", Variant(codigo));
      EXPECT_EQ(preenche(*r)->imp.ICMS.SituTrib, situacao) << codigo;
    }
  }
  {  // Halves go to the even cent.
    // Two halves are needed to tell the rules apart. 0.125 gives 0.12, where rounding half up
    // would give 0.13; 0.375 gives 0.38, where cutting off would give 0.37.
    auto r = Rodoviario();
    r->SetCampo("BCICMS", Variant("0.125"));
    EXPECT_EQ(preenche(*r)->imp.ICMS.ICMS00.vBC, qv::data::Currency::FromDouble(0.12));
    r->SetCampo("BCICMS", Variant("0.375"));
    EXPECT_EQ(preenche(*r)->imp.ICMS.ICMS00.vBC, qv::data::Currency::FromDouble(0.38));
  }
  {  // A complement has no documents nor modal; an annulment no cargo nor modal.
    auto r = Rodoviario();
    r->SetCampo("TIPOCTE", Variant(1));
    auto d = preenche(*r);
    EXPECT_EQ(d->infCTeNorm.infDoc.infNFe.Count(), 0);
    EXPECT_TRUE(d->infCTeNorm.rodo.RNTRC.empty());
    // The same record now becomes an annulment. Its NF-e is kept and its quantities are dropped,
    // the reverse of what the complement shows for the documents.
    r->SetCampo("TIPOCTE", Variant(2));
    d = preenche(*r);
    EXPECT_EQ(d->infCTeNorm.infDoc.infNFe.Count(), 1);
    EXPECT_EQ(d->infCTeNorm.infCarga.infQ.Count(), 0);
    EXPECT_EQ(d->ide.natOp, "ANULAÇÃO DE PRESTAÇÃO DE SERVIÇO");
  }
  {  // The taker's IE indicator follows the taker's contributor letter; a recipient's IE needs "C".
    // Both parties lose the "C" and yet end differently. The sender, who is the taker here
    // (TOMADORSERVICO 0), keeps its registration number and only the indicator changes, while the
    // recipient's number gives way to "ISENTO".
    auto r = Rodoviario();
    r->SetCampo("TIPOCONTRIBUINTEJURIDICOREMETENTE", Variant("N"));
    r->SetCampo("TIPOCONTRIBUINTEJURIDICODESTINATARIO", Variant("N"));
    auto d = preenche(*r);
    EXPECT_EQ(d->rem.IE, "110042490114");
    EXPECT_EQ(d->ide.indIEToma, dc::inNaoContribuinte);
    EXPECT_EQ(d->dest.IE, "ISENTO");
  }
  {  // Taker "others" without a person: an empty group and no indicator set.
    auto r = Rodoviario();
    r->SetCampo("TOMADORSERVICO", Variant(4));
    auto d = preenche(*r);
    EXPECT_EQ(d->ide.toma03.Toma, ::cte::tmOutros);
    EXPECT_TRUE(d->toma.CNPJCPF.empty());
  }
  {  // An address key that names no address leaves the party without one.
    // The record still holds "AV BRASIL" for the sender, but once an address key is set the
    // filling goes by the key. The context answers null for it, and the street stays empty with no
    // fallback to the record's own.
    auto r = Rodoviario();
    r->SetCampo("CODENDERECOREMETENTE", Variant(99));
    EXPECT_TRUE(preenche(*r)->rem.enderReme.xLgr.empty());
  }
  {  // The cargo's value must be a number.
    // An empty text is refused with an error and not taken as zero.
    auto r = Rodoviario();
    r->SetCampo("VALORCARGA", Variant(""));
    EXPECT_THROW(preenche(*r), qv::core::AppError);
  }
}

// The IBS and the CBS of a CT-e of 1234.56 with ICMS 148.15, worked by hand from Lei Complementar
// 214/2025 and the rates table: base vTPrest - ICMS (- PIS - COFINS while they last). 2026 (CRT 3): the
// test rates 0.10 % / 0 / 0.90 %; 2027: IBS UF and Mun 0.05 % (art. 344), CBS 8.80 % (the development
// rate); the Simples Nacional from 4 January 2027; 200050 takes 40 % off each rate (art. 287); a trip
// abroad is immune (410 / 410004, art. 8). Each filled document passes the 4.00 package.
TEST_F(PreencheCteTest, IbsCbsOfTheDayAndRegimeAsTheLawComputesThem) {
  using qv::data::Currency;
  using qv::data::Date;
  using qv::data::DateTime;
  using qv::data::Time;
  // The cases fill this by position, so a field added or moved here shifts the numbers in each of
  // them. Rates are in per cent, and pRed is the percentage taken off a rate.
  struct Esperado {
    const char* cst;
    const char* classe;
    double vBC, pUF, vUF, pMun, vMun, pCBS, vCBS, pRed, vTotDFe;
  };
  // `muda` may be null, which leaves the road CT-e as built apart from its date.
  struct Caso {
    const char* nome;
    Date dia;
    int tipoImposto;
    std::function<void(TCte&)> muda;
    std::optional<Esperado> esperado;  // none: the document carries no group
  };
  // In the first case the base is 1234.56 - 148.15 = 1086.41. The state IBS at 0.1 % is 1.086,
  // kept as 1.09, and the CBS at 0.9 % is 9.778, kept as 9.78. In 2026 the document's total stays
  // 1234.56; in 2027 the taxes are added to it: 1234.56 + 0.54 + 0.54 + 95.60 = 1331.24.
  const Caso casos[] = {
      {"2026", Date(2026, 12, 1), 1, nullptr, Esperado{"000", "000001", 1086.41, 0.1, 1.09, 0, 0, 0.9, 9.78, 0, 1234.56}},
      {"2026 com PIS e COFINS fora da base", Date(2026, 12, 1), 1,
       [](TCte& c) {
         // Both come off the 2026 base: 1086.41 - 20.37 - 93.83 = 972.21. The 2027 case that
         // follows sets a PIS too and expects the base to stay at 1086.41.
         c.SetCampo("VALORPIS", Variant(20.37));
         c.SetCampo("VALORCOFINS", Variant(93.83));
       },
       Esperado{"000", "000001", 972.21, 0.1, 0.97, 0, 0, 0.9, 8.75, 0, 1234.56}},
      {"2027: PIS e COFINS extintos", Date(2027, 1, 10), 1, [](TCte& c) { c.SetCampo("VALORPIS", Variant(20.37)); },
       Esperado{"000", "000001", 1086.41, 0.05, 0.54, 0.05, 0.54, 8.8, 95.60, 0, 1331.24}},
      {"Simples Nacional antes de 4/1/2027", Date(2027, 1, 3), 3, nullptr, std::nullopt},
      {"Simples Nacional desde 4/1/2027", Date(2027, 1, 4), 3,
       [](TCte& c) {
         // With no ICMS the base is the whole 1234.56. The CBS is 108.64 and each IBS part 0.62,
         // so the total is 1234.56 + 0.62 + 0.62 + 108.64 = 1344.44.
         c.SetCampo("VALORICMS", Variant(0.0));
         c.SetCampo("SIMPLESNACIONAL", Variant("S"));
       },
       Esperado{"000", "000001", 1234.56, 0.05, 0.62, 0.05, 0.62, 8.8, 108.64, 0, 1344.44}},
      // The classification of regional air transport; the program fills the road and waterway modals, and
      // the table ties the classification to the document, not to the modal.
      {"classificação reduzida", Date(2027, 1, 10), 1,
       [](TCte& c) {
         // The document shows the full rate next to the reduction, and the amount comes from the
         // reduced one: 8.8 % less 40 % is 5.28 %, and 5.28 % of 1086.41 is 57.36. Each IBS part
         // falls from 0.05 % to 0.03 %, giving 0.33.
         c.SetCampo("CSTIBSCBS", Variant("200"));
         c.SetCampo("CCLASSTRIB", Variant("200050"));
       },
       Esperado{"200", "200050", 1086.41, 0.05, 0.33, 0.05, 0.33, 8.8, 57.36, 40, 1292.58}},
      {"ao exterior", Date(2026, 12, 1), 1, [](TCte& c) { c.SetCampo("CFOP", Variant("7.358")); },
       Esperado{"410", "410004", 0, 0, 0, 0, 0, 0, 0, 0, 1234.56}},
  };
  auto cur = [](double v) { return Currency::FromDouble(v); };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    auto r = Rodoviario();
    r->SetCampo("DATAHORAEMISAO", Variant(DateTime(k.dia, Time(10, 30, 0))));
    // The change has to come before the calculation, which stores its results in the record; a
    // field altered later would leave them out of step.
    if (k.muda) k.muda(*r);
    CalculaIbsCbs(*r, false, k.tipoImposto);
    TContextoCte ctx = Contexto();
    const std::string tipo = std::to_string(k.tipoImposto);
    // The regime is answered here with the value the calculation was given, so both steps see the
    // same one. The text is captured by value, so the function does not depend on the local
    // string; other names still come from kEmpresa.
    ctx.empresa = [tipo](std::string_view c) {
      if (c == "TIPOIMPOSTO") return tipo;
      auto it = kEmpresa.find(c);
      return it == kEmpresa.end() ? std::string() : it->second;
    };
    comp_.Conhecimentos().Clear();
    auto& d = comp_.Conhecimentos().Add();
    PreencheCte(*r, d.CTe(), ctx);
    const auto& t = d.CTe().imp.IBSCBS;
    // With no group expected, the CST must be empty and the total left unmarked. The loop then
    // moves on, without signing this document.
    if (!k.esperado) {
      EXPECT_TRUE(t.CST.empty());
      EXPECT_FALSE(d.CTe().imp.temVTotDFe);
      continue;
    }
    const Esperado& e = *k.esperado;
    EXPECT_EQ(t.CST, e.cst);
    EXPECT_EQ(t.cClassTrib, e.classe);
    // The immune trip has a CST and a classification but a zero base, so the group of values must
    // be absent; its zeros below are the defaults of an unfilled group.
    EXPECT_EQ(t.temGrupo, e.vBC > 0);
    const auto& g = t.gIBSCBS;
    EXPECT_EQ(g.vBC, cur(e.vBC));
    EXPECT_EQ(g.gIBSUF.p, cur(e.pUF));
    EXPECT_EQ(g.gIBSUF.v, cur(e.vUF));
    EXPECT_EQ(g.gIBSMun.p, cur(e.pMun));
    EXPECT_EQ(g.gIBSMun.v, cur(e.vMun));
    // The IBS is the sum of parts already rounded: in 2027, 0.54 + 0.54 = 1.08, where 0.1 % of the
    // base taken at once would give 1.09.
    EXPECT_EQ(g.vIBS, cur(e.vUF + e.vMun));
    EXPECT_EQ(g.gCBS.p, cur(e.pCBS));
    EXPECT_EQ(g.gCBS.v, cur(e.vCBS));
    // The reduction is read on the CBS only. For the IBS it shows in the two amounts checked
    // above.
    EXPECT_EQ(g.gCBS.temRed, e.pRed > 0);
    EXPECT_EQ(g.gCBS.pRedAliq, cur(e.pRed));
    EXPECT_EQ(d.CTe().imp.vTotDFe, cur(e.vTotDFe));
    // The record keeps what the document carries, for the window, the DACTE and the reports.
    EXPECT_EQ(r->GetCampo("VALORCBS").AsCurrency(), cur(e.vCBS));
    EXPECT_EQ(r->GetCampo("VALORTOTALDFE").AsCurrency(), cur(e.vTotDFe));
    try {
      d.Assinar();
      d.Validar();
    } catch (const std::exception& ex) {
      // A failure is recorded without leaving the test, so one refused document does not hide the
      // cases after it.
      ADD_FAILURE() << ex.what() << "\n" << d.ErroValidacaoCompleto();
    }
  }
}

}  // namespace
}  // namespace qv::cte::teste

namespace qv::cte::teste {
namespace {

// A passenger CT-e OS of a chartered trip: the taker, the vehicle found by its key in the register
// (its plate without mask), the route states; valid against the 4.00 package, signed and golden.
TEST_F(PreencheCteTest, APassengerCteOSBecomesItsGoldenDocument) {
  // The record holds only the keys of municipalities, vehicle and taker; names, plate and address
  // have to come through ctx.registro below.
  TCTeOS r;
  for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"NUMERO", Variant(7)}, {"SERIE", Variant("1")}, {"MODELO", Variant(67)},
           {"CODIGONUMERICOCTE", Variant(40137057)}, {"CFOP", Variant("6.357")},
           {"DATAHORAEMISAO", Variant(qv::data::DateTime(qv::data::Date(2026, 12, 1), qv::data::Time(10, 30, 0)))},
           {"TIPOCTE", Variant(0)}, {"TIPOSERVICO", Variant(0)}, {"CODMUNINI", Variant(3550308)},
           {"CODMUNFIM", Variant(4106902)}, {"CODTOMADOR", Variant(5)}, {"CST", Variant(1)},
           {"CODIGOCST", Variant("00")}, {"VALORTOTAL", Variant(3000.0)}, {"VALORRECEBER", Variant(3000.0)},
           {"BCICMS", Variant(3000.0)}, {"ALIQUOTAICMS", Variant(12.0)}, {"VALORICMS", Variant(360.0)},
           {"VALORINSS", Variant(20.0)}, {"RESPONSAVELSEGURO", Variant(0)}, {"SEGURADORA", Variant("SEGURADORA SA")},
           {"NUMAPOLICE", Variant("123456")}, {"SERVICO", Variant("TRANSPORTE DE PASSAGEIROS")},
           {"QUANTIDADE", Variant(40.0)}, {"CODVEICULO", Variant(9)}, {"TIPOFRETAMENTO", Variant(1)},
           {"DATAHORAVIAGEM", Variant(qv::data::DateTime(qv::data::Date(2026, 12, 2), qv::data::Time(8, 0, 0)))},
           {"VALORIMPOSTOFEDERAL", Variant(12.5)}})
    r.SetCampo(k, v);
  r.ListValores.push_back(Linha("TCTeOSValores", {{"NOME", Variant("PASSAGENS")}, {"VALOR", Variant(3000.0)}}));
  r.ListPercurso.push_back(Linha("TCteOSPercurso", {{"UF", Variant("PR")}}));
  TContextoCteOS ctx;
  // Copies the part common to both contexts and leaves the fields the CT-e OS adds, which are set
  // one by one below.
  static_cast<TContextoCte&>(ctx) = Contexto();
  // Replaces the lookup just copied, so that TAF gets a value; kEmpresa has none and would answer
  // with an empty text.
  ctx.empresa = [](std::string_view c) {
    if (c == "TAF") return std::string("123456789012");
    auto it = kEmpresa.find(c);
    return it == kEmpresa.end() ? std::string() : it->second;
  };
  ctx.versaoPrograma = "Quorvane 1.0";
  // Stands in for the register. Any municipality key other than 3550308 answers as Curitiba, while
  // a vehicle is found only under 9 and a person only under 5. Any other request gets null, as for
  // a row that does not exist, so a record using other keys needs them added here.
  ctx.registro = [](std::string_view classe, std::int64_t codigo) -> std::unique_ptr<TClasseBase> {
    auto o = std::make_unique<TClasseBase>(std::string(classe));
    if (classe == "TMunicipio") {
      o->SetCampo("CODIGO", Variant(codigo));
      o->SetCampo("NOME", Variant(codigo == 3550308 ? "SAO PAULO" : "CURITIBA"));
      o->SetCampo("UF", Variant(codigo == 3550308 ? "SP" : "PR"));
    } else if (classe == "TVeiculo" && codigo == 9) {
      o->SetCampo("PLACA", Variant("ABC-1D23"));
      o->SetCampo("UF", Variant("SP"));
    } else if (classe == "TPessoa" && codigo == 5) {
      for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
               {"TIPOPESSOA", Variant("J")}, {"NOME", Variant("TOMADOR DE SERVICOS LTDA")},
               {"CNPJ", Variant("04252011000110")}, {"TIPOCONTRIBUENTE", Variant("C")},
               {"IEJURIDICA", Variant("110042490114")}, {"LOGRADOURO", Variant("AV BRASIL")},
               {"NUMERO", Variant("100")}, {"BAIRRO", Variant("CENTRO")}, {"CODMUNICIPIO", Variant(3550308)},
               {"MUNICIPIO", Variant("SAO PAULO")}, {"CEP", Variant("01001-000")}, {"UF", Variant("SP")}})
        o->SetCampo(k, v);
    } else {
      return nullptr;
    }
    return o;
  };
  ::cte::TMotorCTe comp;
  ::cte::teste::Configurar(comp, ::cte::moCTeOS);
  // A component of its own is used because the fixture's is not configured for the CT-e OS model.
  // It is new, so it needs no clearing.
  auto& d = comp.Conhecimentos().Add();
  // The flag marks the record as a CT-e OS for the calculation, which again has to run before the
  // filling.
  CalculaIbsCbs(r, true);
  PreencheCteOS(r, d.CTe(), ctx);
  // The register gives "ABC-1D23"; the hyphen must be gone in the document.
  EXPECT_EQ(d.CTe().infCTeNorm.rodoOS.veic.placa, "ABC1D23");
  // The federal tax of 12.5 is written into the remarks as text, with two decimals and a decimal
  // comma.
  EXPECT_NE(d.CTe().Compl.xObs.find("Valor Imposto Federal: R$ 12,50"), std::string::npos) << d.CTe().Compl.xObs;
  std::string xml;
  try {
    d.Assinar();
    d.Validar();
    xml = d.XMLAssinado();
  } catch (const std::exception& e) {
    // There is only this document, so the test ends here; the checks below would run on an empty
    // text.
    FAIL() << e.what() << "\n" << d.ErroValidacaoCompleto();
  }
  if (::cte::teste::TemXmlsec()) {
    EXPECT_TRUE(::cte::teste::XmlsecVerifica(xml));
  }
  const fs::path arq = fs::path(QV_GOLDEN) / "cteos-passageiros.xml";
  // Works as in the golden test above: with the variable set the file is rewritten first, and the
  // comparison then reads the new text.
  if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arq, std::ios::binary) << Mascara(xml);
  EXPECT_EQ(Mascara(xml), qv::text::LeArquivo(arq.string()).value_or(""));
}

}  // namespace
}  // namespace qv::cte::teste
