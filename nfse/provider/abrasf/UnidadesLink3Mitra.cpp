// Link3 and Mitra: two ABRASF v2 systems at 2.00 whose answers lie two levels deep, under return and then
// outputXML, as markup. Link3 names its operations in lower camel case in its own service namespace, carries
// the escaped message directly inside the operation element (no header, no inner element), with the bare
// operation name as SOAPAction, and signs the RPS, the batch and the cancellation. Mitra wraps the plain
// escaped pair in "ns2" request elements of its own schema namespace, sends no SOAPAction, signs nothing and
// offers no client certificate. No registry row names either: their addresses come from the installation's.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::string_view kServicoLink3 = "http://ws.link3.com.br/nfse";
constexpr std::string_view kEsquemaMitra = "http://www.mitra.com.br/nfse";

constexpr std::array<TOperacaoUnidade, 10> kOperacoesLink3{{
    {Recepcionar, "nfse:recepcionarLoteRps", "recepcionarLoteRps", "EnviarLoteRpsResposta", "outputXML"},
    {RecepcionarSincrono, "nfse:recepcionarLoteRpsSincrono", "recepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta", "outputXML"},
    {GerarNFSe, "nfse:gerarNfse", "gerarNfse", "GerarNfseResposta", "outputXML"},
    {ConsultarLote, "nfse:consultarLoteRps", "consultarLoteRps", "ConsultarLoteRpsResposta", "outputXML"},
    {ConsultarNFSePorFaixa, "nfse:consultarNfsePorFaixa", "consultarNfsePorFaixa", "ConsultarNfsePorFaixaResposta",
     "outputXML"},
    {ConsultarNFSePorRps, "nfse:consultarNfsePorRps", "consultarNfsePorRps", "ConsultarNfseRpsResposta", "outputXML"},
    {ConsultarNFSeServicoPrestado, "nfse:consultarNfseServicoPrestado", "consultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta", "outputXML"},
    {ConsultarNFSeServicoTomado, "nfse:consultarNfseServicoTomado", "consultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta", "outputXML"},
    {Cancelar, "nfse:cancelarNfse", "cancelarNfse", "CancelarNfseResposta", "outputXML"},
    {SubstituirNFSe, "nfse:substituirNfse", "substituirNfse", "SubstituirNfseResposta", "outputXML"},
}};

constexpr std::array<TOperacaoUnidade, 10> kOperacoesMitra{{
    {Recepcionar, "nfse:RecepcionarLoteRpsRequest", "", "EnviarLoteRpsResposta", "outputXML"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincronoRequest", "", "EnviarLoteRpsSincronoResposta", "outputXML"},
    {GerarNFSe, "nfse:GerarNfseRequest", "", "GerarNfseResposta", "outputXML"},
    {ConsultarLote, "nfse:ConsultarLoteRpsRequest", "", "ConsultarLoteRpsResposta", "outputXML"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixaRequest", "", "ConsultarNfsePorFaixaResposta", "outputXML"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRpsRequest", "", "ConsultarNfseRpsResposta", "outputXML"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestadoRequest", "",
     "ConsultarNfseServicoPrestadoResposta", "outputXML"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomadoRequest", "", "ConsultarNfseServicoTomadoResposta",
     "outputXML"},
    {Cancelar, "nfse:CancelarNfseRequest", "", "CancelarNfseResposta", "outputXML"},
    {SubstituirNFSe, "nfse:SubstituirNfseRequest", "", "SubstituirNfseResposta", "outputXML"},
}};

// The escaped message alone in the operation element: a form without a data element.
const TFormaEnvio& FormaLink3(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::MensagemEscapada, .TagRetorno = "return",
                                 .Operacoes = kOperacoesLink3, .Prefixo = "tns",
                                 .NameSpace = {kServicoLink3, kServicoLink3}, .AcaoSemBase = true};
  return forma;
}

const TFormaEnvio& FormaMitra(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "return",
                                 .Operacoes = kOperacoesMitra, .Prefixo = "ns2",
                                 .NameSpace = {kEsquemaMitra, kEsquemaMitra}};
  return forma;
}

void PadroesLink3(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
}

void PadroesMitra(TNFSeXProvider& p, TEstadoUnidade&) {
  p.GetConfigGeral().UseCertificateHTTP = false;
  p.AplicarNameSpaceMensagens(std::string(kEsquemaMitra));
  p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho();
  p.AplicarSchemaUnico("rps_importacao_manual.xsd");
}

void EscritorLink3(TNFSeW_ABRASFv2& w) {
  w.NrOcorrValorIss = w.NrOcorrAliquota = 1;
  w.GerarIDDeclaracao = false;
}

}  // namespace

const TDescricaoUnidade kLink3200{
    .Provedor = "TNFSeProviderLink3200", .Cliente = "TNFSeXWebserviceLink3200", .Escritor = "TNFSeW_Link3200",
    .Leitor = "TNFSeR_Link3200", .Padroes = PadroesLink3, .Forma = FormaLink3, .Filtro = {},
    .AjustarEscritor = EscritorLink3};

const TDescricaoUnidade kMitra200{
    .Provedor = "TNFSeProviderMitra200", .Cliente = "TNFSeXWebserviceMitra200", .Escritor = "TNFSeW_Mitra200",
    .Leitor = "TNFSeR_Mitra200", .Padroes = PadroesMitra, .Forma = FormaMitra, .Filtro = {}};

}  // namespace nfse::provider::unidades
