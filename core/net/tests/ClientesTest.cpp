// The clients of outside services against their loopback stand-ins.
#include "core/net/Authorization.h"
#include "tests/support/Loopback.h"
#include "core/net/Cep.h"
#include "core/net/DAOConexao.h"
#include "core/net/Email.h"
#include "core/net/S3.h"

#include <fstream>
#include <thread>

#include <httplib.h>

#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "core/net/Configuracao.h"
#include "core/net/Servidor.h"
#include "core/net/tests/NetTestSupport.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Arquivo.h"
#include "standins/Fakes.h"

using namespace qv::core;

namespace {

// Gives each test a scratch folder that also serves as the install root. Network settings and
// install root are shared by the whole process, so a test that sets them relies on TearDown to
// keep them from the next one.
class ClientesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = qvnettest::Scratch("qvnet_clientes");
    qv::os::InstallRoot::SetCaminho(root_);
  }
  // The install root is let go before its folder is removed, so it does not go on naming a deleted
  // directory.
  void TearDown() override {
    SetConfiguracaoRede({});
    qv::os::InstallRoot::SetCaminho({});
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
};

TEST_F(ClientesTest, AuthorizationOpensRefreshesOnA401AndReportsRefusals) {
  qvfakes::FakeWebApi api({{"11.222.333/0001-81", "ADMIN", "s3nha"}});
  const std::string base = "http://127.0.0.1:" + std::to_string(api.start());
  TAuthorization auth(base);
  EXPECT_EQ(auth.AccessTokenWithoutBearer(), "") << "no session yet";

  // Caught by hand rather than with EXPECT_THROW because the text shown to the user, status code
  // included, is part of what is checked.
  try {
    auth.CreateSession({"11.222.333/0001-81", "ADMIN", "errada"});
    FAIL() << "a wrong password must raise";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "401 - Usuário ou senha inválidos");
  }
  auth.CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  const std::string primeiro = auth.AccessTokenWithoutBearer();
  ASSERT_FALSE(primeiro.empty());
  EXPECT_EQ(auth.AccessToken(), "Bearer " + primeiro);
  EXPECT_EQ(auth.Executa("GET", "/ping").status, 200);
  // No renewal yet: the call above went through on the token CreateSession brought, which makes
  // the count of 1 further down the work of the expiry alone.
  EXPECT_EQ(api.refreshCount(), 0);

  // Expires the tokens on the server's side only. The client still holds the old one and learns of
  // it from the 401, so the caller sees just the final 200.
  api.expireAccessTokens();
  EXPECT_EQ(auth.Executa("GET", "/ping").status, 200) << "renewed on the 401 and repeated";
  EXPECT_EQ(api.refreshCount(), 1);
  EXPECT_NE(auth.AccessTokenWithoutBearer(), primeiro);

  // A second client of the same address that never called CreateSession, so it has nothing to
  // renew with and the service's refusal must come out as the error.
  TAuthorization semSessao(base);
  try {
    semSessao.RefreshSession();
    FAIL() << "a refused renewal must raise";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "401 - Sessão expirada");
  }
  // The "formatted" member is an object here, not a string, and is kept as its JSON text.
  EXPECT_EQ(TError::De(R"({"code":"E1","message":"m","formatted":{"a":1}})").formatted, R"({"a":1})");
}

