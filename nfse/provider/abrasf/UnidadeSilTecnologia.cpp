// SilTecnologia, version 1.00: the version 1 messages, the batch signed, each message alone in a CDATA
// section of xml under a lower-case ns2 operation in the ABRASF version 2 web-service namespace; no header
// and no SOAPAction are sent, the answers come under return, and the
// connection offers no client certificate.
// The cancellation answer is read by its CancelarNfseResposta under return as the others are: taken from
// return alone, the reader would not find it.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/comp/XmlBase.h"
#include "nfse/provider/core/ProviderManager.h"

#include <array>
#include <string>
#include <string_view>

namespace nfse::provider::unidades {

namespace {

constexpr std::array<TOperacaoUnidade, 6> kOperacoesSilTecnologia{{
    {TServicoWS::Recepcionar, "nfse:recepcionarLoteRps", "", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:consultarSituacaoLoteRPS", "", "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:consultarLoteRps", "", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:consultarNFSePorRPS", "", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:consultarNfse", "", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:cancelarNfse", "", "CancelarNfseResposta"},
}};

const TFormaEnvio& FormaSilTecnologia() {
  static const TFormaEnvio f{.Forma = TFormaCorpo::XmlEmCData,
                             .TagRetorno = "return",
                             .Operacoes = kOperacoesSilTecnologia,
                             .Prefixo = "ns2",
                             .NameSpace = {NameSpaceAbrasfV2Ws(), NameSpaceAbrasfV2Ws()},
                             .BaseAcao = {NameSpaceAbrasfV2Ws(), NameSpaceAbrasfV2Ws()},
                             .ElementoDados = "xml"};
  return f;
}

constexpr std::array kFiltroSilTecnologia{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

}  // namespace

const TDescricaoUnidadeV1 kSilTecnologia{
    .Unidade = {.Provedor = "TNFSeProviderSilTecnologia",
                .Cliente = "TNFSeXWebserviceSilTecnologia",
                .Escritor = "TNFSeW_SilTecnologia",
                .Leitor = "TNFSeR_SilTecnologia",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      p.GetConfigGeral().UseCertificateHTTP = false;
                      auto& a = p.GetConfigAssinar();
                      a.LoteRps = true;
                      a.IncluirURI = false;
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaSilTecnologia(); },
                .Filtro = kFiltroSilTecnologia},
};

void RegistrarSilTecnologia() {
  TNFSeXProviderManager::RegistrarFabrica(kSilTecnologia.Unidade.Provedor,
                                              [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
                                                return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(
                                                    &o, kSilTecnologia);
                                              });
}

}  // namespace nfse::provider::unidades

// SilTecnologia, version 2.03: the ABRASF v2 messages, the batch, the queries, the cancellation and the RPS
// issued alone or substituted signed; each message alone in a CDATA section of xml under a lower-case nfse
// operation, no header and no SOAPAction sent, the answers under return. The header keeps the layout's
// version, as the system never sees it. An issue that fails with a bare text under return gives that text
// as one more error.
namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// The services-rendered and services-taken queries are answered under the generic query's element.
constexpr std::array<TOperacaoUnidade, 10> kOperacoesSilTecnologia203{{
    {Recepcionar, "nfse:recepcionarLoteRps", "", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:recepcionarLoteRpsSincrono", "", "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:gerarNfse", "", "GerarNfseResposta"},
    {ConsultarLote, "nfse:consultarLoteRps", "", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorRps, "nfse:consultarNfsePorRps", "", "ConsultarNfseRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:consultarNfsePorFaixa", "", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:consultarNfseServicoPrestado", "", "ConsultarNfseResposta"},
    {ConsultarNFSeServicoTomado, "nfse:consultarNfseServicoTomado", "", "ConsultarNfseResposta"},
    {Cancelar, "nfse:cancelarNfse", "", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:substituirNfse", "", "SubstituirNfseResposta"},
}};

const TFormaEnvio& FormaSilTecnologia203(const TEstadoUnidade&) {
  static const TFormaEnvio f{.Forma = TFormaCorpo::XmlEmCData,
                             .TagRetorno = "return",
                             .Operacoes = kOperacoesSilTecnologia203,
                             .NameSpace = {NameSpaceAbrasfV2Ws(), NameSpaceAbrasfV2Ws()},
                             .BaseAcao = {NameSpaceAbrasfV2Ws(), NameSpaceAbrasfV2Ws()},
                             .ElementoDados = "xml"};
  return f;
}

constexpr std::array kFiltroSilTecnologia203{TPassoFiltro::RemoverCaracteresDesnecessarios,
                                             TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                             TPassoFiltro::RemoverEspacosEntreTags};

class TProvedorSilTecnologia203 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

  // The service answers some failures with a plain text where the layout's answer should be: the transport
  // then hands on return itself, and its text is the only account of what went wrong. The text is taken
  // as it stands, since the filter's decoding may have left a bare "&" no parser takes.
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override {
    TProvedorDeclarativoAbrasfV2::LerRespostaEmite(Response);
    constexpr std::string_view kAbre = "<return>", kFecha = "</return>";
    const std::string& r = Response.ArquivoRetorno;
    const std::size_t i = r.find(kAbre);
    if (Response.Sucesso || i == std::string::npos) return;
    const std::size_t f = r.find(kFecha, i + kAbre.size());
    auto& erro = Response.Erros.New();
    erro.Codigo.clear();
    erro.Descricao = r.substr(i + kAbre.size(), f == std::string::npos ? std::string::npos : f - i - kAbre.size());
  }
};

}  // namespace

const TDescricaoUnidade kSilTecnologia203{
    .Provedor = "TNFSeProviderSilTecnologia203", .Cliente = "TNFSeXWebserviceSilTecnologia203",
    .Escritor = "TNFSeW_SilTecnologia203", .Leitor = "TNFSeR_SilTecnologia203",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          p.GetConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
          auto& a = p.GetConfigAssinar();
          a.LoteRps = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSePorFaixa = a.ConsultarNFSeServicoPrestado =
              a.ConsultarNFSeServicoTomado = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = true;
          a.IncluirURI = false;
          // No call sends the header, so it keeps the layout's version.
          p.GetConfigWebServices().VersaoDados = p.GetConfigWebServices().VersaoAtrib = "2.03";
        },
    .Forma = FormaSilTecnologia203, .Filtro = kFiltroSilTecnologia203,
    .AjustarEscritor =
        [](TNFSeW_ABRASFv2& w) {
          w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
          w.NrOcorrInformacoesComplemetares = 0;
          w.NrOcorrAliquota = 1;
          w.NrOcorrCodigoPaisServico = -1;
        },
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TProvedorSilTecnologia203>(&o, d);
    }};

}  // namespace nfse::provider::unidades
