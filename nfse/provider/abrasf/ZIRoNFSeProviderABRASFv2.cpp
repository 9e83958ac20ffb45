/*
 * Sets up the ABRASF v2 defaults, builds and reads the emission messages, and answers for the
 * services this layout lacks. One response object carries an emission: the building step fills it
 * only when the batch check passes, the wrapping step writes the envelope to ArquivoEnvio, and the
 * reading step parses ArquivoRetorno. Messages of every answer read here go through one collector,
 * which sorts them into Erros and Alertas. Success is then judged by Erros alone, so a step that
 * must make the emission fail has to add an error, not just return early.
 */
#include "nfse/provider/abrasf/ZIRoNFSeProviderABRASFv2.h"

#include "fiscal/engine/DFeException.h"
#include "fiscal/engine/comp/XmlBase.h"
#include "fiscal/engine/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ZIRoNFSeX.h"

#include <exception>

namespace nfse::provider {

namespace {

using No = dfe::TZIRoXmlNode;
using enum ZIRoXmlBase::TZIRoTipoCampo;

using abrasf::Filho;

using abrasf::TextoDe;

}  // namespace

// The base defaults come first because the lines below overwrite part of them; called last, the
// base could undo these settings. Everything here is a starting point that a unit may change
// afterwards, such as the 2.00 version or the synchronous batch mode.
void TZIRoNFSeProviderABRASFv2::DefinirPadroes() {
  TZIRoNFSeXProvider::DefinirPadroes();
  FpFormatoDataRecebimento = FpFormatoDataEmissao = FpFormatoDataHora = tcDatHor;
  auto& g = GetConfigGeral();
  g.Layout = loABRASF;
  g.ModoEnvio = meLoteSincrono;
  g.ConsultaPorFaixa = true;
  g.ConsultaPorFaixaPreencherNumNfseFinal = false;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.EnviarUnitario = s.ConsultarLote = s.ConsultarRps =
      s.ConsultarFaixaNfse = s.ConsultarServicoPrestado = s.ConsultarServicoTomado = s.CancelarNfse =
          s.SubstituirNfse = true;
  AplicarNameSpaceMensagens(std::string(kNameSpaceAbrasfV2));
  auto& ws = GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "2.00";
  ws.AtribVerLote = "versao";
  auto& m = GetConfigMsgDados();
  m.XmlRps.InfElemento = "InfDeclaracaoPrestacaoServico";
  m.XmlRps.DocElemento = "Rps";
  m.DadosCabecalho = MontarCabecalho();
  m.GerarNSLoteRps = false;
}

// ---- Messages ------------------------------------------------------------------------------------------

bool TZIRoNFSeProviderABRASFv2::CodigoEhAlerta(const std::string& Codigo, const std::string& Mensagem) {
  // The code only has to contain L000, so a prefixed code counts too. Without a text the answer is
  // false, whatever the code.
  return !Mensagem.empty() && Codigo.find("L000") != std::string::npos;
}

// Exact complement of CodigoEhAlerta for a message with text: L000 goes to the alerts, E160 or an
// empty code to the errors. With an empty text both answer false. Change the two tests together,
// or a message could match both or neither.
bool TZIRoNFSeProviderABRASFv2::CodigoEhErro(const std::string& Codigo, const std::string& Mensagem) {
  return !Mensagem.empty() && Codigo.find("L000") == std::string::npos;
}

// Sorts each message under Lista into Alertas or Erros of the response. SempreAlerta skips the
// code test, so an E160 in an alert list stays an alert and does not spoil success.
void TZIRoNFSeProviderABRASFv2::LerListaDeMensagens(No* Lista, TNFSeWebserviceResponse& Response,
                                                    const std::string& AMessageTag, bool SempreAlerta) {
  auto mensagens = Lista->Childrens().FindAllAnyNs(AMessageTag);
  // With no AMessageTag child, the node itself is taken as the message. This lets ColetarMensagens
  // pass a lone MensagemRetorno, whose Codigo and Mensagem are its direct children.
  if (mensagens.empty()) mensagens.push_back(Lista);
  for (No* m : mensagens) {
    const std::string codigo = TextoDe(m, "Codigo");
    const std::string texto = TextoDe(m, "Mensagem");
    // A node without a text adds nothing, so an empty list element in a good answer does not turn
    // into an error.
    if (texto.empty()) continue;
    TNFSeEventoCollectionItem* item = nullptr;
    if (SempreAlerta || CodigoEhAlerta(codigo, texto)) item = &Response.Alertas.New();
    else if (CodigoEhErro(codigo, texto)) item = &Response.Erros.New();
    // Reached with no item only if both classifiers refuse the message; it is then dropped.
    if (!item) continue;
    item->Codigo = codigo;
    item->Descricao = texto;
    item->Correcao = TextoDe(m, "Correcao");
  }
}

// Looks in three places under Raiz: the general list, or else a bare MensagemRetorno; the batch
// list; and the alert list. The last two are read even when the first was found, so one answer can
// fill both Erros and Alertas. A null root adds nothing.
void TZIRoNFSeProviderABRASFv2::ColetarMensagens(No* Raiz, TNFSeWebserviceResponse& Response,
                                                 const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  No* lista = Raiz->Childrens().FindAnyNs(AListTag);
  if (!lista) lista = Filho(Raiz, "MensagemRetorno");
  if (lista) LerListaDeMensagens(lista, Response, AMessageTag, false);
  if (No* lote = Filho(Raiz, "ListaMensagemRetornoLote")) LerListaDeMensagens(lote, Response, AMessageTag, false);
  if (No* alertas = Filho(Raiz, "ListaMensagemAlertaRetorno")) LerListaDeMensagens(alertas, Response, AMessageTag, true);
}

// ---- Emission ------------------------------------------------------------------------------------------

std::string TZIRoNFSeProviderABRASFv2::MontarIdentificacaoEmitente(const std::string& T) {
  const auto& e = Configuracoes().Geral().Emitente;
  return "<" + T + "CpfCnpj>" + MontarTagCpfCnpj(e.CNPJ, T) + "</" + T + "CpfCnpj>" +
         MontarTagInscricaoMunicipal(e.InscMun, T);
}

// When the check fails no batch is built, and the response keeps what the check left in it.
void TZIRoNFSeProviderABRASFv2::MontarPedidoEmite(TNFSeEmiteResponse& Response) {
  if (VerificarLoteDeRps(Response)) MontarLoteDeRps(Response);
}

// Prefixo goes on the request element and LoteRps, Prefixo2 on the elements inside the batch.
// NameSpace, NameSpace2, IdAttr and Versao are joined straight to the tag name, so each one that
// is not empty must bring its own leading space.
void TZIRoNFSeProviderABRASFv2::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& p) {
  const std::string& P = p.Prefixo;
  const std::string& T = p.Prefixo2;
  const std::string abre = "<" + P + p.TagEnvio + p.NameSpace + ">";
  const std::string fecha = "</" + P + p.TagEnvio + ">";
  const auto m = Response.ModoEnvio;
  // Outside the two batch modes and the test mode, the RPS markup goes directly into the request
  // element, with no batch number, provider or count.
  if (m != meLoteAssincrono && m != meLoteSincrono && m != meTeste) {
    Response.ArquivoEnvio = abre + p.Xml + fecha;
    return;
  }
  const std::string identificacao = MontarIdentificacaoEmitente(T);
  // The same identification is either wrapped in Prestador or left loose in the batch, as
  // GerarPrestadorLoteRps says.
  const std::string prestador = GetConfigMsgDados().GerarPrestadorLoteRps
                                    ? "<" + T + "Prestador>" + identificacao + "</" + T + "Prestador>"
                                    : identificacao;
  // Counts the notes held by the component, not the RPS elements in p.Xml; the two agree as long
  // as p.Xml was made from all of those notes.
  const auto quantidade = std::to_string(Componente().NotasFiscais().Count());
  Response.ArquivoEnvio = abre + "<" + P + "LoteRps" + p.NameSpace2 + p.IdAttr + p.Versao + ">" + "<" + T +
                          "NumeroLote>" + Response.NumeroLote + "</" + T + "NumeroLote>" + prestador + "<" + T +
                          "QuantidadeRps>" + quantidade + "</" + T + "QuantidadeRps>" + "<" + T + "ListaRps>" +
                          p.Xml + "</" + T + "ListaRps></" + P + "LoteRps>" + fecha;
}

