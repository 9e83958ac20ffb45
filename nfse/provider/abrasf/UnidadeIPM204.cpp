// IPM in version 2.04: the ABRASF v2 messages without the header, each as the children of its root inside a
// "net:" element of the root's name in IPM's namespace, the SOAPAction that namespace + "#" + the root's name,
// the answers under "return"; a Basic authorization of the issuer's user and password on every call, no
// client certificate, nothing signed and no Id attributes. Rates with two decimals, the taker as
// TomadorServico without its country, the free texts when filled. The answers come as escaped XML, as a
// JSON object or as plain text, the notes sometimes one level deeper in "item": each is made the ABRASF
// answer the layout reads.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/NFSeR_ABRASFv2.h"
#include "nfse/provider/abrasf/NFSeW_ABRASFv2.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// IPM's web-service namespace, the same in both environments.
constexpr std::string_view kNameSpaceIPM204 = "http://ws.ipm.com.br/nfse";
constexpr std::string_view kBaseAcaoIPM204 = "http://ws.ipm.com.br/nfse#";

#define QV_IPM204_OP(S, E, R) {.Servico = S, .Elemento = "nfse:" E, .Acao = E, .Resposta = R}
constexpr std::array<TOperacaoUnidade, 9> kOperacoesIPM204{{
    QV_IPM204_OP(Recepcionar, "EnviarLoteRpsEnvio", "EnviarLoteRpsResposta"),
    QV_IPM204_OP(RecepcionarSincrono, "EnviarLoteRpsSincronoEnvio", "EnviarLoteRpsSincronoResposta"),
    QV_IPM204_OP(GerarNFSe, "GerarNfseEnvio", "GerarNfseResposta"),
    QV_IPM204_OP(ConsultarLote, "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta"),
    QV_IPM204_OP(ConsultarNFSePorRps, "ConsultarNfseRpsEnvio", "ConsultarNFSePorRpsResposta"),
    QV_IPM204_OP(ConsultarNFSePorFaixa, "ConsultarNfseFaixaEnvio", "ConsultarNfseFaixaResposta"),
    QV_IPM204_OP(ConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestadoEnvio",
                 "ConsultarNfseServicoPrestadoResposta"),
    QV_IPM204_OP(Cancelar, "CancelarNfseEnvio", "CancelarNfseResposta"),
    QV_IPM204_OP(SubstituirNFSe, "SubstituirNfseEnvio", "SubstituirNfseResposta"),
}};
#undef QV_IPM204_OP

const TFormaEnvio kFormaIPM204{.Forma = TFormaCorpo::ConteudoDaRaiz,
                               .TagRetorno = "return",
                               .Operacoes = kOperacoesIPM204,
                               .Prefixo = "net",
                               .NameSpace = {kNameSpaceIPM204, kNameSpaceIPM204},
                               .BaseAcao = {kBaseAcaoIPM204, kBaseAcaoIPM204}};

// One ABRASF message of the code and text given, under the root the client hands on whole; the values
// escaped, so that a text holding "<" or "&" stays text.
std::string UmaMensagem(std::string_view Codigo, std::string_view Texto) {
  return "<a><ListaMensagemRetorno><MensagemRetorno><Codigo>" + dfeAuxiliar::EscaparXML(Codigo) +
         "</Codigo><Mensagem>" + dfeAuxiliar::EscaparXML(Texto) +
         "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></a>";
}

