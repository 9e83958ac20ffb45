// Etherium's municipal systems in two generations that share nothing but the layout.
//
// The 2.03 generation: the escaped pair inside bare operation elements, the envelope declaring the vendor's
// fixed namespace as its default one, which also begins every SOAPAction and is the header's namespace;
// answers under the operation's "Result" element, their dates month first.
//
// The 2.04 generation: each request one escaped xml element inside the
// operation under "ws", the namespace the registry gives for the environment and the SOAPAction that
// namespace, "#" and the operation; answers come in the operation's "Result" element. The batch's provider
// identification goes inside Prestador and the taker is written as TomadorServico, always with its CEP and
// never with a country code.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array kFiltroEtherium203{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

// The vendor's service namespace of the 2.03 generation, the same in both environments.
constexpr std::string_view kNameSpaceEtherium203 = "http://www.etherium.com.br/nfse/ws/";

constexpr std::array<TOperacaoUnidade, 8> kOperacoesEtherium203{{
    {Recepcionar, "RecepcionarLoteRps", "RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincrono"},
    {GerarNFSe, "GerarNfse", "GerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "ConsultarLoteRps", "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfsePorFaixa", "ConsultarNfsePorFaixa"},
    {ConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {Cancelar, "CancelarNfse", "CancelarNfse", "CancelarNfseResposta"},
    {SubstituirNFSe, "SubstituirNfse", "SubstituirNfse", "SubstituirNfseResposta"},
}};

const TFormaEnvio& FormaEtherium203(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = {},
                                 .Operacoes = kOperacoesEtherium203, .Prefixo = {},
                                 .NameSpace = {kNameSpaceEtherium203, kNameSpaceEtherium203},
                                 .BaseAcao = {kNameSpaceEtherium203, kNameSpaceEtherium203},
                                 .NameSpacePadraoNoEnvelope = true};
  return forma;
}

void PadroesEtherium203(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& s = p.GetConfigGeral().ServicosDisponibilizados();
  s.ConsultarServicoPrestado = s.ConsultarServicoTomado = false;
  AssinarRpsLoteECancelamento(p.GetConfigAssinar());
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "2.03";
  p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho(std::string(kNameSpaceEtherium203));
}

void EscritorEtherium203(TNFSeW_ABRASFv2& w) {
  w.FormatoItemListaServico = filsComFormatacao;
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
}

// The synchronous batch's answer comes under the asynchronous reply's name; renamed, it is found under the
// name the operation reads.
std::string RenomearRespostaSincrona(std::string xml) {
  if (xml.find("RecepcionarLoteRpsSincronoResult") != std::string::npos)
    qv::text::TrocaTodos(xml, "EnviarLoteRpsResposta", "RecepcionarLoteRpsSincrono");
  return xml;
}

constexpr std::array kFiltroEtherium204{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                        TPassoFiltro::RemoverCaracteresDesnecessarios};

constexpr std::array<TOperacaoUnidade, 10> kOperacoesEtherium204{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:GerarNfse", "GerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfseFaixa", "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelarNfse", "CancelarNfse", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "SubstituirNfse", "SubstituirNfseResposta"},
}};

const TFormaEnvio& FormaEtherium204(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::MensagemEscapada, .TagRetorno = {},
                                 .Operacoes = kOperacoesEtherium204, .Prefixo = "ws", .DoCadastro = true,
                                 .AcaoNoNameSpace = true, .ElementoDados = "xml"};
  return forma;
}

void PadroesEtherium204(TNFSeXProvider& p, TEstadoUnidade&) {
  p.GetConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
  // The RPS inside a substitution is not signed on its own.
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.SubstituirNFSe = true;
  p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
  Versao(p, "2.04");
}

void EscritorEtherium204(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  w.NrOcorrInformacoesComplemetares = 0;
  w.NrOcorrCepTomador = 1;
  w.NrOcorrAliquota = 1;
  w.NrOcorrCodigoPaisTomador = -1;
  w.TagTomador = "TomadorServico";
}

}  // namespace

const TDescricaoUnidade kEtherium203{
    .Provedor = "TNFSeProviderEtherium203", .Cliente = "TNFSeXWebserviceEtherium203",
    .Escritor = "TNFSeW_Etherium203", .Leitor = "TNFSeR_Etherium203", .Padroes = PadroesEtherium203,
    .Forma = FormaEtherium203, .Filtro = kFiltroEtherium203, .AjustarEscritor = EscritorEtherium203,
    .FiltroProprio = RenomearRespostaSincrona, .FormatoDatasResposta = XmlBase::TTipoCampo::tcDatUSA};

const TDescricaoUnidade kEtherium204{
    .Provedor = "TNFSeProviderEtherium204", .Cliente = "TNFSeXWebserviceEtherium204",
    .Escritor = "TNFSeW_Etherium204", .Leitor = "TNFSeR_Etherium204", .Padroes = PadroesEtherium204,
    .Forma = FormaEtherium204, .Filtro = kFiltroEtherium204, .AjustarEscritor = EscritorEtherium204};

}  // namespace nfse::provider::unidades
