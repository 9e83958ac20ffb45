/*
 * Answers a municipal invoice service's SOAP calls from memory. Atende unwraps the envelope,
 * checks the user and password, then parses a second XML document carried as text in Webxml and
 * acts on the operation code. Operation 1 stores notes, 3 and 4 read them back and 2 cancels one,
 * so a query finds only what earlier calls on the same object stored. A refusal is an ordinary
 * reply holding INCONSISTENCIA, and the notes, received messages and protocol counter are used
 * under one mutex.
 */
#include "server/fakes/FakeAssessorPublico.h"

#include "server/fakes/FakeSefaz.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/md5.h>

#include <filesystem>
#include <memory>

namespace qvfakes {

namespace assessordetail {

using Doc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// Text that does not parse gives a null Doc, so callers test it before asking for the root.
// XML_PARSE_NONET keeps the parser from fetching anything over the network.
Doc ApLer(const std::string& texto) {
  return Doc(xmlReadMemory(texto.data(), static_cast<int>(texto.size()), "assessor.xml", nullptr, XML_PARSE_NONET),
             xmlFreeDoc);
}
// Takes a null parent and then returns null, so lookups can be nested without a test at each
// level; ApTexto turns the final null into an empty string. Names are compared without their
// namespace prefix.
xmlNode* ApFilho(xmlNode* no, const char* nome) {
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome))) return c;
  return nullptr;
}
std::vector<xmlNode*> ApFilhos(xmlNode* no, const char* nome) {
  std::vector<xmlNode*> r;
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome))) r.push_back(c);
  return r;
}
std::string ApTexto(xmlNode* no) {
  if (!no) return {};
  // The content comes back as a new copy with entities resolved, which is how the escaped document
  // in Webxml becomes parseable XML. The copy belongs to this function and must go back through
  // xmlFree.
  xmlChar* t = xmlNodeGetContent(no);
  std::string r = t ? reinterpret_cast<const char*>(t) : "";
  xmlFree(t);
  return r;
}
std::string ApEscapar(const std::string& s) {
  std::string r;
  // One pass over the input, so the ampersands it writes are not escaped again: a<b&c becomes
  // a&lt;b&amp;c. Quotes stay as they are, which suits element text but not attribute values.
  for (char c : s) r += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
  return r;
}
std::string ApMd5(const std::string& s) {
  unsigned char d[MD5_DIGEST_LENGTH];
  MD5(reinterpret_cast<const unsigned char*>(s.data()), s.size(), d);
  static const char* hex = "0123456789abcdef";
  std::string r;
  for (unsigned char c : d) r += std::string{hex[c >> 4], hex[c & 15]};
  return r;
}

}  // namespace assessordetail

using namespace assessordetail;

ServicoAssessorPublico::ServicoAssessorPublico(std::string usuario, std::string senha, std::string esquema)
    : usuario_(std::move(usuario)), senha_(std::move(senha)), esquema_(std::move(esquema)) {}

std::vector<std::string> ServicoAssessorPublico::Mensagens() {
  std::lock_guard l(mutex_);
  return mensagens_;
}

