// Betha, version 1: the version 1 messages in the Betha namespace, the RPS, batch and cancellation signed;
// each request is the bare message as the SOAP body with an empty SOAPAction, only its root qualified (by
// "ns3"), every element inside it in no namespace; the cancellation is the signed Pedido under
// ns3:CancelarNfseEnvio. The answers are read by their reply element. Its RPS ends with the payment
// condition and its instalments, in the system's own condition codes.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/comp/XmlBase.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/NFSeR_ABRASFv1.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>
#include <memory>
#include <string>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kNameSpaceBetha = "http://www.betha.com.br/e-nota-contribuinte-ws";

constexpr std::array<TOperacaoUnidade, 6> kOperacoesBetha{{
    {TServicoWS::Recepcionar, "", "", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "", "", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "", "", "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "", "", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "", "", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "", "", "CancelarNfseResposta"},
}};

const TFormaEnvio kFormaBetha{.Forma = TFormaCorpo::Direto,
                              .TagRetorno = {},
                              .Operacoes = kOperacoesBetha,
                              .Prefixo = {},
                              .SoResposta = true};

// The answer unescaped once where it is escaped: an escaped ampersand is an ampersand ("Silva & Filhos").
std::string FiltroBetha(std::string Xml) {
  Xml = DesescaparSeEscapado(Xml);
  Xml = XmlBase::RemoverPrefixosDesnecessarios(Xml);
  return XmlBase::RemoverCaracteresDesnecessarios(Xml);
}

struct TCodigoCondicao {
  TnfseCondicaoPagamento Condicao;
  std::string_view Codigo;
};
constexpr TCodigoCondicao kCondicoesBetha[] = {{cpAVista, "A_VISTA"},
                                               {cpNaApresentacao, "NA_APRESENTACAO"},
                                               {cpAPrazo, "A_PRAZO"},
                                               {cpCartaoDebito, "CARTAO_DEBITO"},
                                               {cpCartaoCredito, "CARTAO_CREDITO"}};

std::string CondicaoBetha(TnfseCondicaoPagamento c) {
  for (const auto& k : kCondicoesBetha)
    if (k.Condicao == c) return std::string(k.Codigo);
  return {};
}

// Read without regard to case; a text not in the table is a payment in cash.
TnfseCondicaoPagamento CondicaoBethaLida(bool& Ok, const std::string& s) {
  const std::string maiusculo = qv::text::Maiusculas(s);
  for (const auto& k : kCondicoesBetha)
    if (k.Codigo == maiusculo) {
      Ok = true;
      return k.Condicao;
    }
  Ok = false;
  return cpAVista;
}

class TEscritorBetha : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;

  bool GerarXml() override {
    // A Simples Nacional optant always writes its rate.
    if (NFSe.OptanteSimplesNacional == snSim) NrOcorrAliquota = 1;
    if (!TNFSeW_ABRASFv1::GerarXml()) return false;
    // The RPS is signed with the batch root's prefix in scope, as the service reads it inside the batch;
    // the declaration itself is left out when the RPS enters the batch.
    if (auto* raiz = Document().Root()) raiz->SetAttribute("xmlns:ns3", std::string(kNameSpaceBetha));
    return true;
  }

 protected:
  No GerarGrupoCondicaoPagamento() override {
    const auto& c = NFSe.CondicaoPagamento;
    auto no = CriarElemento("CondicaoPagamento");
    const auto por = [](dfe::TXmlNode& pai, No filho) {
      if (filho) pai.AppendChild(std::move(filho));
    };
    if (c.QtdParcela <= 0 || c.Condicao != cpAPrazo) {
      por(*no, Campo("#53", "Condicao", 1, 15, 1, "A_VISTA"));
      return no;
    }
    por(*no, Campo("#53", "Condicao", 1, 15, 1, FpAOwner.CondicaoPagToStr(c.Condicao)));
    por(*no, AdicionarCampo(XmlBase::TTipoCampo::tcInt, "#54", "QtdParcela", 1, 3, 1,
                            dfe::Variant(c.QtdParcela)));
    for (auto& p : GerarListaParcelas()) por(*no, std::move(p));
    return no;
  }

  std::vector<No> GerarListaParcelas() override {
    constexpr int kMaximo = 10;
    const auto por = [](dfe::TXmlNode& pai, No filho) {
      if (filho) pai.AppendChild(std::move(filho));
    };
    std::vector<No> r;
    const auto& parcelas = NFSe.CondicaoPagamento.Parcelas;
    for (int i = 0; i < parcelas.Count(); ++i) {
      const auto& p = parcelas[i];
      auto no = CriarElemento("Parcelas");
      por(*no, Campo("#55", "Parcela", 1, 3, 1, p.Parcela));
      por(*no, AdicionarCampo(XmlBase::TTipoCampo::tcDatVcto, "#56", "DataVencimento", 10, 10, 1,
                              dfe::Data(p.DataVencimento)));
      por(*no, AdicionarCampo(XmlBase::TTipoCampo::tcDe2, "#57", "Valor", 1, 18, 1, dfe::Variant(p.Valor)));
      r.push_back(std::move(no));
    }
    if (parcelas.Count() > kMaximo)
      AdicionarAlerta("#54", "Parcelas", "",
                      "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(kMaximo));
    return r;
  }
};

class TLeitorBetha : public TNFSeR_ABRASFv1 {
 public:
  using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;

 protected:
  void LerGrupoInfRps(No* n) override {
    TNFSeR_ABRASFv1::LerGrupoInfRps(n);
    No* c = abrasf::Filho(abrasf::Filho(n, "InfRps"), "CondicaoPagamento");
    if (!c) return;
    auto& d = NFSe.CondicaoPagamento;
    bool ok = false;
    d.Condicao = FpAOwner.StrToCondicaoPag(ok, abrasf::TextoDe(c, "Condicao"));
    d.QtdParcela = dfe::ParaInteiro(XmlBase::ObterConteudoTag(abrasf::Filho(c, "QtdParcela"),
                                                              XmlBase::TTipoCampo::tcInt));
    for (No* p : c->Childrens().FindAllAnyNs("Parcelas")) {
      auto& item = d.Parcelas.New();
      item.Parcela = abrasf::TextoDe(p, "Parcela");
      item.DataVencimento = dfe::ParaDataHora(XmlBase::ObterConteudoTag(
          abrasf::Filho(p, "DataVencimento"), XmlBase::TTipoCampo::tcDatVcto));
      item.Valor = qv::data::Currency::FromDouble(dfe::ParaDouble(
          XmlBase::ObterConteudoTag(abrasf::Filho(p, "Valor"), XmlBase::TTipoCampo::tcDe2)));
    }
  }
};

// The message's root as the layout's builder wrote it, with the Betha namespace as its default.
std::string AberturaPadrao(const std::string& Raiz) {
  return "<" + Raiz + " xmlns=\"" + std::string(kNameSpaceBetha) + "\">";
}

// The content of the root the builder wrote; empty when it is not there.
std::string Conteudo(const std::string& Xml, const std::string& Raiz) {
  const std::string abre = AberturaPadrao(Raiz);
  const std::size_t i = Xml.find(abre);
  if (i == std::string::npos) return {};
  const std::size_t f = Xml.find("</" + Raiz + ">", i + abre.size());
  if (f == std::string::npos) return {};
  return Xml.substr(i + abre.size(), f - i - abre.size());
}

std::string NaRaizNs3(const std::string& Raiz, const std::string& Conteudo) {
  return "<ns3:" + Raiz + " xmlns:ns3=\"" + std::string(kNameSpaceBetha) + "\">" + Conteudo + "</ns3:" + Raiz + ">";
}

class TProvedorBetha : public TProvedorDeclarativoAbrasfV1 {
 public:
  using TProvedorDeclarativoAbrasfV1::TProvedorDeclarativoAbrasfV1;

  std::string CondicaoPagToStr(TnfseCondicaoPagamento t) override { return CondicaoBetha(t); }
  TnfseCondicaoPagamento StrToCondicaoPag(bool& Ok, const std::string& s) override { return CondicaoBethaLida(Ok, s); }

 protected:
  // Every message is built with the layout's builder in the Betha namespace as its default and then
  // rewritten with only its root qualified; the cancellation is rewritten the same way, so that its
  // signature is made over what is sent.
  template <class R>
  void Requalificar(R& Response, const std::string& Raiz) {
    if (Response.Erros.Count() > 0) return;
    std::string conteudo = Conteudo(Response.ArquivoEnvio, Raiz);
    // The RPS of the batch, written without a namespace, keep none.
    Response.ArquivoEnvio = NaRaizNs3(Raiz, conteudo);
    GetConfigMsgDados().Prefixo = "ns3";
  }
#define QV_BETHA_MONTAR(S, R, RAIZ)                                    \
  void MontarPedido##S(R& Response) override {                        \
    GetConfigMsgDados().Prefixo.clear();                              \
    TProvedorDeclarativoAbrasfV1::MontarPedido##S(Response);          \
    Requalificar(Response, RAIZ);                                     \
  }
  QV_BETHA_MONTAR(Emite, TNFSeEmiteResponse, "EnviarLoteRpsEnvio")
  QV_BETHA_MONTAR(ConsultaSituacao, TNFSeConsultaSituacaoResponse, "ConsultarSituacaoLoteRpsEnvio")
  QV_BETHA_MONTAR(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse, "ConsultarLoteRpsEnvio")
  QV_BETHA_MONTAR(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse, "ConsultarNfsePorRpsEnvio")
  QV_BETHA_MONTAR(ConsultaNFSe, TNFSeConsultaNFSeResponse, "ConsultarNfseEnvio")
  QV_BETHA_MONTAR(CancelaNFSe, TNFSeCancelaNFSeResponse, "CancelarNfseEnvio")
#undef QV_BETHA_MONTAR

  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override {
    auto w = std::make_unique<TEscritorBetha>(*this, aNFSe);
    Descricao().AjustarEscritor(*w);
    return w;
  }
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override {
    return std::make_unique<TLeitorBetha>(*this, aNFSe);
  }
};

}  // namespace

