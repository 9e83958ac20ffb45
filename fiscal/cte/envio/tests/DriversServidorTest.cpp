// The CT-e drivers' steps over a stored CT-e against the local application server and PostgreSQL:
// a captured file (the authorised file of the record's key marks it authorised with that XML; any
// other file is refused and the stored record stays as it was), and the hand-off of its XML to the
// accounting integration.
#include "fiscal/cte/envio/CapturaCTe.h"
#include "fiscal/cte/envio/tests/ArquivoCTeTeste.h"

#include <string>

#include "app/integracao/Dominio.h"
#include "core/base/Erros.h"
#include "core/net/Authorization.h"
#include "core/net/Configuracao.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "standins/Fakes.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/registro/tests/CteTeste.h"
#include "reports/Consulta.h"
#include "registers/tests/RegistersTeste.h"

namespace qv::cte::teste {
namespace {

// Each test stores a generated CT-e through Gerado, hands it to the step under test and reads the
// row back through Gravado. The engine comp_ is configured anew for each test, since GoogleTest
// builds a new fixture object for each. The environment source set in SetUp is static and would
// outlive the test, so TearDown clears it.
class DriversServidorTest : public qv::registers::teste::RegistersDbTest {
 protected:
  void SetUp() override {
    RegistersDbTest::SetUp();
    // A fatal failure or a skip in the base SetUp only leaves that function, so this one has to
    // stop by itself before it touches the database.
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesCte();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    Executa({"UPDATE empresa SET emp_cd_municipio = " + std::to_string(municipio_) +
             " WHERE emp_cd_empresa = " + std::to_string(empresa_)});
    ::cte::teste::Configurar(comp_);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a failed or skipped SetUp, so the rows are deleted only
    // when dao_ is set.
    if (dao_) {
      // An error in the deletes is swallowed so that the reset of the environment source and the
      // base TearDown still run.
      try {
        const std::string e = std::to_string(empresa_);
        // Authorised CT-es go by the owner's road.
        qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "DELETE FROM cte WHERE cte_cd_empresa = " + e);
        Executa({"DELETE FROM contador WHERE con_cd_empresa = " + e});
      } catch (...) {
      }
    }
    qv::reports::TConsulta::SetFonteAmbiente({});
    RegistersDbTest::TearDown();
  }

  // CT-e 1 of series 1, its XML generated and not sent.
  std::string Gerado() {
    TCte c;
    CabecalhoCte(c, 1, 2, municipio_, Valor("SELECT min(cfo_cd_cfop) FROM auxiliares.cfop"),
                 Valor("SELECT min(cst_cd_cst) FROM auxiliares.cst"));
    // Status and XML are set before Insere, so the row is born with both. The refusal test and the
    // Base64 text of the accounting test repeat this literal and change with it.
    c.SetCampo("STATUS", "G");
    c.SetCampo("XML", "<CTe>gerado</CTe>");
    c.Insere();
    return c.GetCampo("CODIGO").AsString();
  }
  std::string Gravado(const std::string& codigo) {
    // One string holds both columns: the status letter, a space, then the XML from position 2 on.
    // In SQL a null on either side would make the whole result null.
    return Valor("SELECT cte_fl_status || ' ' || cte_tx_xml FROM cte WHERE cte_cd_cte = " + codigo);
  }

