// SimplISS, version 1.00: the version 1 messages under prefix "nfse" in SimplISS's message namespace, "id"
// identifiers, nothing signed and no client certificate. Once validated each request's root goes in the
// service namespace ("sis") without a declaration of its own, the envelope declaring sis, sis1 and nfse;
// the message travels as markup in its sis operation followed by the web-service user and password in
// sis:pParam, the answers under the operation's Result. The RPS lists its service items at the end of
// Servico, and its item code keeps its dot but not its leading zero.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/core/ZIRoNFSeX.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

#define QV_SIMPLISS_HOST "http://www.sistema.com.br"
constexpr std::string_view kNameSpaceMensagem = QV_SIMPLISS_HOST "/Nfse/arquivos/nfse_3.xsd";
constexpr std::string_view kNameSpaceServico = QV_SIMPLISS_HOST "/Sistema.Ws.Nfse";
constexpr std::string_view kDeclaracoes = "xmlns:sis=\"" QV_SIMPLISS_HOST "/Sistema.Ws.Nfse\" xmlns:sis1=\"" QV_SIMPLISS_HOST
                                          "/Sistema.Ws.Nfse.Cn\" xmlns:nfse=\"" QV_SIMPLISS_HOST "/Nfse/arquivos/nfse_3.xsd\"";
#undef QV_SIMPLISS_HOST

constexpr TOperacaoUnidade Operacao(TServicoWS s, std::string_view elemento, std::string_view acao,
                                    std::string_view resposta) {
  return {.Servico = s, .Elemento = elemento, .Acao = acao, .Resposta = resposta, .NoEnvelope = kDeclaracoes};
}

constexpr std::array<TOperacaoUnidade, 6> kOperacoesSimplISS{{
    Operacao(TServicoWS::Recepcionar, "nfse:RecepcionarLoteRps", "/INfseService/RecepcionarLoteRps",
             "RecepcionarLoteRpsResult"),
    Operacao(TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRps", "/INfseService/ConsultarSituacaoLoteRps",
             "ConsultarSituacaoLoteRpsResult"),
    Operacao(TServicoWS::ConsultarLote, "nfse:ConsultarLoteRps", "/INfseService/ConsultarLoteRps",
             "ConsultarLoteRpsResult"),
    Operacao(TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "/INfseService/ConsultarNfsePorRps",
             "ConsultarNfsePorRpsResult"),
    Operacao(TServicoWS::ConsultarNFSe, "nfse:ConsultarNfse", "/INfseService/ConsultarNfse", "ConsultarNfseResult"),
    Operacao(TServicoWS::Cancelar, "nfse:CancelarNfse", "/INfseService/CancelarNfse", "CancelarNfseResult"),
}};

const TFormaEnvio kFormaSimplISS{.Forma = TFormaCorpo::Marcacao,
                                 .TagRetorno = {},
                                 .Operacoes = kOperacoesSimplISS,
                                 .Prefixo = "sis",
                                 .NameSpace = {kNameSpaceServico, kNameSpaceServico},
                                 .BaseAcao = {kNameSpaceServico, kNameSpaceServico},
                                 .SoResposta = true};

constexpr std::array kFiltroSimplISS{TPassoFiltro::RemoverPrefixosDesnecessarios};

// The user and the password beside every message, both escaped whole (the password's apostrophe as
// "&#39;"), so that no value changes the request's markup.
std::string Credenciais(TZIRoNFSeX& c) {
  const auto& e = c.Configuracoes().Geral().Emitente;
  const auto escapa = [](const std::string& v) {
    std::string r = qv::text::EscapaHtml(v);
    qv::text::TrocaTodos(r, "'", "&#39;");
    return r;
  };
  return "<sis:pParam><sis1:P1>" + escapa(e.WSUser) + "</sis1:P1><sis1:P2>" + escapa(e.WSSenha) +
         "</sis1:P2></sis:pParam>";
}

