/*
 * Unpacks two layers of XML: the SOAP envelope with the user and password, then the document
 * carried as text in Webxml. Once the login holds, the inner document is recorded and the
 * operation code decides whether it registers, queries or cancels notes. All of them work on one
 * list, where a note is found by batch and sequence, and the mutex is held from the recording to
 * the answer. Every answer, refusals included, goes back as escaped text in the same envelope.
 */
#include "standins/FakeAssessorPublico.h"

#include "standins/FakeSefaz.h"
#include "standins/FakeXmlProprio.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/md5.h>

#include <filesystem>
#include <memory>

namespace qvfakes {

namespace assessordetail {

using xmlproprio::Doc;

// Gives the 16 bytes of the digest as 32 lower-case hexadecimal characters, high half first: the
// byte 0xAF becomes "af".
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

// Returns a copy made under the lock, so the caller can go through it while further requests
// arrive.
std::vector<std::string> ServicoAssessorPublico::Mensagens() {
  std::lock_guard l(mutex_);
  return mensagens_;
}

std::string ServicoAssessorPublico::Atende(const std::string& corpo, bool rejeita, const std::string& mensagem) {
  Doc env = xmlproprio::Ler(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  xmlNode* op = nullptr;
  // Takes the first element inside Body. libxml2 keeps the prefix apart from the name, so any SOAP
  // prefix matches.
  for (xmlNode* b = raiz ? raiz->children : nullptr; b; b = b->next)
    if (b->type == XML_ELEMENT_NODE && xmlStrEqual(b->name, reinterpret_cast<const xmlChar*>("Body")))
      for (xmlNode* c = b->children; c && !op; c = c->next)
        if (c->type == XML_ELEMENT_NODE) op = c;
  // The document is escaped as a whole to travel as text. What stands inside it must already be
  // escaped for its own XML, which is why erro and nota escape their texts first.
  const auto responde = [](const std::string& doc) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body><Nfse.ExecuteResponse><Mensagem>" + xmlproprio::Escapar(doc) +
           "</Mensagem></Nfse.ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  };
  const auto erro = [&](const std::string& texto) {
    return responde("<NFSE><INCONSISTENCIA><ERRO>" + xmlproprio::Escapar(texto) + "</ERRO></INCONSISTENCIA></NFSE>");
  };
  if (!op || !xmlStrEqual(op->name, reinterpret_cast<const xmlChar*>("Nfse.Execute"))) return erro("Operacao desconhecida");
  // The service holds the password in clear and compares digests as text, so a digest in upper
  // case does not match.
  if (xmlproprio::Texto(xmlproprio::Filho(op, "Usuario")) != usuario_ || xmlproprio::Texto(xmlproprio::Filho(op, "Senha")) != ApMd5(senha_))
    return erro("Usuario ou senha invalidos");
  const std::string operacao = xmlproprio::Texto(xmlproprio::Filho(op, "Operacao"));
  const std::string msg = xmlproprio::Texto(xmlproprio::Filho(op, "Webxml"));
  Doc d = xmlproprio::Ler(msg);
  xmlNode* m = d ? xmlDocGetRootElement(d.get()) : nullptr;
  std::lock_guard l(mutex_);
  // Recorded before the parse result is looked at: a Webxml that is not XML is still kept, while
  // requests refused for operation or login are not.
  mensagens_.push_back(msg);
  if (!m) return erro("XML invalido");
  xmlNode* id = xmlproprio::Filho(m, "IDENTIFICACAO");
  const std::string lote = xmlproprio::Texto(xmlproprio::Filho(id, "LOTE")), sequencia = xmlproprio::Texto(xmlproprio::Filho(id, "SEQUENCIA"));
  // The "&amp;" in the link belongs to the inner document; responde escapes it once more for the
  // envelope.
  const auto nota = [](const Nota& n) {
    return "<NOTA><LOTE>" + n.lote + "</LOTE><COD>" + n.cod + "</COD><SITCOD>" + (n.cancelada ? "2" : "1") +
           "</SITCOD><SEQUENCIA>" + n.sequencia + "</SEQUENCIA><RPS>V" + n.cod +
           "</RPS><DATA>05/01/2026</DATA><HORA>10:31:00</HORA><TOMNOMERAZAO>" + xmlproprio::Escapar(n.nome) + "</TOMNOMERAZAO>" +
           (n.cancelada ? "<MOTIVOCANCEL>Cancelada</MOTIVOCANCEL>" : "") +
           "<LINK>https://assessor.example/nota?c=" + n.cod + "&amp;v=V" + n.cod + "</LINK></NOTA>";
  };
  if (operacao == "1") {
    if (xmlproprio::Texto(xmlproprio::Filho(id, "VERSAO")) != "1.00" || xmlproprio::Texto(xmlproprio::Filho(id, "MESCOMP")).size() != 2) return erro("Identificacao invalida");
    const auto arq = std::filesystem::path(esquema_);
    // What is validated is the inner document, not the envelope around it.
    if (const std::string falha = FakeSefaz::falhaEsquema(arq.parent_path().string(), msg, arq.filename().string());
        !falha.empty())
      return erro("Arquivo fora do layout: " + falha);
    // Answers with two reasons at once, the given one and a fixed one, and stores no note.
    if (rejeita) return responde("<NFSE><INCONSISTENCIA><ERRO>" + xmlproprio::Escapar(mensagem) +
                                 "</ERRO></INCONSISTENCIA><INCONSISTENCIA><ERRO>Lote recusado</ERRO></INCONSISTENCIA></NFSE>");
    // The code comes from the size of the list before the insertion: the first note gets 10, the
    // next 11.
    for (xmlNode* n : xmlproprio::Filhos(xmlproprio::Filho(m, "NOTAS"), "NOTA"))
      notas_.push_back({xmlproprio::Texto(xmlproprio::Filho(n, "LOTE")), xmlproprio::Texto(xmlproprio::Filho(n, "SEQUENCIA")), std::to_string(notas_.size() + 10),
                        xmlproprio::Texto(xmlproprio::Filho(n, "NOMERAZAO")), false});
    // Here Mensagem holds plain text and no document, with two spaces on either side of the
    // protocol: "  PROT1  ".
    return responde("  PROT" + std::to_string(++protocolo_) + "  ");
  }
  // "3" returns the whole batch and "4" narrows it to one sequence. Without a match the answer is
  // an empty NFSE and not an error.
  if (operacao == "3" || operacao == "4") {
    std::string r = "<NFSE>";
    for (const auto& n : notas_)
      if (n.lote == lote && (operacao == "3" || n.sequencia == sequencia)) r += nota(n);
    return responde(r + "</NFSE>");
  }
  if (operacao == "2") {
    if (xmlproprio::Texto(xmlproprio::Filho(id, "OBSERVACAO")).empty()) return erro("Motivo nao informado");
    // Cancelled notes are passed over, so repeating a cancellation ends in "Nota nao encontrada".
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
