// PublicSoft: an RPC-encoded SOAP 1.1 service, each operation in a namespace of its own ("urn:index." and
// the operation) holding the ABRASF message in an "xml" element. A token call, authenticated by the issuer's
// access key, returns a bearer token that every later call carries in the SOAP header beside the environment
// flag and the city code.
//
// The token is kept by the provider object for the issuer and municipality it was issued to, so a component
// of another company, or the same one working for another municipality, never sends it; a refused token call
// leaves the kept token as it was. Saved copies of the requests and replies never hold it.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "platform/text/Regex.h"

#include <array>
#include <cctype>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

#define QV_PUBLICSOFT_OP(S, Operacao, R, CData)                                                             \
  TOperacaoUnidade {                                                                                         \
    .Servico = S, .Elemento = "urn:" Operacao, .Acao = Operacao "#" Operacao, .Resposta = R, .Dados = "xml", \
    .NoEnvelope = "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:urn=\"urn:index." Operacao "\"", \
    .EmCData = CData                                                                                         \
  }
// The asynchronous batch goes in CDATA, every other message escaped.
constexpr std::array<TOperacaoUnidade, 9> kOperacoesPublicSoft{{
    QV_PUBLICSOFT_OP(Recepcionar, "EnviarLoteRpsEnvio", "EnviarLoteRpsResposta", true),
    QV_PUBLICSOFT_OP(RecepcionarSincrono, "EnviarLoteRpsSincronoEnvio", "EnviarLoteRpsResposta", false),
    QV_PUBLICSOFT_OP(GerarNFSe, "GerarNfseEnvio", "EnviarLoteRpsResposta", false),
    QV_PUBLICSOFT_OP(ConsultarLote, "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta", false),
    QV_PUBLICSOFT_OP(ConsultarNFSePorRps, "ConsultarNfseRpsEnvio", "ConsultarNfseRpsResposta", false),
    QV_PUBLICSOFT_OP(ConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestadoEnvio",
                     "ConsultarNfseServicoPrestadoResposta", false),
    QV_PUBLICSOFT_OP(ConsultarNFSeServicoTomado, "ConsultarNfseServicoTomadoEnvio",
                     "ConsultarNfseServicoTomadoResposta", false),
    QV_PUBLICSOFT_OP(Cancelar, "CancelarNfseEnvio", "CancelarNfseResposta", false),
    QV_PUBLICSOFT_OP(SubstituirNFSe, "SubstituirNfseEnvio", "SubstituirNfseResposta", false),
}};
#undef QV_PUBLICSOFT_OP

// The token call sends its operation element empty, and is answered under the batch's reply element.
constexpr std::array<TOperacaoUnidade, 10> kOperacoesComToken = [] {
  std::array<TOperacaoUnidade, 10> r{};
  for (std::size_t i = 0; i < kOperacoesPublicSoft.size(); ++i) r[i] = kOperacoesPublicSoft[i];
  r[9] = {.Servico = GerarToken, .Elemento = "urn:GerarToken", .Acao = "GerarToken#GerarToken",
          .Resposta = "EnviarLoteRpsResposta",
          .NoEnvelope = "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:urn=\"urn:index.GerarToken\""};
  return r;
}();

const TFormaEnvio kFormaPublicSoft{.Forma = TFormaCorpo::RpcCodificado, .TagRetorno = "return",
                                   .Operacoes = kOperacoesComToken, .Prefixo = "urn",
                                   .BaseAcao = {"urn:index.", "urn:index."}};

const TFormaEnvio& FormaPublicSoft(const TEstadoUnidade&) { return kFormaPublicSoft; }

constexpr std::array kFiltroPublicSoft{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                       TPassoFiltro::RemoverEspacosEntreTags,
                                       TPassoFiltro::RemoverCaracteresDesnecessarios,
                                       TPassoFiltro::RemoverPrefixosDesnecessarios};

void PadroesPublicSoft(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.Autenticacao().RequerLogin = true;
  g.Autenticacao().RequerChaveAcesso = true;
  g.ServicosDisponibilizados().GerarToken = true;
  AssinarRpsLoteECancelamento(p.GetConfigAssinar());
  p.GetConfigAssinar().SubstituirNFSe = true;
}

// The text of the reply's first Mensagem element, its tag matched in any case and with or without a prefix.
std::string PrimeiraMensagem(const std::string& xml) {
  static const qv::text::Regex kMensagem(
      "<([A-Za-z0-9_]+:)?mensagem(\\s[^>]*)?>([^<]*)</([A-Za-z0-9_]+:)?mensagem>", true);
  const auto m = kMensagem.Procura(xml);
  return m ? m->Str(3) : std::string();
}

// A saved copy of a token reply without the token it brings.
std::string SemBearer(std::string texto) {
  static const qv::text::Regex kBearer("Bearer[^<&]*");
  return kBearer.SubstituiTodos(texto, "");
}

