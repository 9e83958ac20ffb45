/*
 * Turns a table of settings and function pointers into a working provider for an ABRASF version 1
 * unit. The provider keeps a reference to its description and a state of its own, which the
 * description's defaults hook fills and its form function later reads to choose how messages are
 * sent. Validation, the XML writer, the reader and the web service client each consult the same
 * description, so DefinirPadroes has to run before a client is created. A derived provider adds
 * immediate note generation, building the request and reading the notes from the answer itself for
 * the modes it accepts and leaving the rest to its base.
 */
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/NFSeR_ABRASFv1.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

// The request element and the action path are both spelled out because neither follows from the
// other: the query by RPS sends "ConsultarNfseRpsRequest" but its action ends in
// "/ConsultarNfsePorRps".
constexpr std::array<TOperacaoUnidade, 6> kAbrasfV1Plana{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRpsRequest", "/RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRpsRequest", "/ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRpsRequest", "/ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfseRpsRequest", "/ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfseRequest", "/ConsultarNfse", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfseRequest", "/CancelarNfse", "CancelarNfseResposta"},
}};

const TFormaEnvio kFormaAbrasfV1Plana{TFormaCorpo::ParEmCData, "outputXML", kAbrasfV1Plana};

}  // namespace

const TFormaEnvio& FormaAbrasfV1Plana() { return kFormaAbrasfV1Plana; }

std::string_view RaizDoPedidoV1(TMetodo Metodo) {
  switch (Metodo) {
    case tmRecepcionar: return "EnviarLoteRpsEnvio";
    case tmConsultarSituacao: return "ConsultarSituacaoLoteRpsEnvio";
    case tmConsultarLote: return "ConsultarLoteRpsEnvio";
    case tmConsultarNFSePorRps: return "ConsultarNfseRpsEnvio";
    case tmConsultarNFSe: return "ConsultarNfseEnvio";
    case tmCancelarNFSe: return "CancelarNfseEnvio";
    default: return {};
  }
}

// The description is held by reference, not copied, so it must outlive the provider; the constants
// at namespace scope do.
TProvedorDeclarativoAbrasfV1::TProvedorDeclarativoAbrasfV1(dfe::TMotorDFe* AOwner, const TDescricaoUnidadeV1& Descricao)
    : TNFSeProviderABRASFv1(AOwner), FDescricao(Descricao) {}

void TProvedorDeclarativoAbrasfV1::DefinirPadroes() {
  TNFSeProviderABRASFv1::DefinirPadroes();
  // Clearing the state first keeps a repeated call from inheriting what an earlier run of the hook
  // left in it.
  FEstado = {};
  const auto& d = FDescricao.Unidade;
  if (d.Padroes) d.Padroes(*this, FEstado);
  // Assigned after the hook, so the description's date format and cancellation flag replace
  // whatever the hook set in these fields.
  FpFormatoDataRecebimento = FpFormatoDataEmissao = FpFormatoDataHora = d.FormatoDatasResposta;
  FpCancelamentoSemConfirmacao = FDescricao.CancelamentoSemConfirmacao;
}

void TProvedorDeclarativoAbrasfV1::ValidarXmlContraSchema(TNFSeWebserviceResponse& Response, TMetodo AMetodo) {
  if (FDescricao.FormaDoEsquema) FDescricao.FormaDoEsquema(Response.ArquivoEnvio, true);
  TNFSeProviderABRASFv1::ValidarXmlContraSchema(Response, AMetodo);
  // Turned back even when validation recorded errors, so that ArquivoEnvio returns to the unit's
  // own form before AposValidar sees it. That hook runs only when the error list is empty.
  if (FDescricao.FormaDoEsquema) FDescricao.FormaDoEsquema(Response.ArquivoEnvio, false);
  if (FDescricao.Unidade.AposValidar && Response.Erros.Count() == 0)
    FDescricao.Unidade.AposValidar(Componente(), Response, AMetodo);
}

std::string DecodificadoEmUtf8(std::string Xml) {
  // For example, a lone byte E7 between ASCII letters is not valid UTF-8, so it is converted to C3
  // A7 (ç); text that already holds C3 A7 skips the conversion.
  return DecodificarEntidades(qv::text::Utf8Valido(Xml) ? Xml : qv::text::Windows1252ParaUtf8(Xml));
}

