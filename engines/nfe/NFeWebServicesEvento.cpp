/*
 * Sends a batch of fiscal events and writes each answer back onto the event it belongs to. The
 * batch held by FEvento drives the whole run: its first item settles address, layout and
 * environment, then its items are copied, written as XML and signed one by one. The joined message
 * is checked against the schemas before the data step ends. DadosMsg carries the signed text from
 * DefinirDadosMsg to TratarResposta, which cuts the processed documents out of it, so address,
 * data and answer must run in that order.
 */
#include "engines/nfe/NFeWebServices.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/dfe/DfeEvent.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/EventoNFe.h"
#include "engines/nfe/NFeWebServicesUtil.h"
#include "engines/nfe/RetEventoNFe.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

namespace nfe {

namespace detail_evento {

// The detail schema of an event type; schErro for the types that have none.
dfeConversaoNFe::TSchemaNFe SchemaDoEvento(TpcnTpEvento t) {
  using namespace dfeConversaoNFe;
  switch (t) {
    case teCCe: return schEnvCCe;
    case teCancelamento: return schcancNFe;
    case teManifDestConfirmacao: return schManifDestConfirmacao;
    case teManifDestCiencia: return schManifDestCiencia;
    case teManifDestDesconhecimento: return schManifDestDesconhecimento;
    case teManifDestOperNaoRealizada: return schManifDestOperNaoRealizada;
    case teEPECNFe: return schEnvEPEC;
    case tePedProrrog1: return schPedProrrog1;
    case tePedProrrog2: return schPedProrrog2;
    case teCanPedProrrog1: return schCanPedProrrog1;
    case teCanPedProrrog2: return schCanPedProrrog2;
    case teCancSubst: return schCancSubst;
    case teComprEntregaNFe: return schCompEntrega;
    case teCancComprEntregaNFe: return schCancCompEntrega;
    case teAtorInteressadoNFe: return schAtorInteressadoNFe;
    case teInsucessoEntregaNFe: return schInsucessoEntregaNFe;
    case teCancInsucessoEntregaNFe: return schCancInsucessoEntregaNFe;
    case tePagamentoIntegralIbsCbs: return schPagamentoIntegralIbsCbs;
    case tePerecimentoFornecedor: return schPerecimentoFornecedor;
    case teFornecimentoNaoRealizado: return schFornecimentoNaoRealizado;
    case teApropriacaoCredPres: return schApropriacaoCredPres;
    case teConsumoPessoal: return schConsumoPessoal;
    case tePerecimentoAdquirente: return schPerecimentoAdquirente;
    case teAceiteDebitoCredito: return schAceiteDebitoCredito;
    case teImobilizacaoItem: return schImobilizacaoItem;
    // Types without a case, teNaoMapeado among them, end here, and DefinirDadosMsg then refuses
    // the whole batch. A new event type needs its case before it can be sent.
    default: return schErro;
  }
}

// Types that go to the service of the state named in the note's key. DefinirURL sends those not
// listed to "AN" or "SVRS", so teCCe stays with the state while teManifDestCiencia leaves it.
bool TipoDoEstado(TpcnTpEvento t) {
  return t == teCCe || t == teCancelamento || t == tePedProrrog1 || t == tePedProrrog2 || t == teCanPedProrrog1 ||
         t == teCanPedProrrog2 || t == teCancSubst;
}

}  // namespace detail_evento

TNFeEnvEvento::TNFeEnvEvento(INFeWebServicesDono& ADono, TEventoNFe& AEvento)
    : TNFeWebService(ADono, dfe::DfeChamada::Evento), FEvento(AEvento) {
  // Gives FRetorno its first object, so TratarResposta and GerarMsgLog can dereference it without
  // a null check.
  Clear();
}
TNFeEnvEvento::~TNFeEnvEvento() = default;

// Drops the previous answer by replacing the object, so a reference kept to the old one dangles
// afterwards. The event batch belongs to the owner and is left as it is.
void TNFeEnvEvento::Clear() {
  TNFeWebService::Clear();
  FCNPJ.clear();
  FIE.clear();
  FRetorno = std::make_unique<TRetEventoNFe>();
}

std::string TNFeEnvEvento::GerarPathEvento(const std::string& ACNPJ, const std::string& AIE) {
  // The event type is taken from the first item, with teNaoMapeado standing in for an empty batch
  // so that item 0 is not read.
  const TpcnTpEvento tipo = FEvento.Evento.Count() > 0 ? FEvento.Evento[0].InfEvento.tpEvento : teNaoMapeado;
  return FConfNFe.Arquivos().GetPathEvento(tipo, ACNPJ, AIE);
}

void TNFeEnvEvento::DefinirURL() {
  // Has to come first, because the lines below read item 0 unconditionally.
  if (FEvento.Evento.Count() == 0) throw EDFeException("Nenhum evento informado");
  // The batch travels as one message to one address, so the first event decides for all the
  // others.
  TInfEvento& ev = FEvento.Evento[0].InfEvento;
  Layout = dfeConversaoNFe::LayNFeEvento;
  FCNPJ = ev.CNPJ;
  TpAmb = ev.tpAmb;
  FIE = ev.detEvento.IE;
  // Model and state come out of the note's key, not out of the configuration: the event must reach
  // the authority that holds the note.
  const TpcnModeloDF modelo = ObterModeloPorChave(ev.chNFe);
  std::string uf = UFChave(DFeUtil::ExtrairUFChaveAcesso(ev.chNFe));
  // Tested before TipoDoEstado, which does not list teEPECNFe and would send it to "AN". Here uf
  // keeps the state of the key. State 35 is São Paulo's IBGE code.
  if (ev.tpEvento == teEPECNFe && FPConfiguracoes.WebServices().UFCodigo() == 35 &&
      FConfNFe.Geral().ModeloDF() == moNFCe) {
    Layout = dfeConversaoNFe::LayNFCeEPEC;
  } else if (!detail_evento::TipoDoEstado(ev.tpEvento)) {
    Layout = dfeConversaoNFe::LayNFeEventoAN;
    // "AN" takes the place of a state abbreviation in the service lookup; the test below may still
    // replace it with "SVRS".
    uf = "AN";
    // The IBS/CBS events are registered by the SVRS, whatever the note's state.
    if (ev.tpEvento == teInsucessoEntregaNFe || ev.tpEvento == teCancInsucessoEntregaNFe ||
        EventoIbsCbs(ev.tpEvento)) {
      Layout = dfeConversaoNFe::LayNFeEvento;
      uf = "SVRS";
    }
  }
  LerServico(modelo, uf, TpAmb, Layout, VersaoDFToDbl(FConfNFe.Geral().VersaoDF()));
}

void TNFeEnvEvento::DefinirServicoEAction() {
  const std::string base = Namespace() + "/wsdl/";
  // From 4.00 on, a name that is already filled is kept and only a blank one is derived.
  // SoapAction builds on Servico, so Servico must be settled first. Older layouts overwrite both
  // and use the same text for them.
  if (FConfNFe.Geral().VersaoDF() >= ve400) {
    if (Servico.empty()) Servico = base + "NFeRecepcaoEvento4";
    if (SoapAction.empty()) SoapAction = Servico + "/nfeRecepcaoEvento";
  } else {
    Servico = base + "RecepcaoEvento";
    SoapAction = Servico;
  }
}

// Builds, signs and checks the message on a copy of the batch, so the environment and writer
// options set here do not touch the caller's events. Only the ids travel back, at the very end,
// once all checks have passed.
void TNFeEnvEvento::DefinirDadosMsg() {
  TEventoNFe lote;
  lote.idLote = idLote;
  // The writer has one set of options for the whole batch, so a single event that needs its
  // accents keeps them for the others too.
  bool manterAcentos = false;
  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    const TInfEvento& orig = FEvento.Evento[i].InfEvento;
    TInfEvento& novo = lote.Evento.New().InfEvento;
    novo = orig;
    // TpAmb was set by DefinirURL from the first event, which gives every event of the message the
    // same environment.
    novo.tpAmb = TpAmb;
    novo.SetcOrgao(orig.cOrgao());
    if (orig.tpEvento == teAtorInteressadoNFe || EventoIbsCbs(orig.tpEvento)) manterAcentos = true;
  }
  lote.Versao = VersaoServico;
  AjustarOpcoes(lote.Gerador().Opcoes);
  // The interested party's conditions of use are legal text, and an IBS/CBS event's description the
  // schema's one text: their accents stay.
  if (manterAcentos) lote.Gerador().Opcoes.RetirarAcentos = false;
  lote.GerarXML();
  const std::string escrito = lote.Gerador().ArquivoFormatoXML;

