// ISSSJP, São José dos Pinhais: the version 1 messages in the system's version 3 schemas, each message in
// the namespace of its own schema and the RPS's elements under "tipos"; the batch and the queries signed.
// A fixed version 3 header and the message escaped in arg0 and arg1 under the operation's "V3" element, the
// SOAPAction the operation's bare name, the answers under return.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "engines/core/comp/XmlBase.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

// Sets up the São José dos Pinhais system purely as data for the shared version 1 provider, with
// no subclass of its own. RegistrarISSSJP ties the provider name to a factory that builds
// TProvedorDeclarativoAbrasfV1 around kISSSJP. That description supplies the defaults, the
// envelope form, the answer filter and the writer's settings. The namespace base, the schema file
// names and the "tipos" prefix each appear in several of these places and have to agree.
constexpr std::string_view kNameSpaceSJP = "http://nfse.sjp.pr.gov.br";

// The base ends without a slash, so one is added here: "tipos_v03.xsd" becomes the base, "/" and
// "tipos_v03.xsd".
std::string Esquema(std::string_view Arquivo) { return std::string(kNameSpaceSJP) + "/" + std::string(Arquivo); }

// Each row gives the service, the request element, the action and the reply element. A batch query
// goes out under "nfse:nfse_ConsultarLoteRpsV3" with the action "ConsultarLoteRpsV3", and its
// answer is looked for under "ConsultarLoteRpsResposta". The size is fixed at 6: removing a row
// without lowering it still compiles and leaves a blank entry at the end.
constexpr std::array<TOperacaoUnidade, 6> kOperacoesSJP{{
    {TServicoWS::Recepcionar, "nfse:nfse_RecepcionarLoteRpsV3", "RecepcionarLoteRpsV3", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:nfse_ConsultarLoteRpsV3", "ConsultarLoteRpsV3", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:nfse_ConsultarSituacaoLoteRpsV3", "ConsultarSituacaoLoteRpsV3",
     "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:nfse_ConsultarNfsePorRpsV3", "ConsultarNfsePorRpsV3",
     "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:nfse_ConsultarNfseV3", "ConsultarNfseV3", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:nfse_CancelarNfseV3", "CancelarNfseV3", "CancelarNfseResposta"},
}};

// AcaoSemBase keeps the action free of the BaseAcao given just above it.
const TFormaEnvio kFormaSJP{.Forma = TFormaCorpo::ParEscapado,
                            .TagRetorno = "return",
                            .Operacoes = kOperacoesSJP,
                            .NameSpace = {kNameSpaceSJP, kNameSpaceSJP},
                            .BaseAcao = {kNameSpaceSJP, kNameSpaceSJP},
                            .AcaoSemBase = true,
                            .CabecalhoDoPar = "arg0",
                            .DadosDoPar = "arg1"};

// The answer decoded as UTF-8, or as the service's 8-bit code page where it is not valid UTF-8.
std::string FiltroSJP(std::string Xml) {
  // Xml is moved out and assigned again in one statement, so it is whole when the next line reads
  // it.
  Xml = qv::text::SemDeclaracaoXml(DecodificadoEmUtf8(std::move(Xml)));
  // Blanks between tags go first, so the prefixes are removed from already compact text.
  return XmlBase::RemoverPrefixosDesnecessarios(XmlBase::RemoverEspacosEntreTags(Xml));
}

}  // namespace

const TDescricaoUnidadeV1 kISSSJP{
    .Unidade = {.Provedor = "TNFSeProviderISSSJP",
                .Cliente = "TNFSeXWebserviceISSSJP",
                .Escritor = "TNFSeW_ISSSJP",
                .Leitor = "TNFSeR_ISSSJP",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      auto& a = p.GetConfigAssinar();
                      // The RPS and the cancellation are not in this chain and keep the value they
                      // had before.
                      a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe = true;
                      auto& m = p.GetConfigMsgDados();
                      m.PrefixoTS = "tipos";
                      // The RPS takes the types schema as its namespace, while each message below
                      // takes the schema of its own operation.
                      m.XmlRps.xmlns = Esquema("tipos_v03.xsd");
                      m.LoteRps.xmlns = Esquema("servico_enviar_lote_rps_envio_v03.xsd");
                      m.ConsultarSituacao.xmlns = Esquema("servico_consultar_situacao_lote_rps_envio_v03.xsd");
                      m.ConsultarLote.xmlns = Esquema("servico_consultar_lote_rps_envio_v03.xsd");
                      m.ConsultarNFSeRps.xmlns = Esquema("servico_consultar_nfse_rps_envio_v03.xsd");
                      m.ConsultarNFSe.xmlns = Esquema("servico_consultar_nfse_envio_v03.xsd");
                      m.CancelarNFSe.xmlns = Esquema("servico_cancelar_nfse_envio_v03.xsd");
                      // Only the root is bound to the header schema through ns2; versaoDados has
                      // no prefix, so that declaration does not cover it.
                      m.DadosCabecalho = "<ns2:cabecalho versao=\"3\" xmlns:ns2=\"" + Esquema("cabecalho_v03.xsd") +
                                         "\"><versaoDados>3</versaoDados></ns2:cabecalho>";
                      // This general value has to come before the assignments below, which then
                      // replace it for the six operations of kOperacoesSJP.
                      p.AplicarSchemaUnico("***");
                      auto& s = p.GetConfigSchemas();
                      // These are bare file names, without the base that Esquema adds, and they
                      // match the ones used for the namespaces above. A new schema version changes
                      // both lists.
                      s.Recepcionar = "servico_enviar_lote_rps_envio_v03.xsd";
                      s.ConsultarSituacao = "servico_consultar_situacao_lote_rps_envio_v03.xsd";
                      s.ConsultarLote = "servico_consultar_lote_rps_envio_v03.xsd";
                      s.ConsultarNFSeRps = "servico_consultar_nfse_rps_envio_v03.xsd";
                      s.ConsultarNFSe = "servico_consultar_nfse_envio_v03.xsd";
                      s.CancelarNFSe = "servico_cancelar_nfse_envio_v03.xsd";
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaSJP; },
                .Filtro = {},
                .FiltroProprio = FiltroSJP},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.DivAliq100 = true;
          // Must stay equal to the PrefixoTS set in the defaults, so that writer and messages use
          // the same prefix.
          w.PrefixoPadrao = "tipos";
        },
};

void RegistrarISSSJP() {
  // The lambda needs no capture because kISSSJP has static storage and outlives every provider
  // built from it.
  TNFSeXProviderManager::RegistrarFabrica(kISSSJP.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kISSSJP);
  });
}

}  // namespace nfse::provider::unidades