TEST_F(ClientesTest, S3StoresPrivateWithMetadataFetchesByKeyOrPublicAddressAndDeletes) {
  const auto pasta = root_ / "s3";
  qvfakes::FakeS3 s3(pasta.string(), "AKIDTESTE", "segredo-s3");
  ConfiguracaoRede cfg;
  cfg.s3Endpoint = "http://127.0.0.1:" + std::to_string(s3.start());
  cfg.s3AccessKey = "AKIDTESTE";
  cfg.s3SecretKey = "segredo-s3";
  cfg.s3BucketArquivos = "arquivos";
  cfg.s3BucketInstaladores = "instaladores";
  cfg.s3UrlPublica = "https://arquivos.exemplo.test";
  SetConfiguracaoRede(cfg);

  const auto logo = root_ / "logo.png";
  // The length is given because the bytes hold a zero: built from the literal alone, the string
  // would end after 6 of the 8. The temporary stream closes at the end of the statement, so the
  // file is complete before it is sent.
  std::ofstream(logo, std::ios::binary) << std::string("\x89PNG\r\n\0\x1a", 8);
  const std::string key = "11222333000181/Imagens/Logo/abc.png";
  // Built after SetConfiguracaoRede, as the default constructor copies the settings of that
  // moment.
  TS3 cliente;
  ASSERT_TRUE(cliente.Enviar(logo, key));
  ASSERT_TRUE(cliente.Enviar(std::string("<NFe/>"), "11222333000181/2026-12/chave.xml", ".xml"));

  // Reads the object back with a plain signed request, because TS3 hands out only the body and the
  // checks below need the stored headers.
  auto assinado = [&](const std::string& k) {
    return qv::platform::httpPerform({.url = cfg.s3Endpoint + "/arquivos/" + k, .user = "AKIDTESTE",
                                      .password = "segredo-s3", .awsSigV4 = "aws:amz:us-east-1:s3"});
  };
  const auto png = assinado(key);
  EXPECT_EQ(png.header("Content-Type"), "image/png");
  EXPECT_EQ(png.header("x-amz-meta-extensao"), ".png");
  EXPECT_EQ(assinado("11222333000181/2026-12/chave.xml").header("Content-Type"), "binary/octet-stream")
      << "only images get a type of their own";
  // The same address without credentials: the object exists, as the signed read showed, so the 403
  // comes from the missing signature.
  EXPECT_EQ(qv::platform::httpPerform({.url = cfg.s3Endpoint + "/arquivos/" + key}).status, 403) << "stored private";

  EXPECT_EQ(*cliente.Buscar(key), qv::text::LeArquivo(logo).value_or(""));
  // The public address is configured without a closing slash; Chave adds it before cutting, which
  // leaves exactly the key used above.
  EXPECT_EQ(*cliente.Buscar("https://arquivos.exemplo.test/" + key), qv::text::LeArquivo(logo).value_or(""));
  EXPECT_TRUE(cliente.Buscar("nao/existe.png")->empty());

  EXPECT_TRUE(cliente.Excluir(key));
  EXPECT_TRUE(cliente.Buscar(key)->empty());

  EXPECT_THROW(cliente.Enviar(root_ / "sumiu.png", key), AppError);
  // Nothing is stored under this key yet. The same 404 that Buscar turns into an empty object is
  // an error for an installer.
  EXPECT_THROW(cliente.BaixarVersaoInstaladoresQuorvane("Quorvane/Release/Atualizacao_Quorvane.exe"), AppError);
  // TS3 stores only into the files bucket, so a copy of the settings names the installer bucket as
  // that one to put an installer in place.
  ConfiguracaoRede instaladores = cfg;
  instaladores.s3BucketArquivos = "instaladores";
  ASSERT_TRUE(TS3(instaladores).Enviar(std::string("MZ..."), "Quorvane/Release/Atualizacao_Quorvane.exe", ".exe"));
  EXPECT_EQ(*cliente.BaixarVersaoInstaladoresQuorvane("Quorvane/Release/Atualizacao_Quorvane.exe"), "MZ...");

  // With a wrong secret the service answers with a refusal, not a transport failure: storing gives
  // false and fetching raises. The object fetched was stored above and not deleted, so a 404
  // cannot be what Buscar meets.
  ConfiguracaoRede forjada = cfg;
  forjada.s3SecretKey = "outro";
  EXPECT_FALSE(TS3(forjada).Enviar(std::string("x"), "a.txt", ".txt"));
  EXPECT_THROW(TS3(forjada).Buscar("11222333000181/2026-12/chave.xml"), AppError);
  EXPECT_GT(s3.rejected(), 0);
}

TEST_F(ClientesTest, DocumentMailCarriesTwoAttachmentsAndSkipsMissingFiles) {
  qvfakes::FakeSmtp smtp((root_ / "caixa").string());
  const int porta = smtp.start();
  // The account comes from a function, so the company's settings can be looked up when a mail
  // needs them. The port is captured by value.
  SetContaEmailEmpresa([porta] {
    TContaEmail c;
    c.smtp.host = "127.0.0.1";
    c.smtp.port = porta;
    c.smtp.security = qv::platform::SmtpSettings::Security::None;
    c.remetente = "nfe@empresa.test";
    return c;
  });
  std::ofstream(root_ / "nota.xml") << "<NFe/>";
  std::ofstream(root_ / "danfe.pdf") << "%PDF-1.4";

  TEmailDocumentos m;
  m.email = "cliente@exemplo.test; outro@exemplo.test";
  m.Subject = "Nota Fiscal";
  // The missing file stands between two real ones, so the test also shows that the attachments
  // after it still go out.
  m.arquivos = {(root_ / "nota.xml").string(), (root_ / "sumiu.pdf").string(), (root_ / "danfe.pdf").string()};
  m.msg = TEmailDocumentos::GetLayoutPadraoEmail("Olá <cliente>", {"Segue a nota"}, {"Obrigado"});
  ASSERT_TRUE(m.EnviaEmail());
  ASSERT_EQ(smtp.messages().size(), 1u);
  const std::string eml = qv::text::LeArquivo(smtp.messages()[0]).value_or("");
  // The saved file holds the SMTP envelope as well as the message, which lets one search check
  // both recipients. The list split at ";" must give one RCPT each, and the title's "<cliente>"
  // must arrive escaped.
  for (const char* parte : {"RCPT TO:<cliente@exemplo.test>", "RCPT TO:<outro@exemplo.test>",
                            "Content-Description: Arquivo Anexo: nota.xml",
                            "Content-Description: Arquivo Anexo: danfe.pdf", "Segue a nota", "&lt;cliente&gt;"})
    EXPECT_NE(eml.find(parte), std::string::npos) << parte;
  EXPECT_EQ(eml.find("sumiu.pdf"), std::string::npos);
  // The same message that was just accepted is sent again with the server gone, so only the
  // connection can make it fail.
  smtp.stop();
  EXPECT_FALSE(m.EnviaEmail()) << "any failure is a false";
  SetContaEmailEmpresa({});
  EXPECT_FALSE(m.EnviaEmail()) << "no company account";
}

