// Pronim, version 1.00: the version 1 messages without the layout's namespace declaration, "id"
// identifiers, the batch signed, no client certificate; the fixed tem:cabecalho goes in the SOAP header,
// the message escaped in tem:xmlEnvio under its tem operation, the SOAPAction the service namespace
// followed by the interface and the operation, each answer under the operation's Result. Every federal
// tax, the other retentions, the base and the rate are always written, the retained ISS only after the
// net value.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>
#include <memory>
#include <string>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kNameSpacePronim = "http://tempuri.org/";

constexpr std::array<TOperacaoUnidade, 6> kOperacoesPronim{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRps", "INFSEGeracao/RecepcionarLoteRps", "EnviarLoteRpsResposta",
     "RecepcionarLoteRpsResult"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRps", "INFSEConsultas/ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRpsResposta", "ConsultarSituacaoLoteRpsResult"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRps", "INFSEConsultas/ConsultarLoteRps", "ConsultarLoteRpsResposta",
     "ConsultarLoteRpsResult"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "INFSEConsultas/ConsultarNfsePorRps",
     "ConsultarNfseRpsResposta", "ConsultarNfsePorRpsResult"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfse", "INFSEConsultas/ConsultarNfse", "ConsultarNfseResposta",
     "ConsultarNfseResult"},
    {TServicoWS::Cancelar, "nfse:CancelarNfse", "INFSEGeracao/CancelarNfse", "CancelarNfseResposta",
     "CancelarNfseResult"},
}};

const TFormaEnvio kFormaPronim{.Forma = TFormaCorpo::MensagemEscapada,
                               .TagRetorno = {},
                               .Operacoes = kOperacoesPronim,
                               .Prefixo = "tem",
                               .NameSpace = {kNameSpacePronim, kNameSpacePronim},
                               .BaseAcao = {kNameSpacePronim, kNameSpacePronim},
                               .ElementoDados = "tem:xmlEnvio"};

constexpr std::array kFiltroPronim{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                   TPassoFiltro::RemoverEspacosEntreTags};

// The service takes its messages without the layout's namespace declaration; they are built so, so that
// the batch's signature covers what is sent, and validated with the declaration on their root.
std::string CabecalhoPronim(TMotorNFSeX& c) { return c.Provider()->GetConfigMsgDados().DadosCabecalho; }

void FormaDoEsquemaPronim(std::string& xml, bool paraEsquema) { NameSpaceSoNoEsquema(xml, paraEsquema, NameSpaceAbrasfV1()); }

}  // namespace

const TDescricaoUnidadeV1 kPronim{
    .Unidade = {.Provedor = "TNFSeProviderPronim",
                .Cliente = "TNFSeXWebservicePronim",
                .Escritor = "TNFSeW_Pronim",
                .Leitor = "TNFSeR_Pronim",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      auto& g = p.GetConfigGeral();
                      g.Identificador = "id";
                      g.UseCertificateHTTP = false;
                      p.GetConfigAssinar().LoteRps = true;
                      p.AplicarNameSpaceMensagens({});
                      p.GetConfigMsgDados().DadosCabecalho =
                          "<tem:cabecalho versao=\"1.00\"><tem:versaoDados>1.00</tem:versaoDados></tem:cabecalho>";
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaPronim; },
                .Filtro = kFiltroPronim,
                .CabecalhoSoap = CabecalhoPronim},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.NrOcorrOutrasRet = w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr =
              w.NrOcorrValorCsll = w.NrOcorrValorIss = w.NrOcorrBaseCalc = w.NrOcorrAliquota = 1;
          w.NrOcorrValorISSRetido_1 = -1;
          w.NrOcorrValorISSRetido_2 = 0;
        },
    .FormaDoEsquema = FormaDoEsquemaPronim,
};

void RegistrarPronim() {
  TNFSeXProviderManager::RegistrarFabrica(kPronim.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kPronim);
  });
}

}  // namespace nfse::provider::unidades

