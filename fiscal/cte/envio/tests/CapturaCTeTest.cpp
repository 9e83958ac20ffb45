// A file taken for a CT-e record: accepted only as the processed CT-e the authority authorised for
// that record's key; any other file is refused naming the mismatch.
#include "fiscal/cte/envio/CapturaCTe.h"

#include <gtest/gtest.h>

#include <string>

#include "fiscal/cte/envio/tests/ArquivoCTeTeste.h"

namespace qv::cte::teste {
namespace {

std::string Recusa(const std::string& arquivo, const DocumentoDoRegistro& registro) {
  ::cte::TMotorCTe comp;
  ::cte::teste::Configurar(comp);
  EXPECT_TRUE(comp.Conhecimentos().LoadFromString(arquivo));
  if (comp.Conhecimentos().Count() != 1) return "(não carregou)";
  return RecusaCapturado(comp.Conhecimentos()[0], registro);
}

TEST(CapturaCTeTest, OnlyTheAuthorisedFileOfTheRecordsKeyIsTaken) {
  const DocumentoDoRegistro registro{kCnpj, 57, 1, 1};
  EXPECT_EQ(Recusa(Arquivo(100), registro), "");
  EXPECT_EQ(Recusa(Arquivo(150), registro), "") << "authorised out of time";

  const std::string outraChave(44, '3');
  const struct {
    const char* caso;
    std::string arquivo;
    DocumentoDoRegistro registro;
    std::string recusa;
  } casos[] = {
      {"other number", Arquivo(100), {kCnpj, 57, 1, 2}, "número 1 no arquivo, 2 no registro"},
      {"other series", Arquivo(100), {kCnpj, 57, 3, 1}, "série 1 no arquivo, 3 no registro"},
      {"CT-e OS record", Arquivo(100), {kCnpj, 67, 1, 1}, "modelo 57 no arquivo, 67 no registro"},
      {"other issuer", Arquivo(100), {"99888777000166", 57, 1, 1}, "outro emitente: CNPJ 11222333000181"},
      {"protocol of another key", Arquivo(100, {}, outraChave), registro, "não traz o protocolo da SEFAZ"},
      {"no protocol", Arquivo(-1), registro, "não traz o protocolo da SEFAZ"},
      {"duplicate (204)", Arquivo(204), registro, "status 204 - Rejeição: Duplicidade de CT-e"},
      {"altered after signing",
       Arquivo(100, [](std::string& x) { x.replace(x.find("SAO PAULO"), 9, "SAO PAULA"); }), registro,
       "A assinatura digital do arquivo não confere"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string recusa = Recusa(c.arquivo, c.registro);
    EXPECT_NE(recusa.find(c.recusa), std::string::npos) << recusa;
  }
}

// The processed file is conferred with the CT-e 4.00 package's procCTe_v4.00.xsd before it stands
// as authorised: a protocol without what TProtCTe's infProt requires (verAplic, dhRecbto, digVal) is
// refused naming the schema; a file of a version whose schema the folder lacks (procCTe_v3.00.xsd) is
// refused naming that file, never passed unchecked.
TEST(CapturaCTeTest, OnlyAFileItsSchemaAcceptsIsTaken) {
  const DocumentoDoRegistro registro{kCnpj, 57, 1, 1};
  std::string recusa = Recusa(Arquivo(100, {}, {}, true), registro);
  EXPECT_NE(recusa.find("não confere com o schema procCTe_v4.00.xsd"), std::string::npos) << recusa;
  std::string v300 = Arquivo(100);
  const std::string prot = "<protCTe versao=\"4.00\"";
  ASSERT_NE(v300.find(prot), std::string::npos) << v300.substr(0, 300);
  v300.replace(v300.find(prot), prot.size(), "<protCTe versao=\"3.00\"");
  recusa = Recusa(v300, registro);
  EXPECT_NE(recusa.find("o schema procCTe_v3.00.xsd não foi encontrado"), std::string::npos) << recusa;
}

}  // namespace
}  // namespace qv::cte::teste
