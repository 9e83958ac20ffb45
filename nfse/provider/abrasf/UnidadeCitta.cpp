// Citta's municipal system: ABRASF v2 at 2.03 with the request document itself as the SOAP body, under the
// system's names in the "nfse" prefix and without the schema namespace, the batch's RPS elements in lower
// case; the whole body of the answer is read. The request is renamed once the schema has passed it as
// written. Nothing is signed; the RPS carries its identifier. Its answers give the ISS situation in codes of
// its own.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/abrasf/NameSpaces.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 10> kOperacoesCitta{{
    {Recepcionar, "", "/RecepcionarLoteRps", ""},
    {RecepcionarSincrono, "", "/RecepcionarLoteRpsSincrono", ""},
    {GerarNFSe, "", "/GerarNfse", ""},
    {ConsultarLote, "", "/ConsultarLoteRps", ""},
    {ConsultarNFSePorFaixa, "", "/ConsultarNfsePorFaixa", ""},
    {ConsultarNFSePorRps, "", "/ConsultarNfsePorRps", ""},
    {ConsultarNFSeServicoPrestado, "", "/ConsultarNfseServicoPrestado", ""},
    {ConsultarNFSeServicoTomado, "", "/ConsultarNfseServicoTomado", ""},
    {Cancelar, "", "/CancelarNfse", ""},
    {SubstituirNFSe, "", "/SubstituirNfse", ""},
}};

const TFormaEnvio& FormaCitta(const TEstadoUnidade&) {
  static const TFormaEnvio forma{
      .Forma = TFormaCorpo::Direto, .TagRetorno = {}, .Operacoes = kOperacoesCitta, .SemTags = true};
  return forma;
}

// The element the layout writes and the name the system takes, by operation.
struct TNomeCitta {
  TMetodo Metodo;
  const char *Layout, *Sistema;
};
constexpr TNomeCitta kNomesCitta[] = {
    {tmRecepcionar, "EnviarLoteRpsEnvio", "nfse:RecepcionarLoteRpsEnvio"},
    {tmRecepcionarSincrono, "EnviarLoteRpsSincronoEnvio", "nfse:RecepcionarLoteRpsSincronoEnvio"},
    {tmGerar, "GerarNfseEnvio", "nfse:GerarNfseEnvio"},
    {tmConsultarLote, "ConsultarLoteRpsEnvio", "nfse:ConsultarLoteRpsEnvio"},
    {tmConsultarNFSePorRps, "ConsultarNfseRpsEnvio", "nfse:ConsultarNfseRpsEnvio"},
    {tmConsultarNFSePorFaixa, "ConsultarNfseFaixaEnvio", "nfse:ConsultarNfsePorFaixaEnvio"},
    {tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestadoEnvio", "nfse:ConsultarNfseServicoPrestadoEnvio"},
    {tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomadoEnvio", "nfse:ConsultarNfseServicoTomadoEnvio"},
    {tmCancelarNFSe, "CancelarNfseEnvio", "nfse:CancelarNfseEnvio"},
    {tmSubstituirNFSe, "SubstituirNfseEnvio", "nfse:SubstituirNfseEnvio"},
};

void RenomearCitta(TMotorNFSeX&, TNFSeWebserviceResponse& Response, TMetodo Metodo) {
  std::string& xml = Response.ArquivoEnvio;
  qv::text::TrocaTodos(xml, " xmlns=\"" + NameSpaceDoPapel("abrasf.v2") + "\"", "");
  for (const auto& n : kNomesCitta) {
    if (n.Metodo != Metodo) continue;
    qv::text::TrocaTodos(xml, n.Layout, n.Sistema);
    // Only the batch's RPS: the one inside the declaration carries attributes and is not matched.
    if (Metodo == tmRecepcionar || Metodo == tmRecepcionarSincrono) {
      qv::text::TrocaTodos(xml, "<Rps><InfDecla", "<rps><InfDecla");
      qv::text::TrocaTodos(xml, "Servico></Rps>", "Servico></rps>");
    }
  }
}

// The system answers the ISS situation with its own codes; it is written with the layout's.
constexpr TCodigo<TnfseSituacaoTributaria> kSituacaoCitta[] = {
    {stRetencao, "1"}, {stNormal, "0"}, {stSubstituicao, "2"}, {stNenhum, ""}};

}  // namespace

const TDescricaoUnidade kCitta203{
    .Provedor = "TNFSeProviderCitta203", .Cliente = "TNFSeXWebserviceCitta203",
    .Escritor = "TNFSeW_Citta203", .Leitor = "TNFSeR_Citta203",
    .Padroes = [](TNFSeXProvider& p, TEstadoUnidade&) {
      auto& ws = p.GetConfigWebServices();
      ws.VersaoDados = ws.VersaoAtrib = "2.03";
    },
    .Forma = FormaCitta, .Filtro = {}, .AjustarEscritor = [](TNFSeW_ABRASFv2& w) { w.GerarIDRps = true; },
    .AposValidar = RenomearCitta, .SituacaoTributariaLida = kSituacaoCitta};

}  // namespace nfse::provider::unidades
