// Publica: the version 1 messages in Publica's data namespace with "id" identifiers, the batch, the
// queries and the cancellation signed, no client certificate; each message in a CDATA section of XML
// under its ns2 operation, an empty SOAPAction, the answers under return. Its own: the generation of one
// or more RPS at once in GerarNfseEnvio, the NFS-e query by a range of numbers, the numbers of a range and
// of a cancellation sent as fifteen zero-padded digits, and the instalments of the payment condition,
// each with its own condition.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "engines/core/comp/XmlBase.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/NFSeR_ABRASFv1.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRequisicoes.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>
#include <charconv>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kNameSpaceDadosPublica = "http://www.publica.inf.br";
constexpr std::string_view kNameSpaceWsPublica = "http://service.nfse.integracao.ws.publica/";

constexpr std::array<TOperacaoUnidade, 7> kOperacoesPublica{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRps", "", "EnviarLoteRpsResposta"},
    {TServicoWS::GerarNFSe, "nfse:GerarNfse", "", "GerarNfseResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRps", "", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRps", "", "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "", "ConsultarNfseResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfseFaixa", "", "ConsultarNfseFaixaResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfse", "", "CancelarNfseResposta"},
}};

const TFormaEnvio kFormaPublica{.Forma = TFormaCorpo::XmlEmCData,
                                .TagRetorno = "return",
                                .Operacoes = kOperacoesPublica,
                                .Prefixo = "ns2",
                                .NameSpace = {kNameSpaceWsPublica, kNameSpaceWsPublica},
                                .BaseAcao = {kNameSpaceWsPublica, kNameSpaceWsPublica},
                                .ElementoDados = "XML"};

constexpr std::array kFiltroPublica{TPassoFiltro::RemoverCaracteresDesnecessarios, TPassoFiltro::DecodificarEntidades,
                                    TPassoFiltro::RemoverDeclaracao, TPassoFiltro::RemoverEspacosEntreTags,
                                    TPassoFiltro::RemoverPrefixosDesnecessarios};

std::string ElementoPublica(const std::string& nome, const std::string& conteudo) {
  return "<" + nome + ">" + conteudo + "</" + nome + ">";
}

// A note number as the service takes it: fifteen digits, zero-padded; 0 when it is not a number.
std::string Numero15(const std::string& numero) {
  std::int64_t v = 0;
  const auto r = std::from_chars(numero.data(), numero.data() + numero.size(), v);
  if (r.ec != std::errc() || r.ptr != numero.data() + numero.size() || v < 0) v = 0;
  std::string s = std::to_string(v);
  return s.size() >= 15 ? s : std::string(15 - s.size(), '0') + s;
}

class TEscritorPublica : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;

 protected:
  // Only the instalments, each with its own condition; nothing without them.
  No GerarGrupoCondicaoPagamento() override {
    if (NFSe.CondicaoPagamento.Parcelas.Count() == 0) return nullptr;
    auto no = CriarElemento("CondicaoPagamento");
    for (auto& p : GerarListaParcelas()) no->AppendChild(std::move(p));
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
      por(*no, Campo("#55", "Condicao", 1, 15, 1, FpAOwner.CondicaoPagToStr(p.Condicao)));
      por(*no, Campo("#55", "Parcela", 1, 3, 1, p.Parcela));
      por(*no, AdicionarCampo(XmlBase::TTipoCampo::tcDe2, "#57", "Valor", 1, 18, 1, dfe::Variant(p.Valor)));
      por(*no, AdicionarCampo(XmlBase::TTipoCampo::tcDat, "#56", "DataVencimento", 10, 10, 1,
                              dfe::Data(p.DataVencimento)));
      r.push_back(std::move(no));
    }
    if (parcelas.Count() > kMaximo)
      AdicionarAlerta("#54", "Parcelas", "",
                      "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(kMaximo));
    return r;
  }
};

class TLeitorPublica : public TNFSeR_ABRASFv1 {
 public:
  using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;

 protected:
  void LerGrupoInfRps(No* n) override {
    TNFSeR_ABRASFv1::LerGrupoInfRps(n);
    LerCondicaoPagamento(abrasf::Filho(n, "InfRps"));
  }
  void LerGrupoInfNfse(No* n) override {
    TNFSeR_ABRASFv1::LerGrupoInfNfse(n);
    LerCondicaoPagamento(abrasf::Filho(n, "InfNfse"));
  }

 private:
  void LerCondicaoPagamento(No* inf) {
    No* c = abrasf::Filho(inf, "CondicaoPagamento");
    if (!c) return;
    for (No* p : c->Childrens().FindAllAnyNs("Parcelas")) {
      auto& item = NFSe.CondicaoPagamento.Parcelas.New();
      bool ok = false;
      item.Condicao = FpAOwner.StrToCondicaoPag(ok, abrasf::TextoDe(p, "Condicao"));
      item.Parcela = abrasf::TextoDe(p, "Parcela");
      item.Valor = qv::data::Currency::FromDouble(dfe::ParaDouble(
          XmlBase::ObterConteudoTag(abrasf::Filho(p, "Valor"), XmlBase::TTipoCampo::tcDe2)));
      item.DataVencimento = dfe::ParaDataHora(
          XmlBase::ObterConteudoTag(abrasf::Filho(p, "DataVencimento"), XmlBase::TTipoCampo::tcDat));
    }
  }
};