int TProvedorDeclarativoAbrasfV1::Ambiente() { return Configuracoes().WebServices().AmbienteCodigo(); }

std::string Retrato(TProvedorDeclarativoAbrasfV1& p) {
  std::string r = RetratoDaUnidade(p, p.Descricao().Unidade, p.Estado(), p.Ambiente());
  if (p.Descricao().CancelamentoSemConfirmacao) r += "CancelamentoSemConfirmacao = sim\n";
  return r;
}

std::unique_ptr<TNFSeWClass> TProvedorDeclarativoAbrasfV1::NovoEscritorXml(TNFSe& aNFSe) {
  auto w = std::make_unique<TNFSeW_ABRASFv1>(*this, aNFSe);
  // Later steps win: the hook that sees the note can override the general one, and a non-null
  // GrupoConstrucaoCivil replaces what either of them set.
  if (FDescricao.AjustarEscritor) FDescricao.AjustarEscritor(*w);
  if (FDescricao.AjustarEscritorPelaNota) FDescricao.AjustarEscritorPelaNota(*w, aNFSe);
  if (FDescricao.GrupoConstrucaoCivil) w->GrupoConstrucaoCivil = FDescricao.GrupoConstrucaoCivil;
  return w;
}

std::unique_ptr<TNFSeRClass> TProvedorDeclarativoAbrasfV1::NovoLeitorXml(TNFSe& aNFSe) {
  auto r = std::make_unique<TNFSeR_ABRASFv1>(*this, aNFSe);
  // Must match the name given to the writer, since the same element is written in the RPS and
  // looked for in the notes read.
  if (FDescricao.GrupoConstrucaoCivil) r->GrupoConstrucaoCivil = FDescricao.GrupoConstrucaoCivil;
  return r;
}

std::unique_ptr<TNFSeXWebservice> TProvedorDeclarativoAbrasfV1::NovoClienteWebService(TMetodo aMetodo) {
  // The form is chosen from the state at each call, so a client created after the state changes
  // may use another form.
  return NovoClienteDaUnidade(Componente(), aMetodo, ObterUrlServico(aMetodo),
                              Configuracoes().WebServices().AmbienteCodigo(), FDescricao.Unidade,
                              FDescricao.Unidade.Forma(FEstado));
}

void TProvedorComGeracaoAbrasfV1::MontarPedidoEmite(TNFSeEmiteResponse& Response) {
  // LerRespostaEmite makes the same test on ModoEnvio, so a request built here is also read here.
  // An override of GeraNoModo must give the same answer at both moments.
  if (!GeraNoModo(Response.ModoEnvio)) return TProvedorDeclarativoAbrasfV1::MontarPedidoEmite(Response);
  const int n = static_cast<int>(Componente().NotasFiscais().Count());
  if (n < 1) AdicionarErro(Response, "X002");
  // With MaxRps at 50, 50 notes pass and 51 record X003 with both numbers. Either error keeps the
  // batch from being built.
  if (n > Response.MaxRps)
    AdicionarErro(Response, "X003",
                  std::to_string(Response.MaxRps) + " RPS) excedido. Quantidade atual: " + std::to_string(n));
  if (Response.Erros.Count() == 0) MontarLoteDeRps(Response);
}

void TProvedorComGeracaoAbrasfV1::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  if (!GeraNoModo(Response.ModoEnvio)) return TProvedorDeclarativoAbrasfV1::LerRespostaEmite(Response);
  if (Response.ArquivoRetorno.empty()) {
    AdicionarErro(Response, "X201");
  } else {
    try {
      dfe::TXmlDocument doc;
      doc.LoadFromXml(Response.ArquivoRetorno);
      // The nodes belong to doc, so all reading happens inside this block; an exception from
      // parsing or reading becomes an X999 entry instead of leaving the method.
      LerGeracao(doc.Root(), Response);
    } catch (const std::exception& ex) {
      AdicionarErro(Response, "X999", ex.what());
    }
  }
  // Computed last from the error list, so an answer that stored some notes and then failed on
  // another still counts as unsuccessful.
  Response.Sucesso = Response.Erros.Count() == 0;
}