class TClientePublicSoft : public TClienteDeclarativo {
 public:
  TClientePublicSoft(TMotorNFSeX& Componente, TMetodo Metodo, std::string Url, const TDescricaoUnidade& Descricao,
                     std::string Token)
      : TClienteDeclarativo(Componente, Metodo, std::move(Url), Descricao, kFormaPublicSoft),
        FPedeToken(Metodo == tmGerarToken), FToken(std::move(Token)) {}

 protected:
  // The environment flag, the token (the access key on the token call, the kept token on the others) and
  // the city code, which the system takes from the issuer's web-service password. Each value is escaped.
  std::string MontarEnvelope(const std::string& Message, const std::string& SOAPAction, const std::string&,
                             const std::vector<std::string>& Namespaces) override {
    const auto& e = FPConfiguracoes.Geral().Emitente;
    const bool producao = FPConfiguracoes.WebServices().AmbienteCodigo() == 1;
    const std::string cabecalho =
        std::string("<producao xsi:type=\"xsd:boolean\">") + (producao ? "true" : "false") + "</producao>" +
        "<token xsi:type=\"xsd:string\">" + dfeAuxiliar::EscaparXML(FPedeToken ? e.WSChaveAcesso : FToken) +
        "</token><codigoCidade xsi:type=\"xsd:string\">" + dfeAuxiliar::EscaparXML(e.WSSenha) + "</codigoCidade>";
    return TClienteDeclarativo::MontarEnvelope(Message, SOAPAction, cabecalho, Namespaces);
  }
  // An empty reply stays empty, so it reads as one ("X201"), not as a message without text.
  std::string TratarXmlRetornado(const std::string& aXML) override {
    if (aXML.find_first_not_of(" \t\r\n") == std::string::npos) return {};
    return TClienteDeclarativo::TratarXmlRetornado(aXML);
  }
  // The token call's reply is saved before the token it brings is kept: it is blanked here. The tokens kept
  // are hidden in every saved copy by the shared redaction.
  void GravarRetornoBruto(const std::string& Retorno) override {
    TClienteDeclarativo::GravarRetornoBruto(FPedeToken ? SemBearer(Retorno) : Retorno);
  }
  void GravarRetornoDados(const std::string& Resposta) override {
    TClienteDeclarativo::GravarRetornoDados(FPedeToken ? SemBearer(Resposta) : Resposta);
  }

 private:
  bool FPedeToken;
  std::string FToken;
};

class TNFSeProviderPublicSoft203 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

 protected:
  void ValidarXmlContraSchema(TNFSeWebserviceResponse& Response, TMetodo AMetodo) override {
    // The token call sends no message: there is nothing to validate.
    if (AMetodo == tmGerarToken) return;
    TProvedorDeclarativoAbrasfV2::ValidarXmlContraSchema(Response, AMetodo);
  }
  void MontarPedidoGerarToken(TNFSeGerarTokenResponse& Response) override {
    Response.Clear();
    Response.ArquivoEnvio.clear();
  }
  void LerRespostaGerarToken(TNFSeGerarTokenResponse& Response) override {
    const std::string texto = PrimeiraMensagem(Response.ArquivoRetorno);
    if (texto.find("Bearer") != std::string::npos) {
      GuardarTokenObtido(texto);
      Response.Token = texto;
      Response.Sucesso = true;
      return;
    }
    // Neither the error text nor an empty reply becomes the token: the one kept (if any) stays.
    if (Response.ArquivoRetorno.empty()) {
      AdicionarErro(Response, "X201");
    } else {
      try {
        dfe::TXmlDocument doc;
        doc.LoadFromXml(Response.ArquivoRetorno);
        ColetarMensagens(doc.Root(), Response, "ListaMensagemRetorno", "MensagemRetorno");
      } catch (const std::exception& e) {
        AdicionarErro(Response, "X999", e.what());
      }
      // A reply with neither a token nor a reason is no success.
      if (Response.Erros.Count() == 0) AdicionarErro(Response, "X213");
    }
    Response.Sucesso = Response.Erros.Count() == 0;
  }
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override {
    const std::string url = ObterUrlServico(aMetodo);
    if (url.empty())
      throw dfe::EDFeException(
          Ambiente() == 2 ? "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor."
                          : "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou Provedor.");
    return std::make_unique<TClientePublicSoft>(Componente(), aMetodo, url, Descricao(), TokenAtual());
  }
};

}  // namespace

const TDescricaoUnidade kPublicSoft203{
    .Provedor = "TNFSeProviderPublicSoft203", .Cliente = "TNFSeXWebservicePublicSoft203",
    .Escritor = "TNFSeW_PublicSoft203", .Leitor = "TNFSeR_PublicSoft203", .Padroes = PadroesPublicSoft,
    .Forma = FormaPublicSoft, .Filtro = kFiltroPublicSoft, .TextoComoMensagem = true,
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TNFSeProviderPublicSoft203>(&o, d);
    }};

}  // namespace nfse::provider::unidades
