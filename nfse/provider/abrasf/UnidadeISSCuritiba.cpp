// ISSCuritiba: SOAP 1.2, the action in the content type; each request an unprefixed operation element in
// the system's service namespace holding the ABRASF message itself as markup, no header, and each answer
// read from the element named after the operation with "Result". The messages are the version 1 ones in
// the system's own schema namespace, the batch signed.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/ProviderManager.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kNameSpaceISSCuritiba = "http://www.e-governeapps2.com.br/";
const std::string kEsquemaISSCuritiba = "http://www.e-governeapps2.com.br/iss/nfse.xsd";

constexpr std::array<TOperacaoUnidade, 6> kOperacoesISSCuritiba{{
    {TServicoWS::Recepcionar, "RecepcionarLoteRps", "RecepcionarLoteRps", "RecepcionarLoteRpsResult"},
    {TServicoWS::ConsultarLote, "ConsultarLoteRps", "ConsultarLoteRps", "ConsultarLoteRpsResult"},
    {TServicoWS::ConsultarSituacao, "ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRpsResult"},
    {TServicoWS::ConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfsePorRps", "ConsultarNfsePorRpsResult"},
    {TServicoWS::ConsultarNFSe, "ConsultarNfse", "ConsultarNfse", "ConsultarNfseResult"},
    {TServicoWS::Cancelar, "CancelarNfse", "CancelarNfse", "CancelarNfseResult"},
}};

const TFormaEnvio kFormaISSCuritiba{.Forma = TFormaCorpo::Marcacao,
                                    .TagRetorno = {},
                                    .Operacoes = kOperacoesISSCuritiba,
                                    .Prefixo = {},
                                    .NameSpace = {kNameSpaceISSCuritiba, kNameSpaceISSCuritiba},
                                    .BaseAcao = {kNameSpaceISSCuritiba, kNameSpaceISSCuritiba},
                                    .Soap12 = true,
                                    .SoResposta = true,
                                    .NameSpacePadraoNoElemento = true};

}  // namespace

const TDescricaoUnidadeV1 kISSCuritiba{
    .Unidade = {.Provedor = "TNFSeProviderISSCuritiba",
                .Cliente = "TNFSeXWebserviceISSCuritiba",
                .Escritor = "TNFSeW_ISSCuritiba",
                .Leitor = "TNFSeR_ISSCuritiba",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      p.GetConfigGeral().Identificador = "id";
                      p.AplicarNameSpaceMensagens(kEsquemaISSCuritiba);
                      p.GetConfigAssinar().LoteRps = true;
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaISSCuritiba; },
                .Filtro = {}},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.FormatoItemListaServico = filsSemFormatacao;
          w.DivAliq100 = true;
        },
};

void RegistrarISSCuritiba() {
  TNFSeXProviderManager::RegistrarFabrica(kISSCuritiba.Unidade.Provedor,
                                              [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
                                                return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(
                                                    &o, kISSCuritiba);
                                              });
}

}  // namespace nfse::provider::unidades
