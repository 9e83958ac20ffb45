// ISSFortaleza: the version 1 messages in the version 3 schemas' namespaces under "ns3" with their types
// under "ns4", the batch, the queries and the cancellation signed; each operation element ends in "V3" and
// declares the city's service namespace, the fixed version 3 header escaped in Cabecalho and the message
// escaped in an element named after its request, an empty SOAPAction. Its cancellation names the provider
// and the note's number alone and is answered with a success flag and the time.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/NameSpaces.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRequisicoes.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kServicoFortaleza = "http://isse.sefin.fortaleza.ce.gov.br";
constexpr std::string_view kServicoFortalezaTeste = "http://isshomo.sefin.fortaleza.ce.gov.br";

// A namespace of the version 3 schemas.
std::string EsquemaV3(std::string_view Arquivo) { return NameSpaceDoPapel("ginfes.esquemas") + std::string(Arquivo); }

constexpr TOperacaoUnidade Operacao(TServicoWS s, std::string_view elemento, std::string_view dados,
                                    std::string_view resposta, bool semCabecalho = false) {
  return {.Servico = s, .Elemento = elemento, .Acao = {}, .Resposta = resposta, .Intermediaria = resposta,
          .Dados = dados, .SemCabecalho = semCabecalho};
}

constexpr std::array<TOperacaoUnidade, 6> kOperacoesFortaleza{{
    Operacao(TServicoWS::Recepcionar, "nfse:RecepcionarLoteRpsV3", "EnviarLoteRpsEnvio", "EnviarLoteRpsResposta"),
    Operacao(TServicoWS::ConsultarLote, "nfse:ConsultarLoteRpsV3", "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta"),
    Operacao(TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRpsV3", "ConsultarSituacaoLoteRpsEnvio",
             "ConsultarSituacaoLoteRpsResposta"),
    Operacao(TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRpsV3", "ConsultarNfseRpsEnvio",
             "ConsultarNfseRpsResposta"),
    Operacao(TServicoWS::ConsultarNFSe, "nfse:ConsultarNfseV3", "ConsultarNfseEnvio", "ConsultarNfseResposta"),
    Operacao(TServicoWS::Cancelar, "nfse:CancelarNfse", "CancelarNfseEnvio", "CancelarNfseResposta", true),
}};

const TFormaEnvio kFormaFortaleza{.Forma = TFormaCorpo::ParEscapado,
                                  .TagRetorno = {},
                                  .Operacoes = kOperacoesFortaleza,
                                  .Prefixo = "ns1",
                                  .NameSpace = {kServicoFortaleza, kServicoFortalezaTeste},
                                  .BaseAcao = {kServicoFortaleza, kServicoFortalezaTeste},
                                  .NameSpaceNoElemento = true,
                                  .CabecalhoDoPar = "Cabecalho"};

constexpr std::array kFiltroFortaleza{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                      TPassoFiltro::RemoverEspacosEntreTags,
                                      TPassoFiltro::RemoverCaracteresDesnecessarios,
                                      TPassoFiltro::RemoverPrefixosDesnecessarios};

class TProvedorFortaleza : public TProvedorDeclarativoAbrasfV1 {
 public:
  using TProvedorDeclarativoAbrasfV1::TProvedorDeclarativoAbrasfV1;