void TProvedorComGeracaoAbrasfV1::LerGeracao(dfe::TXmlNode* R, TNFSeEmiteResponse& Response) {
  using abrasf::Filho;
  // One call: the list reading already falls back to the batch's list, a second would count its messages
  // twice.
  ColetarMensagens(R, Response, "ListaMensagemRetorno", "MensagemRetorno");
  // Date, protocol and verification code are read before the list is checked, so they are kept
  // even when the answer ends in X202 or X203.
  Response.Data = dfe::ParaDataHora(
      XmlBase::ObterConteudoTag(Filho(R, "DataRecebimento"), XmlBase::TTipoCampo::tcDatHor));
  Response.Protocolo = abrasf::TextoDe(R, "Protocolo");
  Response.CodigoVerificacao = abrasf::TextoDe(R, "CodigoVerificacao");
  dfe::TXmlNode* L = Filho(R, "ListaNfse");
  if (!L) return AdicionarErro(Response, "X202");
  const auto comps = L->Childrens().FindAllAnyNs("CompNfse");
  if (comps.empty()) return AdicionarErro(Response, "X203");
  for (dfe::TXmlNode* C : comps) {
    // A note the answer gives without what identifies it cannot be matched: the reading stops there, the
    // notes stored before it stay.
    dfe::TXmlNode* N = Filho(C, "Nfse");
    dfe::TXmlNode* I = Filho(N, "InfNfse");
    dfe::TXmlNode* id = Filho(I, "IdentificacaoRps");
    // Tested from the outside in, so the message names the outermost missing element: without
    // InfNfse, id is null too, but "InfNfse" is reported.
    const char* falta = !N ? "Nfse" : !I ? "InfNfse" : !id ? "IdentificacaoRps" : !Filho(id, "Numero") ? "Numero" : nullptr;
    if (falta) return AdicionarErro(Response, "X999", std::string("CompNfse sem o elemento ") + falta);
    std::string codigo;
    LerNotaRetornada(N, C, Response, codigo);
  }
}

const TDescricaoUnidadeV1 kAbrasfV1Plano{
    {"TNFSeProviderABRASFv1Plano", "TNFSeXWebserviceABRASFv1Plano", "TNFSeW_ABRASFv1Plano",
     "TNFSeR_ABRASFv1Plano", nullptr, [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaAbrasfV1Plana; },
     {}},
};

namespace {

// geNFe: RPC-style operations in "urn:NFSE", declared on each element, the message escaped in inputXML
// with no header; its batch operation spells "RPS" in capitals.
constexpr std::array<TOperacaoUnidade, 6> kOperacoesGeNFe{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRPSRequest", "RecepcionarLoteRPS", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRpsRequest", "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRpsRequest", "ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfseRpsRequest", "ConsultarNfseRps", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfseRequest", "ConsultarNfse", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfseRequest", "CancelarNfse", "CancelarNfseResposta"},
}};

// The action base ends in "#" and the operation names carry no leading slash, unlike the plain
// table, so the two parts join as "urn:NFSE#ConsultarLoteRps".
const TFormaEnvio kFormaGeNFe{.Forma = TFormaCorpo::MensagemEscapada,
                              .TagRetorno = "outputXML",
                              .Operacoes = kOperacoesGeNFe,
                              .Prefixo = "ns1",
                              .NameSpace = {"urn:NFSE", "urn:NFSE"},
                              .BaseAcao = {"urn:NFSE#", "urn:NFSE#"},
                              .ElementoDados = "inputXML",
                              .NameSpaceNoElemento = true};

}  // namespace

const TDescricaoUnidadeV1 kGeNFe{
    {"TNFSeProvidergeNFe", "TNFSeXWebservicegeNFe", "TNFSeW_geNFe", "TNFSeR_geNFe",
     [](TNFSeXProvider& p, TEstadoUnidade&) {
       p.GetConfigGeral().Identificador = "id";
       // The certificate signs the XML only; the connection offers none.
       p.GetConfigGeral().UseCertificateHTTP = false;
       auto& a = p.GetConfigAssinar();
       // ConsultarNFSe is not in this chain, so its signing setting stays as the layout's defaults
       // left it.
       a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.CancelarNFSe = true;
     },
     [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaGeNFe; }, {}},
};

}  // namespace nfse::provider::unidades
