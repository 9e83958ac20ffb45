// Thema: the version 1 messages, the RPS, batch and cancellation signed, each message escaped in "xml"
// under a lower-case operation element that declares the service namespace as its default, the SOAPAction
// "urn:" and the operation's name, the answers under "return". Its own: the batch send takes the limited
// operation for up to three RPS; the synchronous batch (and the unitary and test ones, which its service
// then refuses) is built here in the asynchronous batch's shape and answered with the notes; every tax is
// written, zero included; the construction-work group is spelt "ContrucaoCivil".
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kNameSpaceThema = "http://server.nfse.thema.inf.br";
// Up to this many RPS go by the limited send.
constexpr std::size_t kMaxRpsLimitado = 3;

constexpr std::array<TOperacaoUnidade, 7> OperacoesThema(std::string_view Envio) {
  return {{
      {TServicoWS::Recepcionar, Envio, Envio, "EnviarLoteRpsResposta"},
      {TServicoWS::RecepcionarSincrono, Envio, Envio, "EnviarLoteRpsResposta"},
      {TServicoWS::ConsultarLote, "consultarLoteRps", "consultarLoteRps", "ConsultarLoteRpsResposta"},
      {TServicoWS::ConsultarSituacao, "consultarSituacaoLoteRps", "consultarSituacaoLoteRps",
       "ConsultarSituacaoLoteRpsResposta"},
      {TServicoWS::ConsultarNFSePorRps, "consultarNfsePorRps", "consultarNfsePorRps", "ConsultarNfseRpsResposta"},
      {TServicoWS::ConsultarNFSe, "consultarNfse", "consultarNfse", "ConsultarNfseResposta"},
      {TServicoWS::Cancelar, "cancelarNfse", "cancelarNfse", "CancelarNfseResposta"},
  }};
}

constexpr auto kOperacoesThemaLimitado = OperacoesThema("recepcionarLoteRpsLimitado");
constexpr auto kOperacoesThema = OperacoesThema("recepcionarLoteRps");

constexpr TFormaEnvio FormaThema(std::span<const TOperacaoUnidade> Operacoes) {
  return {.Forma = TFormaCorpo::MensagemEscapada,
          .TagRetorno = "return",
          .Operacoes = Operacoes,
          .Prefixo = {},
          .NameSpace = {kNameSpaceThema, kNameSpaceThema},
          .BaseAcao = {"urn:", "urn:"},
          .ElementoDados = "xml"};
}

const TFormaEnvio kFormaThemaLimitado = FormaThema(kOperacoesThemaLimitado);
const TFormaEnvio kFormaThema = FormaThema(kOperacoesThema);

constexpr std::array kFiltroThema{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                  TPassoFiltro::RemoverEspacosEntreTags, TPassoFiltro::RemoverPrefixosDesnecessarios};

std::string Elemento(const std::string& nome, const std::string& conteudo) {
  return "<" + nome + ">" + conteudo + "</" + nome + ">";
}

class TProvedorThema : public TProvedorComGeracaoAbrasfV1 {
 public:
  using TProvedorComGeracaoAbrasfV1::TProvedorComGeracaoAbrasfV1;

 protected:
  bool GeraNoModo(TmodoEnvio m) const override { return m == meLoteSincrono || m == meUnitario || m == meTeste; }

  // The batch of the modes built here has the asynchronous batch's content, with no batch number check.
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& p) override {
    if (!GeraNoModo(Response.ModoEnvio)) return TProvedorComGeracaoAbrasfV1::EmbrulharPedidoEmite(Response, p);
    const std::string& P = p.Prefixo;
    const std::string& T = p.Prefixo2;
    const std::string numero = qv::text::EscapaHtml(Response.NumeroLote);
    const auto& id = GetConfigGeral().Identificador;
    const std::string idAttr = id.empty() ? std::string() : " " + id + "=\"Lote_" + numero + "\"";
    Response.ArquivoEnvio = "<" + P + p.TagEnvio + p.NameSpace + "><" + P + "LoteRps" + p.NameSpace2 + idAttr +
                            p.Versao + ">" + Elemento(T + "NumeroLote", numero) + MontarIdentificacaoEmitente(T) +
                            Elemento(T + "QuantidadeRps", std::to_string(Componente().NotasFiscais().Count())) +
                            Elemento(T + "ListaRps", p.Xml) + "</" + P + "LoteRps></" + P + p.TagEnvio + ">";
  }

  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override {
    const bool limitado = Componente().NotasFiscais().Count() <= kMaxRpsLimitado;
    return NovoClienteDaUnidade(Componente(), aMetodo, ObterUrlServico(aMetodo),
                                Configuracoes().WebServices().AmbienteCodigo(), Descricao().Unidade,
                                limitado ? kFormaThemaLimitado : kFormaThema);
  }
};

}  // namespace

const TDescricaoUnidadeV1 kThema{
    .Unidade = {.Provedor = "TNFSeProviderThema",
                .Cliente = "TNFSeXWebserviceThema",
                .Escritor = "TNFSeW_Thema",
                .Leitor = "TNFSeR_Thema",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      p.GetConfigGeral().Identificador = "id";
                      auto& a = p.GetConfigAssinar();
                      a.Rps = a.LoteRps = a.CancelarNFSe = true;
                      // The synchronous batch has the asynchronous one's document element.
                      p.GetConfigMsgDados().LoteRpsSincrono.DocElemento = "EnviarLoteRpsEnvio";
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaThemaLimitado; },
                .Filtro = kFiltroThema},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.NrOcorrAliquota = w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr =
              w.NrOcorrValorCsll = w.NrOcorrValorIss = 1;
          w.DivAliq100 = true;
        },
    .GrupoConstrucaoCivil = "ContrucaoCivil",
};

void RegistrarThema() {
  TNFSeXProviderManager::RegistrarFabrica(kThema.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorThema>(&o, kThema);
  });
}

}  // namespace nfse::provider::unidades
