// MDF-e records filled into the engine's manifest as the driver sends them: each fixture becomes
// the golden document (signature masked), valid against the 3.00b package and signed so that
// xmlsec1 verifies it; the rules that choose groups by the record's values are checked on the
// filled document.
#include "fiscal/mdfe/modelo/PreencheMDFe.h"

#include "core/base/Erros.h"
#include "datamodel/Mapeamento.h"
#include "engines/mdfe/MDFe.h"
#include "engines/mdfe/Manifestos.h"
#include "engines/mdfe/MotorMDFe.h"
#include "engines/mdfe/tests/MDFeFixtures.h"
#include "engines/mdfe/tests/MotorMDFeTestUtil.h"
#include "fiscal/mdfe/registro/MDFe.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>

namespace qv::mdfe::teste {
namespace {

namespace fs = std::filesystem;
using qv::core::TClasseBase;
using qv::data::Variant;
namespace dc = dfeConversao;
using Campos = std::initializer_list<std::pair<const char*, Variant>>;

// The values are kept as a register would hold them, masks included (CNPJ 11.222.333/0001-81, CEP
// 01001-000), so the filling has to adapt them to the document itself. The transparent std::less<>
// lets Contexto look a name up by string_view without building a std::string.
const std::map<std::string, std::string, std::less<>> kEmpresa = {
    {"CODMUNICIPIO", "3550308"}, {"CIDADE", "SAO PAULO"}, {"UF", "SP"}, {"IE", "111222333444"},
    {"CNPJ", "11.222.333/0001-81"}, {"RAZAO", "TRANSPORTES TESTE LTDA"}, {"FANTASIA", "TESTE"},
    {"TELEFONE", "1133334444"}, {"ENDERECO", "RUA DAS FLORES"}, {"NUMERO", "10"}, {"COMPLEMENTO", "SALA 2"},
    {"BAIRRO", "CENTRO"}, {"CEP", "01001-000"}, {"RNTRC", "1234567"}};

// Builds one record of the mapped class and sets the given fields in order. The result is shared,
// so a case can later change a row in place through the list that holds it, as
// m.Seguro[0]->SetCampo does.
std::shared_ptr<TClasseBase> Linha(const char* classe, Campos campos) {
  auto l = std::make_shared<TClasseBase>(classe);
  for (const auto& [k, v] : campos) l->SetCampo(k, v);
  return l;
}

// The registers the fixtures read: municipalities, two vehicles, a driver.
struct Cadastros {
  // Keyed by class name and code. The key is what the lookup in Contexto matches, not a field of
  // the row, so the two must be kept equal by hand when a row is added.
  std::map<std::pair<std::string, std::int64_t>, std::shared_ptr<TClasseBase>> linhas;
  Cadastros() {
    linhas[{"TMunicipio", 3550308}] = Linha("TMunicipio", {{"CODIGO", Variant(3550308)}, {"NOME", Variant("SAO PAULO")}, {"UF", Variant("SP")}});
    linhas[{"TMunicipio", 4106902}] = Linha("TMunicipio", {{"CODIGO", Variant(4106902)}, {"NOME", Variant("CURITIBA")}, {"UF", Variant("PR")}});
    // Vehicle 7 is the third party's ("T") and carries the awkward values the rules are checked
    // on: a plate with a hyphen, a RENAVAM of eight digits and an owner with an empty IE. Changing
    // any of them changes both the road golden document and the expectations below.
    linhas[{"TVeiculo", 7}] = Linha(
        "TVeiculo", {{"CODIGO", Variant(7)}, {"CODIGOEXTERNO", Variant("CV-01")}, {"PLACA", Variant("ABC-1D23")},
                     {"RENAVAM", Variant("12345678")}, {"TARA", Variant(8000)}, {"CAPACIDADEKG", Variant(20000)},
                     {"CAPACIDADEM3", Variant(60)}, {"UF", Variant("SP")}, {"TIPORODADO", Variant(3)},
                     {"TIPOCARROCERIA", Variant(2)}, {"PROPRIO", Variant("T")},
                     {"PROPRIETARIOTIPOPESSOA", Variant("J")}, {"PROPRIETARIOCNPJ", Variant("11444777000161")},
                     {"PROPRIETARIOIEPJ", Variant("")}, {"NOMEPROPRIETARIO", Variant("FROTA TERCEIRA SA")},
                     {"PROPRIETARIOUF", Variant("PR")}, {"PROPRIETARIORNTRC", Variant("87654321")},
                     {"PROPRIETARIOTIPO", Variant(1)}});
    // Vehicle 8 is the company's own ("P"), so it has no owner fields, and as a trailer it sets no
    // TIPORODADO. The hyphen of RB-02 is there to be dropped: the document is expected to say
    // RB02.
    linhas[{"TVeiculo", 8}] = Linha(
        "TVeiculo", {{"CODIGO", Variant(8)}, {"CODIGOEXTERNO", Variant("RB-02")}, {"PLACA", Variant("XYZ9876")}, {"RENAVAM", Variant("987654321")},
                     {"TARA", Variant(5000)}, {"CAPACIDADEKG", Variant(25000)}, {"CAPACIDADEM3", Variant(80)},
                     {"UF", Variant("SP")}, {"TIPOCARROCERIA", Variant(4)}, {"PROPRIO", Variant("P")}});
    linhas[{"TPessoa", 21}] = Linha("TPessoa", {{"CODIGO", Variant(21)}, {"NOME", Variant("JOAO DA ESTRADA")}});
    // Stored under the person's code 21, the same number as the TPessoa row, because a natural
    // person's record is found through CODPESSOA and has no CODIGO here.
    linhas[{"TPessoaFisica", 21}] = Linha("TPessoaFisica", {{"CODPESSOA", Variant(21)}, {"CPF", Variant("123.456.789-09")}});
  }
};

// Gives the filling its outside world without a database: company values, environment, technical
// contact and register lookup. The lookup keeps a reference to c, so the Cadastros must outlive
// the returned context; the fixture's member does, a temporary would not.
TContextoMDFe Contexto(const Cadastros& c) {
  TContextoMDFe ctx;
  // A name the company map does not hold answers an empty string and raises nothing, so a misspelt
  // name shows up as a missing value in the document.
  ctx.empresa = [](std::string_view n) {
    auto it = kEmpresa.find(n);
    return it == kEmpresa.end() ? std::string() : it->second;
  };
  ctx.xml.ambiente = dc::taHomologacao;
  ctx.respTec = {"11222333000181", "SUPORTE", "suporte@teste.com.br", "1133334444"};
  // The second argument, the field searched by, is ignored: class and value alone find the row. A
  // pair that is not in the map gives a null pointer, which is how vehicle 99 and municipality
  // 1234567 of the last test come to be unknown.
  ctx.registro = [&c](std::string_view classe, std::string_view, std::int64_t valor) -> std::unique_ptr<TClasseBase> {
    auto it = c.linhas.find({std::string(classe), valor});
    if (it == c.linhas.end()) return nullptr;
    auto copia = std::make_unique<TClasseBase>(std::string(classe));
    // The caller owns what it gets, so the row is copied field by field. One list serves every
    // class, and a field that is null or empty stays unset in the copy. A field newly added to a
    // row of Cadastros must be added here too, or the filling never sees it; CODPESSOA, for one,
    // is not copied.
    for (const char* campo : {"CODIGO", "NOME", "UF", "CODIGOEXTERNO", "PLACA", "RENAVAM", "TARA", "CAPACIDADEKG",
                              "CAPACIDADEM3", "TIPORODADO", "TIPOCARROCERIA", "PROPRIO", "PROPRIETARIOTIPOPESSOA",
                              "PROPRIETARIOCNPJ", "PROPRIETARIOIEPJ", "PROPRIETARIOCPF", "PROPRIETARIOIEPF",
                              "NOMEPROPRIETARIO", "PROPRIETARIOUF", "PROPRIETARIORNTRC", "PROPRIETARIOTIPO", "CPF"})
      if (const Variant v = it->second->GetCampo(campo); !v.IsEmptyOrNull()) copia->SetCampo(campo, v);
    return copia;
  };
  return ctx;
}

// A road manifest from São Paulo to Curitiba: a traction vehicle of a third party with a trailer,
// one driver, a toll voucher, a freight payment by instalments, an insurance with two
// endorsements, a CT-e with a sealed unit and dangerous goods and two NF-e.
std::unique_ptr<TMDFe> Rodoviario() {
  // The base record of nearly all the tests: each caller gets a fresh one and changes or clears
  // parts of it. A new value here therefore reaches both golden documents and the cases below, the
  // waterway manifest included, since Aquaviario starts from this one.
  auto m = std::make_unique<TMDFe>();
  for (const auto& [k, v] : Campos{
           {"NUMERO", Variant(15)}, {"SERIE", Variant(1)}, {"CODIGONUMERICOMDFE", Variant(40137057)},
           {"DATAHORAEMISSAO", Variant(qv::data::DateTime(qv::data::Date(2026, 12, 1), qv::data::Time(10, 30, 0)))},
           {"TIPOEMITENTE", Variant(0)}, {"TIPOTRANSPORTADOR", Variant(0)}, {"TIPOMODALIDATE", Variant(1)},
           {"VERSAOPROC", Variant("Quorvane 1.0")}, {"CODMUNINI", Variant(3550308)}, {"CODMUNFIM", Variant(4106902)},
           {"CIOT", Variant("123456789012")}, {"CATEGORIACOMBINACAOVEICULO", Variant(4)},
           {"POSSUEPRODUTOPREDOMINANTE", Variant("S")}, {"OBSGERAL", Variant("CARGA FRAGIL")},
           {"OBSFISCO", Variant("SEM OBSERVACAO")}, {"VALORCARGA", Variant(15000.5)}, {"UNIDADE", Variant(1)},
           {"QUANTIDADECARGA", Variant(1250.75)}, {"STATUS", Variant("N")}})
    m->SetCampo(k, v);
  m->Percurso.push_back(Linha("TMDFePercurso", {{"UF", Variant("PR")}}));
  // PRINCIPAL decides the group: "S" goes to traction, "N" to the trailers. The order matters to
  // the tests as well, which take Veiculo[0] and begin() to be the traction vehicle.
  m->Veiculo.push_back(Linha("TMDFeVeiculo", {{"CODVEICULO", Variant(7)}, {"PRINCIPAL", Variant("S")}}));
  m->Veiculo.push_back(Linha("TMDFeVeiculo", {{"CODVEICULO", Variant(8)}, {"PRINCIPAL", Variant("N")}}));
  m->Motorista.push_back(Linha("TMDFeMotorista", {{"CODMOTORISTA", Variant(21)}}));
  m->ValePedagio.push_back(Linha(
      "TMDFeValePedagio", {{"CNPJFORNECEDOR", Variant("04.252.011/0001-10")}, {"CNPJRESPOSANVEL", Variant("11.222.333/0001-81")},
                           {"NUMERO", Variant("998877")}, {"VALORVALEPEDAGIO", Variant(85.4)}, {"TIPO", Variant(1)}}));
  // CONTROLE is the link between the flat lists: the components and instalments with CONTROLE 1
  // belong to this payment. The amounts agree with each other: a contract of 3000.00 less an
  // advance of 1000.00 leaves the single instalment of 2000.00.
  m->FormaPagamentoFrete.push_back(Linha(
      "TMDFeFormaPagamentoFrete",
      {{"CONTROLE", Variant(1)}, {"NOMERESPONSAVELPAGFRETE", Variant("CONTRATANTE SA")}, {"TIPOPESSOARESPAGFRETE", Variant(0)},
       {"CNPJRESPPAGFRETE", Variant("11.444.777/0001-61")}, {"COMPENSACAO", Variant("001")}, {"AGENCIA", Variant("1234")},
       {"INDALTODESEMP", Variant(1)}}));
  m->ListFormaPagamentoFreteComponente.push_back(Linha(
      "TMDFeFormaPagamentoFreteComponente",
      {{"CONTROLE", Variant(1)}, {"TIPOCOMPONENTE", Variant(99)}, {"VALORCOMPONENTE", Variant(3000.0)},
       {"DESCRICAOCOMPONENTE", Variant("FRETE")}, {"VALORTOTALCONTRATO", Variant(3000.0)},
       {"FORMAPAGAMENTOCOMPONENTE", Variant(1)}, {"VALORADIANTAMENTO", Variant(1000.0)}}));
  m->ListFormaPagamentoFretePrazo.push_back(Linha(
      "TMDFeFormaPagamentoFretePrazo", {{"CONTROLE", Variant(1)}, {"NUMEROPARCELA", Variant(1)},
                                        {"VENCIMENTOPARCELA", Variant(qv::data::Date(2026, 12, 31))},
                                        {"VALORPARCELA", Variant(2000.0)}}));
  // RESPONSAVELSEGURO 1 is the issuer. The value reaches further than the insurance group: it also
  // decides whose document goes beside the CIOT, as the cases below check with 1, with 2 and with
  // no insurance at all.
  m->Seguro.push_back(Linha(
      "TMDFeSeguro", {{"CONTROLE", Variant(1)}, {"RESPONSAVELSEGURO", Variant(1)}, {"NOMESEGURADORA", Variant("SEGURADORA BOA")},
                      {"CNPJSEGURADORA", Variant("33164021000100")}, {"APOLICESEGURADORA", Variant("APOL-77")}}));
  for (const char* aver : {"AV0001", "AV0002"})
    m->ListSeguroAverbacao.push_back(
        Linha("TMDFeSeguroAverbacao", {{"CONTROLE", Variant(1)}, {"NUMEROAVERBACAO", Variant(aver)}}));
  // INFORMALOTACAO "S" makes the two CEPs count. With "N" they are ignored even when filled in,
  // and with "S" an empty loading CEP stops the filling.
  m->ProdutoPredominante.push_back(Linha(
      "TMDFeProdutoPredominante",
      {{"TIPOCARGA", Variant(5)}, {"DESCRICAOPRODUTO", Variant("ELETRONICOS")}, {"CEAN", Variant("7891234567895")},
       {"NCM", Variant("85171231")}, {"INFORMALOTACAO", Variant("S")}, {"CEPCARREGAMENTO", Variant("01001-000")},
       {"CEPDESCARREGAMENTO", Variant("80010-000")}}));
  m->Cte.push_back(Linha("TMDFeCTe", {{"CONTROLE", Variant(1)}, {"CHAVECTE", Variant("35261211222333000181570010000000111123456780")}}));
  // Two links meet in this row: CONTROLE 1 points up to the CT-e, while CONTROLEUNITARIO 11 is the
  // unit's own number. The seals below point to it with 11 in their CONTROLE, not with the CT-e's
  // 1.
  m->ListCteInfUnidadeTransp.push_back(Linha(
      "TMDFeCTeInfUnidadeTransp", {{"CONTROLE", Variant(1)}, {"CONTROLEUNITARIO", Variant(11)},
                                   {"TIPOUNIDADETRANSPORTE", Variant(2)}, {"INDICADORUNITTRANSP", Variant("XYZ9876")}}));
  for (const char* lacre : {"LAC-1", "LAC-2"})
    m->ListLacreUnidadeTransp.push_back(
        Linha("TMDFeCTeLacreUnidadeTransp", {{"CONTROLE", Variant(11)}, {"NUMEROLACRE", Variant(lacre)}}));
  m->ListCteProdPerigosos.push_back(Linha(
      "TMDFeCTeDadosProdPerigosos", {{"CONTROLE", Variant(1)}, {"NUMEROONU", Variant("1203")},
                                     {"NOMEPRODEMBARQUE", Variant("GASOLINA")}, {"CLASSERISCO", Variant("3")},
                                     {"GRUPOEMBALAGEM", Variant("II")}, {"QUANTTOTALPROD", Variant("200 L")},
                                     {"QUANTTIPOVALUMES", Variant("10 BOMBONAS")}}));
  // EMISSAO chooses the field the key is read from: 1 takes CHAVENFE, 0 takes CHAVENFETERCEIROS.
  // The second row sets the third party's field alone, so reading the wrong one would give an
  // empty key.
  m->NFe.push_back(Linha("TMDFeNFe", {{"EMISSAO", Variant(1)}, {"CHAVENFE", Variant("35261211222333000181550010000001231000001230")}}));
  m->NFe.push_back(Linha("TMDFeNFe", {{"EMISSAO", Variant(0)}, {"CHAVENFETERCEIROS", Variant("41261204252011000110550010000004561000004561")}}));
  return m;
}

// A waterway manifest: a vessel with its loading and unloading terminals, a convoy barge and the
// empty units it carries, of one CT-e.
std::unique_ptr<TMDFe> Aquaviario() {
  // Taken from the road manifest with the road lists emptied. What is not cleared stays on the
  // record: the CT-e with its unit, seals and dangerous goods, the insurance with its
  // endorsements, the predominant product and the CIOT.
  auto m = Rodoviario();
  m->SetCampo("TIPOMODALIDATE", Variant(3));
  m->Veiculo.clear();
  m->Motorista.clear();
  m->ValePedagio.clear();
  m->FormaPagamentoFrete.clear();
  m->NFe.clear();
  m->Aquaviario = Linha("TMDFeAquaviario",
                        {{"IRIN", Variant("PP1234")}, {"TIPOEMBARCACAO", Variant(1)}, {"CODIGOEMBARCACAO", Variant("EMB01")},
                         {"NOMEEMBARCACAO", Variant("NAVIO ESCOLA")}, {"NUMEROVIAGEM", Variant(42)},
                         {"CODIGOPORTOEMBARQUE", Variant("BRSSZ")}, {"CODIGOPORTODESEMBARQUE", Variant("BRPNG")},
                         {"TIPONAVEGACAO", Variant(1)}});
  // The waterway lists hold nothing until emplace creates them, unlike the road lists, which can
  // be pushed to at once. Each one has to be created before its first push_back.
  m->ListTerminais.emplace();
  m->ListTerminais->push_back(Linha("TMDFeTerminais", {{"TIPO", Variant(0)}, {"CODIGOTERMINAL", Variant("T01")}, {"NOME", Variant("TERMINAL SANTOS")}}));
  // TIPO 0 is a loading terminal and 2 an unloading one, so the two rows end in different groups
  // of the document, one in each.
  m->ListTerminais->push_back(Linha("TMDFeTerminais", {{"TIPO", Variant(2)}, {"CODIGOTERMINAL", Variant("T02")}, {"NOME", Variant("TERMINAL PARANAGUA")}}));
  m->ListEmbarcacaoComboio.emplace();
  m->ListEmbarcacaoComboio->push_back(Linha("TMDFeEmbarcacaoComboio", {{"IDENTIFICACAO", Variant("BAL01")}, {"BALSA", Variant("BALSA UM")}}));
  m->ListUnidadeCarga.emplace();
  m->ListUnidadeCarga->push_back(Linha("TMDFeUnidadeCarga", {{"IDENTIFICACAO", Variant("MSKU1234567")}, {"TIPO", Variant(1)}}));
  m->ListUnidadeTransporte.emplace();
  m->ListUnidadeTransporte->push_back(Linha("TMDFeUnidadeTransporte", {{"IDENTIFICACAO", Variant("BAL02")}, {"TIPO", Variant(2)}}));
  return m;
}

// Blanks the parts of the signature that depend on the key, the certificate and the digest, so the
// rest can be compared as text: <DigestValue>abc=</DigestValue> becomes
// <DigestValue>*</DigestValue>. The pattern stops at the next "<", so repeated tags are masked one
// by one, and it matches a tag written without attributes.
std::string Mascara(std::string x) {
  for (const char* tag : {"DigestValue", "SignatureValue", "X509Certificate"})
    x = std::regex_replace(x, std::regex(std::string("<") + tag + ">[^<]*</" + tag + ">"),
                           std::string("<") + tag + ">*</" + tag + ">");
  return x;
}

// Asks the shell whether the program can be found and looks at the exit status alone. Where it
// cannot, the external signature check is left out and the test goes on with the golden
// comparison.
bool Tem(const char* programa) { return std::system((std::string("command -v ") + programa + " >/dev/null 2>&1").c_str()) == 0; }

// Each test fills a record into the one component through Preenche and then reads the document
// from it. The class mapping is registered once for the suite, before the first fixture object
// exists; that order matters because building cadastros_ already creates records of mapped
// classes.
class PreencheMDFeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qv::datamodel::RegistraMapeamento();
    RegistraClassesMDFe();
  }
  void SetUp() override {
    // The folder returned here is also where the golden test writes the signed file that xmlsec1
    // reads.
    pasta_ = ::mdfe::teste::ConfigurarComponente(comp_);
    ::mdfe::teste::FusoPorEstado();
  }
  // Empties the component first, so the manifest just filled is the one at index 0, where the
  // golden test goes on to sign it. The reference returned points into the component and is good
  // until the next call, which clears it. An exception from the filling passes through to the
  // caller.
  pmdfeMDFe::TMDFe& Preenche(const TMDFe& r) {
    comp_.Manifestos().Clear();
    auto& d = comp_.Manifestos().Add();
    PreencheMDFe(r, d.MDFe(), Contexto(cadastros_));
    return d.MDFe();
  }
  ::mdfe::TMotorMDFe comp_;
  // googletest builds a new fixture for each test, so a test may alter a row here, as the RENAVAM
  // one does, without the others seeing it.
  Cadastros cadastros_;
  std::string pasta_;
};

