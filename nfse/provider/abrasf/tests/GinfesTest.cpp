// Ginfes on the ABRASF v1 layout: its settings, the batch under its two prefixes, the cancellation in its own
// shape, the RPC body in the namespace of the environment, the query-by-RPS reply renamed so that it is found,
// and the optant's rate always written.
#include "nfse/provider/abrasf/Ginfes.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/core/tests/RetratoConfiguracoes.h"
#include "platform/text/Texto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace nfse::provider;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The using-declarations make the request builders callable from the tests, which run one and then
// read the message from ArquivoEnvio without sending anything. The inherited constructors let
// Criar build this class in place of the base.
class Ginfes : public TNFSeProviderGinfes {
 public:
  using TNFSeProviderGinfes::TNFSeProviderGinfes;
  using TNFSeProviderGinfes::MontarPedidoCancelaNFSe;
  using TNFSeProviderGinfes::MontarPedidoEmite;
  using TNFSeProviderGinfes::MontarPedidoConsultaNFSe;
  using TNFSeProviderGinfes::MontarPedidoConsultaNFSeporRps;
};

class Componente : public TMotorNFSeX {
 public:
  // The same object the component uses, kept under its concrete type so that the fixture can reach
  // the builders. Null until CriarProvider has run.
  std::shared_ptr<Ginfes> provedor;

 protected:
  INFSeXProviderRef CriarProvider() override {
    provedor = TNFSeXProvider::Criar<Ginfes>(this);
    return provedor;
  }
};

// Google Test builds a new fixture object for each test, so a setting or note changed in one test
// does not reach the next.
class GinfesTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The test's name is part of the folder, for example "/ginfes-SettingsSnapshot", so tests
    // running at the same time do not delete each other's files.
    pasta = ssltest::PastaTemp() + "/ginfes-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A run that was killed never reached TearDown, so what it left behind is removed here first.
    std::filesystem::remove_all(pasta);
    comp.Configuracoes().Arquivos().SetPathSalvar(pasta);
    comp.Configuracoes().Arquivos().Salvar = false;
    // Given with punctuation on purpose: the batch and the cancellation below must carry the bare
    // digits, 11222333000181.
    comp.Configuracoes().Geral().Emitente.CNPJ = "11.222.333/0001-81";
    comp.Configuracoes().Geral().Emitente.InscMun = "12345";
    // Must come before the next line, since choosing the provider is what leads to CriarProvider
    // filling comp.provedor.
    comp.SetProvedor(proGinfes, ve100);
    // Does not own the provider; the shared pointer in comp does. If a test made comp create
    // another provider, p would have to be taken again.
    p = comp.provedor.get();
    // Set on the provider's own settings, and read back as CodigoMunicipio in the cancellation.
    p->GetConfigGeral().CodIBGE = "3548708";
  }
  void TearDown() override { std::filesystem::remove_all(pasta); }

  std::string pasta;
  Componente comp;
  Ginfes* p = nullptr;
};

TEST_F(GinfesTest, SettingsAfterTheLayoutDefaults) {
  const auto& m = p->GetConfigMsgDados();
  EXPECT_EQ(m.Prefixo, "ns3");
  EXPECT_EQ(m.PrefixoTS, "ns4");
  EXPECT_EQ(m.DadosCabecalho,
            "<ns2:cabecalho versao=\"3\" xmlns:ns2=\"http://www.ginfes.com.br/cabecalho_v03.xsd\">"
            "<versaoDados>3</versaoDados></ns2:cabecalho>");
  EXPECT_EQ(m.XmlRps.xmlns, "http://www.ginfes.com.br/tipos_v03.xsd");
  EXPECT_EQ(m.LoteRps.xmlns, "http://www.ginfes.com.br/servico_enviar_lote_rps_envio_v03.xsd");
  EXPECT_EQ(m.CancelarNFSe.xmlns, "http://www.ginfes.com.br/servico_cancelar_nfse_envio_v03.xsd");
  EXPECT_EQ(m.ConsultarNFSePorFaixa.DocElemento, "ConsultarNfseEnvio");
  // A message Ginfes does not name keeps the layout's namespace.
  EXPECT_EQ(m.GerarNFSe.xmlns, NameSpaceAbrasfV1());
  const auto& a = p->GetConfigAssinar();
  EXPECT_TRUE(a.LoteRps && a.ConsultarSituacao && a.ConsultarLote && a.ConsultarNFSeRps && a.ConsultarNFSe &&
              a.CancelarNFSe);
  // Only the batch is signed, not each RPS inside it.
  EXPECT_FALSE(a.Rps);
  EXPECT_EQ(p->GetConfigSchemas().Recepcionar, "servico_enviar_lote_rps_envio_v03.xsd");
  EXPECT_EQ(p->GetConfigSchemas().GerarNFSe, "***");
  EXPECT_FALSE(p->GetConfigSchemas().Validar);
  // Two characters, a backslash and the letter n, not a line break.
  EXPECT_EQ(p->GetConfigGeral().QuebradeLinha, "\\n");
  EXPECT_EQ(p->GetConfigGeral().ModoEnvio, meLoteAssincrono);
}

