// GovBr: the version 1 messages, each RPS and the cancellation signed (not the batch), no client
// certificate on the connection, each message escaped in "tem:xmlEnvio" to a service of two interfaces,
// one for generation and one for queries; the retained ISS written at the later of its two places.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/ProviderManager.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

// The vendor's namespace ends in a slash: each SOAPAction is it followed by the interface and operation.
constexpr std::string_view kNameSpaceGovBr = "http://tempuri.org/";

constexpr std::array<TOperacaoUnidade, 6> kOperacoesGovBr{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRps", "INFSEGeracao/RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRps", "INFSEConsultas/ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRps", "INFSEConsultas/ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "INFSEConsultas/ConsultarNfsePorRps",
     "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfse", "INFSEConsultas/ConsultarNfse", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfse", "INFSEGeracao/CancelarNfse", "CancelarNfseResposta"},
}};

const TFormaEnvio kFormaGovBr{.Forma = TFormaCorpo::MensagemEscapada,
                              .TagRetorno = "outputXML",
                              .Operacoes = kOperacoesGovBr,
                              .Prefixo = "tem",
                              .NameSpace = {kNameSpaceGovBr, kNameSpaceGovBr},
                              .BaseAcao = {kNameSpaceGovBr, kNameSpaceGovBr},
                              .ElementoDados = "tem:xmlEnvio"};

}  // namespace

const TDescricaoUnidadeV1 kGovBr{
    .Unidade = {.Provedor = "TNFSeProviderGovBr",
                .Cliente = "TNFSeXWebserviceGovBr",
                .Escritor = "TNFSeW_GovBr",
                .Leitor = "TNFSeR_GovBr",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      p.GetConfigGeral().Identificador = "id";
                      p.GetConfigGeral().UseCertificateHTTP = false;
                      p.GetConfigAssinar().Rps = p.GetConfigAssinar().CancelarNFSe = true;
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaGovBr; },
                .Filtro = {}},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.NrOcorrAliquota = 1;
          w.NrOcorrValorISSRetido_1 = -1;
          w.NrOcorrValorISSRetido_2 = 0;
        },
};

void RegistrarGovBr() {
  TNFSeXProviderManager::RegistrarFabrica(kGovBr.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kGovBr);
  });
}

}  // namespace nfse::provider::unidades
