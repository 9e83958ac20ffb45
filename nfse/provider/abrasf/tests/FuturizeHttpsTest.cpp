// Futurize on HTTPS against the local municipal service: the signed RPS the service checks, no client
// certificate offered, the reply read from CDATA under "outputXML", and a scripted rejection.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace futurize_https_teste {

using namespace abrasf2_teste;
using ::testing::HasSubstr;

// Issues a note through the Futurize provider over HTTPS to a fake service on the local machine,
// then checks both what the service received and what the component made of its reply. The service
// starts once for the suite; Preparar needs its port to write the address list, so it can run only
// after that. The municipality passed to Preparar picks the address, and with it an accepted or a
// rejected issue. The component overrides only the creation of its provider, chosen by the name
// and version in the configuration rather than by a fixed class.
class ComponenteFuturize : public TMotorNFSeX {
 protected:
  INFSeXProviderRef CriarProvider() override {
    auto& g = Configuracoes().Geral();
    return nfse::provider::unidades::CriarUnidade(*this, g.Provedor, g.Versao);
  }
};

const std::string kSaida = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
const std::string kFim = "</soap:Body></soap:Envelope>";

class FuturizeHttps : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    pasta = new std::string(ssltest::PastaTemp() + "/fake-futurize");
    // The reply names RPS 15 of series A, the one NotaBase holds. The number and the verification
    // code are placeholders, so the test compares them with what the component read instead of
    // fixed values.
    const std::string gerar =
        kSaida + "<ns:GerarNfseResponse xmlns:ns=\"http://nfse.abrasf.org.br\"><outputXML><![CDATA[<GerarNfseResposta>"
                 "<ListaNfse><CompNfse><Nfse><InfNfse><Numero>{numero}</Numero><CodigoVerificacao>{codigoVerificacao}"
                 "</CodigoVerificacao><DataEmissao>2026-01-05T10:31:00</DataEmissao><DeclaracaoPrestacaoServico>"
                 "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie>"
                 "<Tipo>1</Tipo></IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
                 "</InfNfse></Nfse></CompNfse></ListaNfse></GerarNfseResposta>]]></outputXML></ns:GerarNfseResponse>" +
        kFim;
    // Has a message list but no ListaNfse, which is why the rejected issue ends with two errors
    // and not one.
    const std::string rejeita =
        kSaida + "<ns:GerarNfseResponse xmlns:ns=\"http://nfse.abrasf.org.br\"><outputXML><![CDATA[<GerarNfseResposta>"
                 "<ListaMensagemRetorno><MensagemRetorno><Codigo>{codigo}</Codigo><Mensagem>{mensagem}</Mensagem>"
                 "</MensagemRetorno></ListaMensagemRetorno></GerarNfseResposta>]]></outputXML></ns:GerarNfseResponse>" +
        kFim;
    // Two paths, two behaviours: "homo" names the element whose signature is checked and answers
    // with the note, "rejeita" has a scripted outcome with code E160 and its message. Neither asks
    // for a client certificate.
    servico.Iniciar(*pasta, 9117,
                    {{"gerar.xml", gerar},
                     {"rejeita.xml", rejeita},
                     {"municipio.ini",
                      "[/webservice/homo]\nestilo=soap11\ncertificado=0\n"
                      "assinado=InfDeclaracaoPrestacaoServico http://www.abrasf.org.br/nfse.xsd\nmodelo=gerar.xml\n"
                      "[/webservice/rejeita]\nestilo=soap11\ncertificado=0\ndesfecho=rejeicao\ncodigo=E160\n"
                      "mensagem=Assinatura invalida\nmodelo=rejeita.xml\n"}});
  }
  static void TearDownTestSuite() {
    // The service is stopped before the folder's name is released.
    servico.Parar();
    delete pasta;
  }

  void Preparar(ComponenteFuturize& c, int municipio) {
    // The port is read from the running service, not repeated from the number given to Iniciar.
    const std::string base = "https://127.0.0.1:" + std::to_string(servico.porta);
    // Both municipalities are written at each call, so the file is the same whichever one the
    // component selects.
    ssltest::GravarArquivo(*pasta + "/servicos.ini",
                           "[3163201]\r\nNome=Sao Jose do Alegre\r\nUF=MG\r\nProvedor=Futurize\r\nVersao=2.02\r\n"
                           "HomRecepcionar=" + base + "/webservice/homo\r\n"
                           "[9000030]\r\nNome=Rejeita\r\nUF=MG\r\nProvedor=Futurize\r\nVersao=2.02\r\n"
                           "HomRecepcionar=" + base + "/webservice/rejeita\r\n");
    nfsex_teste::PrepararNoServico(c, *pasta + "/servicos.ini", municipio);
    c.NotasFiscais().New().NFSe() = NotaBase();
  }

  static std::string* pasta;
  static nfsex_teste::ServicoMunicipal servico;
};
std::string* FuturizeHttps::pasta = nullptr;
nfsex_teste::ServicoMunicipal FuturizeHttps::servico;

TEST_F(FuturizeHttps, IssuesThroughTheServiceAndReadsItsRejection) {
  // Forgets requests recorded earlier, so that the count of one below refers to this issue alone.
  servico.fake->esquece();
  ComponenteFuturize c;
  Preparar(c, 3163201);
  c.Emitir("1", meUnitario);
  const auto& e = c.WebService().Emite;
  // The streamed text is evaluated only on failure, when the count is not zero, so Erros[0] is not
  // touched on an empty list.
  ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao << "\n" << c.WebService().Emite.ArquivoRetorno;
  EXPECT_TRUE(e.Sucesso);
  EXPECT_FALSE(e.NumeroNota.empty());
  EXPECT_FALSE(e.CodigoVerificacao.empty());
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>" + e.NumeroNota + "</Numero>"));
  const auto pedidos = servico.fake->pedidos();
  // Fatal on purpose: the lines below index the first request.
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].acao, "http://nfse.abrasf.org.br/GerarNfse");
  // The connection carries no client certificate, yet the RPS inside must have a valid signature:
  // the two are checked apart.
  EXPECT_FALSE(pedidos[0].comCertificado);
  EXPECT_TRUE(pedidos[0].assinaturaValida);
  EXPECT_THAT(pedidos[0].mensagem, HasSubstr("<GerarNfseEnvio"));

  // A second component keeps the first issue's errors and notes out of the rejection's result.
  ComponenteFuturize r;
  Preparar(r, 9000030);
  r.Emitir("2", meUnitario);
  const auto& er = r.WebService().Emite;
  // The service's message first; the missing note list follows it.
  ASSERT_EQ(er.Erros.Count(), 2);
  EXPECT_EQ(er.Erros[0].Codigo, "E160");
  EXPECT_EQ(er.Erros[1].Codigo, "X202");
  EXPECT_EQ(er.Erros[0].Descricao, "Assinatura invalida");
  EXPECT_FALSE(er.Sucesso);
}

}  // namespace futurize_https_teste
