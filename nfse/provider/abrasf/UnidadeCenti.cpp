// Centi's municipal system: ABRASF v2 at 2.02, one RPS per call, carried over HTTP as JSON: the signed
// message travels as the "xml" member beside the issuer's web-service user and password. Three services:
// the unitary issue, the query by RPS and the cancellation, whose request is the system's own (the note's
// key as its Id, the reason as DescricaoCancelamento) and whose answer is the cancelled note itself. In
// the test environment every action ends in "Homologacao". The system writes and reads the ISS
// withholding in its own codes.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraDaUnidade.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRequisicoes.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// The system's schema namespace, and the placeholder service namespace of its interface that begins
// every action.
constexpr std::string_view kEsquemaCenti = "http://www.centi.com.br/files/nfse.xsd";
constexpr std::string_view kServicoCenti = "http://tempuri.org";

constexpr std::array<TOperacaoUnidade, 3> kOperacoesCenti{{
    {GerarNFSe, "GerarNfse", "/IServiceNfse/GerarNfse", "GerarNfseResposta"},
    {ConsultarNFSePorRps, "ConsultarNfseRps", "/IServiceNfse/ConsultarNfseRps", "ConsultarNfseRpsResposta"},
    {Cancelar, "CancelarNfse", "/IServiceNfse/CancelarNfse", "CancelarNfseResposta"},
}};

const TFormaEnvio& FormaCenti(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::Direto, .TagRetorno = {}, .Operacoes = kOperacoesCenti,
                                 .Prefixo = {}, .BaseAcao = {kServicoCenti, kServicoCenti}, .SoResposta = true,
                                 .Json = true, .SufixoAcao = {"", "Homologacao"}};
  return forma;
}

// The withholding as the system writes it (anything else goes empty) and as its answers give it.
constexpr TCodigo<TnfseSituacaoTributaria> kSituacaoEscrita[] = {{stRetencao, "1"}, {stNormal, "2"}};
constexpr TCodigo<TnfseSituacaoTributaria> kSituacaoLida[] = {
    {stNormal, "0"}, {stRetencao, "1"}, {stSubstituicao, "2"}, {stNenhum, ""}};
constexpr TCodigo<TnfseSituacaoTributaria> kSituacaoDescricao[] = {
    {stRetencao, "1 - Sim"}, {stNormal, "0 - Não"}, {stSubstituicao, "2 - Substituição"}};

void PadroesCenti(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.ModoEnvio = meUnitario;
  g.ConsultaNFSe = false;
  g.CancPreencherCodVerificacao = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarUnitario = s.ConsultarRps = s.CancelarNfse = true;
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.RpsGerarNFSe = a.CancelarNFSe = a.RpsSubstituirNFSe = true;
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "2.02";
  p.AplicarNameSpaceMensagens(std::string(kEsquemaCenti));
  p.Tabelas().SituacaoTributaria = {kSituacaoEscrita};
  p.Tabelas().SituacaoTributariaDescricao = {kSituacaoDescricao};
}

void EscritorCenti(TNFSeW_ABRASFv2& w) {
  using enum XmlBase::TTipoCampo;
  w.FormatoEmissao = w.FormatoCompetencia = tcDatHor;
  w.FormatoAliq = tcDe2;
  w.FormatoItemListaServico = filsSemFormatacaoSemZeroEsquerda;
  w.NrOcorrCodTribMun_1 = 1;
  w.NrOcorrIssRetido = 0;
  w.NrOcorrValorIss = w.NrOcorrDescCond = w.NrOcorrRespRetencao = w.NrOcorrExigibilidadeISS = w.NrOcorrCodigoCNAE =
      w.NrOcorrCompetencia = w.NrOcorrOptanteSimplesNacional = w.NrOcorrIncentCultural = -1;
}

void EscritorCentiPelosParametros(TNFSeW_ABRASFv2& w, const TNFSeXConfigParams& params) {
  if (params.TemParametro("NaoFormatarItemServico")) w.FormatoItemListaServico = filsSemFormatacao;
}

std::string GrupoCenti(const std::string& nome, const std::string& conteudo) {
  return "<" + nome + ">" + conteudo + "</" + nome + ">";
}

using abrasf::Filho;
using abrasf::TextoDe;
using No = dfe::TXmlNode;

// The layout's reader with what Centi's note carries in InfNfse besides: the observation, the RPS's
// status and number (as the element's text) and the Simples Nacional flag.
class TNFSeR_Centi202 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;

  bool LerXmlNfse(No* raiz) override {
    if (!TNFSeR_ABRASFv2::LerXmlNfse(raiz)) return false;
    No* inf = Filho(Filho(raiz, "Nfse") ? Filho(raiz, "Nfse") : raiz, "InfNfse");
    if (!inf) return true;
    auto& p = FpAOwner;
    bool ok = false;
    if (Filho(inf, "Observacao")) NFSe.InformacoesComplementares = Texto(inf, "Observacao");
    if (Filho(inf, "Status")) NFSe.StatusRps = p.StrToStatusRPS(ok, Texto(inf, "Status"));
    if (Filho(inf, "OptanteSimplesNacional")) NFSe.OptanteSimplesNacional = p.StrToSimNao(ok, Texto(inf, "OptanteSimplesNacional"));
    if (NFSe.IdentificacaoRps.Numero.empty()) NFSe.IdentificacaoRps.Numero = TextoDe(inf, "IdentificacaoRps");
    return true;
  }
};