// Stores each returned note and adds one summary for it. A note is stored before the next is
// looked at, so a stop halfway keeps the earlier ones.
bool TZIRoNFSeProviderABRASFv2::LerNotasRetornadas(No* R, TNFSeEmiteResponse& Response) {
  No* lista = Filho(R, "ListaNfse");
  if (!lista) {
    AdicionarErro(Response, "X202");
    return false;
  }
  ColetarMensagens(lista, Response, "ListaMensagemRetorno", "MensagemRetorno");
  const auto comps = lista->Childrens().FindAllAnyNs("CompNfse");
  if (comps.empty()) {
    AdicionarErro(Response, "X203");
    return false;
  }
  auto& notas = Componente().NotasFiscais();
  for (No* c : comps) {
    No* nfse = Filho(c, "Nfse");
    if (!nfse) return false;
    No* inf = Filho(nfse, "InfNfse");
    // A note without its information cannot be matched or stored; the notes stored before it stay.
    if (!inf) {
      AdicionarErro(Response, "X999", "Nfse sem o elemento InfNfse");
      return false;
    }
    // These response fields are overwritten by each note and end up holding the last one; with
    // several notes, the values of each are in Resumos.
    Response.NumeroNota = TextoDe(inf, "Numero");
    Response.CodigoVerificacao = TextoDe(inf, "CodigoVerificacao");
    Response.Data = dfe::ParaDataHora(ZIRoXmlBase::ObterConteudoTag(Filho(inf, "DataEmissao"), tcDatHor));
    No* decl = Filho(inf, "DeclaracaoPrestacaoServico");
    // Some answers hold the declaration under Rps instead of DeclaracaoPrestacaoServico.
    if (!decl) decl = Filho(inf, "Rps");
    No* infDecl = Filho(decl, "InfDeclaracaoPrestacaoServico");
    if (!infDecl) return false;
    std::string numeroRps, serieRps;
    if (No* rps = Filho(infDecl, "Rps")) {
      No* id = Filho(rps, "IdentificacaoRps");
      if (!id) return false;
      numeroRps = TextoDe(id, "Numero");
      serieRps = TextoDe(id, "Serie");
    }
    // The RPS number is the first choice because the local note was sent under it; the NFS-e
    // number serves only when the answer names no RPS.
    TNotaFiscal* nota = numeroRps.empty() ? notas.FindByNFSe(Response.NumeroNota) : notas.FindByRps(numeroRps);
    auto& resumo = Response.Resumos.New();
    resumo.NumeroNota = Response.NumeroNota;
    resumo.CodigoVerificacao = Response.CodigoVerificacao;
    resumo.NumeroRps = numeroRps;
    resumo.SerieRps = serieRps;
    TNotaFiscal& guardada = GuardarXmlNotaRetornada(nota, c->OuterXml());
    GravarArquivoNota(guardada);
    // Taken after the file is written, so the summary gets the name the note holds by then.
    resumo.NomeArq = guardada.NomeArq;
  }
  return true;
}

