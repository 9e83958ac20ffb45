// SimplISS, version 1.00: the version 1 messages under prefix "nfse" in SimplISS's message namespace, "id"
// identifiers, nothing signed and no client certificate. Once validated each request's root goes in the
// service namespace ("sis") without a declaration of its own, the envelope declaring sis, sis1 and nfse;
// the message travels as markup in its sis operation followed by the web-service user and password in
// sis:pParam, the answers under the operation's Result. The RPS lists its service items at the end of
// Servico, and its item code keeps its dot but not its leading zero.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/comp/XmlBase.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>
#include <memory>
#include <string>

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
std::string Credenciais(TMotorNFSeX& c) {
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
void AposValidarSimplISS(TMotorNFSeX&, TNFSeWebserviceResponse& Response, TMetodo Metodo) {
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
    const auto por = [](dfe::TXmlNode& pai, No filho) {
      if (filho) pai.AppendChild(std::move(filho));
    };
    const auto& itens = NFSe.Servico.ItemServico;
    for (int i = 0; i < itens.Count(); ++i) {
      const auto& it = itens[i];
      auto no = CriarElemento("ItensServico");
      por(*no, Campo("#", "Descricao", 1, 100, 1, it.Descricao));
      por(*no, AdicionarCampo(XmlBase::TTipoCampo::tcDe2, "#", "Quantidade", 1, 15, 1,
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
    .Unidade = {.Provedor = "TNFSeProviderSimplISS",
                .Cliente = "TNFSeXWebserviceSimplISS",
                .Escritor = "TNFSeW_SimplISS",
                .Leitor = "TNFSeR_SimplISS",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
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
  TNFSeXProviderManager::RegistrarFabrica(kSimplISS.Unidade.Provedor,
                                              [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
                                                return TNFSeXProvider::Criar<TProvedorSimplISS>(&o, kSimplISS);
                                              });
}

}  // namespace nfse::provider::unidades

// SimplISS, version 2.03: the ABRASF v2 messages, asynchronous batches only, the RPS and the batch signed and
// each RPS entering the batch as it was signed, its root with its own declaration; the plain pair escaped
// under nfse Request elements, the SOAPActions under "/INfseService/". The special tax regime in the
// system's own codes, the federal values always written, and the service's further information read with
// its line breaks.
namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 9> kOperacoesSimplISS203{{
    {Recepcionar, "nfse:RecepcionarLoteRpsRequest", "/INfseService/RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {GerarNFSe, "nfse:GerarNfseRequest", "/INfseService/GerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRpsRequest", "/INfseService/ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfseFaixaRequest", "/INfseService/ConsultarNfseFaixa",
     "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfseRpsRequest", "/INfseService/ConsultarNfseRps", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestadoRequest",
     "/INfseService/ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomadoRequest", "/INfseService/ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelarNfseRequest", "/INfseService/CancelarNfse", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfseRequest", "/INfseService/SubstituirNfse", "SubstituirNfseResposta"},
}};

const TFormaEnvio kFormaSimplISS203{TFormaCorpo::ParEscapado, "outputXML", kOperacoesSimplISS203};

constexpr std::array kFiltroSimplISS203{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                        TPassoFiltro::RemoverEspacosEntreTags,
                                        TPassoFiltro::RemoverCaracteresDesnecessarios,
                                        TPassoFiltro::RemoverPrefixosDesnecessarios};

// The empty code first, so a code the system does not know reads as no regime.
constexpr TCodigo<TnfseRegimeEspecialTributacao> kRegimesSimplISS203[] = {
    {retNenhum, ""},
    {retMicroempresaMunicipal, "1"},
    {retEstimativa, "2"},
    {retSociedadeProfissionais, "3"},
    {retCooperativa, "4"},
    {retMicroempresarioIndividual, "5"},
    {retMicroempresarioEmpresaPP, "6"},
    {retTribFaturamentoVariavel, "7"},
    {retFixo, "8"},
    {retIsencao, "9"},
    {retImune, "10"},
    {retExigibSuspensaJudicial, "11"},
    {retExigibSuspensaAdm, "12"},
};
constexpr TCodigo<TnfseRegimeEspecialTributacao> kRegimesDescricaoSimplISS203[] = {
    {retMicroempresaMunicipal, "1 - Microempresa municipal"},
    {retEstimativa, "2 - Estimativa"},
    {retSociedadeProfissionais, "3 - Sociedade de profissionais"},
    {retCooperativa, "4 - Cooperativa"},
    {retMicroempresarioIndividual, "5 - Microempresário Individual (MEI)"},
    {retMicroempresarioEmpresaPP, "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"},
    {retTribFaturamentoVariavel, "7 - Tributação por Faturamento (Variável)"},
    {retFixo, "8 - Fixo"},
    {retIsencao, "9 - Isenção"},
    {retImune, "10 - Imune"},
    {retExigibSuspensaJudicial, "11 - Exigibilidade suspensa por decisão judicial"},
    {retExigibSuspensaAdm, "12 - Exigibilidade suspensa por procedimento administrativo"},
};

// The service's further information, where the note's own is empty, with the system's escaped line
// breaks turned into the reader's line-break text and that into real line breaks.
class TLeitorSimplISS203 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;

 protected:
  void LerGrupoServico(No* ANode) override {
    TNFSeR_ABRASFv2::LerGrupoServico(ANode);
    No* servico = abrasf::Filho(ANode, "Servico");
    if (!servico || !NFSe.OutrasInformacoes.empty()) return;
    std::string texto = Texto(servico, "OutrasInformacoes");
    qv::text::TrocaTodos(texto, "&lt;br&gt;", FpQuebradeLinha);
    NFSe.OutrasInformacoes = SemQuebra(std::move(texto));
  }
};

class TProvedorSimplISS203 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;
  // The service checks the RPS's signature over its root as written, declaration included.
  std::string AjustarRpsParaLote(const std::string& aXml) override { return aXml; }
};

}  // namespace

const TDescricaoUnidade kSimplISS203{
    .Provedor = "TNFSeProviderSimplISS203", .Cliente = "TNFSeXWebserviceSimplISS203",
    .Escritor = "TNFSeW_SimplISS203", .Leitor = "TNFSeR_SimplISS203",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          auto& g = p.GetConfigGeral();
          g.ModoEnvio = meLoteAssincrono;
          g.ServicosDisponibilizados().EnviarLoteSincrono = false;
          g.Particularidades.PermiteTagOutrasInformacoes = true;
          auto& a = p.GetConfigAssinar();
          a.Rps = a.LoteRps = a.RpsGerarNFSe = true;
          Versao(p, "2.03");
          p.GetConfigMsgDados().GerarNSLoteRps = true;
          p.Tabelas().RegimeEspecialTributacao.Linhas = kRegimesSimplISS203;
          p.Tabelas().RegimeEspecialTributacaoDescricao.Linhas = kRegimesDescricaoSimplISS203;
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaSimplISS203; },
    .Filtro = kFiltroSimplISS203,
    .AjustarEscritor =
        [](TNFSeW_ABRASFv2& w) {
          w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
          w.NrOcorrOutrasInformacoes = 0;
          w.NrOcorrValorDeducoes = w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr =
              w.NrOcorrValorCsll = w.NrOcorrValorIss = w.NrOcorrOutrasRet = w.NrOcorrValTotTrib = w.NrOcorrAliquota =
                  w.NrOcorrDescIncond = w.NrOcorrDescCond = w.NrOcorrCodigoPaisServico = 1;
          w.GerarIDRps = true;
        },
    .AjustarEscritorPelosParametros =
        [](TNFSeW_ABRASFv2& w, const TNFSeXConfigParams& params) {
          if (params.TemParametro("Aliquota4Casas")) w.FormatoAliq = XmlBase::TTipoCampo::tcDe4;
        },
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TProvedorSimplISS203>(&o, d);
    },
    .NovoLeitor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeR_ABRASFv2> {
      return std::make_unique<TLeitorSimplISS203>(p, n);
    }};

}  // namespace nfse::provider::unidades