class TNFSeProviderCenti202 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

  void LerRespostaEmite(TNFSeEmiteResponse& Response) override {
    LerRespostaDaUnidade(*this, Response, [&](No* R) {
      Response.Data = dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(R, "DataRecebimento"), FpFormatoDataRecebimento));
      Response.Protocolo = TextoDe(R, "Protocolo");
      if (Response.ModoEnvio != meLoteSincrono && Response.ModoEnvio != meUnitario) return;
      No* lista = Filho(R, "ListaNfse");
      if (!lista) return AdicionarErro(Response, "X202");
      ColetarMensagens(lista, Response, "ListaMensagemRetorno", "MensagemRetorno");
      const auto comps = lista->Childrens().FindAllAnyNs("CompNfse");
      if (comps.empty()) return AdicionarErro(Response, "X203");
      for (No* c : comps) {
        No* inf = InfNfse(c, Response);
        if (!inf) return;
        Response.NumeroNota = TextoDe(inf, "Numero");
        Response.CodigoVerificacao = TextoDe(inf, "CodigoVerificacao");
        Guardar(Componente().NotasFiscais().FindByRps(TextoDe(inf, "IdentificacaoRps")), c);
      }
    });
  }

 protected:
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override {
    LerRespostaDaUnidade(*this, Response, [&](No* R) {
      No* c = Filho(Filho(R, "ListaNfse"), "CompNfse");
      if (!Filho(R, "ListaNfse")) return AdicionarErro(Response, "X202");
      if (!c) return AdicionarErro(Response, "X203");
      if (No* canc = Filho(c, "NfseCancelamento")) {
        No* conf = Filho(canc, "Confirmacao");
        if (!conf) conf = Filho(canc, "ConfirmacaoCancelamento");
        if (!conf) return AdicionarErro(Response, "X999", "NfseCancelamento sem o elemento Confirmacao");
        Response.DataCanc = dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(conf, "DataHora"), FpFormatoDataHora));
        Response.DescSituacao.clear();
        if (Response.DataCanc > 0) Response.DescSituacao = "Nota Cancelada";
      }
      if (!Filho(c, "Nfse")) return AdicionarErro(Response, "X203");
      No* inf = InfNfse(c, Response);
      if (!inf) return;
      Response.NumeroNota = TextoDe(inf, "Numero");
      Response.CodigoVerificacao = TextoDe(inf, "CodigoVerificacao");
      Response.Data = dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(inf, "DataEmissao"), FpFormatoDataEmissao));
      GravarArquivoNota(GuardarNotaRetornada(Response.NumeroNota, TextoDe(inf, "IdentificacaoRps"), c->OuterXml()));
    });
  }

  void EmbrulharPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response, const TNFSeParamsResponse& p) override {
    const auto& inf = *Response.InfCancelamento;
    const auto& emit = Configuracoes().Geral().Emitente;
    const std::string motivo(qv::text::Apara(inf.MotCancelamento));
    const std::string identificacao =
        GrupoCenti("Numero", inf.NumeroNFSe) + GrupoCenti("CpfCnpj", MontarTagCpfCnpj(emit.CNPJ, "")) +
        MontarTagInscricaoMunicipal(emit.InscMun, "") +
        GrupoCenti("CodigoMunicipio", std::to_string(Configuracoes().Geral().CodigoMunicipio())) + p.CodigoVerificacao +
        (motivo.empty() ? std::string() : GrupoCenti("DescricaoCancelamento", dfeAuxiliar::EscaparXML(motivo))) +
        GrupoCenti("Id", dfeAuxiliar::EscaparXML(inf.ChaveNFSe));
    Response.ArquivoEnvio = "<CancelarNfseEnvio" + p.NameSpace + "><Pedido><InfPedidoCancelamento>" +
                            GrupoCenti("IdentificacaoNfse", identificacao) +
                            GrupoCenti("CodigoCancelamento", inf.CodCancelamento) +
                            "</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>";
  }

  // The answer is the cancelled note: its status "3" confirms the cancellation.
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override {
    LerRespostaDaUnidade(*this, Response, [&](No* R) {
      No* lista = Filho(R, "ListaNfse");
      if (!lista) return AdicionarErro(Response, "X202");
      No* c = Filho(lista, "CompNfse");
      if (!c) return AdicionarErro(Response, "X203");
      No* inf = Filho(Filho(c, "Nfse"), "InfNfse");
      if (!inf) return;
      if (TextoDe(inf, "Status") != "3") AdicionarErro(Response, "X204");
    });
  }

 private:
  // A note without its information cannot be matched or stored.
  No* InfNfse(No* c, TNFSeWebserviceResponse& Response) {
    No* nfse = Filho(c, "Nfse");
    No* inf = Filho(nfse, "InfNfse");
    if (!inf) AdicionarErro(Response, "X999", nfse ? "Nfse sem o elemento InfNfse" : "CompNfse sem o elemento Nfse");
    return inf;
  }
  void Guardar(TNotaFiscal* nota, No* c) { GravarArquivoNota(GuardarXmlNotaRetornada(nota, c->OuterXml())); }
};

}  // namespace

const TDescricaoUnidade kCenti202{
    .Provedor = "TNFSeProviderCenti202", .Cliente = "TNFSeXWebserviceCenti202", .Escritor = "TNFSeW_Centi202",
    .Leitor = "TNFSeR_Centi202", .Padroes = PadroesCenti, .Forma = FormaCenti, .Filtro = {},
    .AjustarEscritor = EscritorCenti, .AjustarEscritorPelosParametros = EscritorCentiPelosParametros,
    .SituacaoTributariaLida = kSituacaoLida,
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TNFSeProviderCenti202>(&o, d);
    },
    .NovoLeitor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeR_ABRASFv2> {
      return std::make_unique<TNFSeR_Centi202>(p, n);
    }};

}  // namespace nfse::provider::unidades
