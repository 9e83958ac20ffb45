// The driver's operations that change an issued note or its numbering at the authority: the
// cancellation event, the correction-letter event and the voiding of a range of numbers.
#include "fiscal/nfe/envio/NFeUtils.h"

#include "fiscal/nfe/envio/NFeUtilsInterno.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/Lote.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/nfe/EventoNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeWebServices.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/RetEventoNFe.h"
#include "engines/nfe/MotorNFe.h"
#include "fiscal/nfe/envio/AtualizaNfeStatus.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/nfe/envio/EnvioLote.h"
#include "fiscal/nfe/registro/CartaCorrecaoNFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "fiscal/seguros/Seguradoras.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "platform/text/Inteiro.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace qv::nfe {

using qv::data::Variant;
using dfeConversao::teCancelamento;
using dfeConversao::teCCe;

namespace eventos_detail {

std::string Aparado(const std::string& s) { return std::string(qv::text::Apara(s)); }

// A field that is null or doesn't read as an integer counts as 0, so callers get a number without
// testing the field first.
int InteiroDe(const Variant& v) { return qv::text::Estreito<int>(v.TryInt64().value_or(0), "v"); }

// A note of a month whose stock is closed is neither cancelled nor voided: its effects (stock,
// origin documents) belong to that month.
bool MesFechado(const qv::core::TClasseBase& n) {
  // A note with no emission date belongs to no month yet and counts as open, so this check doesn't
  // hold it back.
  const Variant emissao = n.GetCampo("DATAHORAEMISSAO");
  return !emissao.IsEmptyOrNull() && MesFechadoParaNFe(emissao.AsDateTime().GetDate());
}

// Converts the engine's time to the program's type through its calendar parts, down to whole
// seconds.
qv::data::DateTime DoEngine(dfe::TDateTime t) {
  const auto p = dfe::DecodeDateTime(t);
  return qv::data::DateTime(qv::data::Date(p.ano, p.mes, p.dia), qv::data::Time(p.hora, p.minuto, p.segundo));
}

// The hook lives in a function-local static, created on first use, so a window can install it
// whatever the initialisation order of the source files. Until then it is an empty function, which
// Inutilizar tests before calling.
TNFeUtils::TDialogoInutilizacao& DialogoInutilizacao() {
  static TNFeUtils::TDialogoInutilizacao f;
  return f;
}

}  // namespace eventos_detail

namespace ev = eventos_detail;
using namespace utils_detail;

void TNFeUtils::SetDialogoInutilizacao(TDialogoInutilizacao f) { ev::DialogoInutilizacao() = std::move(f); }