  // Each event carries a signature of its own, so the text is split into the envelope's head, the
  // events and the closing tag. The events are signed apart and the envelope is put back around
  // them.
  const auto pEvento = escrito.find("<evento ");
  if (pEvento == std::string::npos) throw EDFeException("Nenhum evento informado");
  const std::string cabecalho = escrito.substr(0, pEvento);
  std::string eventos = escrito.substr(pEvento);
  const auto pFim = eventos.rfind("</envEvento>");
  if (pFim != std::string::npos) eventos.erase(pFim);

  std::string assinados;
  const std::string fecha = "</evento>";
  // Each pass cuts one event off the front, up to and including its closing tag, until none is
  // left. AssinarXML leaves its result in DadosMsg, which the next call overwrites, so it is
  // appended at once.
  for (auto p = eventos.find(fecha); p != std::string::npos; p = eventos.find(fecha)) {
    const std::string um = eventos.substr(0, p + fecha.size());
    eventos.erase(0, p + fecha.size());
    AssinarXML(um, "evento", "infEvento", "Falha ao assinar o Envio de Evento ");
    assinados += DadosMsg;
  }
  const auto decl = assinados.find("?>");
  if (decl != std::string::npos) {
    // Every event signed on its own may bring a declaration; only the first one stays in front.
    const std::string primeira = assinados.substr(0, decl + 2);
    std::string corpo = assinados.substr(decl + 2);
    for (auto d = corpo.find("<?xml"); d != std::string::npos; d = corpo.find("<?xml")) {
      const auto f = corpo.find("?>", d);
      // The count takes in the closing "?>": for "<?xml a?>" at 0, f is 7 and 9 characters go. An
      // unterminated declaration is erased to the end of the text.
      corpo.erase(d, f == std::string::npos ? std::string::npos : f + 2 - d);
    }
    // An XML declaration may only stand at the very start, so the envelope's head goes in after
    // it.
    DadosMsg = primeira + cabecalho + corpo + "</envEvento>";
  } else {
    DadosMsg = cabecalho + assinados + "</envEvento>";
  }

