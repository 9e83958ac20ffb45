// MetropolisWeb: the version 1 messages, the RPS, batch and cancellation signed, no client certificate on
// the connection; each request wrapped twice, the escaped pair inside an unqualified request element
// inside the "end" operation element, with an empty SOAPAction. Its line break is the text "&#xd;", which
// the RPS holds escaped: the pair is escaped whole, "&" too, or the service would read a carriage return
// in its place and the RPS signature would no longer hold.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kNameSpaceMetropolisWeb = "http://endpoint.nfse.ws.webservicenfse.edza.com.br/";

constexpr std::array<TOperacaoUnidade, 6> kOperacoesMetropolisWeb{{
    {.Servico = TServicoWS::Recepcionar, .Elemento = "RecepcionarLoteRpsRequest", .Acao = "",
     .Resposta = "EnviarLoteRpsResposta", .Externo = "nfse:RecepcionarLoteRps"},
    {.Servico = TServicoWS::ConsultarLote, .Elemento = "ConsultarLoteRpsRequest", .Acao = "",
     .Resposta = "ConsultarLoteRpsResposta", .Externo = "nfse:ConsultarLoteRps"},
    {.Servico = TServicoWS::ConsultarSituacao, .Elemento = "ConsultarSituacaoLoteRpsRequest", .Acao = "",
     .Resposta = "ConsultarSituacaoLoteRpsResposta", .Externo = "nfse:ConsultarSituacaoLoteRps"},
    {.Servico = TServicoWS::ConsultarNFSePorRps, .Elemento = "ConsultarNfsePorRpsRequest", .Acao = "",
     .Resposta = "ConsultarNfseRpsResposta", .Externo = "nfse:ConsultarNfsePorRps"},
    {.Servico = TServicoWS::ConsultarNFSe, .Elemento = "ConsultarNfseRequest", .Acao = "",
     .Resposta = "ConsultarNfseResposta", .Externo = "nfse:ConsultarNfse"},
    {.Servico = TServicoWS::Cancelar, .Elemento = "CancelarNfseRequest", .Acao = "",
     .Resposta = "CancelarNfseResposta", .Externo = "nfse:CancelarNfse"},
}};

// The operation's response element is where the answer's body begins: "outputXML" and the ABRASF answer
// are looked for inside it.
const TFormaEnvio kFormaMetropolisWeb{.Forma = TFormaCorpo::ParEscapado,
                                      .TagRetorno = "outputXML",
                                      .Operacoes = kOperacoesMetropolisWeb,
                                      .Prefixo = "end",
                                      .NameSpace = {kNameSpaceMetropolisWeb, kNameSpaceMetropolisWeb}};

std::string DecodificadoSemDeclaracao(std::string Xml) {
  return qv::text::SemDeclaracaoXml(DecodificadoEmUtf8(std::move(Xml)));
}

}  // namespace

const TDescricaoUnidadeV1 kMetropolisWeb{
    .Unidade = {.Provedor = "TNFSeProviderMetropolisWeb",
                .Cliente = "TNFSeXWebserviceMetropolisWeb",
                .Escritor = "TNFSeW_MetropolisWeb",
                .Leitor = "TNFSeR_MetropolisWeb",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      auto& g = p.GetConfigGeral();
                      g.QuebradeLinha = "&#xd;";
                      g.UseCertificateHTTP = false;
                      g.Identificador = "id";
                      auto& a = p.GetConfigAssinar();
                      a.Rps = a.LoteRps = a.CancelarNFSe = true;
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaMetropolisWeb; },
                .Filtro = {},
                .FiltroProprio = DecodificadoSemDeclaracao},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.NrOcorrAliquota = 1;
          w.DivAliq100 = true;
        },
};

void RegistrarMetropolisWeb() {
  TNFSeXProviderManager::RegistrarFabrica(kMetropolisWeb.Unidade.Provedor,
                                              [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
                                                return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(
                                                    &o, kMetropolisWeb);
                                              });
}

}  // namespace nfse::provider::unidades