// Reads messages, date and protocol in every mode, and the notes only where the answer should
// bring them. An exception from parsing or storing becomes an X999 error instead of leaving this
// method.
void TZIRoNFSeProviderABRASFv2::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  if (Response.ArquivoRetorno.empty()) {
    AdicionarErro(Response, "X201");
    Response.Sucesso = false;
    return;
  }
  try {
    dfe::TZIRoXmlDocument doc;
    doc.LoadFromXml(Response.ArquivoRetorno);
    No* R = doc.Root();
    ColetarMensagens(R, Response, "ListaMensagemRetorno", "MensagemRetorno");
    Response.Data = dfe::ParaDataHora(ZIRoXmlBase::ObterConteudoTag(Filho(R, "DataRecebimento"), FpFormatoDataRecebimento));
    Response.Protocolo = TextoDe(R, "Protocolo");
    // The other modes stop at the protocol. The returned bool is not used: a refused synchronous
    // batch without ListaNfse ends with the service's own errors plus X202, and the count below
    // makes it a failure.
    if (Response.ModoEnvio == meLoteSincrono || Response.ModoEnvio == meUnitario) LerNotasRetornadas(R, Response);
  } catch (const std::exception& e) {
    AdicionarErro(Response, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  // An error of any step, the stops above included, is no success.
  Response.Sucesso = Response.Erros.Count() == 0;
}

// ---- Services the layout does not have ------------------------------------------------------------------

void TZIRoNFSeProviderABRASFv2::MontarPedidoConsultaSituacao(TNFSeConsultaSituacaoResponse&) { NaoImplementado(); }
void TZIRoNFSeProviderABRASFv2::EmbrulharPedidoConsultaSituacao(TNFSeConsultaSituacaoResponse&,
                                                                const TNFSeParamsResponse&) {
  throw dfe::EZIRoDFeException("Serviço não implementado para este provedor.");
}
void TZIRoNFSeProviderABRASFv2::LerRespostaConsultaSituacao(TNFSeConsultaSituacaoResponse&) {
  throw dfe::EZIRoDFeException("Serviço não implementado para este provedor.");
}
void TZIRoNFSeProviderABRASFv2::MontarPedidoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) { NaoImplementado(); }
// For the link query only the building step calls NaoImplementado; wrapping and reading have empty
// bodies and leave the response untouched.
void TZIRoNFSeProviderABRASFv2::EmbrulharPedidoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&,
                                                                const TNFSeParamsResponse&) {}
void TZIRoNFSeProviderABRASFv2::LerRespostaConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) {}
// Defines the three steps of one service, S being pasted into the method names and R naming its
// response type. Building and wrapping call NaoImplementado, reading does nothing.
#define QV_NFSE_ABRASFV2_SEM(S, R)                                                                             \
  void TZIRoNFSeProviderABRASFv2::MontarPedido##S(R&) { NaoImplementado(); }                                   \
  void TZIRoNFSeProviderABRASFv2::EmbrulharPedido##S(R&, const TNFSeParamsResponse&) { NaoImplementado(); }    \
  void TZIRoNFSeProviderABRASFv2::LerResposta##S(R&) {}
// The list macro applies the definition above to each service it names, so a service given a real
// implementation must leave that list, or its methods would be defined twice.
QV_NFSE_ABRASFV2_SEM_SERVICO(QV_NFSE_ABRASFV2_SEM)
#undef QV_NFSE_ABRASFV2_SEM

}  // namespace nfse::provider