  // Message and details are checked before anything leaves: the authority would refuse them.
  Msg.clear();
  double versao = 1.00;
  std::string arqSchema;
  FPDFeOwner.LocalizarArquivoSchema("envEvento", versao, arqSchema);
  std::string erro;
  // One event without a detail schema fails the whole batch, so the loop further down only meets
  // types that have one.
  bool temDetalhe = true;
  for (int i = 0; i < FEvento.Evento.Count(); ++i)
    if (detail_evento::SchemaDoEvento(FEvento.Evento[i].InfEvento.tpEvento) == dfeConversaoNFe::schErro)
      temDetalhe = false;
  // With no schema file the validator is not called and erro stays empty; the branch below then
  // picks a message of its own.
  const bool valido = !arqSchema.empty() && FPDFeOwner.SSL().Validar(DadosMsg, arqSchema, erro);
  if (!valido || !temDetalhe) {
    if (erro.empty()) erro = arqSchema.empty() && temDetalhe ? "Arquivo de Schema não encontrado: envEvento"
                                                             : "Schema do Evento não foi definido";
    throw EDFeException("Falha na validação da Mensagem do Evento: " + erro);
  }
  // Each event is checked against its own type's detail schema, so a mixed batch cannot pass one
  // event's detail under another's rules.
  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    const auto sch = detail_evento::SchemaDoEvento(FEvento.Evento[i].InfEvento.tpEvento);
    // Reads the unsigned text by position, which works because the copy was filled in the order of
    // FEvento.
    const std::string det = wsutil::ExtrairConteudo(wsutil::ExtrairElemento(escrito, "evento", i), "detEvento");
    // The cut-out content has lost the wrapper that carried its version and the namespace
    // inherited from the envelope, so both are written again for the validator.
    const std::string xml = "<detEvento versao=\"" + VersaoServico + "\" xmlns=\"" + Namespace() + "\">" + det +
                            "</detEvento>";
    double v = 1.00;
    std::string arq;
    FPDFeOwner.LocalizarArquivoSchema(dfeConversaoNFe::SchemaEventoToStr(sch), v, arq);
    std::string erroDet;
    if (arq.empty()) erroDet = "Arquivo de Schema não encontrado: " + dfeConversaoNFe::SchemaEventoToStr(sch);
    if (arq.empty() || !FPDFeOwner.SSL().Validar(xml, arq, erroDet))
      throw EDFeException("Falha na validação dos dados do Evento: " + erroDet);
  }
  // Takes over the ids as they stand after GerarXML, since TratarResposta matches the answers by
  // them first.
  for (int i = 0; i < FEvento.Evento.Count() && i < lote.Evento.Count(); ++i)
    FEvento.Evento[i].InfEvento.id = lote.Evento[i].InfEvento.id;
}

