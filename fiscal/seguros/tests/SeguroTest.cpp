/*
 * Drives the insurer clients against a local fake HTTP server and checks what they send, what they
 * leave in protocolo and retorno, and which log files they write. The fixture points the addresses
 * in e at the fake and clears the log folder, so tests can count files exactly. A test fills a
 * client's fields, calls Enviar or Cancelar, then reads back the fake's last path, body or
 * headers. To force a refusal it first queues an answer or sets a result; the outcome is false or
 * an AppError, depending on the client and the answer.
 */
#include "fiscal/seguros/Seguradoras.h"

#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "standins/FakeSeguros.h"

#include <filesystem>
#include <fstream>

namespace qv::seguros {
namespace {

using qvfakes::FakeSeguros;
namespace fs = std::filesystem;

// A 44-digit access key whose parts agree with the other test data: digits 7 to 20 are the CNPJ
// 12345678000195 and digits 26 to 34 are number 000000123, the values the Senig test passes as
// CNPJ and NUMERO.
const std::string kChave = "35261212345678000195550010000001231000001234";
const std::string kNFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc><NFe><infNFe Id=\"NFe" + kChave +
                         "\"><ide><nNF>123</nNF></ide></infNFe></NFe></nfeProc>";
const std::string kEvento = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe><evento><infEvento><chNFe>" +
                            kChave + "</chNFe><tpEvento>110111</tpEvento></infEvento></evento></procEventoNFe>";

class Seguros : public ::testing::Test {
 protected:
  void SetUp() override {
    // The port is known only once the fake has started, so the addresses are built after this
    // call.
    const int porta = fake.start();
    const std::string base = "http://127.0.0.1:" + std::to_string(porta);
    e.atm = base + "/rest";
    e.fairfax = base + "/fairfax";
    e.fairfaxHomologacao = base + "/fairfax-homologacao";
    e.porto = base + "/porto";
    e.senig = base + "/senig/wsdl/WebAppAverba.exe/soap/IWebAppAverba";
    // Written with its mask, while the FairFax test passes the same CNPJ as bare digits and must
    // still be recognised as the test company.
    e.cnpjEmpresaTeste = "11.222.333/0001-81";
    e.tempoLimite = 5000;
    // Logs of an earlier test would otherwise be counted by Logs(), whose results are compared
    // with exact sizes.
    fs::remove_all(qv::os::InstallRoot::Caminho() / "Seguros");
  }
  void TearDown() override { fake.stop(); }

  // The log files of Seguros/<pasta> whose names start with `inicio`.
  std::vector<fs::path> Logs(const char* pasta, const std::string& inicio) const {
    std::vector<fs::path> r;
    const auto dir = qv::os::InstallRoot::Caminho() / "Seguros" / pasta;
    // The folder may not exist when nothing was logged there; directory_iterator would throw, and
    // the answer wanted is an empty list.
    if (!fs::exists(dir)) return r;
    for (const auto& f : fs::directory_iterator(dir))
      if (f.path().filename().string().rfind(inicio, 0) == 0) r.push_back(f.path());
    return r;
  }

  // Gives a new client with valid credentials and no XML, so no protocolo or retorno carries over
  // between calls. The caller sets XML, and may spoil one field to provoke a refusal.
  std::unique_ptr<TSeguroATM> Atm() {
    auto s = std::make_unique<TSeguroATM>(e);
    s->usuario = FakeSeguros::kAtmUsuario;
    s->senha = FakeSeguros::kAtmSenha;
    s->codigoatm = FakeSeguros::kAtmCodigo;
    s->chave = kChave;
    return s;
  }

