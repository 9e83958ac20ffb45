// Infisc in versions 2.01 and 2.03: the ABRASF v2 messages with header and message as markup inside an
// unprefixed operation element, the web-service namespace the envelope's default one, an empty SOAPAction,
// each answer read by its reply element directly under the operation's response; the RPS, batch, queries
// and cancellation signed (2.03 also the generated RPS). 2.01 writes messages without namespace under a
// fixed header and names its RPS "rps" + number + series; 2.03 puts the messages in the web-service
// namespace and writes rates with two decimals. Both are validated in the schema's namespace. Two closing
// tags the system's range and services-taken replies get wrong are repaired, and a "<Signature>)" of a
// message text kept as text.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/NFSeW_ABRASFv2.h"
#include "nfse/provider/core/NFSe.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

#define QV_INF2_OP(S, N, R) {.Servico = S, .Elemento = N, .Acao = "", .Resposta = R}
constexpr std::array<TOperacaoUnidade, 10> kOperacoesInfisc2{{
    QV_INF2_OP(Recepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
    QV_INF2_OP(RecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
    QV_INF2_OP(GerarNFSe, "GerarNfse", "GerarNfseResposta"),
    QV_INF2_OP(ConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
    QV_INF2_OP(ConsultarNFSePorFaixa, "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"),
    QV_INF2_OP(ConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
    QV_INF2_OP(ConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
    QV_INF2_OP(ConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
    QV_INF2_OP(Cancelar, "CancelarNfse", "CancelarNfseResposta"),
    QV_INF2_OP(SubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta"),
}};
#undef QV_INF2_OP

const TFormaEnvio kFormaInfisc2{.Forma = TFormaCorpo::ParEscapado,
                                .TagRetorno = {},
                                .Operacoes = kOperacoesInfisc2,
                                .Prefixo = "",
                                .NameSpacePadraoNoEnvelope = true,
                                .SoResposta = true,
                                .ParComoMarcacao = true};

// Decoded, then every "&" escaped again, so that an ampersand of a text the answer carries as markup
// reads back as itself instead of breaking the answer.
constexpr std::array kFiltroInfisc2{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                    TPassoFiltro::RemoverCaracteresDesnecessarios, TPassoFiltro::EscaparEComercial};

std::string ReparosInfisc2(std::string r) {
  qv::text::TrocaTodos(r, "<Signature>)", "[Signature])");
  qv::text::TrocaTodos(r, "<ConsultarNfseFaixaResposta></ConsultarNfseFaixaResponse>",
                       "</ConsultarNfseFaixaResposta></ConsultarNfseFaixaResponse>");
  qv::text::TrocaTodos(r, "<ConsultarNfseServicoTomadoResposta></ConsultarNfseServicoTomadoResponse>",
                       "</ConsultarNfseServicoTomadoResposta></ConsultarNfseServicoTomadoResponse>");
  return r;
}

void AssinarInfisc2(TConfigAssinar& a) {
  a.Rps = a.LoteRps = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSePorFaixa = a.ConsultarNFSeServicoPrestado =
      a.ConsultarNFSeServicoTomado = a.CancelarNFSe = true;
}

// 2.01's messages go without namespace and 2.03's in the web-service one; both are checked against the
// schemas in the schema's namespace, the signatures covering what is sent.
void FormaDoEsquemaInfisc201(std::string& xml, bool paraEsquema) {
  NameSpaceSoNoEsquema(xml, paraEsquema, NameSpaceAbrasfV2());
}
void FormaDoEsquemaInfisc203(std::string& xml, bool paraEsquema) {
  if (paraEsquema) qv::text::TrocaTodos(xml, NameSpaceAbrasfV2Ws(), NameSpaceAbrasfV2());
  else qv::text::TrocaTodos(xml, NameSpaceAbrasfV2(), NameSpaceAbrasfV2Ws());
}

}  // namespace

const TDescricaoUnidade kInfisc201{
    .Provedor = "TNFSeProviderInfisc201",
    .Cliente = "TNFSeXWebserviceInfisc201",
    .Escritor = "TNFSeW_Infisc201",
    .Leitor = "TNFSeR_Infisc201",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          AssinarInfisc2(p.GetConfigAssinar());
          auto& ws = p.GetConfigWebServices();
          ws.VersaoDados = ws.VersaoAtrib = "2.01";
          p.AplicarNameSpaceMensagens({});
          p.GetConfigMsgDados().DadosCabecalho = "<cabecalho versao=\"2.01\"><versaoDados>2.01</versaoDados></cabecalho>";
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaInfisc2; },
    .Filtro = kFiltroInfisc2,
    .AjustarEscritor =
        [](TNFSeW_ABRASFv2& w) {
          w.NrOcorrCodigoPaisTomador = 1;
          w.GerarNSRps = false;
        },
    .IdRps = [](INFSeXProvider&, const TNFSe& n) {
      return "rps" + n.IdentificacaoRps.Numero + n.IdentificacaoRps.Serie;
    },
    .FiltroProprio = ReparosInfisc2,
    .FormaDoEsquema = FormaDoEsquemaInfisc201,
};

const TDescricaoUnidade kInfisc203{
    .Provedor = "TNFSeProviderInfisc203",
    .Cliente = "TNFSeXWebserviceInfisc203",
    .Escritor = "TNFSeW_Infisc203",
    .Leitor = "TNFSeR_Infisc203",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          auto& a = p.GetConfigAssinar();
          AssinarInfisc2(a);
          a.RpsGerarNFSe = true;
          p.AplicarNameSpaceMensagens(NameSpaceAbrasfV2Ws());
          Versao(p, "2.03");
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaInfisc2; },
    .Filtro = kFiltroInfisc2,
    .AjustarEscritor =
        [](TNFSeW_ABRASFv2& w) {
          w.NrOcorrCodigoPaisTomador = 1;
          w.GerarNSRps = true;
          w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
        },
    .FiltroProprio = ReparosInfisc2,
    .FormaDoEsquema = FormaDoEsquemaInfisc203,
};

}  // namespace nfse::provider::unidades