// Runs in a fixed order: closed-month check, stored XML, justification, protocol query, event,
// then the record. The record changes only after the authority's answer. A closed month also
// returns false, while a note with no stored XML raises AppError.
bool TNFeUtils::Cancelar(TNFe& pNfe) {
  auto& ui = qv::ui::service();
  if (ev::MesFechado(pNfe)) {
    ui.closeWait();
    ui.message(qv::ui::MessageKind::Warning,
               QStringLiteral("Não é possível cancelar a nota.\nCaso necessário desfaça o fechamento de estoque!"));
    return false;
  }
  CarregaXML(Codigo(pNfe));
  if (FNfe->NotasFiscais().Count() == 0) throw qv::core::AppError("XML NFe não localizado");
  std::string justificativa;
  if (!driver::PedeJustificativa("Cancelamento da NFe:",
                                 "É preciso ter o mínimo de 15 caracteres na mensagem para efetuar o cancelamento",
                                 justificativa))
    return false;
  ui.showWait(QStringLiteral("Cancelando NF-e, aguarde..."), false);
  // Closes the wait window on every way out, including an exception from the query or the sending.
  struct Fecha {
    ~Fecha() { qv::ui::service().closeWait(); }
  } fecha;

  auto& notas = FNfe->NotasFiscais();
  // The key comes from the loaded XML, not from a field of the record, which is why an empty list
  // had to be ruled out above.
  const std::string chave = notas[notas.Count() - 1].NumID();
  auto& lista = FNfe->EventoNFe();
  // The engine keeps its event list between calls. Without this, an earlier event would still be
  // in the list, and index 0, read below, would not be this one.
  lista.Evento.Clear();
  auto& e = lista.Evento.New().InfEvento;
  // The sequence is fixed at 1 for a cancellation, whereas a correction letter takes its sequence
  // from its own record.
  e.nSeqEvento = 1;
  e.chNFe = chave;
  e.CNPJ = CampoEmpresa("CNPJ");
  e.dhEvento = dfe::Agora();
  e.tpEvento = teCancelamento;
  e.detEvento.xJust = justificativa;

  auto& ws = FNfe->WebServices();
  // The cancellation event must quote the note's authorisation protocol, so the authority is asked
  // for it first. This has to come before EnviarEvento, which sends the event as filled at that
  // moment.
  ws.Consulta().SetNFeChave(chave);
  if (!ws.Consulta().Executar()) ws.Consulta().GerarException(ws.Consulta().Msg);
  e.detEvento.nProt = ws.Consulta().Protocolo;
  // The note's number serves as the lot number, the argument that GerarCartaCorrecao builds from
  // the clock.
  FNfe->EnviarEvento(ev::InteiroDe(pNfe.GetCampo("NUMERONFE")));

  const auto& retornos = ws.EnvEvento().EventoRetorno().retEvento;
  // An answer can be for the event or, when the lot is turned down as a whole, for the lot only.
  // With no event answer, the status and reason come from the lot and the protocol stays empty.
  const int cStat = retornos.Count() ? retornos[0].RetInfEvento.cStat : ws.EnvEvento().cStat;
  const std::string nProt = retornos.Count() ? retornos[0].RetInfEvento.nProt : std::string();
  const std::string xMotivo = retornos.Count() ? retornos[0].RetInfEvento.xMotivo : ws.EnvEvento().xMotivo;
  // 135 is an event registered now and 573 a duplicate of one registered before. Both mean the
  // note is cancelled at the authority, so a retry after a lost answer still brings the record to
  // status C.
  const bool registrado = cStat == 135 || cStat == 573;
  std::string retornoSeguro;
  std::string recusa;
  if (registrado) {
    ws.Consulta().SetNFeChave(chave);
    ws.Consulta().Executar();
    pNfe.SetCampo("STATUS", Variant("C"));
    pNfe.SetCampo("PROTOCOLO", Variant(nProt));
    // A duplicate answer carries no event document: the one the authority holds comes with the query.
    std::string xml = lista.Evento.Count() ? lista.Evento[0].RetInfEvento.XML : std::string();
    // Last resort when the list's entry has no document: the text that came with the sending's
    // answer.
    if (xml.empty() && retornos.Count()) xml = retornos[0].RetInfEvento.XML;
    pNfe.SetCampo("XMLEVENTO", Variant(EventoNFeConferido(*FNfe, lista.Evento.Count() ? lista.Evento[0].InfEvento.id
                                                                                      : std::string(),
                                                          xml, recusa)));
    // Saved before the insurer is told, because that step may export the event by the record's
    // code alone.
    pNfe.Atualiza();
    qv::app::TEmpresaConfiguracao cfg;
    // The insurance switch belongs to the MDF-e section of the configuration, so that section is
    // read even though the document is an NF-e.
    cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocMDFE);
    if (cfg.MDFe().segurointegrado()) {
      retornoSeguro = CancelaSeguro(pNfe, chave);
      if (!retornoSeguro.empty()) retornoSeguro += "\n";
    }
  }
  // Closed here, ahead of the guard, so that the result message doesn't appear while the wait
  // window is still up.
  qv::ui::service().closeWait();
  Informa(retornoSeguro + "\nRetorno:\nStatus: " + std::to_string(cStat) + "\nNúmero de Protocolo: " + nProt +
          "\nMensagem: " + xMotivo + (recusa.empty() ? std::string() : "\n" + recusa));
  return registrado;
}

std::string TNFeUtils::CancelaSeguro(TNFe& pNfe, const std::string& chave) {
  driver::DocumentoAverbado d;
  d.tipo = qv::seguros::TDocumento::tdNFe;
  d.chave = chave;
  d.xmlEvento = pNfe.GetCampo("XMLEVENTO").AsString();
  d.numero = std::to_string(ev::InteiroDe(pNfe.GetCampo("NUMERONFE")));
  d.cnpjEmpresa = qv::text::SoDigitos(CampoEmpresa("CNPJ"));
  // The export is handed over as a callback, so the file is written only if it is called for. It
  // captures this method's locals and arguments by reference and must not be kept after the method
  // returns. The folder must come back with its trailing separator, since the file name is
  // appended directly.
  d.exportaEvento = [&] {
    std::string pasta;
    ExportarXMLEvento(Codigo(pNfe), pasta, false);
    return pasta + qv::text::CaracteresChave(chave) + "-procEventoNFe.xml";
  };
  return driver::CancelaAverbacao(d);
}

