// SH3 on HTTPS against the local municipal service: the answer read from the element the municipality's
// "ResponseTag" parameter names, the payload arriving as CDATA with its own XML declaration.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sh3_https_teste {

using namespace abrasf2_teste;
using ::testing::HasSubstr;
using ::testing::Not;

// Drives an issue call through the real engine over HTTPS and checks that the reply is read from
// the element a municipality's parameters name. The component class takes its provider from the
// configuration, while the fixture runs one local service for the suite. Its Preparar writes the
// service list and loads one municipality into a component. Two municipalities share an address
// and so get the same reply, which holds a note in one element and an error in another. The
// outcome of each call therefore shows which element was read.
class ComponenteSH3 : public TMotorNFSeX {
 protected:
  // Provider and version are read from the configuration at the time of the call, so the
  // municipality has to be loaded first; Preparar does that before the test calls Emitir.
  INFSeXProviderRef CriarProvider() override {
    auto& g = Configuracoes().Geral();
    return nfse::provider::unidades::CriarUnidade(*this, g.Provedor, g.Versao);
  }
};

const std::string kSaida = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
const std::string kFim = "</soap:Body></soap:Envelope>";

class SH3Https : public ::testing::Test {
 public:
  // The declaration inside the CDATA is plain text to the envelope's parser, where a real one in
  // mid-document would be malformed. It becomes markup when the payload is parsed by itself.
  static void SetUpTestSuite() {
    pasta = new std::string(ssltest::PastaTemp() + "/fake-sh3");
    // Both elements in one answer: only the one the parameter names may be read.
    const std::string resposta =
        kSaida + "<ns:GerarNfseResponse xmlns:ns=\"http://nfse.abrasf.org.br\"><outputXML><![CDATA[<GerarNfseResposta>"
                 "<ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>Lido em outputXML</Mensagem>"
                 "</MensagemRetorno></ListaMensagemRetorno></GerarNfseResposta>]]></outputXML><nfseDadosMsg>"
                 "<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?>  <GerarNfseResposta> <ListaNfse><CompNfse><Nfse>"
                 "<InfNfse><Numero>{numero}</Numero><CodigoVerificacao>{codigoVerificacao}</CodigoVerificacao>"
                 "<DataEmissao>2026-01-05T10:31:00</DataEmissao><DeclaracaoPrestacaoServico>"
                 "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie>"
                 "<Tipo>1</Tipo></IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
                 "</InfNfse></Nfse></CompNfse></ListaNfse></GerarNfseResposta>]]></nfseDadosMsg>"
                 "</ns:GerarNfseResponse>" +
        kFim;
    // The section name must equal the path in the address Preparar writes, and modelo must name a
    // file given in this same list.
    servico.Iniciar(*pasta, 9128,
                    {{"resposta.xml", resposta}, {"municipio.ini", "[/sh3/homo]\nestilo=soap11\nmodelo=resposta.xml\n"}});
  }
  static void TearDownTestSuite() {
    servico.Parar();
    delete pasta;
  }

  // Needs the service already started, since the address uses its port. The address ends in a line
  // break, so the next section header starts on its own line.
  void Preparar(ComponenteSH3& c, int municipio) {
    const std::string url = "https://127.0.0.1:" + std::to_string(servico.porta) + "/sh3/homo\r\n";
    ssltest::GravarArquivo(*pasta + "/servicos.ini",
                           "[3106200]\r\nNome=Belo Horizonte\r\nUF=MG\r\nProvedor=SH3\r\nVersao=2.00\r\n"
                           "Params=ResponseTag:nfseDadosMsg\r\nHomRecepcionar=" + url +
                           "[3100104]\r\nNome=Abadia dos Dourados\r\nUF=MG\r\nProvedor=SH3\r\nVersao=2.00\r\n"
                           "Params=ResponseTag:outputXML\r\nHomRecepcionar=" + url);
    nfsex_teste::PrepararNoServico(c, *pasta + "/servicos.ini", municipio);
    c.NotasFiscais().New().NFSe() = NotaBase();
  }

  static std::string* pasta;
  static nfsex_teste::ServicoMunicipal servico;
};
std::string* SH3Https::pasta = nullptr;
nfsex_teste::ServicoMunicipal SH3Https::servico;

TEST_F(SH3Https, ReadsTheAnswerWhereTheMunicipalityParameterSays) {
  // The recorded requests are cleared first, because the count of two below covers both
  // components.
  servico.fake->esquece();
  ComponenteSH3 dados;
  Preparar(dados, 3106200);
  dados.Emitir("1", meUnitario);
  const auto& e = dados.WebService().Emite;
  // The streamed text is evaluated just on failure, so Erros[0] is not touched when the list is
  // empty.
  ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao;
  EXPECT_TRUE(e.Sucesso);
  EXPECT_FALSE(e.NumeroNota.empty());

  ComponenteSH3 saida;
  // Same path and same reply as before; what differs is ResponseTag, so E1 can come from nowhere
  // but outputXML.
  Preparar(saida, 3100104);
  saida.Emitir("2", meUnitario);
  const auto& es = saida.WebService().Emite;
  ASSERT_GE(es.Erros.Count(), 1);
  EXPECT_EQ(es.Erros[0].Codigo, "E1");
  EXPECT_EQ(es.Erros[0].Descricao, "Lido em outputXML");
  EXPECT_FALSE(es.Sucesso);

  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_TRUE(pedidos[0].comCertificado);
  EXPECT_EQ(pedidos[0].acao, "http://nfse.abrasf.org.br/GerarNfse");
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<nfse:GerarNfseRequest><nfseCabecMsg>"));
  // Only the batch is signed: the single RPS goes without a signature.
  EXPECT_THAT(pedidos[0].mensagem, Not(HasSubstr("Signature")));
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<ValorIss>"));
}

}  // namespace sh3_https_teste
