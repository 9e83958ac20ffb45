// Tiplan, version 1.00: the version 1 messages, the batch signed, each message escaped in inputXML under
// the operation's Request element, which declares the Tiplan service namespace as its default; the
// SOAPAction that namespace followed by the operation, the answers under outputXML. The service item is
// written as digits alone.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/NameSpaces.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ProviderManager.h"

#include <array>
#include <memory>
#include <string>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kNameSpaceTiplan = "http://www.nfe.com.br/";

constexpr std::array<TOperacaoUnidade, 6> kOperacoesTiplan{{
    {TServicoWS::Recepcionar, "RecepcionarLoteRpsRequest", "RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "ConsultarSituacaoLoteRpsRequest", "ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "ConsultarLoteRpsRequest", "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "ConsultarNfsePorRpsRequest", "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "ConsultarNfseRequest", "ConsultarNfse", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "CancelarNfseRequest", "CancelarNfse", "CancelarNfseResposta"},
}};

const TFormaEnvio kFormaTiplan{.Forma = TFormaCorpo::MensagemEscapada,
                               .TagRetorno = "outputXML",
                               .Operacoes = kOperacoesTiplan,
                               .Prefixo = {},
                               .NameSpace = {kNameSpaceTiplan, kNameSpaceTiplan},
                               .BaseAcao = {kNameSpaceTiplan, kNameSpaceTiplan},
                               .ElementoDados = "inputXML"};

constexpr std::array kFiltroTiplan{TPassoFiltro::DecodificarEntidades};

}  // namespace

const TDescricaoUnidadeV1 kTiplan{
    .Unidade = {.Provedor = "TNFSeProviderTiplan",
                .Cliente = "TNFSeXWebserviceTiplan",
                .Escritor = "TNFSeW_Tiplan",
                .Leitor = "TNFSeR_Tiplan",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      auto& a = p.GetConfigAssinar();
                      a.LoteRps = true;
                      a.IncluirURI = false;
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaTiplan; },
                .Filtro = kFiltroTiplan},
    .AjustarEscritor = [](TNFSeW_ABRASFv1& w) { w.FormatoItemListaServico = filsSemFormatacao; },
};

void RegistrarTiplan() {
  TNFSeXProviderManager::RegistrarFabrica(kTiplan.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kTiplan);
  });
}

}  // namespace nfse::provider::unidades

// Tiplan, version 2.03: the ABRASF v2 messages, the batch, the RPS issued alone and the cancellation signed,
// up to three RPS an issue; header and message escaped in the pair under the operation's Request element,
// the envelope declaring the web-service namespace with its trailing slash, the SOAPActions without it. The
// declaration carries the ABRASF v2 schema namespace as its default, as the RPS root does.
namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 10> kOperacoesTiplan203{{
    {Recepcionar, "nfse:RecepcionarLoteRpsRequest", "/RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincronoRequest", "/RecepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:GerarNfseRequest", "/GerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRpsRequest", "/ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixaRequest", "/ConsultarNfsePorFaixa",
     "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRpsRequest", "/ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestadoRequest", "/ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomadoRequest", "/ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelarNfseRequest", "/CancelarNfse", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfseRequest", "/SubstituirNfse", "SubstituirNfseResposta"},
}};

// The envelope's declaration of the web-service namespace, with the slash the service expects.
const TFormaEnvio& FormaTiplan203(const TEstadoUnidade&) {
  static const std::string comBarra = NameSpaceAbrasfV2Ws() + "/";
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "outputXML",
                                 .Operacoes = kOperacoesTiplan203, .NameSpace = {comBarra, comBarra},
                                 .BaseAcao = {NameSpaceAbrasfV2Ws(), NameSpaceAbrasfV2Ws()}};
  return forma;
}

constexpr std::array kFiltroTiplan203{TPassoFiltro::RemoverCaracteresDesnecessarios,
                                      TPassoFiltro::DecodificarEntidades};

class TEscritorTiplan203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;

 protected:
  std::string ObterNamespaceDeclaracao() override { return NameSpaceDoPapel("abrasf.v2"); }
};

}  // namespace

const TDescricaoUnidade kTiplan203{
    .Provedor = "TNFSeProviderTiplan203", .Cliente = "TNFSeXWebserviceTiplan203",
    .Escritor = "TNFSeW_Tiplan203", .Leitor = "TNFSeR_Tiplan203",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          auto& g = p.GetConfigGeral();
          g.NumMaxRpsGerar = 3;
          g.QuebradeLinha = "\\s\\n";
          auto& a = p.GetConfigAssinar();
          a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
          Versao(p, "2.03");
        },
    .Forma = FormaTiplan203, .Filtro = kFiltroTiplan203,
    .NovoEscritor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeW_ABRASFv2> {
      return std::make_unique<TEscritorTiplan203>(p, n);
    }};

}  // namespace nfse::provider::unidades
