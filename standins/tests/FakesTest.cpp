// The fakes must hold the real clients to the services' rules, or tests against them prove nothing.
#include "platform/http/HttpClient.h"
#include "platform/http/Smtp.h"
#include "platform/text/Arquivo.h"
#include "standins/Fakes.h"
#include "standins/FakeTray.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace qv::platform;

namespace {

// Creates an empty folder for one test. The process id in its name keeps test processes running at
// once apart, and the removal first clears what an earlier process with the same id left. A second
// call with the same stem in one process wipes the first folder. The path comes back without a
// trailing slash, so callers add their own.
std::string scratch(const std::string& stem) {
  auto dir = std::filesystem::temp_directory_path() / (stem + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace

TEST(FakeS3, ChecksSignatureV4AndKeepsObjectsPrivateUnlessPublic) {
  const std::string dir = scratch("qvs3");
  qvfakes::FakeS3 s3(dir, "AKIDTESTE", "segredo-s3");
  // The port is known only once start() returns, because the default 0 leaves the choice open; the
  // base URL has to be built from that result.
  const std::string base = "http://127.0.0.1:" + std::to_string(s3.start());
  // Only builds the request, so a PUT can still gain its body and headers before httpPerform sends
  // it. The secret is a parameter so that the same request can also be made with a wrong one.
  auto signedRequest = [&](const std::string& method, const std::string& key, const std::string& secret) {
    // The region in the signing scope is the one FakeS3 takes when its constructor is given none.
    HttpRequest r{.method = method, .url = base + "/arquivos/" + key, .user = "AKIDTESTE", .password = secret,
                  .awsSigV4 = "aws:amz:us-east-1:s3"};
    return r;
  };

  auto put = signedRequest("PUT", "11222333000181/Imagens/Logo/abc.png", "segredo-s3");
  // The explicit length keeps the zero byte and the one after it: built from the bare literal, the
  // string would stop at the zero and hold 6 bytes instead of 8.
  put.body = std::string("\x89PNG\r\n\0\x1a", 8);
  put.headers.emplace("Content-Type", "image/png");
  put.headers.emplace("x-amz-meta-extensao", ".png");
  auto a = httpPerform(put);
  ASSERT_EQ(a.status, 200) << a.body;

  auto get = httpPerform(signedRequest("GET", "11222333000181/Imagens/Logo/abc.png", "segredo-s3"));
  EXPECT_EQ(get.status, 200);
  EXPECT_EQ(get.body, put.body);
  EXPECT_EQ(get.header("Content-Type"), "image/png");
  EXPECT_EQ(get.header("x-amz-meta-extensao"), ".png");

  // The signed GET above has just served this same key, so the 403 comes from the missing
  // signature and not from a missing object.
  EXPECT_EQ(httpPerform({.url = base + "/arquivos/11222333000181/Imagens/Logo/abc.png"}).status, 403)
      << "a private object is not served to an anonymous GET";
  // The access key id stays right and only the secret differs. The error code in the body tells
  // this refusal from the anonymous one, which has the same status.
  auto forged = httpPerform(signedRequest("GET", "11222333000181/Imagens/Logo/abc.png", "outro-segredo"));
  EXPECT_EQ(forged.status, 403);
  EXPECT_NE(forged.body.find("SignatureDoesNotMatch"), std::string::npos);

  auto pub = signedRequest("PUT", "publico/a.txt", "segredo-s3");
  pub.body = "oi";
  // The upload's own ACL header is what opens the object to anonymous reads; the first PUT carried
  // none and stayed private.
  pub.headers.emplace("x-amz-acl", "public-read");
  auto pubAnswer = httpPerform(pub);
  ASSERT_EQ(pubAnswer.status, 200) << pubAnswer.body;
  EXPECT_EQ(httpPerform({.url = base + "/arquivos/publico/a.txt"}).body, "oi");

  EXPECT_EQ(httpPerform(signedRequest("DELETE", "publico/a.txt", "segredo-s3")).status, 204);
  // Signed, so that the 404 speaks of the deleted object and not of refused access.
  EXPECT_EQ(httpPerform(signedRequest("GET", "publico/a.txt", "segredo-s3")).status, 404);
  std::filesystem::remove_all(dir);
}

TEST(FakeWebApi, SessionRefreshAndExpiry) {
  qvfakes::FakeWebApi api({{"11.222.333/0001-81", "ADMIN", "s3nha"}});
  const std::string base = "http://127.0.0.1:" + std::to_string(api.start());
  // Returns the whole answer, since some callers need the tokens in its body and others only the
  // status.
  auto post = [&](const std::string& path, const nlohmann::json& body) {
    HttpRequest r{.method = "POST", .url = base + path, .body = body.dump()};
    r.headers.emplace("Content-Type", "application/json");
    return httpPerform(r);
  };
  // Company and login are the accepted ones, so the password alone causes the refusal.
  EXPECT_EQ(post("/sessions", {{"Empresa", "11.222.333/0001-81"}, {"Login", "ADMIN"}, {"Senha", "errada"}}).status, 401);
  auto s = post("/sessions", {{"Empresa", "11.222.333/0001-81"}, {"Login", "ADMIN"}, {"Senha", "s3nha"}});
  ASSERT_EQ(s.status, 200);
  auto tokens = nlohmann::json::parse(s.body);
  auto ping = [&](const std::string& token) {
    HttpRequest r{.url = base + "/ping"};
    r.headers.emplace("Authorization", "Bearer " + token);
    return httpPerform(r).status;
  };
  EXPECT_EQ(ping(tokens["accessToken"]), 200);
  // Expiry touches the access tokens issued so far: the refresh token still works below, and the
  // access token it brings is valid again.
  api.expireAccessTokens();
  EXPECT_EQ(ping(tokens["accessToken"]), 401);
  auto refreshed = post("/refresh", {{"token", tokens["refreshToken"]}});
  ASSERT_EQ(refreshed.status, 200);
  EXPECT_EQ(ping(nlohmann::json::parse(refreshed.body)["accessToken"]), 200);
  EXPECT_EQ(post("/refresh", {{"token", tokens["refreshToken"]}}).status, 401) << "a refresh token is used once";
}

// The local run's stand-in opens a session for whoever the application server let in, never for
// a login with a part missing.
TEST(FakeWebApi, EveryLoginWithAllItsPartsWhenAskedTo) {
  // The accepted list is empty, so the 200 below can only come from acceptEveryLogin().
  qvfakes::FakeWebApi api({});
  api.acceptEveryLogin();
  const std::string base = "http://127.0.0.1:" + std::to_string(api.start());
  auto status = [&](const nlohmann::json& body) {
    HttpRequest r{.method = "POST", .url = base + "/sessions", .body = body.dump()};
    r.headers.emplace("Content-Type", "application/json");
    return httpPerform(r).status;
  };
  EXPECT_EQ(status({{"Empresa", "11.222.333/0001-81"}, {"Login", "NOVO"}, {"Senha", "X1"}}), 200);
  for (const char* falta : {"Empresa", "Login", "Senha"}) {
    // Built anew on each turn, so that exactly one part is blank at a time. The key stays present
    // with an empty text.
    nlohmann::json j = {{"Empresa", "11.222.333/0001-81"}, {"Login", "NOVO"}, {"Senha", "X1"}};
    j[falta] = "";
    EXPECT_EQ(status(j), 401) << falta;
  }
}

TEST(FakeSmtp, ReceivesAMessageWithTwoAttachments) {
  const std::string dir = scratch("qvsmtp");
  qvfakes::FakeSmtp smtp(dir + "/caixa");
  const int port = smtp.start();
  // The unnamed streams close at the end of their statements, so both files are complete on disk
  // before smtpSend reads them.
  std::ofstream(dir + "/nota.xml") << "<NFe/>";
  std::ofstream(dir + "/danfe.pdf") << "%PDF-1.4 teste";

  MailMessage m{.fromAddress = "nfe@empresa.test", .fromName = "Empresa Teste", .to = {"cliente@exemplo.test"},
                .subject = "Nota Fiscal Eletrônica", .html = "<p>Segue a nota</p>",
                .attachments = {{dir + "/nota.xml", "Arquivo Anexo: nota.xml"}, {dir + "/danfe.pdf", "Arquivo Anexo: danfe.pdf"}}};
  auto r = smtpSend({.host = "127.0.0.1", .port = port, .security = SmtpSettings::Security::None}, m);
  ASSERT_TRUE(r.ok) << r.error;
  // Stops the test here when nothing was saved, because the next line takes element 0.
  ASSERT_EQ(smtp.messages().size(), 1u);
  // A file that cannot be read becomes an empty text, which fails the searches below instead of
  // ending the test with an exception.
  const std::string eml = qv::text::LeArquivo(smtp.messages()[0]).value_or("");
  // RCPT TO belongs to the SMTP dialogue and not to the message, so the saved file must hold the
  // envelope as well. The subject has a non-ASCII letter and is therefore expected as a UTF-8
  // encoded word.
  for (const char* piece : {"RCPT TO:<cliente@exemplo.test>",
                            "Subject: =?UTF-8?B?Tm90YSBGaXNjYWwgRWxldHLDtG5pY2E=?=", "nota.xml", "danfe.pdf",
                            "Content-Description: Arquivo Anexo: nota.xml", "Segue a nota"})
    EXPECT_NE(eml.find(piece), std::string::npos) << piece;

  // One attachment that does not exist must fail the whole send, even though the other two are
  // still there.
  m.attachments.push_back({dir + "/nao-existe.pdf", ""});
  EXPECT_FALSE(smtpSend({.host = "127.0.0.1", .port = port, .security = SmtpSettings::Security::None}, m).ok);
  EXPECT_FALSE(smtpSend({.host = "smtp.example.com", .security = SmtpSettings::Security::None}, m).ok)
      << "no password in the clear off this machine";
  std::filesystem::remove_all(dir);
}

// The development set-up's postal codes: every range of the checkout's file is a municipality of the
// IBGE table, and a code answers as the service answers it (the municipality of a town's general
// code, with no street; "erro" for a code it does not know).
TEST(FakeCep, TheDevelopmentRangesAnswerTheirMunicipality) {
  qvfakes::FakeCep cep;
  // QV_PROJETO has to be a string literal, since it is joined to the paths at compile time. A
  // count of 0 would leave nothing to look up, so the test ends there.
  ASSERT_GT(cep.carregaFaixas(QV_PROJETO "/standins/cep/faixas.csv", QV_PROJETO "/data/municipios-ibge.csv"), 0);
  const std::string base = "http://127.0.0.1:" + std::to_string(cep.start()) + "/ws/";
  // Unknown codes are answered with 200 too; only the body tells them apart, so the status is
  // checked here for both kinds.
  const auto consulta = [&](const std::string& digitos) {
    const auto r = httpPerform({.url = base + digitos + "/json/"});
    EXPECT_EQ(r.status, 200) << digitos;
    return nlohmann::json::parse(r.body);
  };
  struct Caso {
    const char* cep;
    const char* municipio;
    const char* uf;
    const char* ibge;
  };
  for (const Caso& c : {Caso{"37620000", "Munhoz", "MG", "3143807"}, Caso{"37510000", "São José do Alegre", "MG", "3163201"},
                        Caso{"01310100", "São Paulo", "SP", "3550308"}, Caso{"31999999", "Belo Horizonte", "MG", "3106200"},
                        Caso{"90010000", "Porto Alegre", "RS", "4314902"}}) {
    const auto j = consulta(c.cep);
    EXPECT_EQ(j.value("localidade", ""), c.municipio) << c.cep;
    EXPECT_EQ(j.value("uf", ""), c.uf) << c.cep;
    EXPECT_EQ(j.value("ibge", ""), c.ibge) << c.cep;
    // The reply writes the code with a hyphen after the fifth digit: 37620000 comes back as
    // 37620-000.
    EXPECT_EQ(j.value("cep", ""), std::string(c.cep).substr(0, 5) + "-" + std::string(c.cep).substr(5));
    // The default "x" makes a missing field fail: the street has to be present and empty.
    EXPECT_EQ(j.value("logradouro", "x"), "");
  }
  // The first two codes lie one past codes answered above (37620000 and 31999999), which checks
  // that a range includes its last code and ends there.
  for (const char* desconhecido : {"37620001", "32000000", "99999999"}) EXPECT_TRUE(consulta(desconhecido).contains("erro"));

  // A file naming a code the table lacks is refused, not served half.
  const std::string pasta = scratch("qvcep");
  std::ofstream(pasta + "/faixas.csv") << "cep_inicial;cep_final;codigo_ibge\n01000000;01999999;9999999\n";
  // A fresh fake, so the refusal is tested without the ranges loaded above.
  qvfakes::FakeCep outro;
  EXPECT_THROW(outro.carregaFaixas(pasta + "/faixas.csv", QV_PROJETO "/data/municipios-ibge.csv"), std::runtime_error);
}

// The store's front of the e-commerce stand-in sells what the user published through the API: its
// list names each published product with its price, a purchase of one of them becomes an order the
// API lists, and a name nobody published is refused.
TEST(FakeTray, TheStoresFrontOffersWhatWasPublishedAndSellsIt) {
  qvfakes::FakeTray fake;
  // These three values are the consumer key, the consumer secret and the code that the auth
  // request below must send.
  fake.aceitaCredenciais("k", "s", "c");
  const std::string base = "http://127.0.0.1:" + std::to_string(fake.start());
  // Parsing without exceptions turns a body that is not JSON into a discarded value, which equals
  // none of the expected documents.
  auto json = [](const HttpResponse& r) { return nlohmann::json::parse(r.body, nullptr, false); };
  auto post = [&](const std::string& url, const std::string& corpo, const char* tipo) {
    HttpRequest r{.method = "POST", .url = url, .body = corpo};
    r.headers.emplace("Content-Type", tipo);
    return httpPerform(r);
  };
  EXPECT_EQ(json(httpPerform({.url = base + "/loja/produtos"})), nlohmann::json::parse(R"({"produtos":[]})"));
  const auto auth = json(post(base + "/web_api/auth", "consumer_key=k&consumer_secret=s&code=c",
                              "application/x-www-form-urlencoded"));
  const std::string token = auth.value("access_token", std::string());
  ASSERT_FALSE(token.empty());
  // The API takes its token in the query string, while the /loja routes are called without one.
  // The name and price published here return from the store's list as produto and preco.
  ASSERT_EQ(post(base + "/web_api/products?access_token=" + token,
                 R"({"Product":{"name":"CAFE TORRADO 500G","price":18.9,"stock":10}})", "application/json")
                .status,
            201);
  EXPECT_EQ(json(httpPerform({.url = base + "/loja/produtos"})),
            nlohmann::json::parse(R"({"produtos":[{"produto":"CAFE TORRADO 500G","preco":18.9}]})"));

  const auto compra = post(base + "/loja/compra",
                           R"({"produto":"CAFE TORRADO 500G","quantidade":2,"frete":5,"cliente":{"name":"ANA"}})",
                           "application/json");
  ASSERT_EQ(compra.status, 201) << compra.body;
  // The purchase answers the id as a number and the order list gives it as text, hence the
  // to_string in the comparison below.
  const int id = json(compra).value("id", 0);
  const auto lista = json(httpPerform({.url = base + "/web_api/orders?access_token=" + token}));
  // Must stop the test on an empty list, because the checks below index the first order.
  ASSERT_EQ(lista["Orders"].size(), 1u) << lista.dump();
  EXPECT_EQ(lista["Orders"][0]["Order"]["id"], std::to_string(id));
  // 2 x 18,90 + 5,00 of freight.
  EXPECT_EQ(lista["Orders"][0]["Order"]["total"], "42.8");
  EXPECT_EQ(post(base + "/loja/compra", R"({"produto":"NINGUEM PUBLICOU","quantidade":1,"cliente":{}})",
                 "application/json")
                .status,
            404);
}