const TDescricaoUnidadeV1 kBetha{
    .Unidade = {.Provedor = "TNFSeProviderBetha",
                .Cliente = "TNFSeXWebserviceBetha",
                .Escritor = "TNFSeW_Betha",
                .Leitor = "TNFSeR_Betha",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      auto& g = p.GetConfigGeral();
                      g.DetalharServico = true;
                      g.Particularidades.PermiteTagOutrasInformacoes = true;
                      auto& a = p.GetConfigAssinar();
                      a.Rps = a.LoteRps = a.CancelarNFSe = true;
                      p.AplicarNameSpaceMensagens(std::string(kNameSpaceBetha));
                      auto& m = p.GetConfigMsgDados();
                      m.ConsultarNFSeRps.DocElemento = "ConsultarNfsePorRpsEnvio";
                      m.XmlRps.xmlns.clear();
                      p.AplicarSchemaUnico("***");
                      auto& s = p.GetConfigSchemas();
                      s.Recepcionar = "servico_enviar_lote_rps_envio_v01.xsd";
                      s.ConsultarSituacao = "servico_consultar_situacao_lote_rps_envio_v01.xsd";
                      s.ConsultarLote = "servico_consultar_lote_rps_envio_v01.xsd";
                      s.ConsultarNFSeRps = "servico_consultar_nfse_rps_envio_v01.xsd";
                      s.ConsultarNFSe = "servico_consultar_nfse_envio_v01.xsd";
                      s.CancelarNFSe = "servico_cancelar_nfse_envio_v01.xsd";
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaBetha; },
                .Filtro = {},
                .FiltroProprio = FiltroBetha},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.FormatoItemListaServico = filsSemFormatacao;
          w.NrOcorrOutrasInformacoes = 0;
          w.NrOcorrValorISSRetido_1 = -1;
          w.NrOcorrValorISSRetido_2 = 0;
          w.NrOcorrInscEstTomador = 0;
        },
};

