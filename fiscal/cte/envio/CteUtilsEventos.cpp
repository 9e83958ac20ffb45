// The CT-e's events (cancellation, correction letter, the taker's disagreement), the annulment
// record and number voiding.
#include "fiscal/cte/envio/CteUtils.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/integracao/Dominio.h"
#include "core/base/Erros.h"
#include "core/data/Campos.h"
#include "core/net/DAOConexao.h"
#include "fiscal/cte/envio/CteUtilsInterno.h"
#include "fiscal/cte/envio/StatusCTe.h"
#include "engines/cte/CTe.h"  // before the component, whose names it brings in
#include "engines/cte/CTeWebServices.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/EventoCTe.h"
#include "engines/cte/RetConsSitCTe.h"
#include "engines/cte/MotorCTe.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/registro/CteOS.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/dfe/DfeDocument.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/DFeVariant.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/seguros/Seguro.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Documentos.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

namespace qv::cte {

using qv::data::Variant;
using namespace dfeConversao;

using namespace utils_detail;

namespace {

// The static lives inside the function, so the hook exists from the first call, whatever order the
// program's other statics are built in. The reference lets the setter assign it and callers test
// it for empty before calling it.
std::function<std::string()>& EscolheCteDesacordo() {
  static std::function<std::string()> f;
  return f;
}

// A field that gives no integer reads as 0 before it is narrowed to int, so a correction item
// without NUMERO is sent with item number 0.
int InteiroDe(const Variant& v) { return qv::text::Estreito<int>(v.TryInt64().value_or(0), "v"); }

// Trimmed and upper-cased because the value serves two ends that must agree: it picks the clock in
// AgoraNaEmpresa and is written as the UF of the delivery events.
std::string UFEmpresa() { return qv::text::Maiusculas(std::string(qv::text::Apara(CampoEmpresa("UF")))); }
// Events are dated on the clock of the company's state, whatever zone the machine keeps: the
// authority refuses one dated ahead of its own clock.
dfe::TDateTime AgoraNaEmpresa() { return dfeAuxiliar::AgoraNaUF(UFEmpresa()); }

// The answer to one event, as the user is told it.
std::string MensagemEvento(const ::cte::TRetInfEvento& r, dfe::TDateTime recebimento, bool comRecebimento) {
  // Works from the answer alone, so callers can also pass one they built themselves, as
  // EnviaEventoDoRegistro does for a refusal; the protocol line then stays blank.
  std::string t = "\nRetorno CTe:\nStatus: " + std::to_string(r.cStat) + "\nNúmero de Protocolo: " + r.nProt +
                  "\nMensagem: " + RetornaErro(r.cStat, r.xMotivo);
  // A date of 0 means that none was received: the label is kept with nothing after it, rather than
  // showing the zero day as a real date.
  if (comRecebimento)
    t += "\nData do Recebimento: " + (recebimento == 0 ? std::string() : dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", recebimento));
  return t;
}

}  // namespace

// The hook supplies the path of the CT-e file to contest. Installing another replaces the former
// one, and an empty function counts as not installed.
void TCteUtils::SetEscolheCteDesacordo(std::function<std::string()> f) { EscolheCteDesacordo() = std::move(f); }
// Fills in the delivery data and returns true when the user confirms. Entrega treats an empty hook
// like a dialog the user left.
std::function<bool(TDadosEntrega&)>& DialogoEntrega() {
  static std::function<bool(TDadosEntrega&)> f;
  return f;
}
void TCteUtils::SetDialogoEntrega(std::function<bool(TDadosEntrega&)> f) { DialogoEntrega() = std::move(f); }

// Fills in the range to void and returns true when the user confirms. Inutilizar calls it when it
// was given no number of its own.
std::function<bool(TFaixaCte&)>& DialogoInutilizacao() {
  static std::function<bool(TFaixaCte&)> f;
  return f;
}

// Tells whether a chooser was installed without running it, since calling the hook would already
// ask for the file.
bool EscolheCteDesacordoInstalado() { return static_cast<bool>(EscolheCteDesacordo()); }

// Entry point that needs no TCteUtils from its caller: it asks first, builds a driver for this one
// operation and turns exceptions into a message, so a standard exception from the driver does not
// reach the caller.
void ExecutaPrestacaoDesacordo() {
  auto& ui = qv::ui::service();
  if (!ui.message(qv::ui::MessageKind::Question, QStringLiteral("Deseja realmente executar a operação?"))) return;
  ui.showWait(QStringLiteral("Iniciando Prestação em Desacordo (Tomador)..."), false);
  try {
    TCteUtils driver;
    // The result can be dropped: the driver shows the authority's answer itself, and a choice the
    // user abandoned needs no message.
    driver.PrestacaoDesacordoTomador();
  } catch (const std::exception& e) {
    // Closed before the message so the error does not appear under the wait text; the call after
    // the block serves the normal way out.
    ui.closeWait();
    Mostra(qv::ui::MessageKind::Error, qv::nfe::TextoErroMotor(e));
  }
  ui.closeWait();
}

::cte::TInfEvento& TCteUtils::NovoEvento(TpcnTpEvento tipo) {
  // Starts the batch again with a single event, so the answer is later read at Evento[0]. The
  // document must be loaded beforehand, because the key comes from it. The returned reference
  // points into the batch: the caller completes it and sends it before the next Clear.
  auto& lote = FCTe->EventoCTe();
  lote.Evento.Clear();
  auto& e = lote.Evento.New().InfEvento;
  if (FCTe->Conhecimentos().Count()) {
    const std::string id = FCTe->Conhecimentos()[0].CTe().infCTe.Id;
    // The Id is a three-letter prefix followed by the key: from 47 characters, substr(3, 44) drops
    // the prefix and keeps the 44 of the key. An Id of three characters or fewer gives an empty
    // key.
    e.chCTe = id.size() > 3 ? id.substr(3, 44) : std::string();
  }
  e.CNPJ = qv::text::SoDigitos(CampoEmpresa("CNPJ"));
  e.dhEvento = AgoraNaEmpresa();
  e.tpEvento = tipo;
  // Default for events sent once; the correction letter does not come through here and takes its
  // sequence from its record.
  e.nSeqEvento = 1;
  return e;
}

// True means that the event was sent and answered, not that it was registered: the caller must
// still read cStat in Evento[0]. False means that no justification was obtained and nothing was
// sent. The justification goes back through the reference.
bool TCteUtils::EnviaCancelamento(qv::core::TClasseBase& r, const std::string& titulo, std::string& justificativa) {
  CarregaXML(Codigo(r));
  // An empty list after CarregaXML means no stored document, and without one there is neither a
  // key for the event nor anything to query.
  if (FCTe->Conhecimentos().Count() == 0)
    throw qv::core::AppError("Este " + Sigla() + " ainda não tem XML armazenado: não é possível cancelá-lo.");
  if (!qv::nfe::driver::PedeJustificativa(
          titulo, "É preciso ter o mínimo de 15 caracteres na mensagem para efetuar o cancelamento", justificativa))
    return false;
  auto& e = NovoEvento(teCancelamento);
  e.detEvento.xJust = justificativa;
  // The event must name the authorisation protocol, which is taken here from the authority's
  // answer to a query, not from the record; the query therefore has to come before the send.
  FCTe->Consultar();
  e.detEvento.nProt = FCTe->WebServices().Consulta().Protocolo;
  // The record's own number serves as the batch number, or 0 when the field holds none.
  FCTe->EnviarEvento(r.GetCampo("NUMERO").TryInt64().value_or(0));
  const auto& ret = FCTe->EventoCTe().Evento[0].RetInfEvento;
  // The record changes only on 135, the status this code takes as registered. With another answer
  // its fields stay as they were, and the caller reports the refusal.
  if (ret.cStat == 135) {
    std::string recusa;
    r.SetCampo("XMLEVENTO", Variant(dfe::EventoProcessadoConferido(*FCTe, dfe::CTeKind, e.Id, ret.XML, recusa)));
    r.SetCampo("JUSTIFICATIVACANCELAMENTO", Variant(justificativa));
    r.SetCampo("STATUS", "C");
    r.Atualiza();
    // Shown after Atualiza, so the cancelled status is already stored whatever this text says
    // about the processed event.
    if (!recusa.empty()) Mostra(qv::ui::MessageKind::Warning, recusa);
  }
  return true;
}

// Sends the cancellation, then passes a registered one on to the insurer and the accounting
// integration, and shows a single message at the end with the outcome. The result tells whether it
// was registered, which is stricter than that of EnviaCancelamento.
bool TCteUtils::Cancelar(TCte& pCTe) {
  std::string justificativa;
  if (!EnviaCancelamento(pCTe, "Cancelamento do CTe:", justificativa)) return false;
  // Both references point into the batch that EnviaCancelamento left in the engine; it must not be
  // cleared before the final message, which still reads them.
  const auto& e = FCTe->EventoCTe().Evento[0];
  const auto& r = e.RetInfEvento;
  std::string retornoSeguro;
  const bool registrado = r.cStat == 135;
  if (registrado) {
    qv::app::TEmpresaConfiguracao cfg;
    // The integrated insurance switch is kept with the MDF-e settings, so those are read even
    // though the document is a CT-e.
    cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocMDFE);
    if (cfg.MDFe().segurointegrado()) {
      qv::nfe::driver::DocumentoAverbado d;
      d.tipo = qv::seguros::TDocumento::tdCte;
      d.chave = e.InfEvento.chCTe;
      d.xmlEvento = r.XML;
      d.numero = pCTe.GetCampo("NUMERO").AsString();
      d.cnpjEmpresa = qv::text::SoDigitos(CampoEmpresa("CNPJ"));
      // The export is handed over as a function, so the file is written only if the insurer's side
      // asks for it. The record is captured by reference and must outlive the call; the key is
      // copied. The overload used is the one that returns the file's path.
      d.exportaEvento = [this, &pCTe, chave = e.InfEvento.chCTe] {
        return ExportarXMLEvento(Codigo(pCTe), chave);
      };
      retornoSeguro = qv::nfe::driver::CancelaAverbacao(d);
    }
    if (qv::app::TDominio::UsaDominio()) {
      qv::reports::TConsulta c;
      // The event is looked up again by the record's code, which is why this comes after the
      // record was updated; when the query finds none, nothing is sent to accounting.
      if (auto xml = c.GetXMLCTeEvento(Codigo(pCTe), true))
        qv::nfe::driver::EnviaContabilidade(qv::app::kModuloCTe, Codigo(pCTe),
                                            xml->Valor().AsString());
    }
  }
  qv::ui::service().closeWait();
  Mostra(qv::ui::MessageKind::Information,
         retornoSeguro + MensagemEvento(r, FCTe->WebServices().Consulta().DhRecbto, true));
  return registrado;
}

// Sends the event already prepared in the batch and stores it in the record if registered. The
// caller must have loaded the document and filled the event through NovoEvento; the evento text is
// the subject of the refusal message.
bool TCteUtils::EnviaEventoDoRegistro(TCte& pCTe, const std::string& evento) {
  auto& envio = FCTe->WebServices().EnvEvento();
  // Zeroed so the handler can tell two failures apart: still 0 means that no answer arrived and
  // the exception goes on, anything else is a refusal. A status left by an earlier send would make
  // a lost connection look like a refusal.
  envio.cStat = 0;
  try {
    FCTe->EnviarEvento(pCTe.GetCampo("NUMERO").TryInt64().value_or(0));
  } catch (const std::exception&) {
    // An answer that refused the event is the authority's word, not a failure of the send.
    if (envio.cStat == 0) throw;
    ::cte::TRetInfEvento recusa;
    // The refusal came in the batch's answer, so an event answer is built from its status and
    // reason to reuse the same message layout.
    recusa.cStat = envio.cStat;
    recusa.xMotivo = envio.xMotivo;
    qv::ui::service().closeWait();
    Mostra(qv::ui::MessageKind::Warning, evento + " não foi registrado." + MensagemEvento(recusa, 0, false));
    return false;
  }
  const auto& r = FCTe->EventoCTe().Evento[0].RetInfEvento;
  const bool registrado = r.cStat == 135;
  std::string recusa;
  if (registrado) {
    const auto& id = FCTe->EventoCTe().Evento[0].InfEvento.Id;
    // This is the field the cancellation writes too, so the record keeps the event registered
    // last. STATUS is left alone: a delivery event does not change the state of the document.
    pCTe.SetCampo("XMLEVENTO", Variant(dfe::EventoProcessadoConferido(*FCTe, dfe::CTeKind, id, r.XML, recusa)));
    pCTe.Atualiza();
  }
  if (!recusa.empty()) Mostra(qv::ui::MessageKind::Warning, recusa);
  qv::ui::service().closeWait();
  // A refusal heads the authority's answer with what it means for the user.
  if (registrado) Mostra(qv::ui::MessageKind::Information, MensagemEvento(r, 0, false));
  else Mostra(qv::ui::MessageKind::Warning, evento + " não foi registrado." + MensagemEvento(r, 0, false));
  return registrado;
}

// The second argument of Entrega picks the event: 0 for the proof of delivery, 1 for the failed
// delivery.
bool TCteUtils::ComprovanteEntrega(TCte& pCTe) { return Entrega(pCTe, 0); }
bool TCteUtils::InsucessoEntrega(TCte& pCTe) { return Entrega(pCTe, 1); }

// One path for both delivery events: load the document, let the dialog complete the data, fill the
// fields of the chosen kind, then send through EnviaEventoDoRegistro. The two kinds differ in the
// event type, in their set of fields and in the name shown to the user.
bool TCteUtils::Entrega(TCte& pCTe, int tipo) {
  const std::string evento = tipo == 0 ? "O Comprovante de Entrega" : "O Insucesso de Entrega";
  CarregaXML(Codigo(pCTe));
  if (FCTe->Conhecimentos().Count() == 0)
    throw qv::core::AppError("Este CT-e ainda não tem XML armazenado: não é possível registrar a entrega.");
  TDadosEntrega dados;
  dados.codigoCte = pCTe.GetCampo("CODIGO").TryInt64().value_or(0);
  dados.tipo = tipo;
  dados.chaveCte = FCTe->Conhecimentos()[0].NumID();
  dados.cpfCnpjEmitente = CampoEmpresa("CNPJ");
  // Proposed from the clock of the company's state; the value used further down is the one that
  // the dialog leaves in this field.
  dados.dataHora = dfe::Data(AgoraNaEmpresa()).AsDateTime();
  // The dialog is not typed into under a wait text.
  qv::ui::service().closeWait();
  if (!DialogoEntrega() || !DialogoEntrega()(dados)) {
    Mostra(qv::ui::MessageKind::Information, evento + " não foi enviado: os dados de entrega não foram confirmados.");
    return false;
  }
  const auto& documento = FCTe->Conhecimentos()[0].CTe();
  auto& e = NovoEvento(tipo == 0 ? teComprEntrega : teInsucessoEntregaCTe);
  auto& d = e.detEvento;
  // Taken from the stored document, unlike the cancellation, which asks the authority for it.
  d.nProt = documento.procCTe.nProt;
  // The event's times carry the offset of the company's state, on whose clock they were read.
  d.UF = UFEmpresa();
  // The hash routine refuses a missing image with its own text.
  const std::string hash = DFeUtil::CalcularHashArquivo(dados.imagem, dados.chaveCte);
  const dfe::TDateTime quando = dfe::ParaDataHora(Variant(dados.dataHora));
  if (tipo == 0) {
    d.dhEntrega = quando;
    d.nDoc = dados.documento;
    d.xNome = dados.nome;
    d.hashEntrega = hash;
    // The moment the hash was computed, kept apart from the delivery time above, which may be
    // earlier.
    d.dhHashEntrega = AgoraNaEmpresa();
  } else {
    d.dhTentativaEntrega = quando;
    d.nTentativa = dados.tentativas;
    // The reason is cast only inside the enumeration's range of 0 to 3. A value such as -1 or 4
    // leaves tpMotivo as the new event had it.
    if (dados.motivo >= 0 && dados.motivo <= 3) d.tpMotivo = static_cast<::cte::TtpMotivo>(dados.motivo);
    d.xJustMotivo = dados.justificativa;
    d.hashTentativaEntrega = hash;
    d.dhHashTentativaEntrega = AgoraNaEmpresa();
  }
  // The NF-e key is optional: without one, no delivery group is created, so no empty group goes
  // into the event.
  if (!dados.chaveNFe.empty()) d.infEntrega.New().chNFe = dados.chaveNFe;
  return EnviaEventoDoRegistro(pCTe, evento);
}

// Asks the user for the protocol of the delivery event, since this record does not supply it, and
// sends the event that withdraws that delivery. Leaving the box ends with false and nothing sent.
bool TCteUtils::CancelamentoEntrega(TCte& pCTe) {
  CarregaXML(Codigo(pCTe));
  if (FCTe->Conhecimentos().Count() == 0)
    throw qv::core::AppError("Este CT-e ainda não tem XML armazenado: não é possível cancelar a entrega.");
  auto& ui = qv::ui::service();
  QString protocolo;
  // Gives two chances. A blank answer with vez at 0 warns and asks again; a second blank, with vez
  // at 1, warns and gives up.
  for (int vez = 0;; ++vez) {
    ui.closeWait();
    protocolo.clear();
    if (!ui.input(QStringLiteral("Protocolo do Comprovante de Entrega:"),
                  QStringLiteral("Comprovante de Entrega\n(Evento do CT-e)"), protocolo))
      return false;
    if (!protocolo.trimmed().isEmpty()) break;
    if (vez == 1) {
      Mostra(qv::ui::MessageKind::Warning, "Protocolo do Comprovante de entrega não informado.");
      return false;
    }
    Mostra(qv::ui::MessageKind::Warning, "É necessário informar o número do protocolo do evento de entrega.");
  }
  auto& e = NovoEvento(teCancComprEntrega);
  // Two protocols travel together: nProt is that of the CT-e itself, nProtCE that of the delivery
  // event being cancelled.
  e.detEvento.nProt = FCTe->Conhecimentos()[0].CTe().procCTe.nProt;
  e.detEvento.nProtCE = protocolo.toStdString();
  return EnviaEventoDoRegistro(pCTe, "O Cancelamento do Comprovante de Entrega");
}

std::string TCteUtils::ExportarXMLEvento(std::int64_t pCodigo, const std::string& chave) {
  qv::reports::TConsulta c;
  auto xml = c.GetXMLCTeEvento(pCodigo, false);
  const auto pasta = qv::os::InstallRoot::DFe() / "CTe" / "XML" / "Eventos";
  std::filesystem::create_directories(pasta);
  // The name is built from the key alone, so the events of one CT-e share a single path in this
  // folder.
  const auto arquivo = pasta / (qv::text::CaracteresChave(chave) + "-procEventoCTe.xml");
  qv::text::GravaArquivo(arquivo, xml ? xml->Valor().AsString() : std::string());
  return arquivo.string();
}

bool TCteUtils::EnviaCartaDeCorrecao(qv::core::TClasseBase& pCarta, const std::string& chave,
                                     const std::vector<std::shared_ptr<qv::core::TClasseBase>>& itens) {
  // Builds the event by hand instead of through NovoEvento, since the key and the sequence come
  // from the letter and no document is loaded. The base-class parameters let letters of other
  // record types use it, as long as they have the same fields.
  auto& lote = FCTe->EventoCTe();
  lote.Evento.Clear();
  // Emptied so that a document left from an earlier operation does not accompany the letter.
  FCTe->Conhecimentos().Clear();
  auto& e = lote.Evento.New().InfEvento;
  e.chCTe = chave;
  e.CNPJ = qv::text::SoDigitos(CampoEmpresa("CNPJ"));
  e.dhEvento = AgoraNaEmpresa();
  e.tpEvento = teCCe;
  e.nSeqEvento = InteiroDe(pCarta.GetCampo("SEQUENCIA"));
  e.detEvento.SetxCondUso({});  // the layout's fixed text
  for (const auto& item : itens) {
    auto& c = e.detEvento.infCorrecao.New();
    c.grupoAlterado = item->GetCampo("GRUPO").AsString();
    c.campoAlterado = item->GetCampo("CAMPO").AsString();
    c.valorAlterado = item->GetCampo("VALOR").AsString();
    c.nroItemAlterado = InteiroDe(item->GetCampo("NUMERO"));
  }
  // Eight digits from year, month, day and seconds: year 25, month 03, day 09 and second 42 give
  // 25030942.
  const std::string lote6 = dfe::FormatDateTime("yymmddss", dfe::Agora());
  FCTe->EnviarEvento(qv::text::InteiroCampo<std::int64_t>(lote6, "lote"));
  const auto& r = lote.Evento[0].RetInfEvento;
  // A refused letter keeps the authority's answer too; only a registered one counts as sent, with
  // its processed file as its layout's schema takes it.
  if (r.cStat == 135) dfe::ConfereEventoProcessado(*FCTe, dfe::CTeKind, e.Id, r.XML);
  pCarta.SetCampo("XML", Variant(r.XML));
  // Without a registration date in the answer, the letter keeps the date it already had instead of
  // a zero one.
  if (r.dhRegEvento != 0) pCarta.SetCampo("DATAHORA", dfe::Data(r.dhRegEvento));
  // The letter's status is a number, with 1 for registered, unlike the letters such as C or A used
  // by the documents.
  if (r.cStat == 135) pCarta.SetCampo("STATUS", Variant(1));
  pCarta.Atualiza();
  qv::ui::service().closeWait();
  Mostra(qv::ui::MessageKind::Information,
         "Retorno:\nStatus da resposta: " + std::to_string(r.cStat) + "\nNúmero de Protocolo: " + r.nProt +
             "\nMensagem: " + r.xMotivo + "\nData e hora do evento: " +
             (r.dhRegEvento == 0 ? std::string() : dfe::FormatDateTime("dd/mm/yyyy", r.dhRegEvento)));
  return r.cStat == 135;
}

bool TCteUtils::GerarCartaDeCorrecao(TCTeCartaDeCorrecao& pCarta) {
  // The letter already carries its CT-e's key and its list of corrections, so no document has to
  // be loaded.
  return EnviaCartaDeCorrecao(pCarta, pCarta.GetCampo("CHAVECTE").AsString(), pCarta.ListInformacoesDeCorrecao);
}

// Looks in the authority's answer for the letter of the given sequence and brings the record up to
// date if it is registered. True means found with status 135. False covers a missing XML, another
// status, a failure, or no such letter, and this last case shows no message.
bool TCteUtils::ConfereCartaDeCorrecao(qv::core::TClasseBase& pCarta, std::int64_t codigoDocumento, int pSequencia,
                                       const std::string& semXml) {
  auto& ui = qv::ui::service();
  ui.showWait(QStringLiteral("Verificando Status do CC-e, aguarde..."), false);
  // Closes the wait text on every way out, including the returns inside the loop. The explicit
  // closeWait calls remain necessary, because messages appear before this destructor runs.
  struct Fim {
    ~Fim() { qv::ui::service().closeWait(); }
  } fim;
  try {
    CarregaXML(codigoDocumento);
    if (FCTe->Conhecimentos().Count() == 0) {
      ui.closeWait();
      Mostra(qv::ui::MessageKind::Warning, semXml);
      return false;
    }
    FCTe->Consultar({}, true);
    const auto& eventos = FCTe->WebServices().Consulta().Retorno().procEventoCTe;
    for (int i = 0; i < eventos.Count(); ++i) {
      const auto& ev = eventos[i].RetEventoCTe;
      // The letter of that sequence: a cancellation also counts from 1.
      if (ev.InfEvento.nSeqEvento != pSequencia || ev.InfEvento.tpEvento != teCCe) continue;
      // The status comes from the event's inner answer when there is one, otherwise from the outer
      // element.
      const int cStat = ev.retEvento.Count() ? ev.retEvento[0].RetInfEvento.cStat : ev.cStat;
      if (cStat == 135) {
        // The processed event the query brings, as its layout's schema takes it.
        dfe::ConfereEventoProcessado(*FCTe, dfe::CTeKind, ev.InfEvento.Id, ev.XML);
        pCarta.SetCampo("XML", Variant(ev.XML));
        pCarta.SetCampo("STATUS", Variant(1));
        pCarta.Atualiza();
      }
      ui.closeWait();
      Mostra(qv::ui::MessageKind::Information,
             "Retorno:\nStatus: " + std::to_string(cStat) + "\nMensagem: " + RetornaErro(cStat) +
                 "\nData do Evento: " +
                 (ev.InfEvento.dhEvento == 0 ? std::string()
                                             : dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", ev.InfEvento.dhEvento)));
      // The first letter with that sequence decides; later entries are not looked at.
      return cStat == 135;
    }
  } catch (const std::exception& e) {
    ui.closeWait();
    Mostra(qv::ui::MessageKind::Error, qv::nfe::TextoErroMotor(e));
  }
  return false;
}

bool TCteUtils::VerificaStatusCCe(TCTeCartaDeCorrecao& pCarta, int pSequencia) {
  return ConfereCartaDeCorrecao(pCarta, pCarta.GetCampo("CODCTE").TryInt64().value_or(0), pSequencia,
                                "Ct-e ainda não foi gerado, não é possível verificar a CC-e correspondente!");
}

// The company acts here as the taker of a service, so the CT-e belongs to another issuer and comes
// from a chosen file, not from a record. The answer is shown but not stored.
bool TCteUtils::PrestacaoDesacordoTomador() {
  // A missing hook and an abandoned choice both give an empty path, and both end quietly.
  const std::string arquivo = EscolheCteDesacordo() ? EscolheCteDesacordo()() : std::string();
  if (arquivo.empty()) return false;
  // The chosen file has to be element 0, the one NovoEvento and the lines below read.
  FCTe->Conhecimentos().Clear();
  if (!FCTe->Conhecimentos().LoadFromFile(arquivo) || FCTe->Conhecimentos().Count() == 0)
    throw qv::core::AppError("O arquivo escolhido não traz um CT-e.", arquivo);
  std::string justificativa;
  if (!qv::nfe::driver::PedeJustificativa(
          "Prestação de Serviço em Desacordo:",
          "É preciso ter o mínimo de 15 caracteres na mensagem para efetuar o serviço de desacordo.", justificativa))
    return false;
  const auto& documento = FCTe->Conhecimentos()[0].CTe();
  const std::string ufEmitente = documento.emit.enderEmit.UF;
  auto& e = NovoEvento(tePrestDesacordo);
  // The event goes to the authority of the issuer's state, read from the document, while the CNPJ
  // that NovoEvento filled in remains that of the company.
  e.SetcOrgao(UFtoCUF(ufEmitente));
  e.detEvento.xOBS = justificativa;
  FCTe->Consultar();
  auto& consulta = FCTe->WebServices().Consulta();
  // The query must precede this line, as it brings the protocol, and also the receipt date used in
  // the message.
  e.detEvento.nProt = consulta.Protocolo;
  // The event has no record of its own: its batch number comes from the clock.
  FCTe->EnviarEvento(qv::text::InteiroCampo<std::int64_t>(dfe::FormatDateTime("yymmddhhnnss", dfe::Agora()), "lote"));
  const auto& r = FCTe->EventoCTe().Evento[0].RetInfEvento;
  qv::ui::service().closeWait();
  Mostra(qv::ui::MessageKind::Information, MensagemEvento(r, consulta.DhRecbto, true));
  if (r.cStat == 135 && qv::ui::service().message(qv::ui::MessageKind::Question, "Deseja imprimir o evento?")) {
    // Copied out before the batch is emptied, so that the returned event can be read back in and
    // printed.
    const std::string xml = r.XML;
    FCTe->EventoCTe().Evento.Clear();
    FCTe->EventoCTe().LerXMLFromString(xml);
    FDACTe->ImprimirEVENTO();
  }
  return r.cStat == 135;
}

// Creates the annulment as a new record ready to be sent later: nothing is transmitted here, and
// pCTe is only read. Failures end in a message, so the caller gets no result to check.
void TCteUtils::Anular(TCte& pCTe, const qv::data::DateTime& Data) {
  try {
    // Element 0 of the pair is the series and element 1 the number that the new record takes.
    const auto serieNumero = TCte::GeraSerieNumero(InteiroDe(pCTe.GetCampo("SERIE")));
    qv::ui::service().showWait(QStringLiteral("Anulando o CT-e, aguarde..."), false);
    // The copy starts from the original's data, so whatever identifies the original or its
    // transmission has to be replaced or emptied before Insere.
    auto anulacao = pCTe.Clone();
    anulacao->RodaGenerator();
    anulacao->SetCampo("CHAVE", Variant(""));
    // The original's key moves to this field as the link between the two records, while CHAVE
    // stays empty until the annulment has its own.
    anulacao->SetCampo("CHAVECTEANULACAO", pCTe.GetCampo("CHAVE"));
    anulacao->SetCampo("TIPOCTE", Variant(2));
    anulacao->SetCampo("STATUS", Variant("N"));
    anulacao->SetCampo("SERIE", Variant(serieNumero.at(0)));
    anulacao->SetCampo("NUMERO", Variant(serieNumero.at(1)));
    anulacao->SetCampo("DATAHORAEMISAO", Variant(Data));
    const auto ini = pCTe.GetCampo("CODMUNINI").TryInt64().value_or(0);
    const auto fim = pCTe.GetCampo("CODMUNFIM").TryInt64().value_or(0);
    // The first match wins: 9999999 at either end gives 222, different municipalities give 132 and
    // equal ones 23. So a start of 10 and an end of 20 give 132, and 10 with 10 gives 23.
    anulacao->SetCampo("CODCFOP", Variant(ini == 9999999 || fim == 9999999 ? 222 : ini != fim ? 132 : 23));
    // Results of the original's own transmission, which would otherwise make the new record look
    // already sent.
    for (const char* f : {"XML", "XMLEVENTO", "PROTOCOLO", "RECIBO", "JUSTIFICATIVACANCELAMENTO"})
      anulacao->SetCampo(f, Variant());
    anulacao->Insere();
    qv::ui::service().closeWait();
  } catch (const std::exception& e) {
    qv::ui::service().closeWait();
    Mostra(qv::ui::MessageKind::Error, qv::nfe::TextoErroMotor(e));
  }
}

// Decides whether a range may be voided, before anything is sent. It checks the numbering reached
// so far, then the documents that use those numbers, then earlier voidings; the first obstacle is
// shown and gives false.
bool TCteUtils::ConfereFaixa(int serie, int primeiro, int ultimo, bool automatico) {
  const auto aviso = qv::ui::MessageKind::Warning;
  const std::string sigla = Sigla();
  const auto seguinte = FOS ? TCTeOS::GeraSerieNumero(serie) : TCte::GeraSerieNumero(serie);
  // The range may start at the next free number at the latest: with 120 as the next, a start of
  // 120 passes and 121 is refused.
  if (seguinte.at(1) < primeiro) {
    Mostra(aviso, "O CT-e de número " + std::to_string(primeiro) + " não é válido para inutilização. ");
    return false;
  }
  // The record's own search keeps the company and the configured environment.
  std::unique_ptr<qv::core::TClasseBase> documentos;
  if (FOS) documentos = std::make_unique<TCTeOS>();
  else documentos = std::make_unique<TCte>();
  // The series is filtered as text for the CT-e OS and as a number for the CT-e.
  documentos->SetFiltro("SERIE", qv::core::tcIgual, Variant(FOS ? Variant(std::to_string(serie)) : Variant(serie)));
  documentos->SetFiltro("NUMERO", qv::core::tcBetween, Variant(primeiro), Variant(ultimo));
  for (const auto& d : documentos->BDToList()) {
    if (d->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) continue;
    const std::string numero = d->GetCampo("NUMERO").AsString();
    const std::string status = qv::text::Maiusculas(std::string(qv::text::Apara(d->GetCampo("STATUS").AsString())));
    const std::string de = "O " + sigla + " de número " + numero;
    // The comma expression shows the message and then yields false, so warning and refusal stay in
    // one statement.
    if (status == "C") return Mostra(aviso, de + " está Cancelado não é possível inutilizá-lo."), false;
    if (status == "A") return Mostra(aviso, de + " está Autorizado não é possível inutilizá-lo."), false;
    if (status == "X") return Mostra(aviso, de + " está Anulado não é possível inutilizá-lo. "), false;
    // A document still to be sent blocks a range the user typed, but not the automatic voiding,
    // which goes on to the next document.
    if (!automatico)
      return Mostra(aviso, de + " está pendente para envio, não é possível inutilizá-lo.\r Exclua-o e tente novamente. "),
             false;
  }
  const char* campo = FOS ? "CODCTEOS" : "CODIGOCTE";
  qv::core::TClasseBase inutilizados(FOS ? "TCTeOSInutilizado" : "TCteInutilizado");
  inutilizados.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  inutilizados.SetFiltro(campo, qv::core::tcBetween, Variant(primeiro), Variant(ultimo));
  // A CT-e OS number voided once stays voided in every series and environment.
  if (!FOS) {
    inutilizados.SetFiltro("SERIECTE", qv::core::tcIgual, Variant(serie));
    inutilizados.SetFiltro("AMBIENTE", qv::core::tcIgual, Variant(qv::reports::TConsulta::Ambiente(FOS ? qv::reports::adCTeOS : qv::reports::adCTe)));
  }
  const auto anteriores = inutilizados.BDToList();
  if (anteriores.empty()) return true;
  // One earlier number is named in the singular; several, such as 15 and 16, are listed as "15,
  // 16, " by the loop below.
  std::string texto = anteriores.size() == 1 ? "O número de " + sigla + " " + anteriores[0]->GetCampo(campo).AsString() + " "
                                             : "Os números de " + sigla + " ";
  if (anteriores.size() > 1)
    for (const auto& a : anteriores) texto += a->GetCampo(campo).AsString() + ", ";
  Mostra(aviso, texto + " da Faixa de Inutilização atual pertence a uma Faixa de Inutilização anterior. ");
  return false;
}

void TCteUtils::SetDialogoInutilizacao(std::function<bool(TFaixaCte&)> f) { DialogoInutilizacao() = std::move(f); }

// A pFaixa other than 0 voids that single number without asking; 0 opens the dialog for the whole
// range. True means that the numbers were voided and recorded.
bool TCteUtils::Inutilizar(int pFaixa, int pSerie) {
  TFaixaCte faixa;
  const bool automatico = pFaixa != 0;
  if (automatico) {
    faixa.serie = pSerie;
    faixa.primeiro = faixa.ultimo = pFaixa;
    // The layout takes the year in two digits, so year 25 of the century is sent as 25.
    faixa.ano = qv::text::InteiroCampo<int>(dfe::FormatDateTime("yy", dfe::Agora()), "ano");
    faixa.justificativa = "Salto de numeração de cte";
  } else if (!DialogoInutilizacao() || !DialogoInutilizacao()(faixa)) {
    return false;
  }
  // Declared after the dialog so that it covers just the part that runs under the wait text.
  struct Fim {
    ~Fim() { qv::ui::service().closeWait(); }
  } fim;
  qv::ui::service().showWait(QString::fromStdString("Inutilizando " + std::string(FOS ? "CTe-OS" : "CT-e") + ", aguarde..."),
                             false);
  if (!ConfereFaixa(faixa.serie, faixa.primeiro, faixa.ultimo, automatico)) return false;
  // Under layout 4.00 the authority no longer voids CT-e numbers: the engine refuses, and the user
  // is told so instead of believing the number was voided.
  try {
    FCTe->Inutilizar(qv::text::SoDigitos(CampoEmpresa("CNPJ")), faixa.justificativa, faixa.ano, faixa.serie,
                     faixa.primeiro, faixa.ultimo);
  } catch (const std::exception& e) {
    qv::ui::service().closeWait();
    Mostra(qv::ui::MessageKind::Warning, e.what());
    return false;
  }
  const auto& ws = FCTe->WebServices().Inutilizacao();
  // 102 counts as voided in both modes; 682 is accepted only for the automatic voiding, which then
  // also records the number.
  const bool voided = ws.cStat == 102 || (automatico && ws.cStat == 682);
  if (voided) {
    // One record per number, both ends included: 10 to 12 inserts three. ConfereFaixa searches
    // these records, so a number left out would not be found as voided next time.
    for (int n = faixa.primeiro; n <= faixa.ultimo; ++n) {
      qv::core::TClasseBase inutilizado(FOS ? "TCTeOSInutilizado" : "TCteInutilizado");
      inutilizado.SetCampo(FOS ? "CODCTEOS" : "CODIGOCTE", Variant(n));
      inutilizado.SetCampo("SERIECTE", Variant(faixa.serie));
      inutilizado.SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
      inutilizado.SetCampo("AMBIENTE", Variant(qv::reports::TConsulta::Ambiente(FOS ? qv::reports::adCTeOS : qv::reports::adCTe)));
      inutilizado.SetCampo("DATA", Variant(qv::data::DateTime::Agora()));
      inutilizado.Insere();
    }
  }
  qv::ui::service().closeWait();
  // Stays silent in two cases: the automatic voiding answered with 682, and a voiding whose answer
  // has no text. Other answers are shown, and refusals appear as warnings even in automatic mode.
  if (!(automatico && ws.cStat == 682) && !(voided && ws.xMotivo.empty()))
    Mostra(voided ? qv::ui::MessageKind::Information : qv::ui::MessageKind::Warning,
           "Mensagem: " + RetornaErro(ws.cStat, ws.xMotivo));
  return voided;
}

}  // namespace qv::cte