  FakeSeguros fake;
  EnderecosSeguros e;
};

TEST_F(Seguros, AtmEndorsesAndCancelsWithTheTokenMaskedInTheLoginLog) {
  auto s = Atm();
  s->XML = kNFe;
  ASSERT_TRUE(s->Enviar());
  EXPECT_EQ(fake.lastPath(FakeSeguros::Seguradora::ATM), "/rest/NFE");
  EXPECT_EQ(fake.lastBody(FakeSeguros::Seguradora::ATM), kNFe);
  EXPECT_EQ(s->retorno, "Seguro: ATM\r\nStatus: Averbação realizada com Sucesso!\r\nProtocolo: " + s->protocolo);
  // The protocol is generated by the fake, so only its prefix is fixed here; the full value is
  // checked through its place in retorno.
  EXPECT_EQ(s->protocolo.rfind("0601", 0), 0u);
  ASSERT_EQ(Logs("Averbacao", "ATM_" + kChave + "_").size(), 1u);

  auto c = Atm();
  c->XML = kEvento;
  ASSERT_TRUE(c->Cancelar());
  EXPECT_EQ(c->retorno, "Seguro: ATM\r\nStatus: Cancelamento realizado com Sucesso!\r\nProtocolo: " + c->protocolo);
  EXPECT_EQ(Logs("Cancelamento", "ATM_Canc_" + kChave).size(), 1u);

  const auto logins = Logs("Log", "Login_ATM_");
  ASSERT_EQ(logins.size() >= 1, true);
  // The token must be absent and its masked member present: the second check shows that the login
  // answer was really logged and not just left out.
  for (const auto& l : logins) {
    const std::string t = qv::text::LeArquivo(l).value_or("");
    EXPECT_EQ(t.find(FakeSeguros::kAtmToken), std::string::npos) << t;
    EXPECT_NE(t.find("\"Bearer\":\"***\""), std::string::npos) << t;
  }
  // The same NF-e XML is sent both times, so the path can only follow TipoDocumento. The default
  // type was covered above by /rest/NFE.
  for (const auto& [tipo, caminho] : {std::pair{TDocumento::tdCte, "/rest/CTE"}, {TDocumento::tdMDfe, "/rest/MDFE"}}) {
    auto d = Atm();
    d->TipoDocumento = tipo;
    d->XML = kNFe;
    EXPECT_TRUE(d->Enviar());
    EXPECT_EQ(fake.lastPath(FakeSeguros::Seguradora::ATM), caminho);
  }
}

TEST_F(Seguros, AtmRefusals) {
  auto s = Atm();
  s->senha = "errada";
  s->XML = kNFe;
  EXPECT_FALSE(s->Enviar()) << "a refused login stops before the document";
  EXPECT_TRUE(s->retorno.empty());
  EXPECT_EQ(fake.requests(FakeSeguros::Seguradora::ATM), 0);

  // The HTTP status is 200 here, so the refusal has to be recognised from the Erros list in the
  // body. It gives false with an empty retorno, not an exception.
  fake.queueAnswer(FakeSeguros::Seguradora::ATM, 200, R"({"Erros":[{"Codigo":"12","Descricao":"Documento não averbado"}]})");
  auto c = Atm();
  c->XML = kEvento;
  EXPECT_FALSE(c->Cancelar());
  EXPECT_TRUE(c->retorno.empty());
  EXPECT_EQ(Logs("Cancelamento", "ATM_Canc_").size(), 1u) << "the refusal is kept in the log";

  fake.queueAnswer(FakeSeguros::Seguradora::ATM, 500, R"({"Erros":[]})");
  auto d = Atm();
  d->XML = kNFe;
  try {
    d->Enviar();
    // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
    FAIL() << "a 500 answer raises";
  } catch (const qv::core::AppError& x) {
    EXPECT_NE(x.Mensagem().find("HTTP 500 Internal Server Error"), std::string::npos) << x.Mensagem();
  }
  // A success status is not enough: with Averbado empty there is no protocol to read, and the call
  // must raise and leave protocolo empty.
  fake.queueAnswer(FakeSeguros::Seguradora::ATM, 201, R"({"Averbado":{}})");
  auto f = Atm();
  f->XML = kNFe;
  EXPECT_THROW(f->Enviar(), qv::core::AppError) << "a member missing from the answer";
  EXPECT_TRUE(f->protocolo.empty());
}

TEST_F(Seguros, FairFaxEndorsesCancelsAndPicksHomologationForTheTestCompany) {
  TSeguroFairFax s(e);
  s.usuario = FakeSeguros::kFairfaxToken;
  // The text already holds backslash-quote pairs, and the body expected below carries them
  // unchanged. The client puts Xml into the JSON string as it stands, so the caller must hand it
  // over already escaped.
  s.Xml = "<NFe>\\\"x\\\"</NFe>";
  s.chave = kChave;
  s.cnpjEmpresa = "99888777000166";
  ASSERT_TRUE(s.Enviar());
  EXPECT_EQ(fake.lastPath(FakeSeguros::Seguradora::FairFax), "/fairfax/v2/averba/nfe/4.0");
  EXPECT_EQ(fake.lastBody(FakeSeguros::Seguradora::FairFax), "{\"raw_xml\": \"<NFe>\\\"x\\\"</NFe>\"}");
  EXPECT_EQ(s.retorno, "Seguro: FairFax\r\nStatus: Averbação realizada com Sucesso!\r\nProtocolo: " + s.protocolo);
  // The protocol comes out as plain text, without the quotes of the JSON string it was read from.
  // The 422 message further down is different: it keeps its quotes.
  EXPECT_EQ(s.protocolo.find('"'), std::string::npos);

  TSeguroFairFax c(e);
  c.usuario = FakeSeguros::kFairfaxToken;
  c.Xml = "<evento/>";
  c.chave = kChave;
  // The digits of cnpjEmpresaTeste, which alone switch the call to the homologation address; the
  // first client, with another CNPJ, went to the normal one. The document type sets the end of the
  // path, cte/3.0 here against nfe/4.0 above.
  c.cnpjEmpresa = "11222333000181";
  c.TipoDocumento = TDocumento::tdCte;
  ASSERT_TRUE(c.Cancelar());
  EXPECT_EQ(fake.lastPath(FakeSeguros::Seguradora::FairFax), "/fairfax-homologacao/v2/averba/cte/3.0");
  EXPECT_EQ(c.retorno, "Seguro: FairFax\r\nStatus: Cancelamento realizado com Sucesso!\r\nProtocolo: " + c.protocolo);
  EXPECT_EQ(Logs("Averbacao", "FairFax_Env_" + kChave).size(), 1u);
  // This client logs cancellations in Averbacao too, told apart by the FairFax_Canc_ prefix,
  // whereas the ATM client uses the Cancelamento folder.
  EXPECT_EQ(Logs("Averbacao", "FairFax_Canc_" + kChave).size(), 1u);

  fake.queueAnswer(FakeSeguros::Seguradora::FairFax, 422, R"({"mensagem":"XML fora do leiaute"})");
  try {
    s.Enviar();
    FAIL() << "422 raises";
  } catch (const qv::core::AppError& x) {
    EXPECT_EQ(x.Mensagem(), "\"XML fora do leiaute\"");
  }
  // One file from the accepted send and one from the refused send, so the log is written even when
  // the call raises.
  EXPECT_EQ(Logs("Averbacao", "FairFax_Env_").size(), 2u);
}

TEST_F(Seguros, PortoSeguroUploadsWithTheSessionCookie) {
  const auto arquivo = qv::os::InstallRoot::Caminho() / (kChave + "-procEventoNfe.xml");
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before a client uploads it.
  std::ofstream(arquivo) << kEvento;
  auto porto = [&] {
    auto s = std::make_unique<TSeguroPortoSeguro>(e);
    s->usuario = FakeSeguros::kPortoUsuario;
    s->senha = FakeSeguros::kPortoSenha;
    s->filename = arquivo.string();
    s->chave = kChave;
    return s;
  };
  auto s = porto();
  ASSERT_TRUE(s->Enviar());
  EXPECT_EQ(s->retorno, " Seguro: Porto Seguros\r\n Status:Averbação realizada com Sucesso!\r\n Protocolo:" + s->protocolo);
  // The session obtained at login must come back as a cookie on the upload, and the body must
  // contain the file's content, read through filename.
  EXPECT_NE(fake.lastHeaders(FakeSeguros::Seguradora::Porto).find("portal[ses]=" + std::string(FakeSeguros::kPortoSessao)),
            std::string::npos);
  EXPECT_NE(fake.lastBody(FakeSeguros::Seguradora::Porto).find(kEvento), std::string::npos);
  EXPECT_EQ(Logs("Averbacao", "Porto_seguro_" + kChave).size(), 1u);
  EXPECT_EQ(Logs("Log", "Login_Porto_seguro_").size(), 1u);

  auto c = porto();
  ASSERT_TRUE(c->Cancelar());
  EXPECT_NE(c->retorno.find("Status:Cancelamento realizado com Sucesso!"), std::string::npos);
  EXPECT_EQ(Logs("Cancelamento", "Porto_seguro_" + kChave).size(), 1u);

  // The answers all arrive with HTTP 200, so the result depends on the JSON alone. D at "1" is a
  // success; R or N at "1" gives its own message; an S without members puts the whole answer in
  // the text; success "0" is false with an empty retorno. A null retorno marks the accepted row.
  struct Caso {
    const char* resposta;
    bool ok;
    const char* retorno;
  } casos[] = {
      {R"({"success":"1","S":{"P":"0","D":"1","R":"0","N":"0"},"prot":"D77"})", true, nullptr},
      {R"({"success":"1","S":{"P":"0","D":"0","R":"1","N":"0"}})", false, "XML inválido"},
      {R"({"success":"1","S":{"P":"0","D":"0","R":"0","N":"1"}})", false, "Documento Inválido"},
      {R"({"success":"1","S":{}})", false,
       "Erro inesperado: {\"success\":\"1\",\"S\":{}}. Entre em contato com a operadora de seguro."},
      {R"({"success":"0"})", false, ""},
  };
  for (const auto& k : casos) {
    fake.queueAnswer(FakeSeguros::Seguradora::Porto, 200, k.resposta);
    auto p = porto();
    EXPECT_EQ(p->Enviar(), k.ok) << k.resposta;
    // The null test also keeps a null pointer from being compared with a std::string; the accepted
    // row is checked by its protocol D77 instead.
    if (k.retorno) EXPECT_EQ(p->retorno, k.retorno);
    else EXPECT_EQ(p->protocolo, "D77");
  }
  auto semLogin = porto();
  semLogin->senha = "errada";
  EXPECT_FALSE(semLogin->Enviar());
  EXPECT_TRUE(semLogin->retorno.empty());
}

TEST_F(Seguros, SenigSoapEndorsementAndCancellation) {
  auto senig = [&] {
    auto s = std::make_unique<TSeguroSenig>(e);
    s->XML = kNFe;
    s->CNPJ = "12345678000195";
    s->NUMERO = "123";
    s->chave = kChave;
    return s;
  };
  auto s = senig();
  ASSERT_TRUE(s->Enviar());
  // The texts of Enviar and Cancelar differ in a colon and a space, and both are compared whole,
  // so a change in either layout shows up here.
  EXPECT_EQ(s->retorno, "Seguro Senig\r\nStatus: Averbação realizada com Sucesso!\r\nProtocolo:" + s->protocolo);
  const std::string corpo = fake.lastBody(FakeSeguros::Seguradora::Senig);
  EXPECT_NE(corpo.find("<urn:EnviaXMLRet soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                       "<fFileSend xsi:type=\"xsd:string\"><nfeProc>"),
            std::string::npos)
      << "the XML goes in unescaped, without its declaration: " << corpo;
  EXPECT_NE(corpo.find("<cCNPJ xsi:type=\"xsd:string\">12345678000195</cCNPJ><cNumCTE xsi:type=\"xsd:string\">123"),
            std::string::npos);
  EXPECT_EQ(Logs("Averbacao", "Senig_" + kChave).size(), 1u);

  auto c = senig();
  c->XML = kEvento;
  ASSERT_TRUE(c->Cancelar());
  EXPECT_EQ(c->retorno, "Seguro: Senig\r\nStatus: Cancelamento realizado com Sucesso!\r\nProtocolo: " + c->protocolo);
  EXPECT_EQ(Logs("Cancelamento", "Senig_Canc_" + kChave).size(), 1u);

  // Unlike a queued answer, this result stays in force for both calls below. The same refusal
  // makes Enviar return false with the text in retorno, but makes Cancelar raise with that text as
  // the message.
  fake.setSenigResultado(204, "Documento já averbado");
  auto r = senig();
  EXPECT_FALSE(r->Enviar());
  EXPECT_EQ(r->retorno, "Documento já averbado");
  auto rc = senig();
  try {
    rc->Cancelar();
    FAIL() << "a refused cancellation raises";
  } catch (const qv::core::AppError& x) {
    EXPECT_EQ(x.Mensagem(), "Documento já averbado");
  }
}

// No answer within the limit is an error naming the insurer, never a silent false.
TEST_F(Seguros, TimeOutsRaiseNamingTheInsurer) {
  // The limit, 300, must stay well below the fake's delay, 1200, and must be set before CriaSeguro
  // receives e.
  e.tempoLimite = 300;
  fake.setDelay(1200);
  for (int codigo = 1; codigo <= 4; ++codigo) {
    auto s = CriaSeguro(codigo, e);
    ASSERT_NE(s, nullptr);
    s->usuario = "u";
    // No such file exists, yet the error expected is still the timeout, so a client must not fail
    // on the file first.
    s->filename = "/nao/existe.xml";
    try {
      s->Cancelar();
      // ADD_FAILURE lets the loop go on to the remaining codes, where FAIL would leave the test at
      // the first one.
      ADD_FAILURE() << "code " << codigo << " did not raise";
    } catch (const qv::core::AppError& x) {
      EXPECT_NE(x.Mensagem().find("tempo de resposta esgotado"), std::string::npos) << x.Mensagem();
    }
  }
  // Codes 1 to 4 give a client; the neighbours on both sides, 0 and 5, give null.
  EXPECT_EQ(CriaSeguro(5, e), nullptr);
  EXPECT_EQ(CriaSeguro(0, e), nullptr);
}

// Masking reaches members inside arrays and objects. A token member that holds an object keeps its
// content, members come out in key order (nome before senha), and text that is not JSON is
// returned unchanged.
TEST(MascaraSegredos, MasksSecretMembersAtAnyDepth) {
  EXPECT_EQ(MascaraSegredos(R"({"Bearer":"abc","dados":[{"senha":"x","nome":"y"}],"token":{"a":1}})"),
            R"({"Bearer":"***","dados":[{"nome":"y","senha":"***"}],"token":{"a":1}})");
  EXPECT_EQ(MascaraSegredos("não é json"), "não é json");
}

}  // namespace
}  // namespace qv::seguros