// Builds the event from the letter's record alone: the key, sequence and text are its fields, so
// no XML is loaded and no protocol is queried. The record must have these fields filled
// beforehand.
bool TNFeUtils::GerarCartaCorrecao(TCartaCorrecaoNFe& pCarta) {
  auto& lista = FNfe->EventoNFe();
  lista.Evento.Clear();
  FNfe->NotasFiscais().Clear();
  auto& e = lista.Evento.New().InfEvento;
  e.chNFe = pCarta.GetCampo("CHAVENFE").AsString();
  e.CNPJ = CampoEmpresa("CNPJ");
  e.dhEvento = dfe::Agora();
  e.tpEvento = teCCe;
  e.nSeqEvento = ev::InteiroDe(pCarta.GetCampo("SEQUENCIAEVENTO"));
  e.detEvento.xCorrecao = pCarta.GetCampo("CORRECAO").AsString();
  e.detEvento.SetxCondUso("");

  // The lot: two-digit year, month, day and the clock's seconds.
  const auto agora = qv::data::DateTime::Agora();
  char lote[16];
  // For example, 7 March 2025 at 10:15:42 gives "25030742": eight digits, which fit both the
  // buffer and an int.
  std::snprintf(lote, sizeof lote, "%02d%02d%02d%02d", agora.GetDate().Ano() % 100, agora.GetDate().Mes(),
                agora.GetDate().Dia(), agora.GetTime().Segundo());
  FNfe->EnviarEvento(qv::text::InteiroCampo<int>(lote, "lote"));

  const auto& r = lista.Evento[0].RetInfEvento;
  std::string recusa;
  // Any status other than 135 leaves the letter's record untouched and makes the method return
  // false; the answer is shown either way.
  if (r.cStat == 135) {
    pCarta.SetCampo("XML", Variant(EventoNFeConferido(*FNfe, lista.Evento[0].InfEvento.id, r.XML, recusa)));
    // The time stored is the authority's registration time, not the moment of sending set in
    // dhEvento.
    pCarta.SetCampo("DATAHORAEVENTO", Variant(ev::DoEngine(r.dhRegEvento)));
    // EVENTO holds the protocol number of the registration.
    pCarta.SetCampo("EVENTO", Variant(r.nProt));
    pCarta.Atualiza();
  }
  Informa(" Retorno:\n Status da resposta: " + std::to_string(r.cStat) + "\n Número de Protocolo: " + r.nProt +
          "\n Mensagem: " + r.xMotivo + (recusa.empty() ? std::string() : "\n" + recusa));
  return r.cStat == 135;
}

