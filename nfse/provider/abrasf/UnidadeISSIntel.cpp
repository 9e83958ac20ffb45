// ISSIntel: the version 1 messages in the version 2 schema's namespace, the batch and the cancellation
// signed, each message as markup inside an "urn" operation element; the namespace and the SOAPAction base
// are the municipality's, from its registry entry for the environment. Its answers may carry each message
// also in lower-case elements, read as further errors.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/NFSeProviderABRASFv2.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/ProviderManager.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::array<TOperacaoUnidade, 6> kOperacoesISSIntel{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRps", "RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRps", "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfse", "ConsultarNfse", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfse", "CancelarNfse", "CancelarNfseResposta"},
}};

const TFormaEnvio kFormaISSIntel{.Forma = TFormaCorpo::Marcacao,
                                 .TagRetorno = {},
                                 .Operacoes = kOperacoesISSIntel,
                                 .Prefixo = "urn",
                                 .DoCadastro = true,
                                 .SoResposta = true};

constexpr std::array kFiltroISSIntel{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverEspacosEntreTags,
                                     TPassoFiltro::RemoverPrefixosDesnecessarios,
                                     TPassoFiltro::RemoverCaracteresDesnecessarios, TPassoFiltro::EscaparEComercial};

// The layout's messages first, then each message of the list once more from its lower-case elements.
class TProvedorISSIntel : public TProvedorDeclarativoAbrasfV1 {
 public:
  using TProvedorDeclarativoAbrasfV1::TProvedorDeclarativoAbrasfV1;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override {
    TProvedorDeclarativoAbrasfV1::ColetarMensagens(Raiz, Response, AListTag, AMessageTag);
    dfe::TXmlNode* lista = abrasf::Filho(Raiz, AListTag.c_str());
    if (!lista) return;
    for (dfe::TXmlNode* m : lista->Childrens().FindAllAnyNs(AMessageTag)) {
      const std::string texto = abrasf::TextoDe(m, "mensagem");
      if (texto.empty()) continue;
      auto& item = Response.Erros.New();
      item.Codigo = abrasf::TextoDe(m, "codigo");
      item.Descricao = texto;
      item.Correcao = abrasf::TextoDe(m, "correcao");
    }
  }
};

}  // namespace

const TDescricaoUnidadeV1 kISSIntel{
    .Unidade = {.Provedor = "TNFSeProviderISSIntel",
                .Cliente = "TNFSeXWebserviceISSIntel",
                .Escritor = "TNFSeW_ISSIntel",
                .Leitor = "TNFSeR_ISSIntel",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      p.GetConfigAssinar().LoteRps = p.GetConfigAssinar().CancelarNFSe = true;
                      p.AplicarNameSpaceMensagens(NameSpaceAbrasfV2());
                      p.GetConfigWebServices().AtribVerLote = "versao";
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaISSIntel; },
                .Filtro = kFiltroISSIntel},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.DivAliq100 = true;
          w.FormatoItemListaServico = filsComFormatacaoSemZeroEsquerda;
        },
    // A provider in the Simples Nacional always states its rate.
    .AjustarEscritorPelaNota =
        [](TNFSeW_ABRASFv1& w, const TNFSe& n) {
          if (n.OptanteSimplesNacional == snSim) w.NrOcorrAliquota = 1;
        },
};

void RegistrarISSIntel() {
  TNFSeXProviderManager::RegistrarFabrica(kISSIntel.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorISSIntel>(&o, kISSIntel);
  });
}

}  // namespace nfse::provider::unidades
