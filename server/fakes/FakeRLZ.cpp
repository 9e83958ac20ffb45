/*
 * Imitates an invoice service reached over SOAP. Atende takes the operation from the first element
 * in Body, parses the document carried as text in params, checks the cnpj and key, and then saves
 * a note or lists the saved ones. Notes are kept as finished XML, so listing only joins them.
 * Messages and notes are shared between calls under mutex_.
 */
#include "server/fakes/FakeRLZ.h"

#include "server/fakes/FakeSefaz.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <memory>

namespace qvfakes {

namespace rlzdetail {

using Doc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

Doc RzLer(const std::string& texto) {
  return Doc(xmlReadMemory(texto.data(), static_cast<int>(texto.size()), "rlz.xml", nullptr, XML_PARSE_NONET), xmlFreeDoc);
}
xmlNode* RzFilho(xmlNode* no, const char* nome) {
  for (xmlNode* c = no ? no->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome))) return c;
  return nullptr;
}
// A null node gives an empty string, so an absent element and an empty one look the same to the
// checks. Entities come back resolved, which turns the text of params into XML.
std::string RzTexto(xmlNode* no) {
  if (!no) return {};
  xmlChar* t = xmlNodeGetContent(no);
  std::string r = t ? reinterpret_cast<const char*>(t) : "";
  xmlFree(t);
  return r;
}
// Unlike RzTexto this keeps the markup. The bytes are copied into the string before the buffer is
// freed, and the node must belong to the document passed in.
std::string RzXml(xmlDoc* d, xmlNode* no) {
  xmlBufferPtr b = xmlBufferCreate();
  xmlNodeDump(b, d, no, 0, 0);
  std::string r(reinterpret_cast<const char*>(xmlBufferContent(b)), xmlBufferLength(b));
  xmlBufferFree(b);
  return r;
}
std::string RzEscapar(const std::string& s) {
  std::string r;
  for (char c : s) r += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
  return r;
}

}  // namespace rlzdetail

using namespace rlzdetail;

ServicoRLZ::ServicoRLZ(std::string cnpj, std::string chave, std::string esquema)
    : cnpj_(std::move(cnpj)), chave_(std::move(chave)), esquema_(std::move(esquema)) {}

std::vector<std::string> ServicoRLZ::Mensagens() {
  std::lock_guard l(mutex_);
  return mensagens_;
}

std::string ServicoRLZ::Atende(const std::string& corpo, bool rejeita, const std::string& codigo,
                               const std::string& mensagem) {
  Doc env = RzLer(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* op = nullptr;
  for (xmlNode* b = raiz ? raiz->children : nullptr; b; b = b->next)
    if (b->type == XML_ELEMENT_NODE && xmlStrEqual(b->name, reinterpret_cast<const xmlChar*>("Body")))
      for (xmlNode* c = b->children; c && !op; c = c->next)
        if (c->type == XML_ELEMENT_NODE) op = c;
  // With no operation element the name is "erro" and the message stays empty, so the call ends in
  // the reply with code 90.
  const std::string operacao = op ? reinterpret_cast<const char*>(op->name) : "erro";
  const auto responde = [&](const std::string& doc) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body><ns1:" + operacao + "Response xmlns:ns1=\"urn:server.issqn\"><return>" + RzEscapar(doc) +
           "</return></ns1:" + operacao + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  };
  const auto erro = [&](const std::string& cod, const std::string& texto) {
    // The text is escaped for the inner document and again by responde for the envelope. The code
    // goes in as given.
    return responde("<nota><codigo>" + cod + "</codigo><mensagem>" + RzEscapar(texto) + "</mensagem></nota>");
  };
  const std::string msg = RzTexto(RzFilho(op, "params"));
  Doc d = RzLer(msg);
  xmlNode* m = d ? xmlDocGetRootElement(d.get()) : nullptr;
  std::lock_guard l(mutex_);
  // Recorded before any check, so malformed messages and those with a wrong key appear in
  // Mensagens too.
  mensagens_.push_back(msg);
  if (!m) return erro("90", "XML mal formado");
  if (RzTexto(RzFilho(m, "cpfcnpj")) != cnpj_ || RzTexto(RzFilho(m, "chave")) != chave_)
    return erro("91", "Chave de acesso invalida");
  if (operacao == "gravaNotaXML") {
    const auto arq = std::filesystem::path(esquema_);
    if (const std::string falha = FakeSefaz::falhaEsquema(arq.parent_path().string(), msg, arq.filename().string());
        !falha.empty())
      return erro("92", "Arquivo fora do layout: " + falha);
    // The scripted refusal comes after the schema check, so it reaches only messages with a valid
    // layout, and nothing is stored.
    if (rejeita) return erro(codigo, mensagem);
    // Counts stored notes, so refused ones use up no number: the first saved note is 1, with guia
    // G1 and code CV1.
    const std::string numero = std::to_string(notas_.size() + 1);
    std::string dentro;
    // Copies these sections in this order, whatever else the request holds, and skips those it
    // lacks. They are already XML and go in without escaping.
    for (const char* tag : {"data", "serie", "servicos", "tomador"})
      if (xmlNode* n = RzFilho(m, tag)) dentro += RzXml(d.get(), n);
    const std::string nota = "<nota><codigo>1</codigo><mensagem>Nota gravada</mensagem><numero>" + numero +
                             "</numero><guia>G" + numero + "</guia><codigoverificacao>CV" + numero +
                             "</codigoverificacao><url>https://rlz.example/nota?n=" + numero +
                             "&amp;cv=CV" + numero + "</url><situacao>Emitida</situacao>" + dentro + "</nota>";
    notas_.push_back(nota);
    return responde(nota);
  }
  if (operacao == "listarNotasXML") {
    // Only January 2026 has notes, and the month is compared as text, so "01" does not match. Any
    // other period gets an empty list, not an error.
    if (RzTexto(RzFilho(m, "ano")) != "2026" || RzTexto(RzFilho(m, "mes")) != "1") return responde("<notas></notas>");
    std::string r = "<notas>";
    for (const auto& n : notas_) r += n;
    return responde(r + "</notas>");
  }
  return erro("99", "Operacao desconhecida");
}

}  // namespace qvfakes
