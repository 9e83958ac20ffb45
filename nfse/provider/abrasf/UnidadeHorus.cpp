// Horus: the version 1 messages in the version 2 schema's namespace, nothing signed, each message escaped
// in "xml" under an operation element named after the message. The service of each municipality lives on
// a host named by its alias, read from the municipality's parameters at each call ("teste" in the test
// environment), and both the namespace and the SOAPAction name it.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/NFSeProviderABRASFv2.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::array<TOperacaoUnidade, 6> kOperacoesHorus{{
    {TServicoWS::Recepcionar, "nfse:EnviarLoteRpsEnvio", "EnviarLoteRpsEnvio", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRpsEnvio", "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRpsEnvio", "ConsultarSituacaoLoteRpsEnvio",
     "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfseRpsEnvio", "ConsultarNfseRpsEnvio", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfseEnvio", "ConsultarNfseEnvio", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfseEnvio", "CancelarNfseEnvio", "CancelarNfseResposta"},
}};

const TFormaEnvio kFormaHorus{.Forma = TFormaCorpo::MensagemEscapada,
                              .TagRetorno = "return",
                              .Operacoes = kOperacoesHorus,
                              .Prefixo = "ser",
                              .AcaoNoNameSpace = true,
                              .ElementoDados = "xml"};

constexpr std::array kFiltroHorus{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverEspacosEntreTags,
                                  TPassoFiltro::RemoverDeclaracao};

// The alias goes into a host name and an XML attribute: its characters that would end the attribute are
// escaped, the rest kept as the registry gives it.
std::string NameSpaceHorus(TMotorNFSeX& c, int Ambiente) {
  std::string alias = "teste";
  if (Ambiente != 2) {
    const auto& p = c.Provider();
    alias = p ? p->ConfigGeral().Params().ValorParametro("AliasCidade") : std::string();
  }
  return "http://" + qv::text::EscapaHtml(alias) + ".horusinformatica.com.br/service?wsdl";
}

}  // namespace

const TDescricaoUnidadeV1 kHorus{
    .Unidade = {.Provedor = "TNFSeProviderHorus",
                .Cliente = "TNFSeXWebserviceHorus",
                .Escritor = "TNFSeW_Horus",
                .Leitor = "TNFSeR_Horus",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      p.AplicarNameSpaceMensagens(NameSpaceAbrasfV2());
                      auto& ws = p.GetConfigWebServices();
                      ws.VersaoDados = ws.VersaoAtrib = "1.00";
                      ws.AtribVerLote = "versao";
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaHorus; },
                .Filtro = kFiltroHorus,
                .NameSpaceDaChamada = NameSpaceHorus},
};

void RegistrarHorus() {
  TNFSeXProviderManager::RegistrarFabrica(kHorus.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kHorus);
  });
}

}  // namespace nfse::provider::unidades