// Validation sees the message in its own namespace; the service takes its root in the service's, whose
// prefixes the envelope declares.
void AposValidarSimplISS(TZIRoNFSeX&, TNFSeWebserviceResponse& Response, TMetodo Metodo) {
  const std::string raiz(RaizDoPedidoV1(Metodo));
  if (raiz.empty()) return;
  std::string& xml = Response.ArquivoEnvio;
  const std::string abre = "<nfse:" + raiz + " xmlns:nfse=\"" + std::string(kNameSpaceMensagem) + "\">";
  const std::string fecha = "</nfse:" + raiz + ">";
  const std::size_t i = xml.find(abre);
  const std::size_t f = xml.rfind(fecha);
  if (i == std::string::npos || f == std::string::npos || f < i) return;
  xml = "<sis:" + raiz + ">" + xml.substr(i + abre.size(), f - i - abre.size()) + "</sis:" + raiz + ">";
}

class TEscritorSimplISS : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;

 protected:
  std::vector<No> GerarListaItensServico() override {
    constexpr int kMaximo = 999;
    std::vector<No> r;
    const auto por = [](dfe::TZIRoXmlNode& pai, No filho) {
      if (filho) pai.AppendChild(std::move(filho));
    };
    const auto& itens = NFSe.Servico.ItemServico;
    for (int i = 0; i < itens.Count(); ++i) {
      const auto& it = itens[i];
      auto no = CriarElemento("ItensServico");
      por(*no, Campo("#", "Descricao", 1, 100, 1, it.Descricao));
      por(*no, AdicionarCampo(ZIRoXmlBase::TZIRoTipoCampo::tcDe2, "#", "Quantidade", 1, 15, 1,
                              dfe::Variant(it.Quantidade)));
      por(*no, Valor("#", "ValorUnitario", 1, it.ValorUnitario));
      r.push_back(std::move(no));
    }
    if (itens.Count() > kMaximo)
      AdicionarAlerta("#", "ItensServico", "",
                      "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(kMaximo));
    return r;
  }
};

class TProvedorSimplISS : public TProvedorDeclarativoAbrasfV1 {
 public:
  using TProvedorDeclarativoAbrasfV1::TProvedorDeclarativoAbrasfV1;

 protected:
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override {
    auto w = std::make_unique<TEscritorSimplISS>(*this, aNFSe);
    Descricao().AjustarEscritor(*w);
    return w;
  }
};

}  // namespace

const TDescricaoUnidadeV1 kSimplISS{
    .Unidade = {.Provedor = "TZIRoNFSeProviderSimplISS",
                .Cliente = "TZIRoNFSeXWebserviceSimplISS",
                .Escritor = "TNFSeW_SimplISS",
                .Leitor = "TNFSeR_SimplISS",
                .Padroes =
                    [](TZIRoNFSeXProvider& p, TEstadoUnidade&) {
                      auto& g = p.GetConfigGeral();
                      g.Identificador = "id";
                      g.UseCertificateHTTP = false;
                      g.DetalharServico = true;
                      g.Autenticacao().RequerLogin = true;
                      g.Particularidades.PermiteMaisDeUmServico = g.Particularidades.PermiteTagOutrasInformacoes = true;
                      p.AplicarNameSpaceMensagens(std::string(kNameSpaceMensagem));
                      auto& m = p.GetConfigMsgDados();
                      m.Prefixo = m.PrefixoTS = "nfse";
                      p.AplicarSchemaUnico("nfse_3.xsd");
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaSimplISS; },
                .Filtro = kFiltroSimplISS,
                .AposValidar = AposValidarSimplISS,
                .Cauda = Credenciais},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.FormatoItemListaServico = filsComFormatacaoSemZeroEsquerda;
          w.NrOcorrOutrasInformacoes = w.NrOcorrInscEstTomador = 0;
          w.PrefixoPadrao = "nfse";
        },
};

void RegistrarSimplISS() {
  TZIRoNFSeXProviderManager::RegistrarFabrica(kSimplISS.Unidade.Provedor,
                                              [](dfe::TZIRoDFe& o) -> IZIRoNFSeXProviderRef {
                                                return TZIRoNFSeXProvider::Criar<TProvedorSimplISS>(&o, kSimplISS);
                                              });
}

}  // namespace nfse::provider::unidades
