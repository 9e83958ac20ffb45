/*
 * Plays the Governa service in memory. Atende unwraps the pArquivoXML string from the SOAP body,
 * parses it as a second document, checks the registration and access key it carries, and branches
 * on the operation's name. The batch adds notes with a number and a verification code, and the RPS
 * query and the cancellation each need that code to reach a note again. Notes and events are
 * shared between calls under one mutex, taken once parsing is done.
 */
#include "standins/FakeGoverna.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

namespace qvfakes {

namespace {

namespace x = xmlproprio;

// The document is escaped into the Result element as text, so the client has to parse that string
// separately.
std::string RespostaGv(const std::string& operacao, const std::string& documento) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<soap:Body><" + operacao + "Response xmlns=\"http://tempuri.org/\"><" + operacao + "Result>" +
         x::Escapar(documento) + "</" + operacao + "Result></" + operacao + "Response></soap:Body></soap:Envelope>";
}

}  // namespace

ServicoGoverna::ServicoGoverna(std::string inscricao, std::string chave, std::string esquemas)
    : inscricao_(std::move(inscricao)), chave_(std::move(chave)), esquemas_(std::move(esquemas)) {}

std::vector<std::string> ServicoGoverna::Eventos() {
  std::lock_guard l(mutex_);
  return eventos_;
}

std::string ServicoGoverna::Atende(const std::string& corpo, bool rejeita, const std::string& mensagem) {
  x::Doc env = x::Ler(corpo);
  xmlNode* op = x::Primeiro(x::Filho(env ? xmlDocGetRootElement(env.get()) : nullptr, "Body"));
  // A body without an operation becomes "erro", which has no message and so ends in the "Arquivo
  // ilegivel" refusal.
  const std::string nome = op ? reinterpret_cast<const char*>(op->name) : "erro";
  const std::string msg = x::Texto(x::Filho(op, "pArquivoXML"));
  x::Doc d = x::Ler(msg);
  xmlNode* m = d ? xmlDocGetRootElement(d.get()) : nullptr;
  // A refusal is shaped like the answer of its operation, so both element names are chosen before
  // any check can fail. Any name other than the first two, unknown ones included, falls to the
  // cancellation's elements.
  const std::string retorno = nome == "RecepcionarLoteRps"           ? "tcRetornoLoteRps"
                              : nome == "RecepcionarConsultaRPS"     ? "tcRetornoConsultaRPS"
                                                                      : "tcRetornoLoteCancelamento";
  const std::string valida = nome == "RecepcionarLoteRps"           ? "tcValidaLoteRps"
                             : nome == "RecepcionarConsultaRPS"     ? "tcValidaConsultaRPS"
                                                                     : "tcValidaLoteCancelamento";
  std::lock_guard l(mutex_);
  // Needs mutex_ held, as it writes to eventos_. There is no error code here: the reason goes out
  // only as text in tsDesOco.
  const auto recusa = [&](const std::string& motivo) {
    eventos_.push_back("recusa " + motivo);
    return RespostaGv(nome, "<" + retorno + "><" + valida + "><tsFlgEtt>N</tsFlgEtt><tsDesOco>" + x::Escapar(motivo) +
                                "</tsDesOco></" + valida + "></" + retorno + ">");
  };
  if (!m) return recusa("Arquivo ilegivel");
  // The credentials travel inside the message, not in headers, and are checked for every operation
  // before its name is looked at.
  if (x::Texto(x::Filho(m, "tsCodCadBic")) != inscricao_ || x::Texto(x::Filho(m, "tsChvAcs")) != chave_)
    return recusa("Chave de acesso invalida");
  // The fields are the same in the three answers and only the wrapping element differs, so the
  // caller passes its tag.
  const auto nota = [](const Nota& n, const char* tag) {
    return std::string("<") + tag + "><tsNumRps>" + n.rps + "</tsNumRps><tsNumNot>" + n.numero + "</tsNumNot><tsCodVer>" +
           n.codigo + "</tsCodVer><tsFlgRet>V</tsFlgRet><tsDesOco>" + (n.cancelada ? "Cancelada" : "Normal") +
           "</tsDesOco></" + tag + ">";
  };
  if (nome == "RecepcionarLoteRps") {
    if (const std::string falha = FakeSefaz::falhaEsquema(esquemas_, msg, "tcLoteRps.xsd"); !falha.empty())
      return recusa("Arquivo fora do layout: " + falha);
    // Follows the key and schema checks, so their errors win, and precedes the loop, so nothing is
    // kept.
    if (rejeita) return recusa(mensagem);
    std::string r;
    int n = 0;
    for (xmlNode* c = m->children; c; c = c->next) {
      // The root also holds other elements, such as the registration and the key, so only tcRps
      // children become notes.
      if (c->type != XML_ELEMENT_NODE || !xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>("tcRps"))) continue;
      // Number and code come from the same position: the second note kept is "2" with code "CV2".
      const std::string numero = std::to_string(notas_.size() + 1);
      notas_.push_back({numero, x::Texto(x::Filho(x::Filho(c, "tcInfRps"), "tsNumRps")), "CV" + numero, false});
      r += nota(notas_.back(), "tcInfRetRps");
      ++n;
    }
    eventos_.push_back("lote " + std::to_string(n) + " rps");
    return RespostaGv(nome, "<tcRetornoLoteRps><tcRetRps>" + r + "</tcRetRps></tcRetornoLoteRps>");
  }
  if (nome == "RecepcionarConsultaRPS") {
    xmlNode* inf = x::Filho(m, "tcInfConsultaRPS");
    // Both the RPS number and the code must match. If RPS 7 was sent twice and became notes 1 and
    // 2, "CV1" and "CV2" tell them apart.
    for (const auto& n : notas_)
      if (n.rps == x::Texto(x::Filho(inf, "tsNumRPS")) && n.codigo == x::Texto(x::Filho(inf, "tsCodVer")))
        return RespostaGv(nome, "<tcRetornoConsultaRPS><tcRetConsultaRPS>" + nota(n, "tcInfRetConsultaRPS") +
                                    "</tcRetConsultaRPS></tcRetornoConsultaRPS>");
    return recusa("RPS nao encontrado");
  }
  if (nome == "RecepcionarLoteNotasCanceladas") {
    xmlNode* inf = x::Filho(x::Filho(m, "tcNotCan"), "tcInfNotCan");
    // Comes before the search, so a missing reason is reported even when the note does not exist.
    if (x::Texto(x::Filho(inf, "tsDesMotCan")).empty()) return recusa("Motivo nao informado");
    // A right number with a wrong code counts as not found. The loop takes a reference so that the
    // flag changes the stored note, not a copy.
    for (auto& n : notas_)
      if (n.numero == x::Texto(x::Filho(inf, "tsNumNot")) && n.codigo == x::Texto(x::Filho(inf, "tsCodVer"))) {
        if (n.cancelada) return recusa("Nota ja cancelada");
        // Set before nota builds the answer, which therefore says "Cancelada"; a repeat of the
        // request is refused above.
        n.cancelada = true;
        eventos_.push_back("cancela " + n.numero);
        return RespostaGv(nome, "<tcRetornoLoteCancelamento><tcRetNotCan>" + nota(n, "tcInfRetNotCan") +
                                    "</tcRetNotCan></tcRetornoLoteCancelamento>");
      }
    return recusa("Nota nao encontrada");
  }
  // Only a message with a valid key gets this far, so an unknown operation with a wrong key is
  // refused for the key.
  return recusa("Operacao desconhecida");
}

}  // namespace qvfakes