// Every setting after the layout's and Ginfes's defaults, against the reviewed text.
TEST_F(GinfesTest, SettingsSnapshot) {
  // Compares the settings as one text with the stored one, so a changed default that no assertion
  // above names still shows. A deliberate change to a setting needs the stored text changed with
  // it.
  nfsex_teste::ConferirRetrato(nfse::provider::RetratoConfiguracoes(*p),
                               std::string(QV_ABRASF_DATA) + "/retratos/TNFSeProviderGinfes.txt");
}

TEST_F(GinfesTest, BatchUnderBothPrefixesWithTheOptantsRate) {
  // A reference to the note inside the component's list, so the later change to
  // OptanteSimplesNacional acts on the same note.
  auto& n = comp.NotasFiscais().New().NFSe();
  n = abrasf2_teste::NotaBase();
  n.OptanteSimplesNacional = snSim;
  // Zero is the case that tells the two kinds of provider apart: with snSim it is written as
  // 0.0000, with snNao the element is left out.
  n.Servico.Valores.Aliquota = 0;
  auto& r = comp.WebService().Emite;
  r.Clear();
  r.NumeroLote = "8";
  r.ModoEnvio = meLoteAssincrono;
  r.MaxRps = 50;
  r.MinRps = 1;
  p->MontarPedidoEmite(r);
  ASSERT_EQ(r.Erros.Count(), 0);
  // Pins which prefix goes where: ns3 on the envelope and LoteRps, ns4 on everything inside
  // LoteRps. Both are declared once, on the root.
  EXPECT_THAT(r.ArquivoEnvio,
              StartsWith("<ns3:EnviarLoteRpsEnvio xmlns:ns3=\"http://www.ginfes.com.br/"
                         "servico_enviar_lote_rps_envio_v03.xsd\" xmlns:ns4=\"http://www.ginfes.com.br/tipos_v03.xsd\">"
                         "<ns3:LoteRps Id=\"Lote_8\"><ns4:NumeroLote>8</ns4:NumeroLote><ns4:Cnpj>11222333000181"
                         "</ns4:Cnpj><ns4:InscricaoMunicipal>12345</ns4:InscricaoMunicipal><ns4:QuantidadeRps>1"
                         "</ns4:QuantidadeRps><ns4:ListaRps><ns4:Rps><ns4:InfRps"));
  EXPECT_THAT(r.ArquivoEnvio, HasSubstr("<ns4:Aliquota>0.0000</ns4:Aliquota>"));
  EXPECT_THAT(r.ArquivoEnvio, HasSubstr("<ns4:ValorPis>0.00</ns4:ValorPis>"));
  EXPECT_THAT(r.ArquivoEnvio, HasSubstr("</ns4:InfRps></ns4:Rps></ns4:ListaRps></ns3:LoteRps></ns3:EnviarLoteRpsEnvio>"));

  // Another note omits a zero rate.
  n.OptanteSimplesNacional = snNao;
  // Emptied so that the RPS text from the first batch cannot stand in for one written from the
  // changed note.
  comp.NotasFiscais()[0].XmlRps.clear();
  r.Clear();
  r.NumeroLote = "9";
  r.ModoEnvio = meLoteAssincrono;
  r.MaxRps = 50;
  r.MinRps = 1;
  p->MontarPedidoEmite(r);
  // The bare name is searched for, so the element would be caught under either prefix or none.
  EXPECT_THAT(r.ArquivoEnvio, Not(HasSubstr("Aliquota")));
}