void RegistrarBetha() {
  TNFSeXProviderManager::RegistrarFabrica(kBetha.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorBetha>(&o, kBetha);
  });
}

}  // namespace nfse::provider::unidades

// Betha, version 2.02: the ABRASF v2 messages in Betha's own namespace and schema, escaped in the pair under
// its tns operation elements, each SOAPAction a bare word; no client certificate; the batch Id "lote" and
// its number, the declaration's "rps" and the RPS's digits.
namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 10> kOperacoesBetha202{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "RecepcionarLoteRpsEnvio", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincronoEnvio",
     "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:GerarNfse", "GerarNfseEnvio", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfseFaixa", "ConsultarNfseFaixaEnvio", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "ConsultarNfseRpsEnvio", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoEnvio",
     "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoEnvio",
     "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelarNfse", "CancelarNfseEnvio", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "SubstituirNfseEnvio", "SubstituirNfseResposta"},
}};

const TFormaEnvio kFormaBetha202{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "return",
                                 .Operacoes = kOperacoesBetha202, .Prefixo = "tns",
                                 .NameSpace = {kNameSpaceBetha, kNameSpaceBetha}, .AcaoSemBase = true};

// The escaped answer under "return" unescaped once, so an escaped ampersand reads back as itself.
std::string FiltroBetha202(std::string Xml) {
  Xml = XmlBase::RemoverCaracteresDesnecessarios(Xml);
  Xml = qv::text::SemDeclaracaoXml(DesescaparSeEscapado(Xml));
  return XmlBase::RemoverEspacosEntreTags(Xml);
}