// Pronim, versions 2.02 and 2.03: the ABRASF v2 messages without the schema's namespace declaration, the
// batch, the RPS issued alone and the cancellation signed; the tem:cabecalho of the system's own version
// attribute ("202", "203") goes in the SOAP header, the message in CDATA in tem:xmlEnvio under its tem
// operation, the SOAPAction and the answers as in version 1.00. A value without a fraction is written
// without decimals unless the municipality asks otherwise; the rate of a Simples Nacional provider is
// always written, the retention's party only where the ISS is retained, the taker's country only abroad.
namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 10> kOperacoesPronim202{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "INFSEGeracao/RecepcionarLoteRps", "EnviarLoteRpsResposta",
     "RecepcionarLoteRpsResult"},
    {RecepcionarSincrono, "nfse:EnviarLoteRpsSincrono", "INFSEGeracao/EnviarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta", "EnviarLoteRpsSincronoResult"},
    {GerarNFSe, "nfse:GerarNfse", "INFSEGeracao/GerarNfse", "GerarNfseResposta", "GerarNfseResponseResult"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "INFSEConsultas/ConsultarLoteRps", "ConsultarLoteRpsResposta",
     "ConsultarLoteRpsResult"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "INFSEConsultas/ConsultarNfsePorRps", "ConsultarNfseRpsResposta",
     "ConsultarNfsePorRpsResult"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixa", "INFSEConsultas/ConsultarNfsePorFaixa",
     "ConsultarNfseFaixaResposta", "ConsultarNfseResult"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "INFSEConsultas/ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta", "ConsultarNfseServicoPrestadoResult"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "INFSEConsultas/ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta", "ConsultarNfseServicoTomadoResult"},
    {Cancelar, "nfse:CancelarNfse", "INFSEGeracao/CancelarNfse", "CancelarNfseResposta", "CancelarNfseResult"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "INFSEGeracao/SubstituirNfse", "SubstituirNfseResposta",
     "SubstituirNfseResult"},
}};

const TFormaEnvio kFormaPronim202{.Forma = TFormaCorpo::XmlEmCData,
                                  .TagRetorno = {},
                                  .Operacoes = kOperacoesPronim202,
                                  .Prefixo = "tem",
                                  .NameSpace = {kNameSpacePronim, kNameSpacePronim},
                                  .BaseAcao = {kNameSpacePronim, kNameSpacePronim},
                                  .ElementoDados = "tem:xmlEnvio"};

constexpr std::array kFiltroPronim202{TPassoFiltro::RemoverCaracteresDesnecessarios,
                                      TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                      TPassoFiltro::RemoverEspacosEntreTags};

void PadroesPronim202(TNFSeXProvider& p, const char* versao, const char* atributo) {
  auto& a = p.GetConfigAssinar();
  a.LoteRps = a.RpsGerarNFSe = a.CancelarNFSe = true;
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = versao;
  ws.VersaoAtrib = atributo;
  p.AplicarNameSpaceMensagens({});
  p.GetConfigMsgDados().DadosCabecalho = std::string("<tem:cabecalho versao=\"") + atributo +
                                         "\"><tem:versaoDados>" + versao + "</tem:versaoDados></tem:cabecalho>";
}

void FormaDoEsquemaPronim202(std::string& xml, bool paraEsquema) {
  NameSpaceSoNoEsquema(xml, paraEsquema, NameSpaceAbrasfV2());
}

class TEscritorPronim202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  bool GerarXml() override {
    if (NFSe.OptanteSimplesNacional == snSim) NrOcorrAliquota = 1;
    if (NFSe.Servico.Valores.IssRetido != stRetencao) NrOcorrRespRetencao = -1;
    if (NFSe.Tomador.Endereco.CodigoMunicipio != "9999999") NrOcorrCodigoPaisTomador = -1;
    return TNFSeW_ABRASFv2::GerarXml();
  }
};

void EscritorPronim202(TNFSeW_ABRASFv2& w, const TNFSeXConfigParams& params) {
  w.Opcoes().SuprimirDecimais = !params.TemParametro("NaoSuprimirDecimais");
}

std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritorPronim202(INFSeXProvider& p, TNFSe& n) {
  return std::make_unique<TEscritorPronim202>(p, n);
}

const TFormaEnvio& FormaPronim202(const TEstadoUnidade&) { return kFormaPronim202; }

}  // namespace

const TDescricaoUnidade kPronim202{
    .Provedor = "TNFSeProviderPronim202", .Cliente = "TNFSeXWebservicePronim202",
    .Escritor = "TNFSeW_Pronim202", .Leitor = "TNFSeR_Pronim202",
    .Padroes = [](TNFSeXProvider& p, TEstadoUnidade&) { PadroesPronim202(p, "2.02", "202"); },
    .Forma = FormaPronim202, .Filtro = kFiltroPronim202, .CabecalhoSoap = CabecalhoPronim,
    .AjustarEscritorPelosParametros = EscritorPronim202, .NovoEscritor = NovoEscritorPronim202,
    .FormaDoEsquema = FormaDoEsquemaPronim202};

const TDescricaoUnidade kPronim203{
    .Provedor = "TNFSeProviderPronim203", .Cliente = "TNFSeXWebservicePronim202",
    .Escritor = "TNFSeW_Pronim202", .Leitor = "TNFSeR_Pronim202",
    .Padroes = [](TNFSeXProvider& p, TEstadoUnidade&) { PadroesPronim202(p, "2.03", "203"); },
    .Forma = FormaPronim202, .Filtro = kFiltroPronim202, .CabecalhoSoap = CabecalhoPronim,
    .AjustarEscritorPelosParametros = EscritorPronim202, .NovoEscritor = NovoEscritorPronim202,
    .FormaDoEsquema = FormaDoEsquemaPronim202};

}  // namespace nfse::provider::unidades
