// DSF, version 1.00: the version 1 messages in the ABRASF version 2 schema namespace written with one slash
// after the scheme, the batch and cancellation signed; the fixed version "3" header and the message each
// in a CDATA section of arg0 and arg1 under the operation's "V3" element, an empty SOAPAction, the answers
// under "return". Every tax is written, zero included.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/ZIRoNFSeProviderABRASFv2.h"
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
    .Unidade = {.Provedor = "TZIRoNFSeProviderDSF",
                .Cliente = "TZIRoNFSeXWebserviceDSF",
                .Escritor = "TNFSeW_DSF",
                .Leitor = "TNFSeR_DSF",
                .Padroes =
                    [](TZIRoNFSeXProvider& p, TEstadoUnidade&) {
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
  TZIRoNFSeXProviderManager::RegistrarFabrica(kDSF.Unidade.Provedor, [](dfe::TZIRoDFe& o) -> IZIRoNFSeXProviderRef {
    return TZIRoNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kDSF);
  });
}

}  // namespace nfse::provider::unidades
