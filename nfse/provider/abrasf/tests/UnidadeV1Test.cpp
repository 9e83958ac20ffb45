// The ABRASF v1 unit preset: a unit's own rate division and item format hold over the municipality's
// parameters, which the plain unit follows; the plain form's request of each operation.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/Unidades.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

using namespace nfse::provider;
using namespace nfse::provider::unidades;

// A unit whose writer sends the rate as given and the item with its dot, whatever the municipality says.
const TDescricaoUnidadeV1 kUnidadeComValoresProprios{
    kAbrasfV1Plano.Unidade,
    [](TNFSeW_ABRASFv1& w) {
      w.DivAliq100 = false;
      w.FormatoItemListaServico = filsComFormatacao;
    },
};

class Componente : public TMotorNFSeX {
 public:
  explicit Componente(const TDescricaoUnidadeV1& d) : FDescricao(d) {}

 protected:
  INFSeXProviderRef CriarProvider() override {
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(this, FDescricao);
  }

 private:
  const TDescricaoUnidadeV1& FDescricao;
};

std::string Elemento(const std::string& xml, const std::string& nome) {
  const auto i = xml.find("<" + nome + ">");
  if (i == std::string::npos) return "(ausente)";
  const auto f = xml.find("</" + nome + ">", i);
  return xml.substr(i + nome.size() + 2, f - i - nome.size() - 2);
}

std::pair<std::string, std::string> AliquotaEItem(const TDescricaoUnidadeV1& d, const char* params) {
  Componente c(d);
  c.SetProvedor(proGinfes, ve100);
  c.Provider()->GetConfigGeral().Params().SetAsString(params);
  std::string xml, alertas;
  EXPECT_TRUE(c.Provider()->GerarXml(abrasf2_teste::NotaBase(), xml, alertas)) << alertas;
  return {Elemento(xml, "Aliquota"), Elemento(xml, "ItemListaServico")};
}

TEST(UnidadeAbrasfV1, TheUnitsOwnRateDivisionAndItemFormatHoldOverTheMunicipalitys) {
  const char* kParams = "Dividir100|NaoFormatarItemServico";
  const auto semParams = AliquotaEItem(kAbrasfV1Plano, "");
  const auto planoComParams = AliquotaEItem(kAbrasfV1Plano, kParams);
  // The plain unit follows the parameters: the rate divided by 100, the item without its dot.
  EXPECT_NE(planoComParams.first, semParams.first);
  EXPECT_EQ(planoComParams.second, "0105");
  EXPECT_EQ(semParams.second, "01.05");
  EXPECT_EQ(AliquotaEItem(kUnidadeComValoresProprios, kParams), semParams);
}

