// DataSmart's municipal system: ABRASF v2 at 2.02, one note per call and no batches. The issuer signs in
// with its web-service user and password inside every request, not with a certificate: the operation
// element only refers to the request element that follows it, which holds the escaped pair and then the
// user, the password and the municipality's database at the vendor. Notes come back as bare CompNfse, the
// errors of any call in a generation answer, the cancellation under the vendor's own response element.
// Nothing is signed.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "nfse/provider/core/NotasFiscais.h"

#include <array>
#include <cmath>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// The vendor's web-service namespace, also the stem of every SOAPAction.
constexpr std::string_view kNameSpaceDataSmart = "http://www.datasmart.com.br/nfse/";
constexpr std::string_view kEnvelopeDataSmart =
    "xmlns:dat=\"http://www.datasmart.com.br/nfse/\" xmlns:nfse=\"http://www.abrasf.org.br/nfse.xsd\"";

constexpr std::array<TOperacaoUnidade, 4> kOperacoesDataSmart{{
    {.Servico = GerarNFSe, .Elemento = "nfse:GerarNfse", .Acao = "GerarNfse", .Resposta = "outputXML",
     .Dados = "nfse:GerarNfseEnvio", .NoEnvelope = kEnvelopeDataSmart},
    {.Servico = ConsultarNFSePorFaixa, .Elemento = "nfse:ConsultarNfseFaixa", .Acao = "ConsultarNfseFaixa",
     .Resposta = "outputXML", .Dados = "nfse:ConsultarNfseFaixaEnvio", .NoEnvelope = kEnvelopeDataSmart},
    {.Servico = ConsultarNFSePorRps, .Elemento = "nfse:ConsultarNfsePorRps", .Acao = "ConsultarNfsePorRps",
     .Resposta = "outputXML", .Dados = "nfse:ConsultarNfsePorRpsEnvio", .NoEnvelope = kEnvelopeDataSmart},
    {.Servico = Cancelar, .Elemento = "nfse:CancelarNfse", .Acao = "CancelarNfse", .Resposta = "outputXML",
     .Dados = "nfse:CancelarNfseEnvio", .NoEnvelope = kEnvelopeDataSmart},
}};

constexpr std::array kFiltroDataSmart{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

const TFormaEnvio& FormaDataSmart(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParReferenciado, .TagRetorno = "return",
                                 .Operacoes = kOperacoesDataSmart, .Prefixo = "dat",
                                 .NameSpace = {kNameSpaceDataSmart, kNameSpaceDataSmart},
                                 .BaseAcao = {kNameSpaceDataSmart, kNameSpaceDataSmart}};
  return forma;
}

void PadroesDataSmart(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meUnitario;
  g.Autenticacao().RequerCertificado = false;
  g.Autenticacao().RequerLogin = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.ConsultarLote = s.ConsultarServicoPrestado =
      s.ConsultarServicoTomado = s.SubstituirNfse = false;
  g.Particularidades.PermiteTagOutrasInformacoes = true;
  Versao(p, "2.02");
}

void EscritorDataSmart(TNFSeW_ABRASFv2& w) {
  w.NrOcorrOutrasInformacoes = 0;
  w.NrOcorrCodTribMun_1 = -1;
  w.GerarIDDeclaracao = false;
  w.GerarIDRps = true;
}

// Who signs in: the web-service user and password, and the municipality's database at the vendor (its
// demonstration one outside production). Escaped, so a password with "<" or "&" arrives as typed.
std::string UsuarioDataSmart(TMotorNFSeX& c) {
  const auto& e = c.Configuracoes().Geral().Emitente;
  const auto& p = c.Provider();
  const bool producao = c.Configuracoes().WebServices().AmbienteCodigo() == 1;
  const std::string alias =
      producao ? (p ? p->ConfigGeral().Params().ValorParametro("AliasCidade") : std::string()) : "BANCO_DEMONSTRACAO";
  const auto x = [](const std::string& s) { return dfeAuxiliar::EscaparXML(s); };
  return "<Username>" + x(e.WSUser) + "</Username><Password>" + x(e.WSSenha) + "</Password><Prefeitura>" + x(alias) +
         "</Prefeitura>";
}

using abrasf::Filho;
using abrasf::TextoDe;
using No = dfe::TXmlNode;

// Every CompNfse of the answer: the root's children of that name, or the root itself when it is one.
std::vector<No*> NotasDaResposta(No* raiz) {
  if (raiz->LocalName() == "CompNfse") return {raiz};
  return raiz->Childrens().FindAllAnyNs("CompNfse");
}

