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
using ZIRoXmlBase::TZIRoTipoCampo;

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

// Gives the manager's row named by the unit's provider class a factory of that unit, for any version.
template <const TDescricaoUnidade& Descricao>
void RegistrarUnidadePlana() {
  TZIRoNFSeXProviderManager::RegistrarFabrica(Descricao.Provedor, [](dfe::TZIRoDFe& o) -> IZIRoNFSeXProviderRef {
    if (Descricao.NovoProvedor) return Descricao.NovoProvedor(o, Descricao);
    return TZIRoNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV2>(&o, Descricao);
  });
}

}  // namespace

const TFormaEnvio& FormaAbrasfV2ParEscapado() { return kParEscapado; }

void Versao(TZIRoNFSeXProvider& p, const char* versao) {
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
    "TZIRoNFSeProviderFuturize202", "TZIRoNFSeXWebserviceFuturize202", "TNFSeW_Futurize202", "TNFSeR_Futurize202",
    [](TZIRoNFSeXProvider& p, TEstadoUnidade&) {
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
    "TZIRoNFSeProviderSmarAPD204", "TZIRoNFSeXWebserviceSmarAPD204", "TNFSeW_SmarAPD204", "TNFSeR_SmarAPD204",
    [](TZIRoNFSeXProvider& p, TEstadoUnidade& e) {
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
      w.FormatoAliq = TZIRoTipoCampo::tcDe2;
      w.NrOcorrInformacoesComplemetares = 0;
      w.NrOcorrValTotTrib = 0;
      w.NrOcorrCodigoPaisServico = -1;
      w.NrOcorrCodigoPaisTomador = -1;
      w.TagTomador = "TomadorServico";
    },
};

const TDescricaoUnidade kSmarAPD203{
    "TZIRoNFSeProviderSmarAPD203", "TZIRoNFSeXWebserviceSmarAPD203", "TNFSeW_SmarAPD203", "TNFSeR_SmarAPD203",
    [](TZIRoNFSeXProvider& p, TEstadoUnidade&) {
      p.GetConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
      auto& a = p.GetConfigAssinar();
      AssinarConsultasECancelamento(a);
      a.IncluirURI = false;
      Versao(p, "2.03");
    },
    [](const TEstadoUnidade&) -> const TFormaEnvio& { return kXmlEmCData; },
    kFiltroSmarAPD,
    [](TNFSeW_ABRASFv2& w) {
      w.FormatoAliq = TZIRoTipoCampo::tcDe2;
      w.NrOcorrValTotTrib = 0;
      w.NrOcorrAliquota = 1;
      w.NrOcorrCodigoPaisServico = -1;
    },
};

IZIRoNFSeXProviderRef CriarUnidade(dfe::TZIRoDFe& AOwner, TnfseProvedor Provedor, TVersaoNFSe Versao) {
  const TDescricaoUnidade* d = nullptr;
  if (Provedor == proFuturize) d = &kFuturize202;
  if (Provedor == proSmarAPD && Versao == ve203) d = &kSmarAPD203;
  if (Provedor == proSmarAPD && Versao == ve204) d = &kSmarAPD204;
  if (Provedor == proSaatri && Versao == ve201) d = &kSaatri201;
  if (Provedor == proSaatri && Versao == ve203) d = &kSaatri203;
  if (Provedor == proSSInformatica) d = &kSSInformatica203;
  if (Provedor == proSH3) d = &kSH3200;
  if (Provedor == proSisPMJP) d = &kSisPMJP202;
  if (Provedor == proVirtual) d = &kVirtual202;
  if (Provedor == proPRODAUB) d = &kPRODAUB204;
  if (Provedor == proISSLegal) d = &kISSLegal203;
  if (Provedor == proISSPortoVelho) d = &kISSPortoVelho200;
  if (Provedor == proISSVitoria) d = &kISSVitoria200;
  if (Provedor == proISSe) d = &kISSe201;
  if (Provedor == proSysISS) d = &kSysISS202;
  if (!d) return {};
  return TZIRoNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV2>(&AOwner, *d);
}

void RegistrarUnidades() {
  using M = TZIRoNFSeXProviderManager;
  M::RegistrarFabrica(kFuturize202.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proFuturize, ve202); });
  M::RegistrarFabrica(kSmarAPD203.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSmarAPD, ve203); });
  M::RegistrarFabrica(kSmarAPD204.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSmarAPD, ve204); });
  RegistrarGinfes();
  RegistrarUnidadePlana<kADPM203>();
  RegistrarUnidadePlana<kAdm201>();
  RegistrarUnidadePlana<kAEG202>();
  RegistrarUnidadePlana<kDigifred200>();
  RegistrarUnidadePlana<kElmar202>();
  RegistrarUnidadePlana<keReceita202>();
  RegistrarUnidadePlana<kGestaoISS202>();
  RegistrarUnidadePlana<kISSCamacari201>();
  RegistrarUnidadePlana<kGovDigital200>();
  RegistrarUnidadePlana<kGovDigital201>();
  RegistrarUnidadePlana<kCitta203>();
  RegistrarUnidadePlana<kDeISS203>();
  RegistrarUnidadePlana<kDesenvolve203>();
  RegistrarUnidadePlana<kEtherium203>();
  RegistrarUnidadePlana<kEtherium204>();
  RegistrarUnidadePlana<kFiorilli200>();
  RegistrarUnidadePlana<kFisco203>();
  RegistrarUnidadePlana<kGiss204>();
  RegistrarUnidadePlana<kCoplan201>();
  RegistrarUnidadePlana<kABase201>();
  RegistrarUnidadePlana<kActcon201>();
  RegistrarUnidadePlana<kActcon202>();
  RegistrarUnidadePlana<kAsten202>();
  RegistrarUnidadePlana<kiiBrasil204>();
  RegistrarUnidadePlana<kIsaneto203>();
  RegistrarUnidadePlana<kfintelISS200>();
  RegistrarUnidadePlana<kfintelISS202>();
  RegistrarUnidadePlana<kEloTech203>();
  RegistrarUnidadePlana<kDataSmart202>();
  RegistrarUnidadePlana<kCenti202>();
  RegistrarUnidadePlana<kISSDigital200>();
  RegistrarUnidadePlana<kISSNet204>();
  RegistrarUnidadePlana<kISSGoiania200>();
  RegistrarUnidadePlana<kISSJoinville204>();
  RegistrarUnidadePlana<kLink3200>();
  RegistrarUnidadePlana<kMitra200>();
  RegistrarUnidadePlana<kMegaSoft200>();
  RegistrarUnidadePlana<kTributus204>();
  RegistrarUnidadePlana<kTiplan203>();
  RegistrarUnidadePlana<kBetha202>();
  RegistrarUnidadePlana<kDSF200>();
  RegistrarUnidadePlana<kDSF203>();
  RegistrarUnidadePlana<kAbaco204>();
  RegistrarUnidadePlana<kDBSeller204>();
  RegistrarUnidadePlana<kSilTecnologia203>();
  RegistrarUnidadePlana<kSimplISS203>();
  RegistrarUnidadePlana<kWebISS202>();
  RegistrarUnidadePlana<kPronim202>();
  RegistrarUnidadePlana<kPronim203>();
  RegistrarUnidadePlana<kRLZ203>();
  RegistrarUnidadePlana<kEL204>();
  M::RegistrarFabrica(kSaatri201.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSaatri, ve201); });
  M::RegistrarFabrica(kSaatri203.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSaatri, ve203); });
  M::RegistrarFabrica(kSSInformatica203.Provedor,
                      [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSSInformatica, ve203); });
  M::RegistrarFabrica(kSH3200.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSH3, ve200); });
  M::RegistrarFabrica(kSisPMJP202.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSisPMJP, ve202); });
  M::RegistrarFabrica(kVirtual202.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proVirtual, ve202); });
  M::RegistrarFabrica(kPRODAUB204.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proPRODAUB, ve204); });
  M::RegistrarFabrica(kISSLegal203.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proISSLegal, ve203); });
  M::RegistrarFabrica(kISSPortoVelho200.Provedor,
                      [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proISSPortoVelho, ve200); });
  M::RegistrarFabrica(kISSVitoria200.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proISSVitoria, ve200); });
  M::RegistrarFabrica(kISSe201.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proISSe, ve201); });
  M::RegistrarFabrica(kSysISS202.Provedor, [](dfe::TZIRoDFe& o) { return CriarUnidade(o, proSysISS, ve202); });
  RegistrarUnidadesV1();
  RegistrarUnidadePlana<kPublicSoft203>();
  RegistrarUnidadePlana<kTecnos201>();
  RegistrarUnidadePlana<kSigCorp203>();
  RegistrarUnidadePlana<kSigCorp204>();
  RegistrarUnidadePlana<kSigep200>();
  RegistrarUnidadePlana<kTcheInfo204>();
  RegistrarUnidadePlana<kModernizacaoPublica202>();
  RegistrarUnidadePlana<kLibre204>();
  RegistrarUnidadePlana<kSystemPro201>();
  RegistrarUnidadePlana<kSintese204>();
  RegistrarUnidadePlana<kSudoeste202>();
  RegistrarUnidadePlana<kSistemas4R200>();
  RegistrarUnidadePlana<kInfisc201>();
  RegistrarUnidadePlana<kInfisc203>();
  RegistrarUnidadePlana<kIPM204>();
  RegistrarUnidadePlana<kSiapSistemas203>();
  RegistrarUnidadePlana<kVersaTecnologia200>();
  RegistrarUnidadePlana<kVersaTecnologia201>();
  RegistrarUnidadePlana<kVersaTecnologia202>();
  RegistrarUnidadePlana<kProdata201>();
  RegistrarUnidadePlana<kSiapNet200>();
  RegistrarUnidadePlana<kNEAInformatica200>();
  RegistrarUnidadePlana<kSiam200>();
  RegistrarUnidadePlana<kNotaInteligente200>();
  RegistrarUnidadePlana<kSafeWeb200>();
}

}  // namespace nfse::provider::unidades
