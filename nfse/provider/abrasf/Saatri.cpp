// Saatri: the ABRASF v2 layout with a WS-Security header of user and password in clear text on every call,
// no client certificate on the connection, every RPS, batch and cancellation signed, "/Infse/" in every
// SOAPAction, and identifiers of its own on the Rps element and the declaration.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/WsSecurity.h"

#include "engines/core/DFeAuxiliar.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 10> kOperacoesSaatri{{
    {Recepcionar, "nfse:RecepcionarLoteRpsRequest", "/Infse/RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincronoRequest", "/Infse/RecepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:GerarNfseRequest", "/Infse/GerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRpsRequest", "/Infse/ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixaRequest", "/Infse/ConsultarNfsePorFaixa",
     "ConsultarNfsePorFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRpsRequest", "/Infse/ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestadoRequest", "/Infse/ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomadoRequest", "/Infse/ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelarNfseRequest", "/Infse/CancelarNfse", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfseRequest", "/Infse/SubstituirNfse", "SubstituirNfseResposta"},
}};

const TFormaEnvio kFormaSaatri{TFormaCorpo::ParEscapado, "outputXML", kOperacoesSaatri};

// The escaped XML under outputXML comes back as elements once the entities are decoded.
constexpr std::array kFiltroSaatri{TPassoFiltro::RemoverCaracteresDesnecessarios, TPassoFiltro::DecodificarEntidades};

void PadroesSaatri(TNFSeXProvider& p, const char* versao) {
  p.GetConfigGeral().UseCertificateHTTP = false;
  p.GetConfigGeral().Autenticacao().RequerLogin = true;
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = true;
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = versao;
  p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho();
}

// The credentials go as element text: escaped, so a password holding "<" or "&" neither breaks the header
// nor adds elements to it.
std::string CabecalhoWsSecurity(TMotorNFSeX& c) {
  const auto& e = c.Configuracoes().Geral().Emitente;
  return std::string(kAberturaWsSecurity) +
         "<wsse:UsernameToken wsu:Id=\"UsernameToken-18\"><wsse:Username>" +
         dfeAuxiliar::EscaparXML(e.WSUser) +
         "</wsse:Username>" + std::string(kSenhaTextoWsSecurity) +
         dfeAuxiliar::EscaparXML(e.WSSenha) + "</wsse:Password></wsse:UsernameToken></wsse:Security>";
}

std::string IdDeclaracaoSaatri(INFSeXProvider&, const TNFSe& n) {
  return "Declaracao_" + qv::text::SoDigitos(n.Prestador.IdentificacaoPrestador.CpfCnpj);
}

void EscritorSaatri(TNFSeW_ABRASFv2& w) {
  w.NrOcorrValorIss = 1;
  w.NrOcorrAliquota = 1;
  w.GerarIDRps = true;
}

const TFormaEnvio& FormaSaatri(const TEstadoUnidade&) { return kFormaSaatri; }

}  // namespace

std::string IdRpsNumeroSerieTipo(INFSeXProvider& p, const TNFSe& n) {
  const auto& id = n.IdentificacaoRps;
  return "rps" + qv::text::SoDigitos(id.Numero) + id.Serie + p.TipoRPSToStr(id.Tipo);
}

const TDescricaoUnidade kSaatri201{
    .Provedor = "TNFSeProviderSaatri201",
    .Cliente = "TNFSeXWebserviceSaatri201",
    .Escritor = "TNFSeW_Saatri201",
    .Leitor = "TNFSeR_Saatri201",
    .Padroes = [](TNFSeXProvider& p, TEstadoUnidade&) { PadroesSaatri(p, "2.01"); },
    .Forma = FormaSaatri,
    .Filtro = kFiltroSaatri,
    .AjustarEscritor = EscritorSaatri,
    .CabecalhoSoap = CabecalhoWsSecurity,
    .IdRps = IdRpsNumeroSerieTipo,
    .IdDeclaracao = IdDeclaracaoSaatri,
};

const TDescricaoUnidade kSaatri203{
    .Provedor = "TNFSeProviderSaatri203",
    .Cliente = "TNFSeXWebserviceSaatri203",
    .Escritor = "TNFSeW_Saatri203",
    .Leitor = "TNFSeR_Saatri203",
    .Padroes = [](TNFSeXProvider& p, TEstadoUnidade&) { PadroesSaatri(p, "2.03"); },
    .Forma = FormaSaatri,
    .Filtro = kFiltroSaatri,
    .AjustarEscritor = EscritorSaatri,
    .CabecalhoSoap = CabecalhoWsSecurity,
    .IdRps = IdRpsNumeroSerieTipo,
    .IdDeclaracao = IdDeclaracaoSaatri,
};

}  // namespace nfse::provider::unidades