TEST_F(ClientesTest, SystemMailSendsAndRaisesWhenTheServerCannotBeReached) {
  qvfakes::FakeSmtp smtp((root_ / "caixa").string());
  ConfiguracaoRede cfg;
  cfg.smtpHost = "127.0.0.1";
  cfg.smtpPorta = smtp.start();
  cfg.smtpSeguranca = "none";
  cfg.smtpRemetente = "sistema@quorvane.test";
  SetConfiguracaoRede(cfg);
  TEmail m;
  m.email = "usuario@exemplo.test";
  m.msg = {"<p>Código: 123</p>"};
  EXPECT_TRUE(m.EnviaEmail());
  ASSERT_EQ(smtp.messages().size(), 1u);
  smtp.stop();
  // Unlike the document mail, which turns the same loss of the server into false, the system mail
  // raises.
  EXPECT_THROW(m.EnviaEmail(), AppError);
}

TEST_F(ClientesTest, LayoutCarriesTheLoggedCompany) {
  qvnettest::FakeSessao sessao(TServidor{});
  TDAOConexao dao;
  TDAOConexao::SetInstancia(&dao);
  dao.cdsEmpresa.AddFieldDef("FANTASIA", ftString, 60);
  dao.cdsEmpresa.AddFieldDef("CNPJ", ftString, 18);
  dao.cdsEmpresa.CreateDataSet();
  dao.cdsEmpresa.Append();
  dao.cdsEmpresa.FieldByName("FANTASIA").SetValue("Padaria A & B");
  dao.cdsEmpresa.FieldByName("CNPJ").SetValue("11.222.333/0001-81");
  dao.cdsEmpresa.Post();
  std::string html;
  for (const auto& l : TEmail::GetLayoutPadraoEmail("Título", {"<b>linha</b>"}, {"rodapé"})) html += l;
  // The instance points at a local object, so it is cleared before that object goes out of scope;
  // the layout text was already collected.
  TDAOConexao::SetInstancia(nullptr);
  EXPECT_NE(html.find("width=\"650\""), std::string::npos);
  // The company name is escaped, "&" becoming "&amp;", while the body line checked below keeps its
  // tags: callers pass body lines as HTML.
  EXPECT_NE(html.find("Padaria A &amp; B"), std::string::npos);
  EXPECT_NE(html.find("11.222.333/0001-81"), std::string::npos);
  EXPECT_NE(html.find("<b>linha</b>"), std::string::npos);
  EXPECT_NE(html.find(std::to_string(Date::Hoje().Ano())), std::string::npos);
}

TEST_F(ClientesTest, CepLookupFillsAddressesAndSwallowsFailures) {
  qvtest::LoopbackHttp viacep;
  // The route takes digits only, so "01001-000" is found only if the client drops the hyphen
  // before asking. An unknown code is answered with status 200 and an "erro" member, so the client
  // has to read the body to see the failure.
  viacep.Get(R"(/ws/(\d+)/json/)", [](const httplib::Request& req, httplib::Response& res) {
    if (req.matches[1] == "01001000")
      res.set_content(R"({"cep":"01001-000","logradouro":"Praça da Sé","bairro":"Sé","localidade":"São Paulo",
                          "uf":"SP","ibge":"3550308"})",
                      "application/json");
    else
      res.set_content(R"({"erro":true})", "application/json");
  });
  // The port is bound before the serving thread starts, so the address is known and already taken
  // when the client is built.
  const int porta = viacep.bind_to_any_port("127.0.0.1");
  std::thread fio = qvtest::serveInBackground(viacep);

  TCep cep("http://127.0.0.1:" + std::to_string(porta) + "/ws/");
  ASSERT_TRUE(cep.BuscaCEP("01001-000"));
  ASSERT_EQ(cep.Endereco.size(), 1u);
  EXPECT_EQ(cep.Endereco[0]->Logradouro, "Praça da Sé");
  EXPECT_EQ(cep.Endereco[0]->Municipio, "São Paulo");
  EXPECT_EQ(cep.Endereco[0]->CodigoMunicipio, "3550308");
  EXPECT_FALSE(cep.BuscaCEP("99999-999"));
  EXPECT_FALSE(cep.BuscaCEP("123"));
  // The serving thread ends once the server is stopped, so the stop comes before the join. The
  // lookup after both finds nobody listening.
  viacep.stop();
  fio.join();
  EXPECT_FALSE(cep.BuscaCEP("01001000")) << "an unreachable service is a plain false";
  EXPECT_EQ(cep.Endereco.size(), 1u) << "the list is left as it was";
}

}  // namespace

