// BHISS: the version 1 messages in the version 2 schema's namespace, the RPS, batch and cancellation
// signed, each request under "ws" with header and message in CDATA. Its own: the single generation of a
// numbered batch of up to three RPS inside GerarNfseEnvio, read by its own reader, and the query by a range
// of note numbers in place of the layout's query.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/NFSeProviderABRASFv2.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>
#include <cctype>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kNameSpaceBHISS = "http://ws.bhiss.pbh.gov.br";

constexpr std::array<TOperacaoUnidade, 7> kOperacoesBHISS{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRpsRequest", "/RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {TServicoWS::GerarNFSe, "nfse:GerarNfseRequest", "/GerarNfse", "GerarNfseResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRpsRequest", "/ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRpsRequest", "/ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRpsRequest", "/ConsultarNfsePorRps",
     "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfsePorFaixaRequest", "/ConsultarNfse", "ConsultarNfseFaixaResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfseRequest", "/CancelarNfse", "CancelarNfseResposta"},
}};

const TFormaEnvio kFormaBHISS{.Forma = TFormaCorpo::ParEmCData,
                              .TagRetorno = "outputXML",
                              .Operacoes = kOperacoesBHISS,
                              .Prefixo = "ws",
                              .NameSpace = {kNameSpaceBHISS, kNameSpaceBHISS},
                              .BaseAcao = {kNameSpaceBHISS, kNameSpaceBHISS}};

constexpr std::array kFiltroBHISS{TPassoFiltro::RemoverCaracteresDesnecessarios, TPassoFiltro::DecodificarEntidades,
                                  TPassoFiltro::RemoverDeclaracao};

std::string Elemento(const std::string& nome, const std::string& conteudo) {
  return "<" + nome + ">" + conteudo + "</" + nome + ">";
}

std::string LetrasEDigitos(std::string_view s) {
  std::string r;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c))) r += c;
  return r;
}

class TProvedorBHISS : public TProvedorComGeracaoAbrasfV1 {
 public:
  using TProvedorComGeracaoAbrasfV1::TProvedorComGeracaoAbrasfV1;

 protected:
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& p) override {
    if (Response.ModoEnvio != meUnitario) return TProvedorComGeracaoAbrasfV1::EmbrulharPedidoEmite(Response, p);
    const auto& e = Configuracoes().Geral().Emitente;
    const auto& ws = GetConfigWebServices();
    const std::string numero = qv::text::EscapaHtml(Response.NumeroLote);
    const std::string id = GetConfigAssinar().IncluirURI
                               ? " " + GetConfigGeral().Identificador + "=\"Lote_" + numero + "\""
                               : std::string();
    const std::string versao = ws.AtribVerLote.empty() ? std::string() : " " + ws.AtribVerLote + "=\"" + ws.VersaoDados + "\"";
    Response.ArquivoEnvio = "<GerarNfseEnvio" + p.NameSpace + "><LoteRps" + p.NameSpace2 + id + versao + ">" +
                            Elemento("NumeroLote", numero) + Elemento("Cnpj", qv::text::SoDigitos(e.CNPJ)) +
                            Elemento("InscricaoMunicipal", LetrasEDigitos(e.InscMun)) +
                            Elemento("QuantidadeRps", std::to_string(Componente().NotasFiscais().Count())) +
                            Elemento("ListaRps", p.Xml) + "</LoteRps></GerarNfseEnvio>";
  }

  void MontarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override {
    const auto& inf = *Response.InfConsultaNFSe;
    if (inf.tpConsulta != tcPorNumero && inf.tpConsulta != tcPorFaixa) return AdicionarErro(Response, "X001");
    if (inf.NumeroIniNFSe.empty()) return AdicionarErro(Response, "X105");
    Response.Metodo = tmConsultarNFSe;
    const auto& m = GetConfigMsgDados();
    const std::string& uri = m.ConsultarNFSe.xmlns;
    std::string prefixo, ns;
    if (!uri.empty() && !m.Prefixo.empty()) {
      ns = " xmlns:" + m.Prefixo + "=\"" + uri + "\"";
      prefixo = m.Prefixo + ":";
    } else if (!uri.empty()) {
      ns = " xmlns=\"" + uri + "\"";
    }
    const auto& e = Configuracoes().Geral().Emitente;
    const std::string final = qv::text::SoDigitos(inf.NumeroFinNFSe);
    Response.ArquivoEnvio =
        "<" + prefixo + "ConsultarNfseFaixaEnvio" + ns + ">" +
        Elemento("Prestador", Elemento("Cnpj", qv::text::SoDigitos(e.CNPJ)) +
                                  Elemento("InscricaoMunicipal", qv::text::SoDigitos(e.InscMun))) +
        Elemento("Faixa", Elemento("NumeroNfseInicial", qv::text::SoDigitos(inf.NumeroIniNFSe)) +
                              (inf.NumeroFinNFSe.empty() ? std::string() : Elemento("NumeroNfseFinal", final))) +
        Elemento("Pagina", std::to_string(inf.Pagina)) + "</" + prefixo + "ConsultarNfseFaixaEnvio>";
  }

};

}  // namespace

const TDescricaoUnidadeV1 kBHISS{
    .Unidade = {.Provedor = "TNFSeProviderBHISS",
                .Cliente = "TNFSeXWebserviceBHISS",
                .Escritor = "TNFSeW_BHISS",
                .Leitor = "TNFSeR_BHISS",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      auto& g = p.GetConfigGeral();
                      g.QuebradeLinha = "|";
                      g.NumMaxRpsGerar = 3;
                      g.ServicosDisponibilizados().EnviarUnitario = true;
                      auto& a = p.GetConfigAssinar();
                      a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.LoteGerarNFSe = true;
                      p.AplicarNameSpaceMensagens(NameSpaceAbrasfV2());
                      auto& m = p.GetConfigMsgDados();
                      m.ConsultarNFSe.DocElemento = "ConsultarNfseFaixaEnvio";
                      m.GerarNFSe.InfElemento = "LoteRps";
                      m.GerarNFSe.DocElemento = "GerarNfseEnvio";
                      m.DadosCabecalho = p.MontarCabecalho();
                      p.GetConfigWebServices().AtribVerLote = "versao";
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaBHISS; },
                .Filtro = kFiltroBHISS},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.NrOcorrCodigoPaisTomador = -1;
          w.FormatoItemListaServico = filsComFormatacaoSemZeroEsquerda;
          w.DivAliq100 = true;
        },
};

void RegistrarBHISS() {
  TNFSeXProviderManager::RegistrarFabrica(kBHISS.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorBHISS>(&o, kBHISS);
  });
}

}  // namespace nfse::provider::unidades