TEST(UnidadeAbrasfV1, PlainFormOfEachOperation) {
  struct Caso {
    TServicoWS servico;
    const char* elemento;
    const char* acao;
    const char* resposta;
  } const casos[] = {
      {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRpsRequest", "/RecepcionarLoteRps", "EnviarLoteRpsResposta"},
      {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRpsRequest", "/ConsultarLoteRps", "ConsultarLoteRpsResposta"},
      {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRpsRequest", "/ConsultarSituacaoLoteRps",
       "ConsultarSituacaoLoteRpsResposta"},
      {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfseRpsRequest", "/ConsultarNfsePorRps",
       "ConsultarNfseRpsResposta"},
      {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfseRequest", "/ConsultarNfse", "ConsultarNfseResposta"},
      {TServicoWS::Cancelar, "nfse:CancelarNfseRequest", "/CancelarNfse", "CancelarNfseResposta"},
  };
  const auto& forma = FormaAbrasfV1Plana();
  ASSERT_EQ(forma.Operacoes.size(), std::size(casos));
  EXPECT_EQ(forma.TagRetorno, "outputXML");
  Componente c(kAbrasfV1Plano);
  c.SetProvedor(proGinfes, ve100);
  TClienteDeclarativo cliente(c, tmRecepcionar, "https://127.0.0.1:1/", kAbrasfV1Plano.Unidade, forma);
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    const auto& op = forma.Operacoes[i];
    EXPECT_EQ(op.Servico, casos[i].servico);
    EXPECT_EQ(op.Elemento, casos[i].elemento);
    EXPECT_EQ(op.Acao, casos[i].acao);
    EXPECT_EQ(op.Resposta, casos[i].resposta);
    // A message with "&amp;" travels as it is inside its CDATA section.
    EXPECT_EQ(cliente.Corpo(op, "<cabecalho/>", "<M>a &amp; b</M>"),
              std::string("<") + casos[i].elemento + "><nfseCabecMsg><![CDATA[<cabecalho/>]]></nfseCabecMsg>" +
                  "<nfseDadosMsg><![CDATA[<M>a &amp; b</M>]]></nfseDadosMsg></" + casos[i].elemento + ">");
  }
}

// The manager's geNFe row selects the described unit: no client certificate on the connection, the
// batch and the queries but the NFS-e one signed, each element declaring "urn:NFSE" itself.
TEST(UnidadeAbrasfV1, GeNFeFromTheManagersRow) {
  RegistrarUnidades();
  TMotorNFSeX c;
  c.SetProvedor(progeNFe, ve100);
  auto* p = dynamic_cast<TProvedorDeclarativoAbrasfV1*>(c.Provider().get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(&p->Descricao(), &kGeNFe);
  const auto& g = p->GetConfigGeral();
  EXPECT_FALSE(g.UseCertificateHTTP);
  EXPECT_EQ(g.Identificador, "id");
  const auto& a = p->GetConfigAssinar();
  EXPECT_TRUE(a.LoteRps && a.ConsultarSituacao && a.ConsultarLote && a.ConsultarNFSeRps && a.CancelarNFSe);
  EXPECT_FALSE(a.ConsultarNFSe);
  EXPECT_FALSE(a.Rps);

  const auto& forma = kGeNFe.Unidade.Forma({});
  TClienteDeclarativo cliente(c, tmRecepcionar, "https://127.0.0.1:1/", kGeNFe.Unidade, forma);
  const auto& op = forma.Operacoes.front();
  EXPECT_EQ(cliente.Corpo(op, "<cabecalho/>", "<EnviarLoteRpsEnvio>a &amp; b</EnviarLoteRpsEnvio>"),
            "<ns1:RecepcionarLoteRPSRequest xmlns:ns1=\"urn:NFSE\"><inputXML>&lt;EnviarLoteRpsEnvio&gt;a &amp;amp; "
            "b&lt;/EnviarLoteRpsEnvio&gt;</inputXML></ns1:RecepcionarLoteRPSRequest>");
  EXPECT_EQ(std::string(BaseAcaoDaForma(forma, 2)) + std::string(op.Acao), "urn:NFSE#RecepcionarLoteRPS");
  EXPECT_EQ(std::string(BaseAcaoDaForma(forma, 1)) + std::string(forma.Operacoes.back().Acao), "urn:NFSE#CancelarNfse");
}

}  // namespace

namespace {

// The decode step turns an answer returned as escaped text into markup with its characters intact, in one
// pass: an escaped reference stays one level escaped.
TEST(UnidadeAbrasfV1, DecodeStepOfTheReplyFilter) {
  struct Caso {
    const char* entrada;
    const char* saida;
  } const casos[] = {
      {"&lt;Mensagem&gt;Servi&ccedil;o n&atilde;o encontrado&lt;/Mensagem&gt;", "<Mensagem>Serviço não encontrado</Mensagem>"},
      {"Ag&uuml;ero &amp; M&Uuml;LLER", "Agüero & MÜLLER"},
      {"d&apos;&#39;&quot;&#45;", "d''\"-"},
      {"&amp;lt;", "&lt;"},
      {"&desconhecida; & sozinho", "&desconhecida; & sozinho"},
  };
  for (const auto& c : casos) EXPECT_EQ(DecodificarEntidades(c.entrada), c.saida) << c.entrada;
}

// An escaped reply is unescaped once, by the parser, wherever its document stands as a whole text; a reply in
// markup, or a message that merely quotes a tag, is left as it is.
TEST(UnidadeAbrasfV1, AnEscapedReplyIsUnescapedOnceAndMarkupLeftAsItIs) {
  struct Caso {
    const char* entrada;
    const char* saida;
  } const casos[] = {
      {"&lt;m&gt;Silva &amp;amp; Filhos&lt;/m&gt;", "<m>Silva &amp; Filhos</m>"},
      {"<r><return>&lt;?xml version=\"1.0\"?&gt;&lt;m&gt;a &amp;lt; b&lt;/m&gt;</return></r>",
       "<r><return><m>a &lt; b</m></return></r>"},
      {"<r><m>Silva &amp; Filhos</m></r>", "<r><m>Silva &amp; Filhos</m></r>"},
      {"<r><m>&lt;Signature&gt;) invalida</m></r>", "<r><m>&lt;Signature&gt;) invalida</m></r>"},
      {"<r><m>texto &lt;b&gt;</m></r>", "<r><m>texto &lt;b&gt;</m></r>"},
  };
  for (const auto& c : casos) EXPECT_EQ(DesescaparSeEscapado(c.entrada), c.saida) << c.entrada;
}

}  // namespace

namespace {

// geNFe on HTTPS against the local municipal service: the batch goes out without a client certificate,
// signed, escaped in inputXML under its capitalised operation, and its notes come back.
TEST(UnidadeAbrasfV1NoServico, GeNFeBatchSituationAndNotes) {
  RegistrarUnidades();
  const std::string pasta = ssltest::PastaTemp() + "/fake-genfe-" + std::to_string(::getpid());
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta);
  nfsex_teste::ServicoMunicipal servico;
  servico.Iniciar(pasta, 9163,
                  {{"municipio.ini", "[/genfe]\nestilo=soap11\nabrasf=2\nembrulho=marcacao\nretorno=outputXML\n"
                                     "elemento=inputXML\ncertificado=0\n"}});
  const std::string base = "https://127.0.0.1:" + std::to_string(servico.porta) + "/genfe";
  ssltest::GravarArquivo(pasta + "/servicos.ini", "[3548708]\r\nNome=Sao Carlos\r\nUF=SP\r\nProvedor=geNFe\r\n"
                                                  "Versao=1.00\r\nHomRecepcionar=" + base + "\r\n");
  TMotorNFSeX c;
  c.Aguardar = [](unsigned) {};
  nfsex_teste::PrepararNoServico(c, pasta + "/servicos.ini", 3548708, [](TConfiguracoesNFSe& conf) {
    conf.WebServices().Ambiente = dfeConversao::taHomologacao;
    conf.Geral().Emitente.InscMun = "12345";
  });
  ASSERT_NE(dynamic_cast<TProvedorDeclarativoAbrasfV1*>(c.Provider().get()), nullptr);
  c.NotasFiscais().New().NFSe() = abrasf2_teste::NotaBase();
  c.Emitir("8", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao << "\n" << e.ArquivoRetorno;
  EXPECT_EQ(c.WebService().ConsultaSituacao.Situacao, "4");
  const auto& l = c.WebService().ConsultaLoteRps;
  ASSERT_EQ(l.Erros.Count(), 0) << l.Erros[0].Codigo << " " << l.Erros[0].Descricao << "\n" << l.ArquivoRetorno;
  ASSERT_EQ(c.NotasFiscais().Count(), 1u);
  EXPECT_FALSE(c.NotasFiscais()[0].NFSe().Numero.empty());
  const auto pedidos = servico.fake->pedidos();
  ASSERT_FALSE(pedidos.empty());
  EXPECT_EQ(pedidos[0].acao, "urn:NFSE#RecepcionarLoteRPS");
  EXPECT_FALSE(pedidos[0].comCertificado);
  EXPECT_NE(pedidos[0].corpo.find("<ns1:RecepcionarLoteRPSRequest xmlns:ns1=\"urn:NFSE\"><inputXML>&lt;"),
            std::string::npos);
  EXPECT_NE(pedidos[0].mensagem.find("<Signature"), std::string::npos);
  servico.Parar();
  std::filesystem::remove_all(pasta);
}

}  // namespace
