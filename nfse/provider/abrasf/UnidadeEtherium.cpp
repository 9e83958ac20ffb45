// Etherium's municipal system of the 2.04 generation: each request one escaped xml element inside the
// operation under "ws", the namespace the registry gives for the environment and the SOAPAction that
// namespace, "#" and the operation; answers come in the operation's "Result" element. The batch's provider
// identification goes inside Prestador and the taker is written as TomadorServico, always with its CEP and
// never with a country code.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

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

void PadroesEtherium204(TZIRoNFSeXProvider& p, TEstadoUnidade&) {
  p.GetConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
  // The RPS inside a substitution is not signed on its own.
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.SubstituirNFSe = true;
  p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
  Versao(p, "2.04");
}

void EscritorEtherium204(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = ZIRoXmlBase::TZIRoTipoCampo::tcDe2;
  w.NrOcorrInformacoesComplemetares = 0;
  w.NrOcorrCepTomador = 1;
  w.NrOcorrAliquota = 1;
  w.NrOcorrCodigoPaisTomador = -1;
  w.TagTomador = "TomadorServico";
}

}  // namespace

const TDescricaoUnidade kEtherium204{
    .Provedor = "TZIRoNFSeProviderEtherium204", .Cliente = "TZIRoNFSeXWebserviceEtherium204",
    .Escritor = "TNFSeW_Etherium204", .Leitor = "TNFSeR_Etherium204", .Padroes = PadroesEtherium204,
    .Forma = FormaEtherium204, .Filtro = kFiltroEtherium204, .AjustarEscritor = EscritorEtherium204};

}  // namespace nfse::provider::unidades