TEST_F(GinfesTest, CancellationInItsOwnShape) {
  // Returns the message by value, so a later call that clears the shared response does not alter a
  // text already obtained.
  const auto pedido = [&](const char* codigo) {
    auto& c = comp.WebService().CancelaNFSe;
    c.Clear();
    c.InfCancelamento->NumeroNFSe = "77";
    c.InfCancelamento->CodCancelamento = codigo;
    p->MontarPedidoCancelaNFSe(c);
    return c.ArquivoEnvio;
  };
  // The code is padded to four digits, "2" becoming "0002". No element has a prefix: the root sets
  // a default namespace, Pedido drops it with an empty xmlns, and InfPedidoCancelamento sets that
  // of the types.
  EXPECT_EQ(pedido("2"),
            "<CancelarNfseEnvio xmlns=\"http://www.ginfes.com.br/servico_cancelar_nfse_envio_v03.xsd\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<Pedido xmlns=\"\"><InfPedidoCancelamento xmlns=\"http://www.ginfes.com.br/tipos_v03.xsd\">"
            "<IdentificacaoNfse><Numero>77</Numero><Cnpj>11222333000181</Cnpj>"
            "<InscricaoMunicipal>12345</InscricaoMunicipal><CodigoMunicipio>3548708</CodigoMunicipio>"
            "</IdentificacaoNfse><CodigoCancelamento>0002</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
            "</CancelarNfseEnvio>");
  // A code that is not a number falls back to 0001.
  EXPECT_THAT(pedido("x"), HasSubstr("<CodigoCancelamento>0001</CodigoCancelamento>"));
  // The cancellation is written without prefixes, yet the settings must still hold them
  // afterwards, or the next batch would go out without ns3 and ns4.
  EXPECT_EQ(p->GetConfigMsgDados().Prefixo, "ns3");
  EXPECT_EQ(p->GetConfigMsgDados().PrefixoTS, "ns4");
  auto& c = comp.WebService().CancelaNFSe;
  c.Clear();
  // With no note number after Clear, the builder stops with the single error X108. The prefix is
  // checked once more because this path ends before a message is built.
  c.InfCancelamento->CodCancelamento = "2";
  p->MontarPedidoCancelaNFSe(c);
  EXPECT_EQ(c.Erros.Count(), 1);
  EXPECT_EQ(c.Erros[0].Codigo, "X108");
  EXPECT_EQ(p->GetConfigMsgDados().Prefixo, "ns3");
}

// The queries by RPS and by note and the cancellation, each as the written version 3 schema of its service
// takes it (the batch and its queries are checked as the service receives them).
TEST_F(GinfesTest, QueriesAndCancellationAgainstTheWrittenVersion3Schemas) {
  const auto confere = [&](const std::string& xml, const std::string& esquema) {
    // SetUp only removes the folder, so it has to be made before the first file is written.
    std::filesystem::create_directories(pasta);
    const std::string arq = pasta + "/" + esquema + ".xml";
    ssltest::GravarArquivo(arq, xml);
    const std::string cmd = "xmllint --noout --schema " + std::string(QV_ABRASF_DATA) + "/esquemas/ginfes-v3/" +
                            esquema + "_v03.xsd " + arq + " >/dev/null 2>&1";
    // xmllint exits with 0 only when the message is valid. A missing tool or schema also gives
    // false, which is why the calls expecting true matter to the one expecting false.
    return std::system(cmd.c_str()) == 0;
  };
  auto& r = comp.WebService().ConsultaNFSeporRps;
  r.Clear();
  r.NumeroRps = "15";
  r.SerieRps = "A";
  r.TipoRps = "1";
  p->MontarPedidoConsultaNFSeporRps(r);
  EXPECT_TRUE(confere(r.ArquivoEnvio, "servico_consultar_nfse_rps_envio")) << r.ArquivoEnvio;
  auto& n = comp.WebService().ConsultaNFSe;
  n.Clear();
  n.InfConsultaNFSe->NumeroIniNFSe = "77";
  p->MontarPedidoConsultaNFSe(n);
  EXPECT_TRUE(confere(n.ArquivoEnvio, "servico_consultar_nfse_envio")) << n.ArquivoEnvio;
  auto& c = comp.WebService().CancelaNFSe;
  c.Clear();
  c.InfCancelamento->NumeroNFSe = "77";
  c.InfCancelamento->CodCancelamento = "2";
  p->MontarPedidoCancelaNFSe(c);
  EXPECT_TRUE(confere(c.ArquivoEnvio, "servico_cancelar_nfse_envio")) << c.ArquivoEnvio;
  // The cancellation's request group outside every namespace, as Ginfes takes it, and nowhere else.
  std::string qualificado = c.ArquivoEnvio;
  // Without the empty xmlns, Pedido inherits the root's default namespace and the schema must
  // refuse it. The same schema accepted the untouched message just above, so the refusal comes
  // from this change alone.
  qv::text::TrocaTodos(qualificado, "<Pedido xmlns=\"\">", "<Pedido>");
  EXPECT_FALSE(confere(qualificado, "servico_cancelar_nfse_envio"));
}

