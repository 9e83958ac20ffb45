// The proprietary-layout base: the batch it builds from the message names, the services a unit does not
// offer, the NFS-e query by kind and its text helpers.
#include "nfse/provider/core/NFSeProviderProprio.h"

#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace nfsex_proprio_test {

using namespace nfse::provider;

// A unit that builds only its emission: every other service is the base's default.
class SoEmissao : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::ConverterXmlParaUTF8;
  using TNFSeProviderProprio::TrocarQuebraDeLinha;
  using TNFSeProviderProprio::TNFSeProviderProprio;
  // A copy of what the base prepared for the envelope, kept because the tests can inspect it only
  // after GeraLote has returned.
  TNFSeParamsResponse params;

 protected:
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& n) override {
    return std::make_unique<nfsex_base::EscritorDeTeste>(*this, n);
  }
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& n) override {
    return std::make_unique<nfsex_base::LeitorDeTeste>(*this, n);
  }
  // Raises a text of its own. A test that expects the "não implementado" message therefore also
  // proves that the call stopped before a client was asked for.
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo) override {
    throw dfe::EDFeException("sem cliente");
  }
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& r, const TNFSeParamsResponse& p) override {
    params = p;
    r.ArquivoEnvio = p.Xml;
  }
};

class ComponenteProprio : public TMotorNFSeX {
 public:
  // Shares ownership with the component and keeps the concrete type, which gives the tests access
  // to params and to the helpers made public above.
  std::shared_ptr<SoEmissao> provedor;

 protected:
  INFSeXProviderRef CriarProvider() override {
    provedor = TNFSeXProvider::Criar<SoEmissao>(this);
    return provedor;
  }
};

class Proprio : public ::testing::Test {
 public:
  void SetUp() override {
    const std::string pasta =
        ssltest::PastaTemp() + "/proprio-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The folder is named after the running test and emptied first, so files from an earlier run
    // cannot affect it.
    std::filesystem::remove_all(pasta);
    comp.Configuracoes().Arquivos().SetPathSalvar(pasta);
    comp.Configuracoes().Arquivos().Salvar = false;
    // Selecting the provider leads to CriarProvider, which fills comp.provedor. The pointer below
    // can be taken only after this call, and another selection would require taking it again.
    comp.SetProvedor(proFuturize, ve202);
    p = comp.provedor.get();
    // The namespaces in these tests are made up, so the batch must not be checked against schemas.
    p->GetConfigSchemas().Validar = false;
  }
  ComponenteProprio comp;
  // Borrowed from comp.provedor and never deleted here.
  SoEmissao* p = nullptr;
};

TEST_F(Proprio, BatchFromTheMessageNamesAndNamespaces) {
  EXPECT_EQ(p->GetConfigGeral().Layout, loProprio);
  auto& m = p->GetConfigMsgDados();
  m.LoteRps.xmlns = "urn:lote";
  m.XmlRps.xmlns = "urn:tipos";
  m.Prefixo = "ns1";
  m.PrefixoTS = "tc";
  p->GetConfigWebServices().AtribVerLote = "versao";
  p->GetConfigWebServices().VersaoDados = "2.02";
  // Two notes, so that the batch number can be checked on the second one too: GeraLote writes it
  // into each note, not just the first.
  for (const char* n : {"1", "2"}) comp.NotasFiscais().New().NFSe().IdentificacaoRps.Numero = n;
  auto& r = comp.WebService().Gerar;
  r.Clear();
  r.NumeroLote = "8";
  r.ModoEnvio = meLoteAssincrono;
  p->GeraLote();
  ASSERT_EQ(r.Erros.Count(), 0);
  EXPECT_EQ(p->params.TagEnvio, "EnviarLoteRpsEnvio");
  // Each prefix is declared with its own namespace: ns1 for the batch and tc for the types. The
  // attribute strings start with a blank because they are placed straight after a tag name.
  EXPECT_EQ(p->params.NameSpace, " xmlns:ns1=\"urn:lote\" xmlns:tc=\"urn:tipos\"");
  EXPECT_EQ(p->params.Prefixo, "ns1:");
  EXPECT_EQ(p->params.Prefixo2, "tc:");
  EXPECT_EQ(p->params.NameSpace2, "");
  EXPECT_EQ(p->params.IdAttr, " Id=\"Lote_8\"");
  EXPECT_EQ(p->params.Versao, " versao=\"2.02\"");
  EXPECT_TRUE(p->params.Xml.starts_with("<tc:Rps><InfRps Id=\"Rps_1\">")) << p->params.Xml;
  EXPECT_EQ(p->params.Xml.find('\n'), std::string::npos);
  EXPECT_EQ(comp.NotasFiscais()[1].NFSe().NumeroLote, "8");
}

TEST_F(Proprio, ServicesTheUnitDoesNotOfferRaiseAndLeaveTheStatusIdle) {
  auto& r = comp.WebService().ConsultaSituacao;
  r.Clear();
  EXPECT_EQ(ssltest::Mensagem([&] { p->ConsultaSituacao(); }), "Serviço não implementado para este provedor.");
  EXPECT_EQ(comp.Status(), stNFSeIdle);
  EXPECT_EQ(ssltest::Mensagem([&] { p->GerarToken(); }), "Serviço não implementado para este provedor.");

  // The query by kind: a period query runs the range steps; a verification-code query is not offered.
  auto& c = comp.WebService().ConsultaNFSe;
  c.Clear();
  // A period query is routed to the range steps. Metodo is set before the missing step raises, so
  // it tells which route was taken even though the call failed.
  c.InfConsultaNFSe->tpConsulta = tcPorPeriodo;
  EXPECT_EQ(ssltest::Mensagem([&] { p->ConsultaNFSe(); }), "Serviço não implementado para este provedor.");
  EXPECT_EQ(c.Metodo, tmConsultarNFSePorFaixa);
  c.Clear();
  // Unlike the period query, an unsupported kind does not raise: it adds error X001 to the answer,
  // and the status still returns to idle.
  c.InfConsultaNFSe->tpConsulta = tcPorCodigoVerificacao;
  p->ConsultaNFSe();
  ASSERT_EQ(c.Erros.Count(), 1);
  EXPECT_EQ(c.Erros[0].Codigo, "X001");
  EXPECT_EQ(comp.Status(), stNFSeIdle);
}

TEST_F(Proprio, TextHelpers) {
  // The CR LF pair is replaced as a unit, so three breaks give three separators and no empty
  // piece.
  EXPECT_EQ(p->TrocarQuebraDeLinha("a\r\nb\rc\nd", ";"), "a;b;c;d");
  EXPECT_EQ(p->TrocarQuebraDeLinha("a\r\nb", ""), "ab");
  // Text made up of nothing but blanks and breaks comes back unchanged, with no separator put in.
  EXPECT_EQ(p->TrocarQuebraDeLinha("  \r\n", ";"), "  \r\n");
  // A declaration that already says UTF-8, in any letter case, is left as written, and the text is
  // not converted a second time.
  EXPECT_EQ(p->ConverterXmlParaUTF8("<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>");
  // The single byte E7 becomes the pair C3 A7, and the declaration has to change with it, or a
  // parser would decode the new bytes wrongly.
  EXPECT_EQ(p->ConverterXmlParaUTF8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE7</a>"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA7</a>");
}

}  // namespace nfsex_proprio_test
