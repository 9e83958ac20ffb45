// WebISS, version 1.00: the version 1 messages in WebISS's namespace, the batch signed; the header and the
// message escaped in cabec and msg under an operation element declaring the .NET default namespace as its
// default, the SOAPAction that namespace, "INfseServices/" and the operation, the answers under each
// operation's Result. Each service validates against its own schema; the rate is always written, as a
// fraction, the item as digits alone.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/comp/XmlBase.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>
#include <memory>
#include <string>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kNameSpaceWebISS = "http://www.abrasf.org.br/nfse";
constexpr std::string_view kNameSpaceDotNet = "http://tempuri.org/";

constexpr std::array<TOperacaoUnidade, 6> kOperacoesWebISS{{
    {TServicoWS::Recepcionar, "RecepcionarLoteRps", "INfseServices/RecepcionarLoteRps", "EnviarLoteRpsResposta",
     "RecepcionarLoteRpsResult"},
    {TServicoWS::ConsultarSituacao, "ConsultarSituacaoLoteRps", "INfseServices/ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRpsResposta", "ConsultarSituacaoLoteRpsResult"},
    {TServicoWS::ConsultarLote, "ConsultarLoteRps", "INfseServices/ConsultarLoteRps", "ConsultarLoteRpsResposta",
     "ConsultarLoteRpsResult"},
    {TServicoWS::ConsultarNFSePorRps, "ConsultarNfsePorRps", "INfseServices/ConsultarNfsePorRps",
     "ConsultarNfseRpsResposta", "ConsultarNfsePorRpsResult"},
    {TServicoWS::ConsultarNFSe, "ConsultarNfse", "INfseServices/ConsultarNfse", "ConsultarNfseResposta",
     "ConsultarNfseResult"},
    {TServicoWS::Cancelar, "CancelarNfse", "INfseServices/CancelarNfse", "CancelarNfseResposta", "CancelarNfseResult"},
}};

const TFormaEnvio kFormaWebISS{.Forma = TFormaCorpo::ParEscapado,
                               .TagRetorno = {},
                               .Operacoes = kOperacoesWebISS,
                               .Prefixo = {},
                               .NameSpace = {kNameSpaceDotNet, kNameSpaceDotNet},
                               .BaseAcao = {kNameSpaceDotNet, kNameSpaceDotNet},
                               .NameSpacePadraoNoElemento = true,
                               .CabecalhoDoPar = "cabec",
                               .DadosDoPar = "msg"};

// The answer decoded as UTF-8, or as the service's 8-bit code page where it is not valid UTF-8.
std::string FiltroWebISS(std::string Xml) {
  Xml = qv::text::SemDeclaracaoXml(DecodificadoEmUtf8(std::move(Xml)));
  return XmlBase::RemoverCaracteresDesnecessarios(XmlBase::RemoverEspacosEntreTags(Xml));
}

}  // namespace

const TDescricaoUnidadeV1 kWebISS{
    .Unidade = {.Provedor = "TNFSeProviderWebISS",
                .Cliente = "TNFSeXWebserviceWebISS",
                .Escritor = "TNFSeW_WebISS",
                .Leitor = "TNFSeR_WebISS",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      p.GetConfigGeral().NumMaxRpsGerar = 3;
                      auto& a = p.GetConfigAssinar();
                      a.LoteRps = a.RpsGerarNFSe = true;
                      p.AplicarNameSpaceMensagens(std::string(kNameSpaceWebISS));
                      p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho();
                      p.AplicarSchemaUnico("***");
                      auto& s = p.GetConfigSchemas();
                      s.Recepcionar = "servico_enviar_lote_rps_envio.xsd";
                      s.ConsultarSituacao = "servico_consultar_situacao_lote_rps_envio.xsd";
                      s.ConsultarLote = "servico_consultar_lote_rps_envio.xsd";
                      s.ConsultarNFSeRps = "servico_consultar_nfse_rps_envio.xsd";
                      s.ConsultarNFSe = "servico_consultar_nfse_envio.xsd";
                      s.CancelarNFSe = "servico_cancelar_nfse_envio.xsd";
                      s.GerarNFSe = "servico_gerar_nfse_envio.xsd";
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaWebISS; },
                .Filtro = {},
                .FiltroProprio = FiltroWebISS},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.DivAliq100 = true;
          w.FormatoItemListaServico = filsSemFormatacao;
          w.NrOcorrAliquota = 1;
        },
};

void RegistrarWebISS() {
  TNFSeXProviderManager::RegistrarFabrica(kWebISS.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kWebISS);
  });
}

}  // namespace nfse::provider::unidades

// WebISS, version 2.02: the plain ABRASF v2 pair, everything that can be signed signed, the item as digits
// alone, and the rate always written for a Simples Nacional optant; the answers filtered as version 1's.
namespace nfse::provider::unidades {

namespace {

class TEscritorWebISS202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  bool GerarXml() override {
    if (NFSe.OptanteSimplesNacional == snSim) NrOcorrAliquota = 1;
    return TNFSeW_ABRASFv2::GerarXml();
  }
};

}  // namespace

const TDescricaoUnidade kWebISS202{
    .Provedor = "TNFSeProviderWebISS202", .Cliente = "TNFSeXWebserviceWebISS202",
    .Escritor = "TNFSeW_WebISS202", .Leitor = "TNFSeR_WebISS202",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          auto& a = p.GetConfigAssinar();
          a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = a.SubstituirNFSe = true;
          Versao(p, "2.02");
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaAbrasfV2ParEscapado(); },
    .Filtro = {},
    .AjustarEscritor = [](TNFSeW_ABRASFv2& w) { w.FormatoItemListaServico = filsSemFormatacao; },
    .FiltroProprio = FiltroWebISS,
    .NovoEscritor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeW_ABRASFv2> {
      return std::make_unique<TEscritorWebISS202>(p, n);
    }};

}  // namespace nfse::provider::unidades
