// Fiorilli's municipal system: ABRASF v2 at 2.00, each request the data message as markup inside the
// vendor's operation under "ws", followed by the web-service user and password; the SOAPAction is the bare
// operation name and the answer is read by its reply element alone. Line breaks travel as "\s\n". Signing
// follows the component's setting and the municipality's "Assinar" parameter; the batch number goes as a
// plain integer.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeAuxiliar.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "platform/text/Texto.h"

#include <array>
#include <charconv>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// The vendor's service namespace, the same in both environments.
constexpr std::string_view kNameSpaceFiorilli = "http://ws.issweb.fiorilli.com.br/";

constexpr std::array<TOperacaoUnidade, 10> kOperacoesFiorilli{{
    {Recepcionar, "ws:recepcionarLoteRps", "recepcionarLoteRps", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "ws:recepcionarLoteRpsSincrono", "recepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "ws:gerarNfse", "gerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "ws:consultarLoteRps", "consultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "ws:consultarNfsePorFaixa", "consultarNfsePorFaixa", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "ws:consultarNfsePorRps", "consultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "ws:consultarNfseServicoPrestado", "consultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "ws:consultarNfseServicoTomado", "consultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "ws:cancelarNfse", "cancelarNfse", "CancelarNfseResposta"},
    {SubstituirNFSe, "ws:substituirNfse", "substituirNfse", "SubstituirNfseResposta"},
}};

const TFormaEnvio& FormaFiorilli(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::Marcacao, .TagRetorno = {}, .Operacoes = kOperacoesFiorilli,
                                 .Prefixo = "ws", .NameSpace = {kNameSpaceFiorilli, kNameSpaceFiorilli},
                                 .AcaoSemBase = true, .SoResposta = true};
  return forma;
}

void PadroesFiorilli(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.QuebradeLinha = "\\s\\n";
  g.ConsultaPorFaixaPreencherNumNfseFinal = true;
  g.Autenticacao().RequerLogin = true;
  auto& a = p.GetConfigAssinar();
  if (a.Assinaturas == taConfigProvedor && !g.Params().ParamTemValor("Assinar", "NaoAssinar")) {
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = a.SubstituirNFSe = true;
  }
}

// The user and password follow the message; escaped, so a password with "<" or "&" arrives as typed.
std::string UsuarioSenhaFiorilli(TMotorNFSeX& c) {
  const auto& e = c.Configuracoes().Geral().Emitente;
  return "<username>" + dfeAuxiliar::EscaparXML(e.WSUser) + "</username><password>" +
         dfeAuxiliar::EscaparXML(e.WSSenha) + "</password>";
}

// The batch number as a plain integer: "0042" goes as 42, a number that is not one as 0.
void NumeroDoLoteInteiro(TNFSeEmiteResponse& r) {
  const std::string n(qv::text::Apara(r.NumeroLote));
  long long v = 0;
  const auto res = std::from_chars(n.data(), n.data() + n.size(), v);
  r.NumeroLote = std::to_string(res.ec == std::errc() && res.ptr == n.data() + n.size() ? v : 0);
}

// Line breaks kept as the provider's marker, entities decoded, prefixes and stray characters dropped, and a
// bare ampersand escaped again for the parser.
std::string FiltroFiorilli(std::string r) {
  qv::text::TrocaTodos(r, "&#xd;", "\\s\\n");
  qv::text::TrocaTodos(r, "\n", "\\s\\n");
  r = XmlBase::RemoverCaracteresDesnecessarios(
      XmlBase::RemoverPrefixosDesnecessarios(DecodificarEntidades(r)));
  qv::text::TrocaTodos(r, "&", "&amp;");
  return r;
}

}  // namespace

const TDescricaoUnidade kFiorilli200{
    .Provedor = "TNFSeProviderFiorilli200", .Cliente = "TNFSeXWebserviceFiorilli200",
    .Escritor = "TNFSeW_Fiorilli200", .Leitor = "TNFSeR_Fiorilli200", .Padroes = PadroesFiorilli,
    .Forma = FormaFiorilli, .Filtro = {},
    .AjustarEscritor = [](TNFSeW_ABRASFv2& w) { w.NrOcorrCodigoPaisTomador = -1; },
    .FiltroProprio = FiltroFiorilli, .Cauda = UsuarioSenhaFiorilli, .AntesDeMontarEmissao = NumeroDoLoteInteiro};

}  // namespace nfse::provider::unidades