namespace {

TEST_F(ClientesTest, SettingsComeFromTheDeploymentFileAndFeedTheServerDefaults) {
  const auto arquivo = root_ / "Servicos.ini";
  // Url, Ip and the other keys written here replace defaults; the test server's address and the
  // installer bucket are left out on purpose of the checks below, which expect their defaults.
  std::ofstream(arquivo) << "[Servidor]\nUrl=https://srv.exemplo.test\nIp=10.0.0.5\nUsuario=qv\nSenha=s\n"
                            "[Email]\nPorta=465\nSeguranca=tls\n[S3]\nBucketArquivos=produtos\n";
  const ConfiguracaoRede c = ConfiguracaoRede::DoArquivo(arquivo);
  EXPECT_EQ(c.servidorUrl, "https://srv.exemplo.test");
  EXPECT_EQ(c.smtpPorta, 465);
  EXPECT_EQ(c.s3BucketArquivos, "produtos");
  EXPECT_EQ(c.s3BucketInstaladores, "installers") << "missing keys keep their defaults";
  SetConfiguracaoRede(c);

  const TServidor normal = TServidor::create(false);
  EXPECT_EQ(normal.url, "https://srv.exemplo.test");
  EXPECT_EQ(normal.porta_url, 443);
  // The direct address comes from the Ip key, while both ports are fixed by TServidor::create and
  // not read from the file.
  EXPECT_EQ(normal.ip, "10.0.0.5");
  EXPECT_EQ(normal.porta_ip, 9030);
  EXPECT_FALSE(normal.usandoIP);
  const TServidor teste = TServidor::create(true);
  EXPECT_EQ(teste.url, "http://127.0.0.1");
  EXPECT_EQ(teste.porta_url, 9030);
  EXPECT_EQ(teste.ip, "127.0.0.1");

  ConfiguracaoRede comPorta = c;
  comPorta.servidorUrl = "https://srv.exemplo.test:9443";
  SetConfiguracaoRede(comPorta);
  const TServidor separado = TServidor::create(false);
  EXPECT_EQ(separado.url, "https://srv.exemplo.test") << "a port in the address is kept apart from the host";
  EXPECT_EQ(separado.porta_url, 9443);
  SetConfiguracaoRede(c);
}

// 200,000 levels of arrays (400 KB): the depth at which whatever walks the value (a copy, dump(), the
// masking of secrets) overflows the stack without sanitizers (20,000 with them).
const std::string kAninhado = std::string(200'000, '[') + std::string(200'000, ']');

// The postal-code answer and the Pix provider's error nested 200,000 deep are refused as unreadable, where a
// copy of the answer's list and the error's dump() of its "formatted" member recursed once a level.
TEST(RespostasAninhadas, TheCepAnswerAndTheProvidersErrorAreRefusedNotWalked) {
  bool invalida = false;
  EXPECT_TRUE(EnderecosDaResposta(kAninhado, invalida).empty());
  EXPECT_TRUE(invalida);
  // Wrapped once more, the text is a list with one deep element, the shape of an answer that
  // carries a list of addresses.
  EXPECT_TRUE(EnderecosDaResposta("[" + kAninhado + "]", invalida).empty());
  EXPECT_TRUE(invalida);
  // The deep value sits inside an otherwise ordinary error. The whole text is refused, so even
  // "code", which stands before it, comes back empty.
  const TError e = TError::De(R"({"code":"E1","message":"recusado","formatted":)" + kAninhado + "}");
  EXPECT_EQ(e.code, "");
  EXPECT_EQ(e.formatted, "");
  // The same error with only two levels is still read, which shows that the depth and not the list
  // in "formatted" caused the refusal.
  const TError ok = TError::De(R"({"code":"E1","message":"recusado","formatted":[[1]]})");
  EXPECT_EQ(ok.code, "E1");
  EXPECT_EQ(ok.formatted, "[[1]]");
}

}  // namespace