// True means that the batch as a whole came back with status 128. Whether a single event was
// accepted is told by its own RetInfEvento.cStat.
bool TNFeEnvEvento::TratarResposta() {
  FEvento.idLote = idLote;
  const std::string texto = LerRetorno();
  TRetEventoNFe& r = *FRetorno;
  r.Leitor().Arquivo = texto;
  r.LerXml();
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  TpAmb = r.tpAmb;
  Msg = xMotivo;
  // Leaves before any event is touched, so their RetInfEvento keep what they held before the call.
  if (cStat != 128) return false;

  // An answer belongs to the event it names: by Id, else by key, type and sequence together.
  std::vector<dfe::DfeEventRef> enviados, respostas;
  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    const TInfEvento& ev = FEvento.Evento[i].InfEvento;
    enviados.push_back({ev.id, ev.chNFe, static_cast<int>(ev.tpEvento), ev.nSeqEvento});
  }
  for (int k = 0; k < r.retEvento.Count(); ++k) {
    const TRetInfEvento& ret = r.retEvento[k].RetInfEvento;
    respostas.push_back({ret.Id, ret.chNFe, static_cast<int>(ret.tpEvento), ret.nSeqEvento});
  }
  const std::vector<int> casadas = dfe::DfeEventAnswerMatch(enviados, respostas);
  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    TInfEventoCollectionItem& item = FEvento.Evento[i];
    const TInfEvento& ev = item.InfEvento;
    // Position of the answer for event i, negative when there is none. If A and B were sent and
    // the answers come as B, A, the list is 1, 0.
    const int j = casadas[static_cast<std::size_t>(i)];
    if (j < 0) continue;
    TRetInfEvento& ret = r.retEvento[j].RetInfEvento;
    item.RetInfEvento.tpAmb = ret.tpAmb;
    item.RetInfEvento.nProt = ret.nProt;
    item.RetInfEvento.dhRegEvento = ret.dhRegEvento;
    item.RetInfEvento.cStat = ret.cStat;
    item.RetInfEvento.xMotivo = ret.xMotivo;

    std::string doc;
    if (ret.cStat == 135 || ret.cStat == 136 || ret.cStat == 155) {
      // Takes two different positions: i counts events in the sent message, j answers in the
      // returned text. DadosMsg must still hold the signed batch here.
      doc = dfe::ProcEventoBuilder::Montar(dfe::NFeKind, VersaoServico, DadosMsg, i, texto, j);
      ConfereProcessado(std::string(dfe::NFeKind.procEventTag.substr(4)), ev.id, doc);
      if (FConfNFe.Arquivos().Salvar) {
        std::string pasta = GerarPathEvento(ev.CNPJ, ev.detEvento.IE);
        if (!pasta.empty() && pasta.back() != '/') pasta += '/';
        const std::string nome = pasta + qv::text::CaracteresChave(ev.id) + std::string(dfe::NFeKind.eventFileSuffix);
        FPDFeOwner.Gravar(nome, doc);
        ret.NomeArquivo = nome;
        item.RetInfEvento.NomeArquivo = nome;
      }
      doc = qv::text::ComDeclaracaoXml(doc);
    }
    // Assigned for other statuses too, where doc is empty, so no document from an earlier send
    // stays on the event.
    ret.XML = doc;
    item.RetInfEvento.XML = doc;
  }
  return true;
}

std::string TNFeEnvEvento::GerarMsgLog() {
  std::string s = wsutil::Linhas({"Versão Layout: " + FRetorno->versao + " ",
                                  "Ambiente: " + wsutil::AmbienteLog(FRetorno->tpAmb) + " ",
                                  "Versão Aplicativo: " + FRetorno->verAplic + " ",
                                  "Status Código: " + std::to_string(FRetorno->cStat) + " ",
                                  "Status Descrição: " + FRetorno->xMotivo + " "});
  // Only the first answer's date is logged, and the line is left out when no event was answered.
  if (FRetorno->retEvento.Count() > 0)
    s += "Recebimento: " + wsutil::DataLog(FRetorno->retEvento[0].RetInfEvento.dhRegEvento) + " \r\n";
  return s;
}

std::string TNFeEnvEvento::GerarMsgErro(const std::exception& E) {
  return GerarMsgErroPadrao("WebService Evento:", E);
}

std::string TNFeEnvEvento::GerarPrefixoArquivo() { return std::to_string(idLote); }

}  // namespace nfe
