// Pronim, version 1.00: the version 1 messages without the layout's namespace declaration, "id"
// identifiers, the batch signed, no client certificate; the fixed tem:cabecalho goes in the SOAP header,
// the message escaped in tem:xmlEnvio under its tem operation, the SOAPAction the service namespace
// followed by the interface and the operation, each answer under the operation's Result. Every federal
// tax, the other retentions, the base and the rate are always written, the retained ISS only after the
// net value.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/core/ZIRoNFSeX.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kNameSpacePronim = "http://tempuri.org/";

constexpr std::array<TOperacaoUnidade, 6> kOperacoesPronim{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRps", "INFSEGeracao/RecepcionarLoteRps", "EnviarLoteRpsResposta",
     "RecepcionarLoteRpsResult"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRps", "INFSEConsultas/ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRpsResposta", "ConsultarSituacaoLoteRpsResult"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRps", "INFSEConsultas/ConsultarLoteRps", "ConsultarLoteRpsResposta",
     "ConsultarLoteRpsResult"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "INFSEConsultas/ConsultarNfsePorRps",
     "ConsultarNfseRpsResposta", "ConsultarNfsePorRpsResult"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfse", "INFSEConsultas/ConsultarNfse", "ConsultarNfseResposta",
     "ConsultarNfseResult"},
    {TServicoWS::Cancelar, "nfse:CancelarNfse", "INFSEGeracao/CancelarNfse", "CancelarNfseResposta",
     "CancelarNfseResult"},
}};

const TFormaEnvio kFormaPronim{.Forma = TFormaCorpo::MensagemEscapada,
                               .TagRetorno = {},
                               .Operacoes = kOperacoesPronim,
                               .Prefixo = "tem",
                               .NameSpace = {kNameSpacePronim, kNameSpacePronim},
                               .BaseAcao = {kNameSpacePronim, kNameSpacePronim},
                               .ElementoDados = "tem:xmlEnvio"};

constexpr std::array kFiltroPronim{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                   TPassoFiltro::RemoverEspacosEntreTags};

// The service takes its messages without the layout's namespace declaration; they are built so, so that
// the batch's signature covers what is sent, and validated with the declaration on their root.
void FormaDoEsquemaPronim(std::string& xml, bool paraEsquema) { NameSpaceSoNoEsquema(xml, paraEsquema, NameSpaceAbrasfV1()); }

}  // namespace

const TDescricaoUnidadeV1 kPronim{
    .Unidade = {.Provedor = "TZIRoNFSeProviderPronim",
                .Cliente = "TZIRoNFSeXWebservicePronim",
                .Escritor = "TNFSeW_Pronim",
                .Leitor = "TNFSeR_Pronim",
                .Padroes =
                    [](TZIRoNFSeXProvider& p, TEstadoUnidade&) {
                      auto& g = p.GetConfigGeral();
                      g.Identificador = "id";
                      g.UseCertificateHTTP = false;
                      p.GetConfigAssinar().LoteRps = true;
                      p.AplicarNameSpaceMensagens({});
                      p.GetConfigMsgDados().DadosCabecalho =
                          "<tem:cabecalho versao=\"1.00\"><tem:versaoDados>1.00</tem:versaoDados></tem:cabecalho>";
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaPronim; },
                .Filtro = kFiltroPronim,
                .CabecalhoSoap = [](TZIRoNFSeX& c) -> std::string {
                  return c.Provider()->GetConfigMsgDados().DadosCabecalho;
                }},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.NrOcorrOutrasRet = w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr =
              w.NrOcorrValorCsll = w.NrOcorrValorIss = w.NrOcorrBaseCalc = w.NrOcorrAliquota = 1;
          w.NrOcorrValorISSRetido_1 = -1;
          w.NrOcorrValorISSRetido_2 = 0;
        },
    .FormaDoEsquema = FormaDoEsquemaPronim,
};

void RegistrarPronim() {
  TZIRoNFSeXProviderManager::RegistrarFabrica(kPronim.Unidade.Provedor, [](dfe::TZIRoDFe& o) -> IZIRoNFSeXProviderRef {
    return TZIRoNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kPronim);
  });
}

}  // namespace nfse::provider::unidades