 protected:
  // The provider and the note's number, with the types namespace declared without its schema suffix.
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override {
    const auto& inf = *Response.InfCancelamento;
    if (inf.NumeroNFSe.empty()) return AdicionarErro(Response, "X108");
    const auto& m = GetConfigMsgDados();
    std::string ns, prefixo, interno;
    if (!m.CancelarNFSe.xmlns.empty()) {
      if (!m.Prefixo.empty()) {
        ns = " xmlns:" + m.Prefixo + "=\"" + m.CancelarNFSe.xmlns + "\"";
        prefixo = m.Prefixo + ":";
      } else {
        ns = " xmlns=\"" + m.CancelarNFSe.xmlns + "\"";
      }
    }
    if (!m.XmlRps.xmlns.empty()) {
      if (m.XmlRps.xmlns != m.CancelarNFSe.xmlns)
        ns += m.PrefixoTS.empty() ? " xmlns=\"" + m.XmlRps.xmlns + "\"" : " xmlns:" + m.PrefixoTS + "=\"" + m.XmlRps.xmlns + "\"";
      if (!m.PrefixoTS.empty()) interno = m.PrefixoTS + ":";
    }
    qv::text::TrocaTodos(ns, "_v03.xsd", "");
    const auto& e = Configuracoes().Geral().Emitente;
    Response.ArquivoEnvio = "<" + prefixo + "CancelarNfseEnvio" + ns + "><" + prefixo + "Prestador><" + interno + "Cnpj>" +
                            qv::text::SoDigitos(e.CNPJ) + "</" + interno + "Cnpj>" +
                            MontarTagInscricaoMunicipal(e.InscMun, interno) + "</" + prefixo + "Prestador><" + prefixo +
                            "NumeroNfse>" + qv::text::EscapaHtml(inf.NumeroNFSe) + "</" + prefixo + "NumeroNfse></" +
                            prefixo + "CancelarNfseEnvio>";
  }

  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override {
    if (Response.ArquivoRetorno.empty()) return AdicionarErro(Response, "X201");
    try {
      dfe::TXmlDocument doc;
      doc.LoadFromXml(Response.ArquivoRetorno);
      dfe::TXmlNode* r = doc.Root();
      ColetarMensagens(r, Response, "ListaMensagemRetorno", "MensagemRetorno");
      Response.Sucesso = Response.Erros.Count() == 0;
      auto& ret = *Response.RetCancelamento;
      const auto sucesso = XmlBase::ObterConteudoTag(abrasf::Filho(r, "Sucesso"), XmlBase::TTipoCampo::tcBool);
      ret.Sucesso = abrasf::Filho(r, "Sucesso") ? (dfe::ParaBooleano(sucesso) ? "true" : "false") : std::string();
      ret.DataHora = dfe::ParaDataHora(
          XmlBase::ObterConteudoTag(abrasf::Filho(r, "DataHora"), XmlBase::TTipoCampo::tcDatHor));
    } catch (const std::exception& ex) {
      AdicionarErro(Response, "X999", ex.what());
    }
  }
};

}  // namespace

const TDescricaoUnidadeV1 kISSFortaleza{
    .Unidade = {.Provedor = "TNFSeProviderISSFortaleza",
                .Cliente = "TNFSeXWebserviceISSFortaleza",
                .Escritor = "TNFSeW_ISSFortaleza",
                .Leitor = "TNFSeR_ISSFortaleza",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      p.GetConfigGeral().QuebradeLinha = ";";
                      auto& m = p.GetConfigMsgDados();
                      m.Prefixo = "ns3";
                      m.PrefixoTS = "ns4";
                      m.DadosCabecalho = "<ns2:cabecalho versao=\"3\" xmlns:ns2=\"" + EsquemaV3("cabecalho_v03.xsd") +
                                         "\"><versaoDados>3</versaoDados></ns2:cabecalho>";
                      m.XmlRps.xmlns = EsquemaV3("tipos_v03.xsd");
                      m.LoteRps.xmlns = EsquemaV3("servico_enviar_lote_rps_envio_v03.xsd");
                      m.ConsultarSituacao.xmlns = EsquemaV3("servico_consultar_situacao_lote_rps_envio_v03.xsd");
                      m.ConsultarLote.xmlns = EsquemaV3("servico_consultar_lote_rps_envio_v03.xsd");
                      m.ConsultarNFSeRps.xmlns = EsquemaV3("servico_consultar_nfse_rps_envio_v03.xsd");
                      m.ConsultarNFSe.xmlns = EsquemaV3("servico_consultar_nfse_envio_v03.xsd");
                      m.CancelarNFSe.xmlns = EsquemaV3("servico_cancelar_nfse_envio");
                      m.CancelarNFSe.InfElemento = "Prestador";
                      m.CancelarNFSe.DocElemento = "CancelarNfseEnvio";
                      auto& a = p.GetConfigAssinar();
                      a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe =
                          a.CancelarNFSe = true;
                      p.AplicarSchemaUnico("***");
                      auto& s = p.GetConfigSchemas();
                      s.Recepcionar = "servico_enviar_lote_rps_envio_v03.xsd";
                      s.ConsultarSituacao = "servico_consultar_situacao_lote_rps_envio_v03.xsd";
                      s.ConsultarLote = "servico_consultar_lote_rps_envio_v03.xsd";
                      s.ConsultarNFSeRps = "servico_consultar_nfse_rps_envio_v03.xsd";
                      s.ConsultarNFSe = "servico_consultar_nfse_envio_v03.xsd";
                      s.CancelarNFSe = "servico_cancelar_nfse_envio_v02.xsd";
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaFortaleza; },
                .Filtro = kFiltroFortaleza},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.DivAliq100 = true;
          w.NrOcorrAliquota = w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr =
              w.NrOcorrValorCsll = w.NrOcorrValorIss = 1;
          w.PrefixoPadrao = "ns4";
        },
};

void RegistrarISSFortaleza() {
  TNFSeXProviderManager::RegistrarFabrica(kISSFortaleza.Unidade.Provedor,
                                              [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
                                                return TNFSeXProvider::Criar<TProvedorFortaleza>(&o, kISSFortaleza);
                                              });
}

}  // namespace nfse::provider::unidades