TEST_F(PreencheMDFeTest, RecordsBecomeTheGoldenDocumentsValidAndSigned) {
  // The presence of the variable is what counts, even with an empty value. When set, the golden
  // files are rewritten from the current output just before they are read, so the comparison then
  // proves nothing and the changed files have to be looked at by a person.
  const bool atualiza = std::getenv("QV_ATUALIZA_GOLDEN") != nullptr;
  const std::vector<std::pair<std::string, std::function<std::unique_ptr<TMDFe>()>>> casos = {
      // A carrier's manifest lists CT-e only: the NF-e of the fixture are for the filling rules.
      {"mdfe-rodoviario",
       [] {
         auto m = Rodoviario();
         m->NFe.clear();
         return m;
       }},
      {"mdfe-aquaviario", Aquaviario}};
  for (const auto& [nome, monta] : casos) {
    SCOPED_TRACE(nome);
    auto r = monta();
    Preenche(*r);
    auto& d = comp_.Manifestos()[0];
    std::string xml;
    try {
      // The text is taken after signing and validation have both passed, so what is compared, and
      // given to xmlsec1, is the signed document.
      d.Assinar();
      d.Validar();
      xml = d.XMLAssinado();
    } catch (const std::exception& e) {
      // The failure is recorded and the loop goes on to the other document. The continue also
      // keeps an empty text away from the golden file when the files are being updated.
      ADD_FAILURE() << e.what() << "\n" << d.ErroValidacaoCompleto();
      continue;
    }
    if (Tem("xmlsec1")) {
      // The file holds the unmasked text, since a masked signature could not be verified.
      // --id-attr tells xmlsec1 that Id of infMDFe is an identifier, without which the signature's
      // reference to that element would not resolve; --insecure leaves the certificate's chain out
      // of the check.
      const std::string arq = pasta_ + "/" + nome + ".xml";
      std::ofstream(arq, std::ios::binary) << xml;
      EXPECT_EQ(std::system(("xmlsec1 --verify --insecure --id-attr:Id infMDFe " + arq + " >/dev/null 2>&1").c_str()), 0);
    }
    const fs::path golden = fs::path(QV_GOLDEN) / (nome + ".xml");
    if (atualiza) std::ofstream(golden, std::ios::binary) << Mascara(xml);
    // Both sides are masked texts. A golden file that cannot be read counts as empty and fails the
    // comparison, so a new case needs an update run first.
    EXPECT_EQ(Mascara(xml), qv::text::LeArquivo(golden.string()).value_or(""));
  }
}

