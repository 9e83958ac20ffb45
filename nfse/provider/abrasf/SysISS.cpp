// SysISS: each ABRASF v2 message escaped in an input element of its own inside a "ws.…" operation, no header,
// the prefix ws bound to the bare namespace name "ws", SOAPActions "wsaction/AWS." and the operation, each
// answer under the operation's output element; only the batch signed, items as bare digits.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 10> kOperacoesSysISS{{
    {Recepcionar, "nfse:ws.ENVIARLOTERPS", "ENVIARLOTERPS", "EnviarLoteRpsResposta", "Enviarloterpsout",
     "ws:Enviarloterpsin"},
    {RecepcionarSincrono, "nfse:ws.ENVIARLOTERPSSINCRONO", "ENVIARLOTERPSSINCRONO", "EnviarLoteRpsSincronoResposta",
     "Enviarloterpssincronoout", "ws:Enviarloterpssincronoin"},
    {GerarNFSe, "nfse:ws.GERARNFSE", "GERARNFSE", "GerarNfseResposta", "Gerarnfseout", "ws:Gerarnfsein"},
    {ConsultarLote, "nfse:ws.CONSULTARLOTERPS", "CONSULTARLOTERPS", "ConsultarLoteRpsResposta", "Consultarloterpsout",
     "ws:Consultarloterpsin"},
    {ConsultarNFSePorFaixa, "nfse:ws.CONSULTARNFSEFAIXA", "CONSULTARNFSEFAIXA", "ConsultarNfseFaixaResposta",
     "Consultarnfsefaixaout", "ws:Consultarnfsefaixain"},
    {ConsultarNFSePorRps, "nfse:ws.CONSULTARNFSERPS", "CONSULTARNFSERPS", "ConsultarNfseRpsResposta",
     "Consultarnfserpsout", "ws:Consultarnfserpsin"},
    {ConsultarNFSeServicoPrestado, "nfse:ws.CONSULTARNFSESERVICOPRESTADO", "CONSULTARNFSESERVICOPRESTADO",
     "ConsultarNfseServicoPrestadoResposta", "Consultarnfseservicoprestadoout", "ws:Consultarnfseservicoprestadoin"},
    {ConsultarNFSeServicoTomado, "nfse:ws.CONSULTARNFSESERVICOTOMADO", "CONSULTARNFSESERVICOTOMADO",
     "ConsultarNfseServicoTomadoResposta", "Consultarnfseservicotomadoout", "ws:Consultarnfseservicotomadoin"},
    {Cancelar, "nfse:ws.CANCELARNFSE", "CANCELARNFSE", "CancelarNfseResposta", "Cancelarnfseout", "ws:Cancelarnfsein"},
    {SubstituirNFSe, "nfse:ws.SUBSTITUIRNFSE", "SUBSTITUIRNFSE", "SubstituirNfseResposta", "Substituirnfseout",
     "ws:Substituirnfsein"},
}};

const TFormaEnvio kFormaSysISS = [] {
  TFormaEnvio f{TFormaCorpo::MensagemEscapada, "", kOperacoesSysISS, "ws"};
  f.NameSpace = {"ws", "ws"};
  f.BaseAcao = {"wsaction/AWS.", "wsaction/AWS."};
  return f;
}();

// A bare ampersand left in a message text after decoding is escaped again, so the answer stays well formed.
constexpr std::array kFiltroSysISS{TPassoFiltro::DecodificarEntidades, TPassoFiltro::EscaparEComercial,
                                   TPassoFiltro::Aparar, TPassoFiltro::RemoverDeclaracao,
                                   TPassoFiltro::RemoverEspacosEntreTags,
                                   TPassoFiltro::RemoverCaracteresDesnecessarios};

}  // namespace

const TDescricaoUnidade kSysISS202{
    .Provedor = "TNFSeProviderSysISS202",
    .Cliente = "TNFSeXWebserviceSysISS202",
    .Escritor = "TNFSeW_SysISS202",
    .Leitor = "TNFSeR_SysISS202",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          p.GetConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
          p.GetConfigAssinar().LoteRps = true;
          auto& ws = p.GetConfigWebServices();
          ws.VersaoDados = ws.VersaoAtrib = "2.02";
          ws.AtribVerLote = "versao";
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaSysISS; },
    .Filtro = kFiltroSysISS,
    .AjustarEscritor = [](TNFSeW_ABRASFv2& w) { w.FormatoItemListaServico = filsSemFormatacaoSemZeroEsquerda; },
};

}  // namespace nfse::provider::unidades
