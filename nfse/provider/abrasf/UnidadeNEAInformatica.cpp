// NEAInformatica: each ABRASF v2 message as CDATA inside an element named after the request ("GerarNfseEnvio"),
// within the nfse operation element, no header and an empty SOAPAction; answers under outputXML. The RPS,
// the batch, the single RPS and the cancellation signed; the tax values always written, line breaks as "|".
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// Elemento is the operation, Dados the element inside it that holds the message, and the two do
// not always share a stem: Recepcionar pairs "RecepcionarLoteRps" with "EnviarLoteRpsEnvio".
// Resposta here names the operation's response element, ending in "Response", not the ABRASF
// "Resposta" element.
constexpr std::array<TOperacaoUnidade, 10> kOperacoesNEAInformatica{{
    {.Servico = Recepcionar, .Elemento = "nfse:RecepcionarLoteRps", .Acao = "",
     .Resposta = "RecepcionarLoteRpsResponse", .Dados = "EnviarLoteRpsEnvio"},
    {.Servico = RecepcionarSincrono, .Elemento = "nfse:RecepcionarLoteRpsSincrono", .Acao = "",
     .Resposta = "RecepcionarLoteRpsSincronoResponse", .Dados = "EnviarLoteRpsSincronoEnvio"},
    {.Servico = GerarNFSe, .Elemento = "nfse:GerarNfse", .Acao = "", .Resposta = "GerarNfseResponse",
     .Dados = "GerarNfseEnvio"},
    {.Servico = ConsultarLote, .Elemento = "nfse:ConsultarLoteRps", .Acao = "", .Resposta = "ConsultarLoteRpsResponse",
     .Dados = "ConsultarLoteRpsEnvio"},
    {.Servico = ConsultarNFSePorFaixa, .Elemento = "nfse:ConsultarNfsePorFaixa", .Acao = "",
     .Resposta = "ConsultarNfsePorFaixaResponse", .Dados = "ConsultarNfsePorFaixaEnvio"},
    {.Servico = ConsultarNFSePorRps, .Elemento = "nfse:ConsultarNfsePorRps", .Acao = "",
     .Resposta = "ConsultarNfsePorRpsResponse", .Dados = "ConsultarNfsePorRpsEnvio"},
    {.Servico = ConsultarNFSeServicoPrestado, .Elemento = "nfse:ConsultarNfseServicoPrestado", .Acao = "",
     .Resposta = "ConsultarNfseServicoPrestadoResponse", .Dados = "ConsultarNfseServicoPrestadoEnvio"},
    {.Servico = ConsultarNFSeServicoTomado, .Elemento = "nfse:ConsultarNfseServicoTomado", .Acao = "",
     .Resposta = "ConsultarNfseServicoTomadoResponse", .Dados = "ConsultarNfseServicoTomadoEnvio"},
    {.Servico = Cancelar, .Elemento = "nfse:CancelarNfse", .Acao = "", .Resposta = "CancelarNfseResponse",
     .Dados = "CancelarNfseEnvio"},
    {.Servico = SubstituirNFSe, .Elemento = "nfse:SubstituirNfse", .Acao = "", .Resposta = "SubstituirNfseResponse",
     .Dados = "SubstituirNfseEnvio"},
}};

// The state is ignored: one form, built on the first call and returned by reference each time,
// serves every municipality.
const TFormaEnvio& FormaNEAInformatica(const TEstadoUnidade&) {
  // Inside CDATA the message's own "<" and "&" stand as they are, so no entity escaping is needed
  // on the way out.
  static const TFormaEnvio forma{.Forma = TFormaCorpo::XmlEmCData, .TagRetorno = "outputXML",
                                 .Operacoes = kOperacoesNEAInformatica};
  return forma;
}

void PadroesNEAInformatica(TNFSeXProvider& p, TEstadoUnidade&) {
  // A description of several lines travels as one, its parts joined by this mark.
  p.GetConfigGeral().QuebradeLinha = "|";
  auto& a = p.GetConfigAssinar();
  // RpsGerarNFSe is the single RPS sent through GerarNFSe, apart from Rps, which is the one inside
  // a batch. A service that signs both needs both flags.
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
  Versao(p, "2.00");
}

// Runs on the standard v2 writer, since the description below supplies no writer class of its own.
void EscritorNEAInformatica(TNFSeW_ABRASFv2& w) {
  // An occurrence of 1 makes the field mandatory, so a note without PIS still carries a ValorPis
  // of zero. At 0 the field would be optional, and at -1 it would be left out.
  w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr = w.NrOcorrValorCsll = 1;
  w.NrOcorrValorIss = 1;
}

}  // namespace

// Only names, defaults, form and writer settings differ from the common v2 behaviour. Filtro is
// empty and no FiltroProprio is given, so this unit adds no clean-up step of its own to the
// answers.
const TDescricaoUnidade kNEAInformatica200{
    .Provedor = "TNFSeProviderNEAInformatica200", .Cliente = "TNFSeXWebserviceNEAInformatica200",
    .Escritor = "TNFSeW_NEAInformatica200", .Leitor = "TNFSeR_NEAInformatica200", .Padroes = PadroesNEAInformatica,
    .Forma = FormaNEAInformatica, .Filtro = {}, .AjustarEscritor = EscritorNEAInformatica};

}  // namespace nfse::provider::unidades