TEST_F(PreencheMDFeTest, TheRecordsValuesChooseTheGroups) {
  // muda changes the fresh road record before it is filled and confere looks at the resulting
  // document. An empty muda means that the case checks the fixture as it stands.
  struct Caso {
    const char* nome;
    std::function<void(TMDFe&)> muda;
    std::function<void(const pmdfeMDFe::TMDFe&)> confere;
  };
  const std::vector<Caso> casos = {
      {"only a trailer: empty traction group, drivers still there",
       [](TMDFe& m) { m.Veiculo.erase(m.Veiculo.begin()); },
       [](const pmdfeMDFe::TMDFe& d) {
         // The driver hangs under the traction group in the document, so that group is still made,
         // with an empty plate, when the traction vehicle is missing.
         EXPECT_EQ(d.rodo.veicTracao.placa, "");
         ASSERT_EQ(d.rodo.veicReboque.Count(), 1);
         EXPECT_EQ(d.rodo.veicReboque[0].placa, "XYZ9876");
         EXPECT_EQ(d.rodo.veicReboque[0].cInt, "RB02");
         EXPECT_EQ(d.rodo.veicTracao.condutor.Count(), 1);
       }},
      {"owner without IE is ISENTO, plate and RENAVAM unmasked",
       [](TMDFe&) {},
       [](const pmdfeMDFe::TMDFe& d) {
         // Traced from vehicle 7 and the company: the empty IE becomes ISENTO, ABC-1D23 loses its
         // hyphen, the RENAVAM 12345678 gains a zero to reach nine digits, TIPORODADO 3 is the
         // cavalo mecânico, and the RNTRC 1234567 is padded to eight digits.
         EXPECT_EQ(d.rodo.veicTracao.prop.IE, "ISENTO");
         EXPECT_EQ(d.rodo.veicTracao.placa, "ABC1D23");
         EXPECT_EQ(d.rodo.veicTracao.RENAVAM, "012345678");
         EXPECT_EQ(d.rodo.veicTracao.tpRod, dc::trCavaloMecanico);
         EXPECT_EQ(d.rodo.veicTracao.condutor[0].CPF, "12345678909");
         EXPECT_EQ(d.rodo.infANTT.RNTRC, "01234567");
       }},
      {"CIOT 0 is not written", [](TMDFe& m) { m.SetCampo("CIOT", Variant("0")); },
       [](const pmdfeMDFe::TMDFe& d) {
         // Neither the older CIOT field nor the infCIOT group may carry the zero; both places are
         // checked.
         EXPECT_EQ(d.rodo.CIOT, "");
         EXPECT_EQ(d.rodo.infANTT.infCIOT.Count(), 0);
       }},
      {"the CIOT goes with the issuer named by the insurance", [](TMDFe&) {},
       [](const pmdfeMDFe::TMDFe& d) {
         ASSERT_EQ(d.rodo.infANTT.infCIOT.Count(), 1);
         EXPECT_EQ(d.rodo.infANTT.infCIOT[0].CIOT, "123456789012");
         EXPECT_EQ(d.rodo.infANTT.infCIOT[0].CNPJCPF, d.emit.CNPJCPF);
       }},
      {"the CIOT goes with a contracting person's CPF",
       [](TMDFe& m) {
         // 2 names the contracting party as responsible and TIPOPESSOARESPSEGURO 1 makes it a
         // natural person, so the CPF field is the one read, and its mask is removed on the way.
         m.Seguro[0]->SetCampo("RESPONSAVELSEGURO", Variant(2));
         m.Seguro[0]->SetCampo("TIPOPESSOARESPSEGURO", Variant(1));
         m.Seguro[0]->SetCampo("CPFRESPSEGURO", Variant("123.456.789-09"));
       },
       [](const pmdfeMDFe::TMDFe& d) {
         ASSERT_EQ(d.rodo.infANTT.infCIOT.Count(), 1);
         EXPECT_EQ(d.rodo.infANTT.infCIOT[0].CNPJCPF, "12345678909");
       }},
      {"with no insurance the CIOT goes with the issuer", [](TMDFe& m) { m.Seguro.clear(); },
       [](const pmdfeMDFe::TMDFe& d) {
         ASSERT_EQ(d.rodo.infANTT.infCIOT.Count(), 1);
         EXPECT_EQ(d.rodo.infANTT.infCIOT[0].CNPJCPF, d.emit.CNPJCPF);
       }},
      {"a voucher of value 0 and kind 0",
       [](TMDFe& m) {
         m.ValePedagio[0]->SetCampo("VALORVALEPEDAGIO", Variant(0.0));
         m.ValePedagio[0]->SetCampo("TIPO", Variant(0));
       },
       [](const pmdfeMDFe::TMDFe& d) {
         // The voucher's row is enough for the group: zero value and no kind are carried as they
         // are, and the vehicle category is still filled from the record, 4 giving
         // tcVeicCom3Eixos. Removing the row, in a case below, is what leaves the category unset.
         EXPECT_EQ(d.rodo.infANTT.valePed.disp[0].vValePed, qv::data::Currency());
         EXPECT_EQ(d.rodo.infANTT.valePed.disp[0].tpValePed, ::mdfe::tvpNenhum);
         EXPECT_EQ(d.rodo.infANTT.valePed.categCombVeic, ::mdfe::tcVeicCom3Eixos);
       }},
      // The kinds the MDF-e's technical note 2025.001 v1.03 added: the reading of the plate (tpValePed 04),
      // the freight among the payment's components (tpComp 04), granel pressurizada (tpCarga 12).
      {"a voucher read from the plate, a freight component and pressurised bulk cargo",
       [](TMDFe& m) {
         m.ValePedagio[0]->SetCampo("TIPO", Variant(4));
         m.ListFormaPagamentoFreteComponente[0]->SetCampo("TIPOCOMPONENTE", Variant(4));
         m.ProdutoPredominante[0]->SetCampo("TIPOCARGA", Variant(12));
       },
       [](const pmdfeMDFe::TMDFe& d) {
         // Compared through the conversions to text, so the codes that the XML would carry are
         // checked and not just the enumeration members.
         EXPECT_EQ(::mdfe::TpValePedToStr(d.rodo.infANTT.valePed.disp[0].tpValePed), "04");
         EXPECT_EQ(::mdfe::TCompToStr(d.rodo.infANTT.infPag[0].Comp[0].tpComp), "04");
         EXPECT_EQ(::mdfe::TCargaToStr(d.prodPred.tpCarga), "12");
       }},
      {"no voucher keeps the vehicle category unset", [](TMDFe& m) { m.ValePedagio.clear(); },
       [](const pmdfeMDFe::TMDFe& d) { EXPECT_EQ(d.rodo.infANTT.valePed.categCombVeic, ::mdfe::tcNenhum); }},
      {"two components: the later decides the payment",
       [](TMDFe& m) {
         // Has the same CONTROLE 1 as the fixture's component, so both fall into one payment. It
         // sets no VALORADIANTAMENTO on purpose: the form of payment and the total of 3100.00
         // replace the earlier ones, while the advance of 1000.00 from the first component has to
         // survive.
         m.ListFormaPagamentoFreteComponente.push_back(Linha(
             "TMDFeFormaPagamentoFreteComponente",
             {{"CONTROLE", Variant(1)}, {"TIPOCOMPONENTE", Variant(1)}, {"VALORCOMPONENTE", Variant(100.0)},
              {"VALORTOTALCONTRATO", Variant(3100.0)}, {"FORMAPAGAMENTOCOMPONENTE", Variant(0)}}));
       },
       [](const pmdfeMDFe::TMDFe& d) {
         const auto& p = d.rodo.infANTT.infPag[0];
         EXPECT_EQ(p.Comp.Count(), 2);
         EXPECT_EQ(p.indPag, ::mdfe::ipVista);
         EXPECT_EQ(p.vContrato, qv::data::Currency::FromDouble(3100.0));
         EXPECT_EQ(p.vAdiant, qv::data::Currency::FromDouble(1000.0));
       }},
      {"a unit carries only its own seals; a unit without any has none",
       [](TMDFe& m) {
         // Unit 12 belongs to the same CT-e, but no seal names 12. Linking the seals by the CT-e's
         // number instead of the unit's would show here as a wrong count.
         m.ListCteInfUnidadeTransp.push_back(Linha("TMDFeCTeInfUnidadeTransp",
                                                   {{"CONTROLE", Variant(1)}, {"CONTROLEUNITARIO", Variant(12)},
                                                    {"TIPOUNIDADETRANSPORTE", Variant(1)}, {"INDICADORUNITTRANSP", Variant("ABC1D23")}}));
       },
       [](const pmdfeMDFe::TMDFe& d) {
         const auto& c = d.infDoc.infMunDescarga[0].infCTe[0];
         ASSERT_EQ(c.infUnidTransp.Count(), 2);
         EXPECT_EQ(c.infUnidTransp[0].lacUnidTransp.Count(), 2);
         EXPECT_EQ(c.infUnidTransp[0].tpUnidTransp, dc::utRodoReboque);
         EXPECT_EQ(c.infUnidTransp[1].lacUnidTransp.Count(), 0);
       }},
      {"every document under the final municipality; a third party's key",
       [](TMDFe& m) { m.Percurso.push_back(Linha("TMDFePercurso", {{"UF", Variant("SC")}})); },
       [](const pmdfeMDFe::TMDFe& d) {
         // The CT-e and both NF-e come under Curitiba, the one unloading municipality. The states
         // are those of the two municipalities, SP and PR; the route, which now ends in SC, does
         // not alter them.
         ASSERT_EQ(d.infDoc.infMunDescarga.Count(), 1);
         EXPECT_EQ(d.infDoc.infMunDescarga[0].cMunDescarga, 4106902);
         EXPECT_EQ(d.infDoc.infMunDescarga[0].infNFe[1].chNFe, "41261204252011000110550010000004561000004561");
         EXPECT_EQ(d.Ide.UFIni, "SP");
         EXPECT_EQ(d.Ide.UFFim, "PR");
         EXPECT_EQ(d.tot.qCTe, 1);
         EXPECT_EQ(d.tot.qNFe, 2);
       }},
      {"insurance of responsible 0: a line of information, no group",
       [](TMDFe& m) { m.Seguro[0]->SetCampo("RESPONSAVELSEGURO", Variant(0)); },
       [](const pmdfeMDFe::TMDFe& d) {
         // With responsible 0 the insurance has no group of its own and survives as text in the
         // additional information, where it reads Contratante.
         EXPECT_EQ(d.seg.Count(), 0);
         EXPECT_NE(d.infAdic.infCpl.find("Responsável : Contratante  |  Seguradora : SEGURADORA BOA"), std::string::npos);
       }},
      {"insurance of the issuer names the company and its endorsements",
       [](TMDFe&) {},
       [](const pmdfeMDFe::TMDFe& d) {
         ASSERT_EQ(d.seg.Count(), 1);
         EXPECT_EQ(d.seg[0].respSeg, ::mdfe::rsEmitente);
         EXPECT_EQ(d.seg[0].aver.Count(), 2);
         // The contracting party is here the company itself, with its CNPJ exactly as the company
         // map gives it, mask included.
         EXPECT_EQ(d.rodo.infANTT.infContratante[0].CNPJCPF, "11.222.333/0001-81");
         // The whole text is compared, spacing and line ends included: the record's general note
         // comes first, then the insurance line, then its endorsements joined by a bar. Any change
         // of punctuation in the filling breaks this line.
         EXPECT_EQ(d.infAdic.infCpl,
                   "CARGA FRAGIL\r\nSeguros de Carga\r\nResponsável : Emitente  |  Seguradora : SEGURADORA BOA  |  "
                   "CNPJ : 33164021000100  |  Apólice :APOL-77\r\nAverbação :AV0001 | AV0002\r\n");
       }},
      {"predominant product without capacity has no places",
       [](TMDFe& m) { m.ProdutoPredominante[0]->SetCampo("INFORMALOTACAO", Variant("N")); },
       [](const pmdfeMDFe::TMDFe& d) {
         EXPECT_EQ(d.prodPred.xProd, "ELETRONICOS");
         EXPECT_EQ(d.prodPred.infLocalCarrega.CEP, 0);
       }},
      {"unit 2 is tonnes", [](TMDFe& m) { m.SetCampo("UNIDADE", Variant(2)); },
       [](const pmdfeMDFe::TMDFe& d) { EXPECT_EQ(d.tot.cUnid, dc::uTON); }},
      {"unit 0 is kilograms", [](TMDFe& m) { m.SetCampo("UNIDADE", Variant(0)); },
       [](const pmdfeMDFe::TMDFe& d) { EXPECT_EQ(d.tot.cUnid, dc::uKG); }},
      {"no first municipality: no loading municipality nor its state",
       [](TMDFe& m) { m.SetCampo("CODMUNINI", Variant(0)); },
       [](const pmdfeMDFe::TMDFe& d) {
         // Code 0 means that no municipality was given: it is passed over without an error, unlike
         // an unknown final municipality, which stops the filling.
         EXPECT_EQ(d.Ide.infMunCarrega.Count(), 0);
         EXPECT_EQ(d.Ide.UFIni, "");
       }},
      {"air modal fills no modal group", [](TMDFe& m) { m.SetCampo("TIPOMODALIDATE", Variant(2)); },
       [](const pmdfeMDFe::TMDFe& d) {
         // The record still has its road vehicles; the modal alone keeps them out of the document.
         EXPECT_EQ(d.Ide.modal, ::mdfe::moAereo);
         EXPECT_EQ(d.rodo.veicTracao.placa, "");
       }},
      {"modal 0 is road", [](TMDFe& m) { m.SetCampo("TIPOMODALIDATE", Variant(0)); },
       [](const pmdfeMDFe::TMDFe& d) {
         EXPECT_EQ(d.Ide.modal, ::mdfe::moRodoviario);
         EXPECT_EQ(d.rodo.veicTracao.placa, "ABC1D23");
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Every case starts from a new record, so the changes of one never reach the next. The filled
    // document is checked before the next Preenche clears it.
    auto r = Rodoviario();
    c.muda(*r);
    c.confere(Preenche(*r));
  }
}

// The MDF-e layout takes a RENAVAM of nine to eleven digits: a shorter one is padded to nine, today's
// eleven-digit one goes whole (its last nine alone would be another vehicle's number).
TEST_F(PreencheMDFeTest, ARenavamIsPaddedToNineAndAnElevenDigitOneGoesWhole) {
  // Both values are text: the second starts with zeros that a number would lose. Eight digits
  // become nine by one leading zero, and eleven stay as they are.
  for (auto [guardado, esperado] : {std::pair{"12345678", "012345678"}, std::pair{"00639250343", "00639250343"}}) {
    SCOPED_TRACE(guardado);
    // Alters the register row and not the manifest, which carries just the code 7. The lookup
    // copies the row at each filling, so the new value is seen by the Preenche below.
    cadastros_.linhas[{"TVeiculo", 7}]->SetCampo("RENAVAM", Variant(guardado));
    auto r = Rodoviario();
    EXPECT_EQ(Preenche(*r).rodo.veicTracao.RENAVAM, esperado);
  }
}

TEST_F(PreencheMDFeTest, AWaterwayTerminalOfKindOneOrTwoIsForUnloading) {
  auto r = Aquaviario();
  const auto& d = Preenche(*r);
  // The fixture's kind 0 terminal is the single loading one and its kind 2 terminal the single
  // unloading one. TIPOEMBARCACAO 1 is written with two digits, "01", and the empty unit's TIPO 2
  // is the rodo reboque.
  EXPECT_EQ(d.aquav.infTermCarreg.Count(), 1);
  ASSERT_EQ(d.aquav.infTermDescarreg.Count(), 1);
  EXPECT_EQ(d.aquav.infTermDescarreg[0].xTermDescarreg, "TERMINAL PARANAGUA");
  EXPECT_EQ(d.aquav.tpEmb, "01");
  EXPECT_EQ(d.aquav.infUnidTranspVazia[0].tpUnidTranspVazia, dc::utRodoReboque);
}

TEST_F(PreencheMDFeTest, WhatTheDocumentCannotTakeStopsTheFillingNamingIt) {
  // texto is the part of the message that has to name the culprit, with its code where there is
  // one, so that the user can tell which register or field to correct.
  struct Caso {
    const char* nome;
    std::function<void(TMDFe&)> muda;
    const char* texto;
  };
  const std::vector<Caso> casos = {
      {"a deleted vehicle", [](TMDFe& m) { m.Veiculo[0]->SetCampo("CODVEICULO", Variant(99)); }, "Veículo de código 99"},
      {"an empty loading CEP", [](TMDFe& m) { m.ProdutoPredominante[0]->SetCampo("CEPCARREGAMENTO", Variant("")); },
       "CEP do carregamento"},
      {"an unknown final municipality", [](TMDFe& m) { m.SetCampo("CODMUNFIM", Variant(1234567)); },
       "Município de descarregamento de código 1234567"},
      // Saved before v1.03, whose schema takes a voucher's TAG and plate alone.
      {"a voucher of the coupon kind", [](TMDFe& m) { m.ValePedagio[0]->SetCampo("TIPO", Variant(2)); },
       "O vale-pedágio do tipo Cupom não é mais aceito pelo leiaute do MDF-e (Nota Técnica 2025.001 v1.03)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto r = Rodoviario();
    c.muda(*r);
    try {
      // The filling has to throw. Coming back normally is recorded as a failure, and an exception
      // of a type other than AppError is not caught here, so it fails the test as well.
      Preenche(*r);
      ADD_FAILURE() << "filled";
    } catch (const qv::core::AppError& e) {
      // Searched for as a part of the message, so the text around it may change without breaking
      // the case.
      EXPECT_NE(std::string(e.what()).find(c.texto), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace qv::mdfe::teste
