// ISSNatal: the version 1 messages with the layout version written "1", the RPS, batch and cancellation
// signed, header and message escaped in the pair under "wsn", an empty SOAPAction, and a namespace that is
// the service's own base address for the environment.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

// The third column is empty because this service takes no action name. The fourth is the root
// looked for in the answer, which follows the layout's own names and not the request element's.
constexpr std::array<TOperacaoUnidade, 6> kOperacoesISSNatal{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRpsRequest", "", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRpsRequest", "", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRpsRequest", "", "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRpsRequest", "", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfseRequest", "", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfseRequest", "", "CancelarNfseResposta"},
}};

// The two namespace values are ordered production first, then homologation; swapping them would
// send each environment's requests under the other's namespace. The answer's content is taken from
// outputXML.
const TFormaEnvio kFormaISSNatal{.Forma = TFormaCorpo::ParEscapado,
                                 .TagRetorno = "outputXML",
                                 .Operacoes = kOperacoesISSNatal,
                                 .Prefixo = "wsn",
                                 .NameSpace = {"https://wsnfsev1.natal.rn.gov.br:8444",
                                               "https://wsnfsev1homologacao.natal.rn.gov.br:8443"}};


}  // namespace

const TDescricaoUnidadeV1 kISSNatal{
    .Unidade = {.Provedor = "TNFSeProviderISSNatal",
                .Cliente = "TNFSeXWebserviceISSNatal",
                .Escritor = "TNFSeW_ISSNatal",
                .Leitor = "TNFSeR_ISSNatal",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      auto& a = p.GetConfigAssinar();
                      a.Rps = a.LoteRps = a.CancelarNFSe = true;
                      auto& ws = p.GetConfigWebServices();
                      ws.VersaoDados = ws.VersaoAtrib = "1";
                      // Comes after both version fields are set, so a header that takes its
                      // version from the configuration finds "1" and not an earlier default.
                      p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho();
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaISSNatal; },
                .Filtro = {},
                .FiltroProprio = DecodificadoEmUtf8},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          // One minimum occurrence makes the writer put the calculation base in the RPS even when
          // it is zero.
          w.NrOcorrBaseCalc = 1;
          // The rate goes out as a fraction: 5 per cent is written as 0.05.
          w.DivAliq100 = true;
        },
};

void RegistrarISSNatal() {
  TNFSeXProviderManager::RegistrarFabrica(kISSNatal.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    // No class of its own is needed: everything particular to this service is in kISSNatal, so the
    // general version 1 provider is created with it. The lambda captures nothing and reads that
    // constant at each creation, so it can be kept for the whole run.
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kISSNatal);
  });
}

}  // namespace nfse::provider::unidades
