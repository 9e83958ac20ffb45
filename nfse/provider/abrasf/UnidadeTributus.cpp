// Tributus: ABRASF v2 at 2.04 with the header and the message each in CDATA inside "api" request elements,
// the taker as TomadorServico, the provider named in the batch and identifiers in lower-case "id"
// attributes. The system authorises each call by a key in the address's query ("tokenAuth"); the engine's
// texts and logs show query values as "***", so the key is seen only on the wire.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::string_view kNameSpaceTributus = "http://www.tributus.com.br/api/";
// Queries, cancellation and substitution also declare the signature's namespace on the envelope.
constexpr std::string_view kEnvelopeComAssinatura =
    "xmlns:api=\"http://www.tributus.com.br/api/\" xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\"";

constexpr std::array<TOperacaoUnidade, 10> kOperacoesTributus{{
    {Recepcionar, "nfse:RecepcionarLoteRpsRequest", "RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincronoRequest", "RecepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:GerarNfseRequest", "GerarNfse", "GerarNfseResposta"},
    {.Servico = ConsultarLote, .Elemento = "nfse:ConsultarLoteRpsRequest", .Acao = "ConsultarLoteRps",
     .Resposta = "ConsultarLoteRpsResposta", .NoEnvelope = kEnvelopeComAssinatura},
    {.Servico = ConsultarNFSePorFaixa, .Elemento = "nfse:ConsultarNfsePorFaixaRequest",
     .Acao = "ConsultarNfsePorFaixa", .Resposta = "ConsultarNfseFaixaResposta", .NoEnvelope = kEnvelopeComAssinatura},
    {.Servico = ConsultarNFSePorRps, .Elemento = "nfse:ConsultarNfsePorRpsRequest", .Acao = "ConsultarNfsePorRps",
     .Resposta = "ConsultarNfseRpsResposta", .NoEnvelope = kEnvelopeComAssinatura},
    {.Servico = ConsultarNFSeServicoPrestado, .Elemento = "nfse:ConsultarNfseServicoPrestadoRequest",
     .Acao = "ConsultarNfseServicoPrestado", .Resposta = "ConsultarNfseServicoPrestadoResposta",
     .NoEnvelope = kEnvelopeComAssinatura},
    {.Servico = ConsultarNFSeServicoTomado, .Elemento = "nfse:ConsultarNfseServicoTomadoRequest",
     .Acao = "ConsultarNfseServicoTomado", .Resposta = "ConsultarNfseServicoTomadoResposta",
     .NoEnvelope = kEnvelopeComAssinatura},
    {.Servico = Cancelar, .Elemento = "nfse:CancelarNfseRequest", .Acao = "CancelarNfse",
     .Resposta = "CancelarNfseResposta", .NoEnvelope = kEnvelopeComAssinatura},
    {.Servico = SubstituirNFSe, .Elemento = "nfse:SubstituirNfseRequest", .Acao = "SubstituirNfse",
     .Resposta = "SubstituirNfseResposta", .NoEnvelope = kEnvelopeComAssinatura},
}};

const TFormaEnvio& FormaTributus(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEmCData, .TagRetorno = "outputXML",
                                 .Operacoes = kOperacoesTributus, .Prefixo = "api",
                                 .NameSpace = {kNameSpaceTributus, kNameSpaceTributus},
                                 .BaseAcao = {kNameSpaceTributus, kNameSpaceTributus}};
  return forma;
}

void PadroesTributus(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.Identificador = "id";
  g.Autenticacao().RequerChaveAutorizacao = true;
  AssinarRpsLoteECancelamento(p.GetConfigAssinar());
  p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
  Versao(p, "2.04");
}

void EscritorTributus(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  w.NrOcorrCodigoPaisTomador = -1;
  w.TagTomador = "TomadorServico";
  w.GerarIDRps = true;
}

// The key as a query value: trimmed, and every character outside the unreserved ones percent-encoded so
// that a key holding "&", "#" or a blank stays one value.
std::string ChaveNaConsulta(std::string_view chave) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string r;
  for (const char ch : qv::text::Apara(chave)) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      r += ch;
    } else {
      r += '%';
      r += kHex[c >> 4];
      r += kHex[c & 15];
    }
  }
  return r;
}

class TNFSeProviderTributus204 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

 protected:
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override {
    std::string url = ObterUrlServico(aMetodo);
    // A missing address stays missing: the client refuses it with the environment's text.
    if (!url.empty()) url += "?tokenAuth=" + ChaveNaConsulta(Configuracoes().Geral().Emitente.WSChaveAutoriz);
    return NovoClienteDaUnidade(Componente(), aMetodo, url, Ambiente(), Descricao(), FormaTributus(Estado()));
  }
};

// The answer comes escaped inside outputXML.
constexpr std::array kFiltroTributus{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

}  // namespace

const TDescricaoUnidade kTributus204{
    .Provedor = "TNFSeProviderTributus204", .Cliente = "TNFSeXWebserviceTributus204",
    .Escritor = "TNFSeW_Tributus204", .Leitor = "TNFSeR_Tributus204", .Padroes = PadroesTributus,
    .Forma = FormaTributus, .Filtro = kFiltroTributus, .AjustarEscritor = EscritorTributus,
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TNFSeProviderTributus204>(&o, d);
    }};

}  // namespace nfse::provider::unidades
