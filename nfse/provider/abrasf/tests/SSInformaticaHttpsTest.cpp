// SSInformatica on HTTPS against the local municipal service: the WS-Security token with nonce, creation
// time and digest the service recomputes, and the note read from under "outputXML" and "nfseDadosMsg".
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ssinformatica_https_teste {

using namespace abrasf2_teste;
using ::testing::HasSubstr;
using ::testing::Not;

// Issues two notes in a row over HTTPS with a digested WS-Security token and checks that each
// request carries a nonce of its own. The component builds its provider from the loaded
// configuration. The fixture keeps one local service running for the suite and scripts the user,
// the password and the reply it works with. Preparar then points a new component at that service
// with just the user name set, so the password has to come from the provider. A successful issue
// shows that the service accepted the digest.
class ComponenteSS : public TMotorNFSeX {
 protected:
  INFSeXProviderRef CriarProvider() override {
    auto& g = Configuracoes().Geral();
    return nfse::provider::unidades::CriarUnidade(*this, g.Provedor, g.Versao);
  }
};

const std::string kSaida = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
const std::string kFim = "</soap:Body></soap:Envelope>";

class SSInformaticaHttps : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    pasta = new std::string(ssltest::PastaTemp() + "/fake-ssinformatica");
    // The payload sits two elements deep and is escaped, so the reader must go through outputXML
    // and nfseDadosMsg and then unescape the text before it can find the note.
    const std::string gerar =
        kSaida + "<ns:GerarNfseResponse xmlns:ns=\"http://nfse.abrasf.org.br\"><outputXML><nfseDadosMsg>"
                 "&lt;GerarNfseResposta&gt;&lt;ListaNfse&gt;&lt;CompNfse&gt;&lt;Nfse&gt;&lt;InfNfse&gt;&lt;Numero&gt;"
                 "{numero}&lt;/Numero&gt;&lt;CodigoVerificacao&gt;{codigoVerificacao}&lt;/CodigoVerificacao&gt;"
                 "&lt;DataEmissao&gt;2026-01-05T10:31:00&lt;/DataEmissao&gt;&lt;DeclaracaoPrestacaoServico&gt;"
                 "&lt;InfDeclaracaoPrestacaoServico&gt;&lt;Rps&gt;&lt;IdentificacaoRps&gt;&lt;Numero&gt;15&lt;/Numero&gt;"
                 "&lt;Serie&gt;A&lt;/Serie&gt;&lt;Tipo&gt;1&lt;/Tipo&gt;&lt;/IdentificacaoRps&gt;&lt;/Rps&gt;"
                 "&lt;/InfDeclaracaoPrestacaoServico&gt;&lt;/DeclaracaoPrestacaoServico&gt;&lt;/InfNfse&gt;&lt;/Nfse&gt;"
                 "&lt;/CompNfse&gt;&lt;/ListaNfse&gt;&lt;/GerarNfseResposta&gt;</nfseDadosMsg></outputXML>"
                 "</ns:GerarNfseResponse>" +
        kFim;
    // The password the service expects is the issuer's CNPJ in Base64.
    servico.Iniciar(*pasta, 9127,
                    {{"gerar.xml", gerar},
                     {"municipio.ini", "[/ss/homo]\nestilo=soap11\ncertificado=0\nwsse.usuario=emissor\n"
                                       "wsse.senha=MTEyMjIzMzMwMDAxODE=\nwsse.digesto=1\nmodelo=gerar.xml\n"}});
  }
  static void TearDownTestSuite() {
    servico.Parar();
    delete pasta;
  }

  void Preparar(ComponenteSS& c) {
    ssltest::GravarArquivo(*pasta + "/servicos.ini",
                           "[2513703]\r\nNome=Santa Rita\r\nUF=PB\r\nProvedor=SSInformatica\r\nVersao=2.03\r\n"
                           "HomRecepcionar=https://127.0.0.1:" + std::to_string(servico.porta) + "/ss/homo\r\n");
    // The state set here decides the UTC offset of the token's creation time, which the test looks
    // for in the request body.
    nfsex_teste::PrepararNoServico(c, *pasta + "/servicos.ini", 2513703, [&](TConfiguracoesNFSe& conf) {
      conf.WebServices().SetUF("PB");
      conf.Geral().Emitente.WSUser = "emissor";
    });
    c.NotasFiscais().New().NFSe() = NotaBase();
  }

  static std::string* pasta;
  static nfsex_teste::ServicoMunicipal servico;
};
std::string* SSInformaticaHttps::pasta = nullptr;
nfsex_teste::ServicoMunicipal SSInformaticaHttps::servico;

// MatchesRegex has to match the whole body, hence the .* at both ends of the last check. A time
// such as 2026-01-05T10:31:00-03:00 fits, with ten date characters, eight time characters and a
// signed offset; one ending in Z does not.
TEST_F(SSInformaticaHttps, BackToBackCallsCarryTheirOwnNonceAndBothDigestsHold) {
  servico.fake->esquece();
  for (int i = 0; i < 2; ++i) {
    // A new component on each pass starts with an empty note list, so each Emitir sends a single
    // note, under batch numbers 1 and 2.
    ComponenteSS c;
    Preparar(c);
    c.Emitir(std::to_string(i + 1), meUnitario);
    const auto& e = c.WebService().Emite;
    ASSERT_EQ(e.Erros.Count(), 0) << e.Erros[0].Codigo << " " << e.Erros[0].Descricao;
    EXPECT_TRUE(e.Sucesso);
    EXPECT_FALSE(e.NumeroNota.empty());
  }
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].acao, "http://nfse.abrasf.org.br/GerarNfse");
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<nfse:GerarNfseRequest><nfseCabecMsg>"));
  // Presence is asserted before the values are compared, because at() throws on a missing key and
  // would hide which request lacked the nonce.
  ASSERT_TRUE(pedidos[0].campos.count("wsse.nonce"));
  ASSERT_TRUE(pedidos[1].campos.count("wsse.nonce"));
  // Two calls can fall within the same second, so a nonce taken from the creation time alone could
  // repeat here.
  EXPECT_NE(pedidos[0].campos.at("wsse.nonce"), pedidos[1].campos.at("wsse.nonce"));
  // The creation time carries the state's offset.
  EXPECT_THAT(pedidos[0].corpo, ::testing::MatchesRegex(".*<wsu:Created>[0-9-]{10}T[0-9:]{8}[-+][0-9]{2}:[0-9]{2}"
                                                        "</wsu:Created>.*"));
}

}  // namespace ssinformatica_https_teste
