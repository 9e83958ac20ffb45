// Each kind the local authority serves checks its receptions against a schema folder of its own,
// set by the program's --schemas-<path> options.
#include "standins/FakeSefaz.h"

#include "engines/core/ssl/tests/TestCertificado.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// The server is never started: the reception check is called directly on the table, while the
// folders change from a missing one, through a refused change, to the right one.
TEST(FakeSefazPastasDeSchemas, EachKindItsOwnFolder) {
  const std::string pasta = ssltest::PastaTemp() + "/sefaz-pastas";
  const auto servidor = ssltest::ServidorLoopback(7412);
  ssltest::GravarArquivo(pasta + "/cert.pem", servidor.certPem);
  ssltest::GravarArquivo(pasta + "/chave.pem", servidor.chavePem);
  ssltest::GravarArquivo(pasta + "/clientes.pem", ssltest::Padrao().certPem);
  // A schema that takes any message with a lot number.
  ssltest::GravarArquivo(pasta + "/tste/enviTSTe_v1.00.xsd",
                         "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:t\" "
                         "xmlns=\"urn:t\" elementFormDefault=\"qualified\"><xs:element name=\"enviTSTe\">"
                         "<xs:complexType><xs:sequence><xs:element name=\"idLote\" type=\"xs:string\"/>"
                         "</xs:sequence></xs:complexType></xs:element></xs:schema>");

  qvfakes::FakeSefaz sefaz(pasta + "/cert.pem", pasta + "/chave.pem", pasta + "/clientes.pem", pasta + "/nfe");
  // The folder "nenhuma" is never written, so the first check has no schema to load.
  sefaz.serve({.caminho = "tste", .ns = "urn:t", .resultElem = "tsteResultMsg", .mensagemElem = "enviTSTe",
               .docElem = "TSTe", .infElem = "infTSTe", .schemaFolder = pasta + "/nenhuma",
               .schemaArquivo = "enviTSTe_v1.00.xsd"});
  const std::string mensagem = "<enviTSTe xmlns=\"urn:t\"><idLote>1</idLote></enviTSTe>";
  // The table is looked up on every call, so each check sees the folder set last; 0 means
  // accepted.
  auto confere = [&] {
    std::string motivo;
    return qvfakes::FakeSefaz::confereRecepcao(*sefaz.tabela("tste"), mensagem, motivo);
  };
  EXPECT_EQ(confere(), 225) << "without its schema the kind refuses every message";

  // An unknown path changes nothing, not even the paths named beside it.
  std::string erro;
  // The valid --schemas-tste stands beside the unknown path, and the 225 that follows shows it was
  // not applied either: the options take effect together or not at all.
  EXPECT_FALSE(sefaz.aplicaPastasSchemas({{"--schemas-tste", pasta + "/tste"}, {"--schemas-xyz", pasta}}, erro));
  EXPECT_NE(erro.find("--schemas-xyz"), std::string::npos) << erro;
  EXPECT_EQ(confere(), 225);

  // Options that set no schema folder, such as --cert, are passed over without an error.
  ASSERT_TRUE(sefaz.aplicaPastasSchemas(
      {{"--cert", "c"}, {"--schemas", pasta + "/nfe"}, {"--schemas-tste", pasta + "/tste"}}, erro));
  EXPECT_EQ(confere(), 0);
  EXPECT_EQ(sefaz.tabela("tste")->schemaFolder, pasta + "/tste");
  EXPECT_EQ(sefaz.tabela("ws")->schemaFolder, pasta + "/nfe") << "the NF-e keeps the folder of --schemas";
  EXPECT_FALSE(sefaz.tabela("xyz"));

  // The NF-e table answers to --schemas-ws as well as to the plain --schemas.
  ASSERT_TRUE(sefaz.aplicaPastasSchemas({{"--schemas-ws", pasta + "/outra"}}, erro));
  EXPECT_EQ(sefaz.tabela("ws")->schemaFolder, pasta + "/outra");
}