// The answer's text as the layout reads it: a JSON object's "retorno" (none, an empty answer) and the
// system's own "retorno" of a code and text become one ABRASF message; a plain text is one of code 999; the
// HTML page the system appends after its XML goes; the rest is decoded once with every "&" escaped again,
// its escaped carriage returns real line breaks, and each note taken out of its "item".
std::string FiltroIPM204(std::string r) {
  if (r.find("{\"") != std::string::npos && r.find("\":\"") != std::string::npos) {
    const auto j = qv::text::JsonExternoOuDescartado(std::string_view(r).substr(r.find('{')));
    if (j.is_discarded() || !j.is_object() || !j.contains("retorno") || !j["retorno"].is_object()) return {};
    const auto& ret = j["retorno"];
    const auto texto = [&ret](const char* k) {
      if (!ret.contains(k) || ret[k].is_null()) return std::string();
      return ret[k].is_string() ? ret[k].get<std::string>() : ret[k].dump();
    };
    return UmaMensagem(qv::text::Apara(texto("code")), DecodificarEntidades(texto("msg")));
  }
  if (const auto html = r.find("<codigo_html>"); html != std::string::npos) {
    r = r.substr(0, html) + "</retorno>";
  } else {
    const std::string semDeclaracao = qv::text::SemDeclaracaoXml(r);
    if (semDeclaracao.find('<') == std::string::npos)
      return UmaMensagem("999", DecodificarEntidades(qv::text::Apara(semDeclaracao)));
  }
  if (r.find("<retorno><msg>") != std::string::npos) {
    dfe::TXmlDocument doc;
    doc.LoadFromXml(DecodificarEntidades(qv::text::SemDeclaracaoXml(r)));
    auto* raiz = doc.Root();
    return UmaMensagem(qv::text::Apara(abrasf::TextoDe(raiz, "code")), qv::text::Apara(abrasf::TextoDe(raiz, "msg")));
  }
  r = DecodificarEntidades(r);
  qv::text::TrocaTodos(r, "&", "&amp;");
  r = std::string(qv::text::Apara(r));
  qv::text::TrocaTodos(r, "&amp;#13;", "\r\n");
  qv::text::TrocaTodos(r, "<item><Nfse", "<Nfse");
  qv::text::TrocaTodos(r, "</Nfse></item>", "</Nfse>");
  return r;
}

// A note read from "item"/"Nfse" where the system nests it so, as from "Nfse" itself otherwise.
class TNFSeR_IPM204 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  bool LerXmlNfse(No* raiz) override {
    if (!raiz) return false;
    No* item = abrasf::Filho(raiz, "item");
    No* nfse = abrasf::Filho(item ? item : raiz, "Nfse");
    LerGrupoInfNfse(nfse ? nfse : raiz);
    LerGrupoNfseCancelamento(raiz);
    LerGrupoNfseSubstituicao(raiz);
    LerCampoLink();
    return true;
  }
};

void PadroesIPM204(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.QuebradeLinha = "\r\n";
  g.Identificador = "";
  g.ConsultaPorFaixaPreencherNumNfseFinal = true;
  g.Autenticacao().RequerLogin = true;
  g.ServicosDisponibilizados().ConsultarServicoTomado = false;
  p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
  Versao(p, "2.04");
  p.GetConfigWebServices().AtribVerLote = "";
}

}  // namespace

const TDescricaoUnidade kIPM204{
    .Provedor = "TNFSeProviderIPM204",
    .Cliente = "TNFSeXWebserviceIPM204",
    .Escritor = "TNFSeW_IPM204",
    .Leitor = "TNFSeR_IPM204",
    .Padroes = PadroesIPM204,
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaIPM204; },
    .Filtro = {},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv2& w) {
          w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
          w.NrOcorrInformacoesComplemetares = 0;
          w.NrOcorrCodigoPaisTomador = -1;
          w.TagTomador = "TomadorServico";
        },
    .FiltroProprio = FiltroIPM204,
    .NovoLeitor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeR_ABRASFv2> {
      return std::make_unique<TNFSeR_IPM204>(p, n);
    },
    .CabecalhosHttp =
        [](TMotorNFSeX& c, std::vector<std::string>& h) {
          const auto& e = c.Configuracoes().Geral().Emitente;
          TNFSeXWebservice::SemAutorizacao(h);
          h.push_back("Authorization: " + TNFSeXWebservice::AutorizacaoBasica(e.WSUser, e.WSSenha));
        },
};

}  // namespace nfse::provider::unidades