class TProvedorPublica : public TProvedorComGeracaoAbrasfV1 {
 public:
  using TProvedorComGeracaoAbrasfV1::TProvedorComGeracaoAbrasfV1;

  std::string NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) override {
    if (t == no511) return "511 - ISS devido para outro município (Simples Nacional)";
    return TProvedorComGeracaoAbrasfV1::NaturezaOperacaoDescricao(t);
  }

 protected:
  // The generation holds the RPS themselves, with no batch around them.
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& p) override {
    if (Response.ModoEnvio != meUnitario) return TProvedorComGeracaoAbrasfV1::EmbrulharPedidoEmite(Response, p);
    const std::string& ns = GetConfigMsgDados().GerarNFSe.xmlns;
    Response.ArquivoEnvio = "<GerarNfseEnvio" + (ns.empty() ? std::string() : " xmlns=\"" + ns + "\"") + ">" + p.Xml +
                            "</GerarNfseEnvio>";
  }

  // The NFS-e query is by a range of numbers, each sent as fifteen digits.
  void MontarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override {
    auto& inf = *Response.InfConsultaNFSe;
    if (inf.tpConsulta == tcServicoPrestado || inf.tpConsulta == tcServicoTomado ||
        inf.tpConsulta == tcPorCodigoVerificacao || inf.tpConsulta == tcPorChave)
      return AdicionarErro(Response, "X001");
    inf.NumeroIniNFSe = Numero15(inf.NumeroIniNFSe);
    inf.NumeroFinNFSe = Numero15(inf.NumeroFinNFSe);
    Response.Metodo = tmConsultarNFSe;
    const std::string& ns = GetConfigMsgDados().ConsultarNFSe.xmlns;
    const auto& e = Configuracoes().Geral().Emitente;
    Response.ArquivoEnvio =
        "<ConsultarNfseFaixaEnvio" + (ns.empty() ? std::string() : " xmlns=\"" + ns + "\"") + ">" +
        ElementoPublica("Prestador", ElementoPublica("Cnpj", qv::text::SoDigitos(e.CNPJ)) +
                                         MontarTagInscricaoMunicipal(e.InscMun)) +
        ElementoPublica("Faixa", ElementoPublica("NumeroNfseInicial", inf.NumeroIniNFSe) +
                                     ElementoPublica("NumeroNfseFinal", inf.NumeroFinNFSe)) +
        "</ConsultarNfseFaixaEnvio>";
  }

  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override {
    Response.InfCancelamento->NumeroNFSe = Numero15(Response.InfCancelamento->NumeroNFSe);
    TProvedorComGeracaoAbrasfV1::MontarPedidoCancelaNFSe(Response);
  }

  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override {
    auto w = std::make_unique<TEscritorPublica>(*this, aNFSe);
    Descricao().AjustarEscritor(*w);
    return w;
  }
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override {
    return std::make_unique<TLeitorPublica>(*this, aNFSe);
  }
};

}  // namespace

const TDescricaoUnidadeV1 kPublica{
    .Unidade = {.Provedor = "TNFSeProviderPublica",
                .Cliente = "TNFSeXWebservicePublica",
                .Escritor = "TNFSeW_Publica",
                .Leitor = "TNFSeR_Publica",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      auto& g = p.GetConfigGeral();
                      g.Identificador = "id";
                      g.UseCertificateHTTP = false;
                      g.CancPreencherMotivo = true;
                      g.ServicosDisponibilizados().EnviarUnitario = true;
                      auto& a = p.GetConfigAssinar();
                      a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe =
                          a.CancelarNFSe = a.LoteGerarNFSe = true;
                      // Every emission signs with the Id attribute named as the identifier.
                      a.IncluirURI = true;
                      p.AplicarNameSpaceMensagens(std::string(kNameSpaceDadosPublica));
                      auto& m = p.GetConfigMsgDados();
                      m.ConsultarNFSe.DocElemento = "ConsultarNfseFaixaEnvio";
                      m.GerarNFSe.InfElemento = "InfRps";
                      m.GerarNFSe.DocElemento = "Rps";
                      p.GetConfigWebServices().AtribVerLote = "versao";
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaPublica; },
                .Filtro = kFiltroPublica},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.DivAliq100 = true;
          w.NrOcorrCodigoCnae = w.NrOcorrCodTribMun = w.NrOcorrRegimeEspecialTributacao = -1;
          w.NrOcorrInformacoesComplemetares = 0;
        },
};

void RegistrarPublica() {
  TNFSeXProviderManager::RegistrarFabrica(kPublica.Unidade.Provedor,
                                              [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
                                                return TNFSeXProvider::Criar<TProvedorPublica>(&o, kPublica);
                                              });
}

}  // namespace nfse::provider::unidades
