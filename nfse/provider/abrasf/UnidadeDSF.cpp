// DSF, version 1.00: the version 1 messages in the ABRASF version 2 schema namespace written with one slash
// after the scheme, the batch and cancellation signed; the fixed version "3" header and the message each
// in a CDATA section of arg0 and arg1 under the operation's "V3" element, an empty SOAPAction, the answers
// under "return". Every tax is written, zero included.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/NFSeProviderABRASFv2.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::array<TOperacaoUnidade, 6> kOperacoesDSF{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRpsV3", "", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRpsV3", "", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRpsV3", "", "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRpsV3", "", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfseV3", "", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfseV3", "", "CancelarNfseResposta"},
}};

// The envelope declares the schema namespace as the service writes it elsewhere, with both slashes.
const TFormaEnvio& FormaDSF() {
  static const std::string ns = NameSpaceAbrasfV2();
  static const TFormaEnvio f{.Forma = TFormaCorpo::ParEmCData,
                             .TagRetorno = "return",
                             .Operacoes = kOperacoesDSF,
                             .NameSpace = {ns, ns},
                             .BaseAcao = {ns, ns},
                             .CabecalhoDoPar = "arg0",
                             .DadosDoPar = "arg1"};
  return f;
}

constexpr std::array kFiltroDSF{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

// The schema namespace with one slash after the scheme, as the service declares its messages.
std::string NameSpaceUmaBarra() {
  std::string ns = NameSpaceAbrasfV2();
  if (const auto i = ns.find("://"); i != std::string::npos) ns.erase(i + 1, 1);
  return ns;
}

}  // namespace

const TDescricaoUnidadeV1 kDSF{
    .Unidade = {.Provedor = "TNFSeProviderDSF",
                .Cliente = "TNFSeXWebserviceDSF",
                .Escritor = "TNFSeW_DSF",
                .Leitor = "TNFSeR_DSF",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      auto& a = p.GetConfigAssinar();
                      a.LoteRps = a.CancelarNFSe = true;
                      // Built in the variant the service takes, so that the signatures cover what is sent.
                      p.AplicarNameSpaceMensagens(NameSpaceUmaBarra());
                      p.GetConfigWebServices().AtribVerLote = "versao";
                      p.GetConfigMsgDados().DadosCabecalho = "<ns2:cabecalho versao=\"3\" xmlns:ns2=\"" +
                                                             NameSpaceUmaBarra() +
                                                             "\"><versaoDados>3</versaoDados></ns2:cabecalho>";
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaDSF(); },
                .Filtro = kFiltroDSF},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.NrOcorrAliquota = w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr =
              w.NrOcorrValorCsll = w.NrOcorrValorIss = 1;
        },
    // The schemas have the namespace with both slashes.
    .FormaDoEsquema =
        [](std::string& xml, bool paraEsquema) {
          if (paraEsquema) qv::text::TrocaTodos(xml, NameSpaceUmaBarra(), NameSpaceAbrasfV2());
          else qv::text::TrocaTodos(xml, NameSpaceAbrasfV2(), NameSpaceUmaBarra());
        },
};

void RegistrarDSF() {
  TNFSeXProviderManager::RegistrarFabrica(kDSF.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kDSF);
  });
}

}  // namespace nfse::provider::unidades

// DSF, versions 2.00 and 2.03: the ABRASF v2 messages as markup inside the operation element, no header,
// an empty SOAPAction, each answer read by its response element alone; the RPS and the batch signed, 2.03
// also its queries and cancellation. The service takes the messages without the schema's namespace
// declaration: they are built without one, so that the signatures cover what is sent, and validated with
// it on their root. The rate goes with two decimals, whatever the parameters say.
namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 10> kOperacoesDSF200{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincrono", "", "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:GerarNfse", "", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfseFaixa", "", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "", "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "", "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelarNfse", "", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "", "SubstituirNfseResposta"},
}};

const TFormaEnvio kFormaDSF200{.Forma = TFormaCorpo::Marcacao, .TagRetorno = {}, .Operacoes = kOperacoesDSF200,
                               .SoResposta = true};

// Decoded, then every "&" escaped again, so that a text's ampersand reads back as itself.
constexpr std::array kFiltroDSF200{TPassoFiltro::DecodificarEntidades, TPassoFiltro::EscaparEComercial};

void PadroesDSF200(TNFSeXProvider& p, TEstadoUnidade&) {
  p.GetConfigGeral().QuebradeLinha = "&#xD;&#xA;";
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = true;
  p.AplicarNameSpaceMensagens({});
}

void FormaDoEsquemaDSF200(std::string& xml, bool paraEsquema) {
  NameSpaceSoNoEsquema(xml, paraEsquema, NameSpaceAbrasfV2());
}

void EscritorDSF200(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  w.GerarNSRps = false;
}

const TFormaEnvio& FormaDSF200(const TEstadoUnidade&) { return kFormaDSF200; }

}  // namespace

const TDescricaoUnidade kDSF200{
    .Provedor = "TNFSeProviderDSF200", .Cliente = "TNFSeXWebserviceDSF200", .Escritor = "TNFSeW_DSF200",
    .Leitor = "TNFSeR_DSF200", .Padroes = PadroesDSF200, .Forma = FormaDSF200, .Filtro = kFiltroDSF200,
    .AjustarEscritor = EscritorDSF200, .FormaDoEsquema = FormaDoEsquemaDSF200};

const TDescricaoUnidade kDSF203{
    .Provedor = "TNFSeProviderDSF203", .Cliente = "TNFSeXWebserviceDSF200", .Escritor = "TNFSeW_DSF200",
    .Leitor = "TNFSeR_DSF200",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade& e) {
          PadroesDSF200(p, e);
          auto& a = p.GetConfigAssinar();
          a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSePorFaixa = a.ConsultarNFSeServicoPrestado =
              a.ConsultarNFSeServicoTomado = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = true;
          // The header is never sent: it stays as the layout has it.
          p.GetConfigWebServices().VersaoDados = p.GetConfigWebServices().VersaoAtrib = "2.03";
        },
    .Forma = FormaDSF200, .Filtro = kFiltroDSF200, .AjustarEscritor = EscritorDSF200,
    .FormaDoEsquema = FormaDoEsquemaDSF200};

}  // namespace nfse::provider::unidades
