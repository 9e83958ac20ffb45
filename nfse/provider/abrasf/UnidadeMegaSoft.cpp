// MegaSoft: a reduced ABRASF v2 dialect announcing version 1.00 and its own schema, with two services, the
// issue of one RPS (signed, the request not) and the query by RPS, each as the plain escaped pair in a "ws"
// request element. The RPS leaves out many of the layout's optional elements and carries the municipal
// tax code and the description behind the service's municipality; the query names the RPS by its number
// alone. Only those two requests are validated, against "nfse_v01.xsd".
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSeRespostas.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::string_view kEsquemaMegaSoft = "http://megasoftarrecadanet.com.br/xsd/nfse_v01.xsd";
constexpr std::string_view kServicoMegaSoft = "http://ws.megasoftarrecadanet.com.br";

constexpr std::array<TOperacaoUnidade, 2> kOperacoesMegaSoft{{
    {GerarNFSe, "nfse:GerarNfseRequest", "/GerarNfse", "GerarNfseResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRpsRequest", "/ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
}};

const TFormaEnvio& FormaMegaSoft(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "outputXML",
                                 .Operacoes = kOperacoesMegaSoft, .Prefixo = "ws",
                                 .NameSpace = {kServicoMegaSoft, kServicoMegaSoft},
                                 .BaseAcao = {kServicoMegaSoft, kServicoMegaSoft}};
  return forma;
}

constexpr std::array kFiltroMegaSoft{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                     TPassoFiltro::RemoverCaracteresDesnecessarios,
                                     TPassoFiltro::RemoverEspacosEntreTags};

void PadroesMegaSoft(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.ModoEnvio = meUnitario;
  g.ConsultaNFSe = false;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.ConsultarLote = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado =
      s.ConsultarServicoTomado = s.CancelarNfse = s.SubstituirNfse = false;
  p.GetConfigAssinar().RpsGerarNFSe = true;
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "1.00";
  p.AplicarNameSpaceMensagens(std::string(kEsquemaMegaSoft));
  p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho();
  // "***" leaves a request unvalidated: only the two the system takes are.
  p.AplicarSchemaUnico("***");
  auto& e = p.GetConfigSchemas();
  e.GerarNFSe = e.ConsultarNFSeRps = "nfse_v01.xsd";
}

void EscritorMegaSoft(TNFSeW_ABRASFv2& w) {
  using enum XmlBase::TTipoCampo;
  w.FormatoEmissao = w.FormatoCompetencia = tcDatHor;
  w.NrOcorrCodTribMun_2 = w.NrOcorrInfAdicional = 0;
  w.NrOcorrDiscriminacao_2 = 1;
  w.NrOcorrCodTribMun_1 = w.NrOcorrDiscriminacao_1 = -1;
  w.NrOcorrSerieRPS = w.NrOcorrTipoRPS = -1;
  w.NrOcorrUFTomador = w.NrOcorrCepTomador = w.NrOcorrCodigoPaisTomador = -1;
  w.NrOcorrCodigoPaisServico = w.NrOcorrValorIss = w.NrOcorrItemListaServico = w.NrOcorrCodigoCNAE =
      w.NrOcorrExigibilidadeISS = w.NrOcorrMunIncid = w.NrOcorrRespRetencao = -1;
  w.NrOcorrCompetencia = w.NrOcorrRegimeEspecialTributacao = w.NrOcorrOptanteSimplesNacional =
      w.NrOcorrIncentCultural = -1;
}

// The RPS carries neither the taker's contact nor its status.
class TNFSeW_MegaSoft200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;

 protected:
  No GerarGrupoContatoTomador() override { return nullptr; }
  No GerarCampoStatus() override { return nullptr; }
};

class TNFSeProviderMegaSoft200 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

 protected:
  // The query names the RPS by its number alone: its series and type go before the request is validated.
  void ValidarXmlContraSchema(TNFSeWebserviceResponse& Response, TMetodo AMetodo) override {
    if (AMetodo == tmConsultarNFSePorRps) {
      std::string& x = Response.ArquivoEnvio;
      const auto i = x.find("<Serie>");
      const auto f = i == std::string::npos ? i : x.find("</IdentificacaoRps>", i);
      if (f != std::string::npos) x.erase(i, f - i);
    }
    TProvedorDeclarativoAbrasfV2::ValidarXmlContraSchema(Response, AMetodo);
  }
};

}  // namespace

const TDescricaoUnidade kMegaSoft200{
    .Provedor = "TNFSeProviderMegaSoft200", .Cliente = "TNFSeXWebserviceMegaSoft200",
    .Escritor = "TNFSeW_MegaSoft200", .Leitor = "TNFSeR_MegaSoft200", .Padroes = PadroesMegaSoft,
    .Forma = FormaMegaSoft, .Filtro = kFiltroMegaSoft, .AjustarEscritor = EscritorMegaSoft,
    .NovoEscritor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeW_ABRASFv2> {
      return std::make_unique<TNFSeW_MegaSoft200>(p, n);
    },
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TNFSeProviderMegaSoft200>(&o, d);
    }};

}  // namespace nfse::provider::unidades
