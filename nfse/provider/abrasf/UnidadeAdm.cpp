// Adm's municipal system: ABRASF v2 at 2.01 in its own schema namespace, the escaped pair in request
// elements that each declare the registry's service namespace, an empty SOAPAction, answers under the
// operation's Result. Every request carries the issuer's three credentials inside the message: they go in
// before the batch or the cancellation is signed, so the signature the system checks covers them.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeAuxiliar.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRespostas.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// The namespace of the system's own schema, nfse_v201.xsd.
constexpr const char* kNameSpaceAdm = "http://www.admnotafiscal.com.br/nfse_v201.xsd";

constexpr std::array<TOperacaoUnidade, 10> kOperacoesAdm{{
    {Recepcionar, "nfse:RecepcionarLoteRpsRequest", "", "EnviarLoteRpsResposta", "RecepcionarLoteRpsResult"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincronoRequest", "", "EnviarLoteRpsSincronoResposta",
     "RecepcionarLoteRpsSincronoResult"},
    {GerarNFSe, "nfse:GerarNfseRequest", "", "GerarNfseResposta", "GerarNfseResult"},
    {ConsultarLote, "nfse:ConsultarLoteRpsRequest", "", "ConsultarLoteRpsResposta", "ConsultarLoteRpsResult"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixaRequest", "", "ConsultarNfsePorFaixaResposta",
     "ConsultarNfsePorFaixaResult"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfseRpsRequest", "", "ConsultarNfsePorRpsResposta", "ConsultarNfsePorRpsResult"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestadoRequest", "",
     "ConsultarNfseServicoPrestadoResposta", "ConsultarNfseServicoPrestadoResult"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomadoRequest", "", "ConsultarNfseServicoTomadoResposta",
     "ConsultarNfseServicoTomadoResult"},
    {Cancelar, "nfse:CancelarNfseRequest", "", "CancelarNfseResposta", "CancelarNfseResult"},
    {SubstituirNFSe, "nfse:SubstituirNfseRequest", "", "SubstituirNfseResposta", "SubstituirNfseResult"},
}};

const TFormaEnvio& FormaAdm(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = {}, .Operacoes = kOperacoesAdm,
                                 .DoCadastro = true, .NameSpaceNoElemento = true};
  return forma;
}

void PadroesAdm(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.ModoEnvio = meLoteAssincrono;
  auto& aut = g.Autenticacao();
  aut.RequerLogin = aut.RequerChaveAcesso = aut.RequerChaveAutorizacao = true;
  auto& a = p.GetConfigAssinar();
  AssinarRpsLoteECancelamento(a);
  a.SubstituirNFSe = true;
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = "2.01";
  ws.VersaoAtrib = "1.00";
  p.AplicarNameSpaceMensagens(kNameSpaceAdm);
  p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho();
  p.AplicarSchemaUnico("nfse_v201.xsd");
}

void Inserir(std::string& xml, std::string_view antes, const std::string& texto) {
  if (const auto i = xml.find(antes); i != std::string::npos) xml.insert(i, texto);
}

// Key, Auth and RequestId where each request carries them, escaped as text; a missing credential stops
// the service.
void CredenciaisAdm(TMotorNFSeX& Componente, TNFSeWebserviceResponse& Response, TMetodo Metodo) {
  const auto& emitente = Componente.Configuracoes().Geral().Emitente;
  if (emitente.WSUser.empty()) return TProvedorDeclarativoAbrasfV2::AdicionarErro(Response, "X119");
  if (emitente.WSChaveAcesso.empty()) return TProvedorDeclarativoAbrasfV2::AdicionarErro(Response, "X124");
  if (emitente.WSChaveAutoriz.empty()) return TProvedorDeclarativoAbrasfV2::AdicionarErro(Response, "X125");
  const std::string credenciais = "<Key>" + dfeAuxiliar::EscaparXML(emitente.WSChaveAcesso) + "</Key><Auth>" +
                                  dfeAuxiliar::EscaparXML(emitente.WSChaveAutoriz) + "</Auth><RequestId>" +
                                  dfeAuxiliar::EscaparXML(emitente.WSUser) + "</RequestId>";
  std::string& xml = Response.ArquivoEnvio;
  switch (Metodo) {
    case tmRecepcionar:
    case tmRecepcionarSincrono:
      Inserir(xml, "<QuantidadeRps>", credenciais);
      Inserir(xml, "<ListaRps>", "<Resposta>1</Resposta>");
      break;
    case tmConsultarLote:
    case tmConsultarNFSePorRps:
    case tmConsultarNFSe: Inserir(xml, "</Prestador>", credenciais); break;
    case tmCancelarNFSe: Inserir(xml, "<CodigoMunicipio>", credenciais); break;
    default: break;
  }
}

}  // namespace

const TDescricaoUnidade kAdm201{
    .Provedor = "TNFSeProviderAdm201", .Cliente = "TNFSeXWebserviceAdm201", .Escritor = "TNFSeW_Adm201",
    .Leitor = "TNFSeR_Adm201", .Padroes = PadroesAdm, .Forma = FormaAdm, .Filtro = {},
    .AjustarEscritor = [](TNFSeW_ABRASFv2& w) { w.TagTomador = "TomadorServico"; },
    .AntesDeAssinar = CredenciaisAdm};

}  // namespace nfse::provider::unidades