TEST_F(GinfesTest, RpcBodyInTheEnvironmentsNamespaceAndTheRenamedReply) {
  // Nothing connects to this address: the test calls only the functions that build the body, give
  // the namespace and URL, and treat a reply text.
  TNFSeXWebserviceGinfes cliente(comp, tmRecepcionar, "https://127.0.0.1:1/ServiceGinfesImpl");
  comp.Configuracoes().WebServices().Ambiente = dfeConversao::taHomologacao;
  // The message's own "&amp;" escaped once more, so the service reads back the text that was signed.
  EXPECT_EQ(cliente.Corpo("ns1:RecepcionarLoteRpsV3", true, "<c/>", "<m a=\"1\">Joao &amp; Maria</m>"),
            "<ns1:RecepcionarLoteRpsV3 xmlns:ns1=\"http://homologacao.ginfes.com.br\"><arg0>&lt;c/&gt;</arg0>"
            "<arg1>&lt;m a=\"1\"&gt;Joao &amp;amp; Maria&lt;/m&gt;</arg1></ns1:RecepcionarLoteRpsV3>");
  // Evaluated at the call: the same client follows a change of environment, the URL untouched.
  comp.Configuracoes().WebServices().Ambiente = dfeConversao::taProducao;
  // The leading space belongs to the value, which is an attribute ready to be put after an
  // element's name.
  EXPECT_EQ(cliente.NameSpace(), " xmlns:ns1=\"http://producao.ginfes.com.br\"");
  EXPECT_EQ(cliente.URL(), "https://127.0.0.1:1/ServiceGinfesImpl");

  // The answer travels as escaped text inside return, with its own XML declaration, so it has to
  // be unescaped before its root can be renamed.
  const std::string resposta =
      "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
      "<ns1:ConsultarNfsePorRpsV3Response xmlns:ns1=\"http://producao.ginfes.com.br\"><return>"
      "&lt;?xml version=\"1.0\" encoding=\"UTF-8\"?&gt;&lt;ns3:ConsultarNfseResposta xmlns:ns3=\"urn:x\"&gt;"
      "&lt;ns3:CompNfse/&gt;&lt;/ns3:ConsultarNfseResposta&gt;</return></ns1:ConsultarNfsePorRpsV3Response>"
      "</soap:Body></soap:Envelope>";
  const std::string tratado = cliente.TratarXmlRetornado(resposta);
  EXPECT_THAT(tratado, HasSubstr("ConsultarNfseRpsResposta"));
  // The old name is not contained in the new one, so finding none of it proves that both the
  // opening and the closing tag were renamed.
  EXPECT_THAT(tratado, Not(HasSubstr("ConsultarNfseResposta")));
  EXPECT_THAT(tratado, Not(HasSubstr("<?xml")));
}

TEST_F(GinfesTest, RegisteredForTheManagersRow) {
  // Registration comes first, so that the manager has an entry for Ginfes when it is asked. A
  // plain TMotorNFSeX is used because the fixture's component creates its provider itself.
  unidades::RegistrarGinfes();
  TMotorNFSeX c;
  auto provedor = TNFSeXProviderManager::GetProvider(c, proGinfes, ve100);
  ASSERT_NE(provedor, nullptr);
  EXPECT_NE(dynamic_cast<TNFSeProviderGinfes*>(provedor.get()), nullptr);
}

}  // namespace
