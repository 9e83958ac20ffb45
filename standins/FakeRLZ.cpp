/*
 * Answers a SOAP call whose real message is a second XML document carried as text inside the
 * operation element. Atende parses the envelope, then the inner message, checks the issuer's
 * credentials, and branches on the operation's name to record a note or list the recorded ones.
 * Notes and received messages are kept in memory under one mutex, and the list is built from the
 * very strings returned at issue.
 */
#include "standins/FakeRLZ.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <memory>

namespace qvfakes {

namespace rlzdetail {

using xmlproprio::Doc;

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
  Doc env = xmlproprio::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* op = nullptr;
  // Matching on the local name accepts whatever prefix the client gives the envelope. The first
  // element inside Body is the operation, and its name also names the response element.
  for (xmlNode* b = raiz ? raiz->children : nullptr; b; b = b->next)
    if (b->type == XML_ELEMENT_NODE && xmlStrEqual(b->name, reinterpret_cast<const xmlChar*>("Body")))
      for (xmlNode* c = b->children; c && !op; c = c->next)
        if (c->type == XML_ELEMENT_NODE) op = c;
  const std::string operacao = op ? reinterpret_cast<const char*>(op->name) : "erro";
  const auto responde = [&](const std::string& doc) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body><ns1:" + operacao + "Response xmlns:ns1=\"urn:server.issqn\"><return>" + xmlproprio::Escapar(doc) +
           "</return></ns1:" + operacao + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  };
  // The text is escaped here as part of the inner document, and responde escapes that whole
  // document again as the content of "return", so a client must decode twice.
  const auto erro = [&](const std::string& cod, const std::string& texto) {
    return responde("<nota><codigo>" + cod + "</codigo><mensagem>" + xmlproprio::Escapar(texto) + "</mensagem></nota>");
  };
  const std::string msg = xmlproprio::Texto(xmlproprio::Filho(op, "params"));
  Doc d = xmlproprio::Ler(msg);
  xmlNode* m = d ? xmlDocGetRootElement(d.get()) : nullptr;
  std::lock_guard l(mutex_);
  // Kept before any check, so Mensagens also shows the messages that were refused.
  mensagens_.push_back(msg);
  if (!m) return erro("90", "XML mal formado");
  if (xmlproprio::Texto(xmlproprio::Filho(m, "cpfcnpj")) != cnpj_ || xmlproprio::Texto(xmlproprio::Filho(m, "chave")) != chave_)
    return erro("91", "Chave de acesso invalida");
  if (operacao == "gravaNotaXML") {
    const auto arq = std::filesystem::path(esquema_);
    // The schema path is split into folder and file name for the validator, which returns an empty
    // text when the message is valid.
    if (const std::string falha = FakeSefaz::falhaEsquema(arq.parent_path().string(), msg, arq.filename().string());
        !falha.empty())
      return erro("92", "Arquivo fora do layout: " + falha);
    if (rejeita) return erro(codigo, mensagem);
    // Numbers follow the count of notes issued, so a refused note uses none up: after two issued
    // notes the next is 3, with guide G3 and code CV3.
    const std::string numero = std::to_string(notas_.size() + 1);
    std::string dentro;
    for (const char* tag : {"data", "serie", "servicos", "tomador"})
      if (xmlNode* n = xmlproprio::Filho(m, tag)) dentro += xmlproprio::Xml(d.get(), n);
    const std::string nota = "<nota><codigo>1</codigo><mensagem>Nota gravada</mensagem><numero>" + numero +
                             "</numero><guia>G" + numero + "</guia><codigoverificacao>CV" + numero +
                             "</codigoverificacao><url>https://rlz.example/nota?n=" + numero +
                             "&amp;cv=CV" + numero + "</url><situacao>Emitida</situacao>" + dentro + "</nota>";
    notas_.push_back(nota);
    return responde(nota);
  }
  if (operacao == "listarNotasXML") {
    // Compared as text: only year "2026" with month "1" lists the notes, and "01" gets the empty
    // list.
    if (xmlproprio::Texto(xmlproprio::Filho(m, "ano")) != "2026" || xmlproprio::Texto(xmlproprio::Filho(m, "mes")) != "1") return responde("<notas></notas>");
    std::string r = "<notas>";
    for (const auto& n : notas_) r += n;
    return responde(r + "</notas>");
  }
  return erro("99", "Operacao desconhecida");
}

}  // namespace qvfakes