// Checks the whole range locally, then asks the authority, and only after its acceptance deletes
// the unused notes and records the voided numbers.
bool TNFeUtils::Inutilizar(int pFaixa, int pSerie) {
  auto& ui = qv::ui::service();
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocNFE);
  auto proximo = TNFe::GeraSerieNumero(pSerie);
  TFaixaInutilizacao f;
  f.inicial = f.final_ = pFaixa;
  f.serie = pSerie;
  // The year goes with two digits: 2025 becomes 25.
  f.ano = qv::data::Date::Hoje().Ano() % 100;
  f.justificativa = "Salto de numeração de nfe";
  if (pFaixa == 0) {
    // The dialog receives the defaults above and may change any of them. With no dialog installed,
    // or when the user leaves it, nothing has been sent or written.
    if (!ev::DialogoInutilizacao() || !ev::DialogoInutilizacao()(f)) return false;
    // The user may have picked another series, so the next number is worked out again for it.
    proximo = TNFe::GeraSerieNumero(f.serie);
  }
  // The range may start at the series' next number but not beyond it: with 120 in proximo[1], a
  // start of 120 passes and 121 is refused.
  if (proximo[1] < f.inicial) {
    ui.closeWait();
    Informa("A NF-e de número " + std::to_string(f.inicial) + " não é valida para inutilização. ");
    return false;
  }

  // Every note of the range is checked, and read, before anything is written: a refusal writes
  // nothing and leaves no batch behind.
  qv::core::TClasseBase leitor("TNFe");
  leitor.SetFiltro("SERIENOTA", qv::core::tcIgual, Variant(f.serie), {}, true);
  leitor.SetFiltro("NUMERONFE", qv::core::tcBetween, Variant(f.inicial), Variant(f.final_), true);
  leitor.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()), {}, true);
  leitor.SetFiltro("AMBIENTE", qv::core::tcIgual, Variant(cfg.NFe().ambiente()), {}, true);
  qv::core::TListaObjetos notas;
  leitor.BDToList(notas);
  std::vector<std::unique_ptr<TNFe>> apagadas;
  for (const auto& n : notas) {
    ui.closeWait();
    const std::string numero = n->GetCampo("NUMERONFE").AsString();
    // Trimmed and upper-cased first, so " a" counts as "A". Cancelled, authorised and X notes stop
    // the whole operation; a note with any other status goes on to be deleted.
    const std::string status = qv::text::Maiusculas(ev::Aparado(n->GetCampo("STATUS").AsString()));
    const char* recusa = status == "C"   ? " está Cancelado não é possível inutilizá-la."
                         : status == "A" ? " está Autorizado não é possível inutilizá-la. "
                         : status == "X" ? " está Anulado não é possível inutilizá-la. "
                                         : nullptr;
    if (recusa) {
      Informa("O NF-e de número " + numero + recusa);
      return false;
    }
    if (ev::MesFechado(*n)) {
      ui.message(qv::ui::MessageKind::Warning, Q("Não é possível inutilizar a NF-e de número " + numero +
                                                 ".\nCaso necessário desfaça o fechamento de estoque!"));
      return false;
    }
    // The record itself, so that its delete hook releases the documents it came from.
    auto nota = std::make_unique<TNFe>();
    // The list takes ownership of each note read, keeping it until the batch below. A record that
    // can't be read is left out.
    if (nota->Read(n->GetCampo("CODIGO").AsString())) apagadas.push_back(std::move(nota));
  }

  qv::core::TClasseBase inutilizadas("TNFeInutilizada");
  inutilizadas.SetFiltro("NUMERONFE", qv::core::tcBetween, Variant(f.inicial), Variant(f.final_), true);
  inutilizadas.SetFiltro("SERIE", qv::core::tcIgual, Variant(f.serie), {}, true);
  inutilizadas.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()), {}, true);
  inutilizadas.SetFiltro("AMBIENTE", qv::core::tcIgual, Variant(cfg.NFe().ambiente()), {}, true);
  qv::core::TListaObjetos anteriores;
  inutilizadas.BDToList(anteriores);
  // One number already voided refuses the whole range: asking for 10 to 15 fails if 12 was voided
  // before.
  if (!anteriores.empty()) {
    ui.closeWait();
    std::string msg;
    if (anteriores.size() == 1) {
      msg = "O número de NF-e " + anteriores.front()->GetCampo("NUMERONFE").AsString() + " ";
    } else {
      msg = "Os números de NF-e ";
      for (const auto& a : anteriores) msg += a->GetCampo("NUMERONFE").AsString() + ", ";
    }
    Informa(msg + " da Faixa de Inutilização atual pertence a uma Faixa de Inutilização anterior. ");
    return false;
  }

  ui.showWait(QStringLiteral("Inutilizando numeração!"), true);
  try {
    FNfe->Inutilizar(qv::text::SemMascaraDocumento(CampoEmpresa("CNPJ")), ev::Aparado(f.justificativa), f.ano, f.serie,
                     f.inicial, f.final_);
  } catch (const std::exception&) {
    const auto& inu = FNfe->WebServices().Inutilizacao();
    // With cStat at 0 there is no authority status to show, so the error goes on to the caller.
    // Otherwise the authority answered, and its reason is shown as a refusal.
    if (inu.cStat == 0) throw;
    ui.closeWait();
    Informa(inu.xMotivo);
    return false;
  }
  // The deletes and inserts go as one batch, placed after the authority's acceptance so that a
  // refused range loses no notes.
  qv::core::EmLote("TNFeUtils", [&] {
    for (auto& nota : apagadas) nota->Apagar();
    // Both ends count: 10 to 12 is 3 numbers.
    const int quantos = f.final_ - f.inicial + 1;
    qv::core::TClasseBase chaves("TNFeInutilizada");
    // All the keys are reserved in one request, and the row at position i takes the key at
    // position i.
    const auto faixa = chaves.PegaFaixaGenerator(quantos);
    for (int i = 0; i < quantos; ++i) {
      qv::core::TClasseBase r("TNFeInutilizada");
      r.SetCampo("CODIGO", Variant(faixa.at(static_cast<std::size_t>(i))));
      // One row per number, not per range: for 10 to 12 the rows hold 10, 11 and 12.
      r.SetCampo("NUMERONFE", Variant(f.inicial + i));
      r.SetCampo("SERIE", Variant(f.serie));
      r.SetCampo("AMBIENTE", Variant(cfg.NFe().ambiente()));
      r.SetCampo("MODELO", Variant(55));
      r.SetCampo("DATA", Variant(qv::data::DateTime::Agora()));
      r.Insere();
    }
  });
  ui.closeWait();
  return true;
}

}  // namespace qv::nfe
