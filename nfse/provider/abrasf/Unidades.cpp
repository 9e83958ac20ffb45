// The municipal units the program sends to through the provider engine, each a description of what it
// changes in the ABRASF v2 layout.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/abrasf/Ginfes.h"
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ProviderManager.h"

#include <array>
#include <charconv>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;
using XmlBase::TTipoCampo;

// The ten ABRASF v2 operations with the header and data sent as escaped text under "outputXML".
constexpr std::array<TOperacaoUnidade, 10> kAbrasfV2ParEscapado{{
    {Recepcionar, "nfse:RecepcionarLoteRpsRequest", "/RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincronoRequest", "/RecepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:GerarNfseRequest", "/GerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRpsRequest", "/ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixaRequest", "/ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRpsRequest", "/ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestadoRequest", "/ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomadoRequest", "/ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelarNfseRequest", "/CancelarNfse", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfseRequest", "/SubstituirNfse", "SubstituirNfseResposta"},
}};

// The same operations in one xml element holding the message as CDATA, under "return", without SOAPAction.
constexpr std::array<TOperacaoUnidade, 10> kAbrasfV2XmlEmCData{{
    {Recepcionar, "nfse:recepcionarLoteRps", "", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:recepcionarLoteRpsSincrono", "", "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:gerarNfse", "", "GerarNfseResposta"},
    {ConsultarLote, "nfse:consultarLoteRps", "", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:consultarNfsePorFaixa", "", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:consultarNfsePorRps", "", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:consultarNfseServicoPrestado", "", "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:consultarNfseServicoTomado", "", "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:cancelarNfse", "", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:substituirNfse", "", "SubstituirNfseResposta"},
}};

const TFormaEnvio kParEscapado{TFormaCorpo::ParEscapado, "outputXML", kAbrasfV2ParEscapado};
const TFormaEnvio kXmlEmCData{TFormaCorpo::XmlEmCData, "return", kAbrasfV2XmlEmCData};

// Futurize answers a synchronous batch with the asynchronous reply element.
const auto kOperacoesFuturize = [] {
  auto t = kAbrasfV2ParEscapado;
  t[1].Resposta = "EnviarLoteRpsResposta";
  return t;
}();
const TFormaEnvio kFormaFuturize{TFormaCorpo::ParEscapado, "outputXML", kOperacoesFuturize};

constexpr std::array kFiltroCData{TPassoFiltro::RemoverCDATA, TPassoFiltro::RemoverCaracteresDesnecessarios};
constexpr std::array kFiltroSmarAPD{TPassoFiltro::RemoverCaracteresDesnecessarios, TPassoFiltro::DecodificarEntidades,
                                    TPassoFiltro::RemoverDeclaracao, TPassoFiltro::RemoverEspacosEntreTags};

void AssinarConsultasECancelamento(TConfigAssinar& a) {
  a.LoteRps = a.ConsultarLote = a.ConsultarNFSeRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = true;
}

int InteiroOuZero(const std::string& s) {
  int v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() ? v : 0;
}

}  // namespace

const TFormaEnvio& FormaAbrasfV2ParEscapado() { return kParEscapado; }

void Versao(TNFSeXProvider& p, const char* versao) {
  p.GetConfigWebServices().VersaoDados = p.GetConfigWebServices().VersaoAtrib = versao;
  p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho();
}

void AssinarRpsLoteECancelamento(TConfigAssinar& a) {
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = true;
}
const std::array<TOperacaoUnidade, 10>& OperacoesParEscapado() { return kAbrasfV2ParEscapado; }
const std::array<TOperacaoUnidade, 10>& OperacoesParEscapadoSemBarra() {
  static const auto t = [] {
    auto r = kAbrasfV2ParEscapado;
    for (auto& op : r) op.Acao.remove_prefix(1);
    return r;
  }();
  return t;
}
const std::array<TOperacaoUnidade, 10>& OperacoesParEscapadoFaixaPorNome() {
  static const auto t = [] {
    auto r = kAbrasfV2ParEscapado;
    for (auto& op : r)
      if (op.Servico == ConsultarNFSePorFaixa) op.Resposta = "ConsultarNfsePorFaixaResposta";
    return r;
  }();
  return t;
}

const TDescricaoUnidade kFuturize202{
    "TNFSeProviderFuturize202", "TNFSeXWebserviceFuturize202", "TNFSeW_Futurize202", "TNFSeR_Futurize202",
    [](TNFSeXProvider& p, TEstadoUnidade&) {
      auto& a = p.GetConfigAssinar();
      a.Rps = a.CancelarNFSe = a.RpsGerarNFSe = true;
      // The certificate signs the XML only; the connection offers none.
      p.GetConfigGeral().UseCertificateHTTP = false;
      p.GetConfigGeral().ModoEnvio = meUnitario;
      p.GetConfigMsgDados().LoteRpsSincrono.DocElemento = "EnviarLoteRpsEnvio";
      Versao(p, "2.02");
    },
    [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaFuturize; },
    kFiltroCData,
};

const TDescricaoUnidade kSmarAPD204{
    "TNFSeProviderSmarAPD204", "TNFSeXWebserviceSmarAPD204", "TNFSeW_SmarAPD204", "TNFSeR_SmarAPD204",
    [](TNFSeXProvider& p, TEstadoUnidade& e) {
      e.SubVersao = InteiroOuZero(p.GetConfigGeral().Params().ValorParametro("SubVersao"));
      auto& a = p.GetConfigAssinar();
      a.Rps = e.SubVersao == 0;
      AssinarConsultasECancelamento(a);
      a.IncluirURI = a.Rps && a.LoteRps;
      Versao(p, "2.04");
      p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
    },
    [](const TEstadoUnidade& e) -> const TFormaEnvio& { return e.SubVersao == 1 ? kXmlEmCData : kParEscapado; },
    kFiltroSmarAPD,
    [](TNFSeW_ABRASFv2& w) {
      w.FormatoAliq = TTipoCampo::tcDe2;
      w.NrOcorrInformacoesComplemetares = 0;
      w.NrOcorrValTotTrib = 0;
      w.NrOcorrCodigoPaisServico = -1;
      w.NrOcorrCodigoPaisTomador = -1;
      w.TagTomador = "TomadorServico";
    },
};

const TDescricaoUnidade kSmarAPD203{
    "TNFSeProviderSmarAPD203", "TNFSeXWebserviceSmarAPD203", "TNFSeW_SmarAPD203", "TNFSeR_SmarAPD203",
    [](TNFSeXProvider& p, TEstadoUnidade&) {
      p.GetConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
      auto& a = p.GetConfigAssinar();
      AssinarConsultasECancelamento(a);
      a.IncluirURI = false;
      Versao(p, "2.03");
    },
    [](const TEstadoUnidade&) -> const TFormaEnvio& { return kXmlEmCData; },
    kFiltroSmarAPD,
    [](TNFSeW_ABRASFv2& w) {
      w.FormatoAliq = TTipoCampo::tcDe2;
      w.NrOcorrValTotTrib = 0;
      w.NrOcorrAliquota = 1;
      w.NrOcorrCodigoPaisServico = -1;
    },
};

}  // namespace nfse::provider::unidades