// Retention's party only where the ISS is retained; the taker's country only for a taker abroad; the
// declaration's Id "rps" and the RPS number's digits.
class TEscritorBetha202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  bool GerarXml() override {
    NrOcorrRespRetencao = NFSe.Servico.Valores.IssRetido == stNormal ? -1 : 0;
    NrOcorrCodigoPaisTomador = NFSe.Tomador.Endereco.CodigoMunicipio == "9999999" ? 1 : -1;
    return TNFSeW_ABRASFv2::GerarXml();
  }

 protected:
  void MontarIdDeclaracao() override { NFSe.InfID.ID = "rps" + qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero); }
};

class TProvedorBetha202 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;
  std::string GerarIdLote(const std::string& NumeroLote) override {
    const std::string& id = GetConfigGeral().Identificador;
    return id.empty() ? std::string() : " " + id + "=\"lote" + qv::text::EscapaHtml(NumeroLote) + "\"";
  }
};

}  // namespace

const TDescricaoUnidade kBetha202{
    .Provedor = "TNFSeProviderBetha202", .Cliente = "TNFSeXWebserviceBetha202",
    .Escritor = "TNFSeW_Betha202", .Leitor = "TNFSeR_Betha202",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          p.GetConfigGeral().UseCertificateHTTP = false;
          auto& a = p.GetConfigAssinar();
          a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
          p.AplicarNameSpaceMensagens(std::string(kNameSpaceBetha));
          Versao(p, "2.02");
          p.AplicarSchemaUnico("nfse_v202.xsd");
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaBetha202; },
    .Filtro = {},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv2& w) {
          w.FormatoItemListaServico = filsSemFormatacao;
          w.NrOcorrCodigoPaisServico = -1;
        },
    .FiltroProprio = FiltroBetha202,
    .NovoEscritor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeW_ABRASFv2> {
      return std::make_unique<TEscritorBetha202>(p, n);
    },
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TProvedorBetha202>(&o, d);
    }};

}  // namespace nfse::provider::unidades