class TNFSeProviderDataSmart202 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

  void LerRespostaEmite(TNFSeEmiteResponse& Response) override {
    Ler(Response, [&](No* R) {
      const auto notas = NotasDaResposta(R);
      if (notas.empty()) return AdicionarErro(Response, "X203");
      for (No* c : notas) GuardarNota(c, Response, &Response.Data);
    });
  }

 protected:
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override {
    Ler(Response, [&](No* R) {
      const auto notas = NotasDaResposta(R);
      if (notas.empty()) return AdicionarErro(Response, "X203");
      No* c = notas.front();
      if (No* canc = Filho(c, "NfseCancelamento"))
        if (No* conf = Filho(canc, "Confirmacao")) {
          Response.DataCanc = Data(Filho(conf, "DataHora"), FpFormatoDataHora);
          Response.DescSituacao = "Nota Cancelada";
        }
      GuardarNota(c, Response, &Response.Data);
    });
  }

  void LerRespostaConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) override {
    Ler(Response, [&](No* R) {
      const auto notas = NotasDaResposta(R);
      if (notas.empty()) return AdicionarErro(Response, "X203");
      for (No* c : notas) {
        No* rps = IdentificacaoRps(Filho(Filho(c, "Nfse"), "InfNfse"));
        if (!rps) continue;
        auto& nota = GuardarXmlNotaRetornada(Componente().NotasFiscais().FindByRps(TextoDe(rps, "Numero")), c->OuterXml());
        GravarArquivoNota(nota);
      }
    });
  }

  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override {
    Ler(Response, [&](No* R) {
      No* N = Filho(R, "cancelarNfseResponse");
      if (!N) return AdicionarErro(Response, "X209");
      // Messages beside the confirmation are the service's word too: an error among them is no success.
      if (No* r = Filho(N, "CancelarNfseResposta")) ColetarMensagens(r, Response, "ListaMensagemRetorno", "MensagemRetorno");
      N = Filho(Filho(Filho(N, "CancelarNfseResposta"), "RetCancelamento"), "NfseCancelamento");
      if (!N) return AdicionarErro(Response, "X210");
      N = Filho(N, "Confirmacao");
      if (!N) return AdicionarErro(Response, "X204");
      auto& ret = *Response.RetCancelamento;
      ret.DataHora = Data(Filho(N, "DataHora"), FpFormatoDataHora);
      No* inf = Filho(Filho(N, "Pedido"), "InfPedidoCancelamento");
      if (!inf) return;
      ret.Pedido.CodigoCancelamento = TextoDe(inf, "CodigoCancelamento");
      No* id = Filho(inf, "IdentificacaoNfse");
      if (!id) return;
      auto& i = ret.Pedido.IdentificacaoNfse;
      i.Numero = TextoDe(id, "Numero");
      i.InscricaoMunicipal = TextoDe(id, "InscricaoMunicipal");
      i.CodigoMunicipio = TextoDe(id, "CodigoMunicipio");
      if (No* doc = Filho(id, "CpfCnpj")) {
        i.Cnpj = TextoDe(doc, "Cnpj");
        if (i.Cnpj.empty()) i.Cnpj = TextoDe(doc, "Cpf");
      }
    });
  }

 private:
  static dfe::TDateTime Data(No* n, XmlBase::TTipoCampo formato) {
    return dfe::ParaDataHora(XmlBase::ObterConteudoTag(n, formato));
  }
  static No* IdentificacaoRps(No* infNfse) {
    return Filho(Filho(Filho(Filho(infNfse, "DeclaracaoPrestacaoServico"), "InfDeclaracaoPrestacaoServico"), "Rps"),
                 "IdentificacaoRps");
  }

  // The frame of every answer: "X201" when empty; a generation answer's messages, whatever the call, and
  // nothing more read; "X999" for a reading that raises; no success beside an error, whatever step stopped.
  template <class F>
  void Ler(TNFSeWebserviceResponse& Response, F&& Conteudo) {
    if (Response.ArquivoRetorno.empty()) {
      AdicionarErro(Response, "X201");
    } else {
      try {
        dfe::TXmlDocument doc;
        doc.LoadFromXml(Response.ArquivoRetorno);
        if (No* g = Filho(doc.Root(), "gerarNfseResponse")) {
          if (No* r = Filho(g, "GerarNfseResposta"))
            ColetarMensagens(r, Response, "ListaMensagemRetorno", "MensagemRetorno");
        } else {
          Conteudo(doc.Root());
        }
      } catch (const std::exception& e) {
        AdicionarErro(Response, "X999", std::string("Erro de Conexão: ") + e.what());
      }
    }
    Response.Sucesso = Response.Erros.Count() == 0;
  }

  // One returned note into the response's number, code and emission date, and into its note by the RPS.
  template <class Resposta>
  void GuardarNota(No* c, Resposta& Response, dfe::TDateTime* DataEmissao) {
    No* inf = Filho(Filho(c, "Nfse"), "InfNfse");
    if (!inf) return;
    Response.NumeroNota = TextoDe(inf, "Numero");
    Response.CodigoVerificacao = TextoDe(inf, "CodigoVerificacao");
    // The day of issue, whatever time the answer gives with it.
    *DataEmissao = std::floor(Data(Filho(inf, "DataEmissao"), XmlBase::TTipoCampo::tcDat));
    No* rps = IdentificacaoRps(inf);
    if (!rps) return;
    auto& nota = GuardarXmlNotaRetornada(Componente().NotasFiscais().FindByRps(TextoDe(rps, "Numero")), c->OuterXml());
    GravarArquivoNota(nota);
  }
};

}  // namespace

const TDescricaoUnidade kDataSmart202{
    .Provedor = "TNFSeProviderDataSmart202", .Cliente = "TNFSeXWebserviceDataSmart202",
    .Escritor = "TNFSeW_DataSmart202", .Leitor = "TNFSeR_DataSmart202", .Padroes = PadroesDataSmart,
    .Forma = FormaDataSmart, .Filtro = kFiltroDataSmart, .AjustarEscritor = EscritorDataSmart,
    .Cauda = UsuarioDataSmart,
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TNFSeProviderDataSmart202>(&o, d);
    }};

}  // namespace nfse::provider::unidades