std::string ServicoAssessorPublico::Atende(const std::string& corpo, bool rejeita, const std::string& mensagem) {
  Doc env = ApLer(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* op = nullptr;
  for (xmlNode* b = raiz ? raiz->children : nullptr; b; b = b->next)
    if (b->type == XML_ELEMENT_NODE && xmlStrEqual(b->name, reinterpret_cast<const xmlChar*>("Body")))
      for (xmlNode* c = b->children; c && !op; c = c->next)
        if (c->type == XML_ELEMENT_NODE) op = c;
  const auto responde = [](const std::string& doc) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body><Nfse.ExecuteResponse><Mensagem>" + ApEscapar(doc) +
           "</Mensagem></Nfse.ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  };
  // The text is escaped here for the inner document and once more in responde, so a client must
  // parse the envelope and then the Mensagem text to get it back.
  const auto erro = [&](const std::string& texto) {
    return responde("<NFSE><INCONSISTENCIA><ERRO>" + ApEscapar(texto) + "</ERRO></INCONSISTENCIA></NFSE>");
  };
  if (!op || !xmlStrEqual(op->name, reinterpret_cast<const xmlChar*>("Nfse.Execute"))) return erro("Operacao desconhecida");
  // The request carries the password as lowercase hexadecimal MD5, while senha_ holds it unhashed.
  // The comparison is exact, so uppercase digits are refused.
  if (ApTexto(ApFilho(op, "Usuario")) != usuario_ || ApTexto(ApFilho(op, "Senha")) != ApMd5(senha_))
    return erro("Usuario ou senha invalidos");
  const std::string operacao = ApTexto(ApFilho(op, "Operacao"));
  const std::string msg = ApTexto(ApFilho(op, "Webxml"));
  Doc d = ApLer(msg);
  xmlNode* m = d ? xmlDocGetRootElement(d.get()) : nullptr;
  std::lock_guard l(mutex_);
  // Stored before the document is checked, so malformed XML is recorded too. Calls refused for
  // their operation element or credentials returned earlier and leave no entry.
  mensagens_.push_back(msg);
  if (!m) return erro("XML invalido");
  xmlNode* id = ApFilho(m, "IDENTIFICACAO");
  const std::string lote = ApTexto(ApFilho(id, "LOTE")), sequencia = ApTexto(ApFilho(id, "SEQUENCIA"));
  const auto nota = [](const Nota& n) {
    return "<NOTA><LOTE>" + n.lote + "</LOTE><COD>" + n.cod + "</COD><SITCOD>" + (n.cancelada ? "2" : "1") +
           "</SITCOD><SEQUENCIA>" + n.sequencia + "</SEQUENCIA><RPS>V" + n.cod +
           "</RPS><DATA>05/01/2026</DATA><HORA>10:31:00</HORA><TOMNOMERAZAO>" + ApEscapar(n.nome) + "</TOMNOMERAZAO>" +
           (n.cancelada ? "<MOTIVOCANCEL>Cancelada</MOTIVOCANCEL>" : "") +
           "<LINK>https://assessor.example/nota?c=" + n.cod + "&amp;v=V" + n.cod + "</LINK></NOTA>";
  };
  if (operacao == "1") {
    if (ApTexto(ApFilho(id, "VERSAO")) != "1.00" || ApTexto(ApFilho(id, "MESCOMP")).size() != 2) return erro("Identificacao invalida");
    // esquema_ is the path of one schema file, split here into folder and file name for the check.
    // An empty result means the message passed.
    const auto arq = std::filesystem::path(esquema_);
    if (const std::string falha = FakeSefaz::falhaEsquema(arq.parent_path().string(), msg, arq.filename().string());
        !falha.empty())
      return erro("Arquivo fora do layout: " + falha);
    // Comes after the layout check, so a message outside the schema reports that failure instead
    // of the scripted one. Two INCONSISTENCIA blocks are sent, so a client has to read more than
    // the first.
    if (rejeita) return responde("<NFSE><INCONSISTENCIA><ERRO>" + ApEscapar(mensagem) +
                                 "</ERRO></INCONSISTENCIA><INCONSISTENCIA><ERRO>Lote recusado</ERRO></INCONSISTENCIA></NFSE>");
    // The code is taken from the list's size before the note is added: the first note gets 10, the
    // second 11. Notes are cancelled in place and not removed, so codes do not repeat.
    for (xmlNode* n : ApFilhos(ApFilho(m, "NOTAS"), "NOTA"))
      notas_.push_back({ApTexto(ApFilho(n, "LOTE")), ApTexto(ApFilho(n, "SEQUENCIA")), std::to_string(notas_.size() + 10),
                        ApTexto(ApFilho(n, "NOMERAZAO")), false});
    return responde("  PROT" + std::to_string(++protocolo_) + "  ");
  }
  // Operation 3 returns the whole lote and 4 only the note with the given sequencia. No match
  // gives an empty NFSE element, not an error.
  if (operacao == "3" || operacao == "4") {
    std::string r = "<NFSE>";
    for (const auto& n : notas_)
      if (n.lote == lote && (operacao == "3" || n.sequencia == sequencia)) r += nota(n);
    return responde(r + "</NFSE>");
  }
  if (operacao == "2") {
    if (ApTexto(ApFilho(id, "OBSERVACAO")).empty()) return erro("Motivo nao informado");
    // Notes already cancelled are passed over, so cancelling the same one twice answers "Nota nao
    // encontrada" the second time.
    for (auto& n : notas_)
      if (n.lote == lote && n.sequencia == sequencia && !n.cancelada) {
        n.cancelada = true;
        return responde("<NFSE></NFSE>");
      }
    return erro("Nota nao encontrada");
  }
  return erro("Operacao invalida");
}

}  // namespace qvfakes
