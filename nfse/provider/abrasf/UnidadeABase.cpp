// ABase's municipal system: ABRASF v2 at 2.01 in the system's own schema namespace, batches taken only
// asynchronously, four services. Each request element declares the service namespace under "nfs" itself,
// with the pair as "nfs:" elements; answers come under the operation's Result. The RPS, the batch and the
// cancellation are signed; the connection offers no client certificate. The query by RPS names the note's
// RPS directly under InfNfse.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// The system's schema and service namespaces; the service one also begins every SOAPAction.
constexpr std::string_view kEsquemaABase = "http://nfse.abase.com.br/nfse.xsd";
constexpr std::string_view kServicoABase = "http://nfse.abase.com.br/NFSeWS";

constexpr std::array<TOperacaoUnidade, 4> kOperacoesABase{{
    {Recepcionar, "nfs:RecepcionarLoteRps", "/RecepcionarLoteRps", "EnviarLoteRpsResposta", "RecepcionarLoteRpsResult"},
    {ConsultarLote, "nfs:ConsultaLoteRps", "/ConsultaLoteRps", "ConsultarLoteRpsResposta", "ConsultaLoteRpsResult"},
    {ConsultarNFSePorRps, "nfs:ConsultaNfseRps", "/ConsultaNfseRps", "ConsultarNfseRpsResposta", "ConsultaNfseRpsResult"},
    {Cancelar, "nfs:CancelaNfse", "/CancelaNfse", "CancelarNfseResposta", "CancelaNfseResult"},
}};

constexpr std::array kFiltroABase{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

const TFormaEnvio& FormaABase(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = {}, .Operacoes = kOperacoesABase,
                                 .Prefixo = "nfs", .NameSpace = {kServicoABase, kServicoABase},
                                 .BaseAcao = {kServicoABase, kServicoABase}, .PrefixoPar = "nfs:",
                                 .NameSpaceNoElemento = true};
  return forma;
}

void PadroesABase(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meLoteAssincrono;
  g.ConsultaNFSe = false;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteSincrono = s.EnviarUnitario = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado =
      s.ConsultarServicoTomado = s.SubstituirNfse = false;
  g.Particularidades.PermiteTagOutrasInformacoes = true;
  AssinarRpsLoteECancelamento(p.GetConfigAssinar());
  p.AplicarNameSpaceMensagens(std::string(kEsquemaABase));
  Versao(p, "2.01");
}

}  // namespace

const TDescricaoUnidade kABase201{
    .Provedor = "TNFSeProviderABase201", .Cliente = "TNFSeXWebserviceABase201",
    .Escritor = "TNFSeW_ABase201", .Leitor = "TNFSeR_ABase201", .Padroes = PadroesABase, .Forma = FormaABase,
    .Filtro = kFiltroABase,
    .AjustarEscritor = [](TNFSeW_ABRASFv2& w) { w.NrOcorrOutrasInformacoes = 0; },
    .RpsSobInfNfse = true};

}  // namespace nfse::provider::unidades
