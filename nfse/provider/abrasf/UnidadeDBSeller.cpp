// DBSeller on the version 1 layout, and Contass, the same system under other names: no identifiers, the
// batch signed, only the message sent, in CDATA inside "xml" under the "e" operation elements, with an
// empty SOAPAction and a namespace that is the service's own index for the environment. The system reports
// some failures in an element of its own, ErroWebServiceResposta.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/core/ZIRoNFSeX.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::array<TOperacaoUnidade, 6> kOperacoesDBSeller{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRps", "", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRps", "", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRps", "", "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfse", "", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfse", "", "CancelarNfseResposta"},
}};

const TFormaEnvio kFormaDBSeller{.Forma = TFormaCorpo::XmlEmCData,
                                 .TagRetorno = "return",
                                 .Operacoes = kOperacoesDBSeller,
                                 .Prefixo = "e",
                                 .NameSpace = {"/webservice/index/producao", "/webservice/index/homologacao"},
                                 .NameSpaceNoEndereco = true};

constexpr std::array kFiltroDBSeller{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                     TPassoFiltro::RemoverPrefixosDesnecessarios};

void PadroesDBSeller(TZIRoNFSeXProvider& p, TEstadoUnidade&) {
  p.GetConfigGeral().Identificador.clear();
  p.GetConfigAssinar().LoteRps = true;
  p.GetConfigAssinar().IncluirURI = false;
}

const TFormaEnvio& FormaDBSeller(const TEstadoUnidade&) { return kFormaDBSeller; }

void EscritorDBSeller(TNFSeW_ABRASFv1& w) { w.NrOcorrRegimeEspecialTributacao = -1; }

// The layout's message list where the answer has one; else the system's own error element, one error when
// it holds a text; else nothing.
class TProvedorDBSeller : public TProvedorDeclarativoAbrasfV1 {
 public:
  using TProvedorDeclarativoAbrasfV1::TProvedorDeclarativoAbrasfV1;
  void ColetarMensagens(dfe::TZIRoXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override {
    if (!Raiz) return;
    if (abrasf::Filho(Raiz, AListTag.c_str()))
      return TProvedorDeclarativoAbrasfV1::ColetarMensagens(Raiz, Response, AListTag, AMessageTag);
    dfe::TZIRoXmlNode* erro = abrasf::Filho(Raiz, "ErroWebServiceResposta");
    const std::string mensagem = abrasf::TextoDe(erro, "MensagemErro");
    if (mensagem.empty()) return;
    auto& item = Response.Erros.New();
    item.Codigo = abrasf::TextoDe(erro, "CodigoErro");
    item.Descricao = mensagem;
  }
};

template <const TDescricaoUnidadeV1& Unidade>
void Registrar() {
  TZIRoNFSeXProviderManager::RegistrarFabrica(Unidade.Unidade.Provedor, [](dfe::TZIRoDFe& o) -> IZIRoNFSeXProviderRef {
    return TZIRoNFSeXProvider::Criar<TProvedorDBSeller>(&o, Unidade);
  });
}

}  // namespace

const TDescricaoUnidadeV1 kDBSeller{
    .Unidade = {.Provedor = "TZIRoNFSeProviderDBSeller",
                .Cliente = "TZIRoNFSeXWebserviceDBSeller",
                .Escritor = "TNFSeW_DBSeller",
                .Leitor = "TNFSeR_DBSeller",
                .Padroes = PadroesDBSeller,
                .Forma = FormaDBSeller,
                .Filtro = kFiltroDBSeller},
    .AjustarEscritor = EscritorDBSeller,
};

const TDescricaoUnidadeV1 kContass{
    .Unidade = {.Provedor = "TZIRoNFSeProviderContass",
                .Cliente = "TZIRoNFSeXWebserviceContass",
                .Escritor = "TNFSeW_Contass",
                .Leitor = "TNFSeR_Contass",
                .Padroes = PadroesDBSeller,
                .Forma = FormaDBSeller,
                .Filtro = kFiltroDBSeller},
    .AjustarEscritor = EscritorDBSeller,
};

void RegistrarDBSeller() {
  Registrar<kDBSeller>();
  Registrar<kContass>();
}

}  // namespace nfse::provider::unidades
