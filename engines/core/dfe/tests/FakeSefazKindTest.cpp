// The local authority serves a kind of document known only by the table a test gives it: its
// path, names, schema and signed group; a tampered signature is refused.
#include "standins/FakeSefaz.h"

#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "use pkg-config cpp-httplib flags"
#endif
#include <httplib.h>

#include <string>

namespace {

// The lot number is required, then come one or more elements of the kind's namespace whose content
// is skipped. A changed value inside a document therefore passes the schema and is left for the
// signature check, while a missing idLote fails here.
const char* kEsquema =
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:quorvane:teste\" "
    "xmlns=\"urn:quorvane:teste\" elementFormDefault=\"qualified\">"
    "<xs:element name=\"enviTSTe\"><xs:complexType><xs:sequence><xs:element name=\"idLote\" type=\"xs:string\"/>"
    "<xs:any namespace=\"##targetNamespace\" processContents=\"skip\" maxOccurs=\"unbounded\"/></xs:sequence>"
    "<xs:attribute name=\"versao\" type=\"xs:string\" use=\"required\"/></xs:complexType></xs:element></xs:schema>";

std::string Envelope(const std::string& mensagem) {
  return "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
         "<tsteDadosMsg xmlns=\"urn:quorvane:teste/wsdl/TSTeRecepcao\">" +
         mensagem + "</tsteDadosMsg></soap12:Body></soap12:Envelope>";
}

}  // namespace

TEST(FakeSefazPorKind, ServesAKindFromItsTableAndRefusesATamperedSignature) {
  const std::string pasta = ssltest::PastaTemp() + "/sefaz-kind";
  const auto servidor = ssltest::ServidorLoopback(7411);
  const auto& cliente = ssltest::Padrao();
  ssltest::GravarArquivo(pasta + "/cert.pem", servidor.certPem);
  ssltest::GravarArquivo(pasta + "/chave.pem", servidor.chavePem);
  // The client's certificate goes to the server in clientes.pem and is presented by the HTTP
  // client from cliente.pem with its key.
  ssltest::GravarArquivo(pasta + "/clientes.pem", cliente.certPem);
  ssltest::GravarArquivo(pasta + "/cliente.pem", cliente.certPem);
  ssltest::GravarArquivo(pasta + "/cliente-chave.pem", cliente.chavePem);
  ssltest::GravarArquivo(pasta + "/esquemas/enviTSTe_v1.00.xsd", kEsquema);

  qvfakes::FakeSefaz sefaz(pasta + "/cert.pem", pasta + "/chave.pem", pasta + "/clientes.pem", pasta + "/nfe");
  // Counts the calls that reach the service, which tells a refusal by the table from an answer of
  // the handler.
  int recebidos = 0;
  qvfakes::FakeSefaz::Kind k{.caminho = "tste", .ns = "urn:quorvane:teste", .resultElem = "tsteResultMsg",
                             .mensagemElem = "enviTSTe", .docElem = "TSTe", .infElem = "infTSTe",
                             .schemaFolder = pasta + "/esquemas", .schemaArquivo = "enviTSTe_v1.00.xsd"};
  // The handler accepts whatever it is given, so the refusals below come from the checks made
  // before it.
  k.servicos["TSTeRecepcao"] = [&](const std::string&) -> std::optional<std::string> {
    ++recebidos;
    return std::string("<retEnviTSTe versao=\"1.00\"><cStat>103</cStat></retEnviTSTe>");
  };
  k.recepcoes = {"TSTeRecepcao"};
  // A refusal is worded by the kind itself, so the status and reason arrive in its own answer
  // element.
  k.recusa = [](int cStat, const std::string& motivo) {
    return "<retEnviTSTe versao=\"1.00\"><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + motivo +
           "</xMotivo></retEnviTSTe>";
  };
  sefaz.serve(std::move(k));
  // The client connects to the port that start returns, so the server must be started before the
  // client is built.
  const int porta = sefaz.start();

  dfe::TDFeSSL ssl;
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  ssl.SetDadosPFX(cliente.pfx);
  ssl.SetSenha(cliente.senha);
  // The signed text is placed inside the lot, and an XML declaration is allowed only at the very
  // start of a document, so it is removed first.
  const std::string assinado = qv::text::SemDeclaracaoXml(ssl.Assinar(
      "<TSTe xmlns=\"urn:quorvane:teste\"><infTSTe Id=\"TSTe35240411222333000181910010000000011123456780\" "
      "versao=\"1.00\"><x>1</x></infTSTe></TSTe>",
      "TSTe", "infTSTe"));
  auto lote = [](const std::string& docs, bool comLote = true) {
    return Envelope("<enviTSTe xmlns=\"urn:quorvane:teste\" versao=\"1.00\">" +
                    std::string(comLote ? "<idLote>1</idLote>" : "") + docs + "</enviTSTe>");
  };

  httplib::SSLClient http("127.0.0.1", porta, pasta + "/cliente.pem", pasta + "/cliente-chave.pem");
  // Only the check of the server's certificate is turned off; the client still presents its own.
  http.enable_server_certificate_verification(false);
  auto post = [&](const std::string& caminho, const std::string& corpo) {
    return http.Post(caminho, corpo, "application/soap+xml; charset=utf-8");
  };

  auto ok = post("/tste/TSTeRecepcao", lote(assinado));
  // The result is empty when the transport fails, so it is asserted before status or body is read.
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  EXPECT_NE(ok->body.find("<tsteResultMsg xmlns=\"urn:quorvane:teste/wsdl/TSTeRecepcao\"><retEnviTSTe versao=\"1.00\">"
                          "<cStat>103</cStat>"),
            std::string::npos)
      << ok->body;
  EXPECT_EQ(recebidos, 1);

  std::string alterado = assinado;
  // The value changes inside the signed group after signing, so its digest no longer matches: the
  // schema still accepts the message and the answer is 297.
  alterado.replace(alterado.find("<x>1</x>"), 8, "<x>2</x>");
  auto recusado = post("/tste/TSTeRecepcao", lote(alterado));
  ASSERT_TRUE(recusado);
  EXPECT_NE(recusado->body.find("<cStat>297</cStat>"), std::string::npos) << recusado->body;
  // The signature is intact here; only idLote is missing, so the schema refuses with 225.
  auto semLote = post("/tste/TSTeRecepcao", lote(assinado, false));
  ASSERT_TRUE(semLote);
  EXPECT_NE(semLote->body.find("<cStat>225</cStat>"), std::string::npos) << semLote->body;
  EXPECT_EQ(recebidos, 1) << "what the table refuses never reaches its service";

  // The path tste is known, but its table has no TSTeConsulta, which gives 404 and not a refusal
  // in XML.
  auto desconhecido = post("/tste/TSTeConsulta", lote(assinado));
  ASSERT_TRUE(desconhecido);
  EXPECT_EQ(desconhecido->status, 404);
  // The NF-e is served from its own table beside it.
  auto nfe = post("/ws/NFeStatusServico4", Envelope("<consStatServ/>"));
  ASSERT_TRUE(nfe);
  EXPECT_NE(nfe->body.find("<nfeResultMsg"), std::string::npos);
  EXPECT_NE(nfe->body.find("<cStat>107</cStat>"), std::string::npos);
  sefaz.stop();
}