  ::cte::TMotorCTe comp_;
};

TEST_F(DriversServidorTest, TheAuthorisedFileOfTheRecordsKeyMarksItAuthorised) {
  const std::string codigo = Gerado();
  TCte c;
  ASSERT_TRUE(c.Read(codigo));
  CapturaArquivo(c, comp_, ::cte::teste::ArquivoTemp("autorizado.xml", Arquivo(100)));
  const std::string gravado = Gravado(codigo);
  EXPECT_EQ(gravado.substr(0, 2), "A ");
  EXPECT_NE(gravado.find("<infCte"), std::string::npos) << gravado.substr(0, 200);
  // The engine still holds the captured document, and the row must carry its original text
  // unchanged, not a rewritten form of it.
  EXPECT_EQ(gravado.substr(2), comp_.Conhecimentos()[0].XMLOriginal());
}

TEST_F(DriversServidorTest, AnyOtherFileIsRefusedAndTheRecordStaysAsItWas) {
  const std::string codigo = Gerado();
  const std::string antes = Gravado(codigo);
  // Pins the starting point, so that the comparison with `antes` in each case means that neither
  // status nor XML moved.
  ASSERT_EQ(antes, "G <CTe>gerado</CTe>");
  // Each case pairs a file with the fragment its refusal must carry in the detail. The altered
  // signature swaps nine characters for nine, so only the signed content changes and not its
  // length.
  const struct {
    const char* caso;
    std::string arquivo;
    const char* motivo;
  } casos[] = {
      {"other key", Arquivo(100, {}, std::string(44, '3')), "não traz o protocolo da SEFAZ"},
      {"no protocol", Arquivo(-1), "não traz o protocolo da SEFAZ"},
      {"duplicate (204)", Arquivo(204), "status 204"},
      {"altered signature",
       Arquivo(100, [](std::string& x) { x.replace(x.find("SAO PAULO"), 9, "SAO PAULA"); }),
       "A assinatura digital do arquivo não confere"},
      {"not a CT-e", "<nada/>", "não traz um único CT-e"},
      {"protocol its schema refuses", Arquivo(100, {}, {}, true), "não confere com o schema procCTe_v4.00.xsd"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TCte cte;
    // The record is read afresh for each case, so nothing a refused capture left in memory reaches
    // the next.
    ASSERT_TRUE(cte.Read(codigo));
    try {
      CapturaArquivo(cte, comp_, ::cte::teste::ArquivoTemp("oferecido.xml", c.arquivo));
      ADD_FAILURE() << "taken";
    } catch (const qv::core::AppError& e) {
      // The message is the same for each refusal; the cause is told only in the detail.
      EXPECT_EQ(e.Mensagem(), "O arquivo não pode ser capturado para este documento.");
      EXPECT_NE(e.Detalhe().find(c.motivo), std::string::npos) << e.Detalhe();
    }
    // Both the object in memory and the row must be untouched.
    EXPECT_EQ(cte.GetCampo("STATUS").AsString(), "G");
    EXPECT_EQ(Gravado(codigo), antes);
  }
}

TEST_F(DriversServidorTest, AStoredCteGoesToTheAccountingIntegrationAsModuleFive) {
  qvfakes::FakeWebApi api({{"11.222.333/0001-81", "ADMIN", "s3nha"}});
  // The network configuration is shared by the process; it is kept here and put back before the
  // sent documents are checked.
  const auto redeAntes = qv::core::ConfiguracaoRedeAtual();
  auto rede = redeAntes;
  rede.webApiUrl = "http://127.0.0.1:" + std::to_string(api.start());
  qv::core::SetConfiguracaoRede(rede);
  qv::core::GetAuthorization().CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  // Asked before and after the accountant is stored, so the answer is seen to turn on that row.
  EXPECT_FALSE(qv::app::TDominio::UsaDominio()) << "no accountant";
  qv::core::TClasseBase contador("TContador");
  qvnettest::ContadorComDominio(contador, empresa_);
  ASSERT_TRUE(qv::app::TDominio::UsaDominio());

  const std::string codigo = Gerado();
  auto xml = qv::reports::TConsulta().GetXMLCTe(std::stoll(codigo), true);
  ASSERT_TRUE(xml);
  EXPECT_TRUE(qv::nfe::driver::EnviaContabilidade(qv::app::kModuloCTe, std::stoll(codigo), xml->Valor().AsString()));
  qv::core::SetConfiguracaoRede(redeAntes);
  const auto enviados = api.sentDocuments();
  // Stops the test here when nothing was sent, before the first element is read.
  ASSERT_EQ(enviados.size(), 1u);
  EXPECT_EQ(enviados[0].module, 5);
  EXPECT_EQ(enviados[0].document, std::stoll(codigo));
  EXPECT_EQ(enviados[0].xml, "PENUZT5nZXJhZG88L0NUZT4=") << "the stored \"<CTe>gerado</CTe>\" in Base64";
}

}  // namespace
}  // namespace qv::cte::teste
