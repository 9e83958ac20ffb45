/*
 * Answers, over HTTPS with a client certificate, the NF-e web services a tax authority offers,
 * keeping its whole state in memory. A POST to /kind/service is looked up in a table of kinds,
 * optionally checked for schema and signature, passed to that service's handler and wrapped in a
 * SOAP envelope. Reception, receipt, query, events, number voiding and distribution share one set
 * of maps under mutex_, so a note authorised by one service is found by the others. Tests script
 * outcomes through the setters and read back what arrived. The route table has its own lock, and
 * the XML signature work has another.
 */
#include "standins/FakeSefaz.h"

#include "standins/FakeAbrasf2.h"
#include "standins/FakeSefazComum.h"

#include "engines/regras/RegrasNFe.h"
#include "platform/data/Base64.h"
#include "platform/text/Documentos.h"
#include "server/HttpServers.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "use pkg-config cpp-httplib flags"
#endif
#include <httplib.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <xmlsec/crypto.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <regex>
#include <set>

namespace qvfakes {

namespace sefazdetail {

// Text of the first `tag` in the string, with or without attributes, found by pattern and not by
// parsing. The content may hold no '<', so an element with children never matches. An absent tag
// and an empty one both give an empty string, and entities such as &amp; come back as written.
std::string entre(const std::string& s, const std::string& tag) {
  const std::regex re("<" + tag + "(?:\\s[^>]*)?>([^<]*)</" + tag + ">");
  std::smatch m;
  return std::regex_search(s, m, re) ? m.str(1) : std::string();
}

// Every <tag ...>...</tag> element of the text, whole (no nesting of the same tag).
std::vector<std::string> elementos(const std::string& s, const std::string& tag) {
  std::vector<std::string> r;
  std::size_t p = 0;
  for (;;) {
    auto a = s.find("<" + tag, p);
    // The character after the name must be a space or '>', otherwise a search for "NFe" would stop
    // at "<NFeProc>" and one for "evento" at "<eventos>".
    while (a != std::string::npos && s[a + 1 + tag.size()] != ' ' && s[a + 1 + tag.size()] != '>')
      a = s.find("<" + tag, a + 1);
    if (a == std::string::npos) break;
    const auto b = s.find("</" + tag + ">", a);
    // An element that is never closed ends the search, and what was collected before it is still
    // returned.
    if (b == std::string::npos) break;
    r.push_back(s.substr(a, b + tag.size() + 3 - a));
    // Resuming at the closing tag cannot find the same element again, because "</" does not match
    // "<" followed by the name.
    p = b;
  }
  return r;
}

// Current time at the fixed offset -03:00. Three hours are taken off before formatting as UTC, so
// the machine's time zone plays no part: 12:00:00 UTC is written as 09:00:00-03:00.
std::string agora() {
  std::time_t t = std::time(nullptr) - 3 * 3600;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char b[40];
  std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S-03:00", &tm);
  return b;
}

// Starts libxml2 and xmlsec on the first call and remembers the outcome for the life of the
// process, so a failed start is not tried again. The callers here hold mutexXmlsec().
bool xmlsecPronto() {
  static const bool ok = [] {
    xmlInitParser();
    if (xmlSecInit() < 0) return false;
    if (xmlSecCryptoAppInit(nullptr) < 0) return false;
    return xmlSecCryptoInit() >= 0;
  }();
  return ok;
}

// One signature of a parsed document, checked with the certificate it carries.
bool assinaturaDoNoConfere(xmlNodePtr sig) {
  // The key comes from the signature itself, so success proves that the content matches the
  // enclosed certificate and says nothing about who issued it. That question belongs to
  // certificadoConfere.
  xmlNodePtr cert = xmlSecFindNode(sig, xmlSecNodeX509Certificate, xmlSecDSigNs);
  xmlChar* b64 = cert ? xmlNodeGetContent(cert) : nullptr;
  if (!b64) return false;
  std::string pem = "-----BEGIN CERTIFICATE-----\n";
  // Line breaks and indentation inside the element are dropped, so the Base64 text reaches the PEM
  // reader as one run whatever the sender's formatting.
  for (const char* c = reinterpret_cast<const char*>(b64); *c; ++c)
    if (!std::isspace(static_cast<unsigned char>(*c))) pem += *c;
  pem += "\n-----END CERTIFICATE-----\n";
  xmlFree(b64);
  bool ok = false;
  xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
  if (ctx) {
    ctx->signKey = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(pem.data()),
                                                static_cast<xmlSecSize>(pem.size()), xmlSecKeyDataFormatCertPem,
                                                nullptr, nullptr, nullptr);
    // Two results are needed: the call returning without error means that verification could be
    // carried out, and the status tells whether digest and signature matched. Destroying the
    // context also releases signKey.
    if (ctx->signKey && xmlSecDSigCtxVerify(ctx, sig) >= 0) ok = ctx->status == xmlSecDSigStatusSucceeded;
    xmlSecDSigCtxDestroy(ctx);
  }
  return ok;
}

// One lock for the xmlsec work of all server threads and test calls. Both assinaturaConfere and
// FakeSefaz::assinaturas take it, and since std::mutex is not recursive neither may call the other
// while holding it.
std::mutex& mutexXmlsec() {
  static std::mutex m;
  return m;
}

// The enveloped signature of a document, over its signed group `inf` of namespace `ns`, checked
// with the certificate it carries.
bool assinaturaConfere(const std::string& nfe, const char* inf = "infNFe", const char* ns = kNs) {
  std::lock_guard l(mutexXmlsec());
  if (!xmlsecPronto()) return false;
  // XML_PARSE_NONET keeps the parser from fetching anything over the network while it reads a
  // received document.
  xmlDocPtr doc = xmlReadMemory(nfe.data(), static_cast<int>(nfe.size()), "nfe.xml", nullptr, XML_PARSE_NONET);
  if (!doc) return false;
  bool ok = false;
  xmlNodePtr raiz = xmlDocGetRootElement(doc);
  xmlNodePtr grupo = raiz ? xmlSecFindNode(raiz, BAD_CAST inf, BAD_CAST ns) : nullptr;
  xmlNodePtr sig = raiz ? xmlSecFindNode(raiz, xmlSecNodeSignature, xmlSecDSigNs) : nullptr;
  if (grupo && sig) {
    // A signature refers to its group as "#" plus the Id value. Without a DTD the parser does not
    // know that "Id" is an identifier, so it is registered here first; otherwise the reference
    // would not resolve and a good signature would fail.
    const xmlChar* ids[] = {BAD_CAST "Id", nullptr};
    xmlSecAddIDs(doc, grupo, ids);
    ok = assinaturaDoNoConfere(sig);
  }
  xmlFreeDoc(doc);
  return ok;
}

// Walks the tree in document order and adds one pair for each signature: the name of the element
// just before it, taken as the signed group, and whether it verified. The name is empty when no
// element precedes the signature. Signatures are not descended into. The caller holds
// mutexXmlsec() and has registered the Id attributes.
void assinaturasDe(xmlNodePtr no, std::vector<std::pair<std::string, bool>>& saida) {
  for (xmlNodePtr f = no->children; f; f = f->next) {
    if (f->type != XML_ELEMENT_NODE) continue;
    if (xmlSecCheckNodeName(f, xmlSecNodeSignature, xmlSecDSigNs)) {
      xmlNodePtr grupo = f->prev;
      while (grupo && grupo->type != XML_ELEMENT_NODE) grupo = grupo->prev;
      // In the document as it came; or, for a reference to "the whole document" made before the group
      // went into a larger message (a signed RPS inside its batch), the parent as a document of its own
      // with the namespaces in scope here.
      if (assinaturaDoNoConfere(f)) {
        saida.emplace_back(grupo ? reinterpret_cast<const char*>(grupo->name) : "", true);
        continue;
      }
      // Second attempt, with the parent written out and parsed again as a separate document. It
      // has its own root and its own table of identifiers, so those are registered again below
      // before verifying.
      const std::string texto = ElementoAParte(no);
      xmlDocPtr so = xmlReadMemory(texto.data(), static_cast<int>(texto.size()), "grupo.xml", nullptr, XML_PARSE_NONET);
      xmlNodePtr copia = so ? xmlDocGetRootElement(so) : nullptr;
      if (!copia) {
        if (so) xmlFreeDoc(so);
        saida.emplace_back(grupo ? reinterpret_cast<const char*>(grupo->name) : "", false);
        continue;
      }
      const xmlChar* ids[] = {BAD_CAST "Id", BAD_CAST "id", nullptr};
      xmlSecAddIDs(so, copia, ids);
      // The same signature in the copy: the n-th element child, as in the original.
      int indice = 0;
      // Counts the element children before the signature, leaving text nodes out. In a parent
      // holding a group and then its signature the count is 1, so the loop below passes the first
      // element of the copy and stops at the second.
      for (xmlNodePtr c = no->children; c != f; c = c->next) indice += c->type == XML_ELEMENT_NODE;
      xmlNodePtr sigCopia = copia->children;
      for (; sigCopia; sigCopia = sigCopia->next)
        if (sigCopia->type == XML_ELEMENT_NODE && indice-- == 0) break;
      saida.emplace_back(grupo ? reinterpret_cast<const char*>(grupo->name) : "",
                         sigCopia && assinaturaDoNoConfere(sigCopia));
      xmlFreeDoc(so);
      continue;
    }
    assinaturasDe(f, saida);
  }
}

// The CNPJ an ICP-Brasil certificate names in its subject: the common name ends with ":" and the
// holder's 14 characters ("EMPRESA LTDA:11222333000181"). Empty when it names none.
std::string cnpjDoAssunto(X509* cert) {
  X509_NAME* nome = X509_get_subject_name(cert);
  // A subject may carry several common names, so each is tried until one fits. The test is on
  // length alone: exactly 14 characters after the last colon, so "A:B:11222333000181" gives the
  // last part.
  for (int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1); i >= 0;
       i = X509_NAME_get_index_by_NID(nome, NID_commonName, i)) {
    unsigned char* utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i)));
    if (n < 0) continue;
    const std::string cn(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(n));
    OPENSSL_free(utf8);
    const auto dois = cn.rfind(':');
    if (dois != std::string::npos && cn.size() - dois - 1 == 14) return cn.substr(dois + 1);
  }
  return {};
}

// The signing certificate as the authority checks it, in the order of its rejection codes: one it
// can read, in force, naming a CNPJ, chained to an issuer it trusts (when given the PEM file of
// those) and holding the issuer's CNPJ base (its first 8 characters).
int certificadoConfere(const std::string& base64, const std::string& emitCNPJ, const std::string& emissores,
                       std::string& motivo) {
  // Returns 0 when the certificate is accepted, otherwise the rejection code with its text in
  // `motivo`. Text that is not Base64 and bytes that are not a certificate both end as 290.
  const auto der = qv::data::base64::Decode(base64);
  const auto* p = der ? reinterpret_cast<const unsigned char*>(der->data()) : nullptr;
  std::unique_ptr<X509, decltype(&X509_free)> cert(p ? d2i_X509(nullptr, &p, static_cast<long>(der->size())) : nullptr,
                                                   X509_free);
  if (!cert) {
    motivo = "Rejeição: Certificado Assinatura inválido";
    return 290;
  }
  // X509_cmp_current_time returns 0 when it cannot read a date, and both comparisons include 0, so
  // an unreadable date is refused like an expired one.
  if (X509_cmp_current_time(X509_get0_notBefore(cert.get())) >= 0 ||
      X509_cmp_current_time(X509_get0_notAfter(cert.get())) <= 0) {
    motivo = "Rejeição: Certificado Assinatura Data Validade";
    return 291;
  }
  const std::string cnpj = cnpjDoAssunto(cert.get());
  // An empty emitCNPJ means that the document names no issuer by CNPJ. Both this test and the
  // comparison of bases at the end are then skipped, while validity dates and chain still count.
  if (!emitCNPJ.empty() && cnpj.empty()) {
    motivo = "Rejeição: Certificado Assinatura sem CNPJ";
    return 292;
  }
  if (!emissores.empty()) {
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> confiaveis(X509_STORE_new(), X509_STORE_free);
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    // No untrusted intermediates are handed over, so each certificate needed to build the chain
    // must be in the PEM file. A file that cannot be loaded gives the same 293 as a chain that
    // does not close.
    const bool cadeia = confiaveis && ctx && X509_STORE_load_file(confiaveis.get(), emissores.c_str()) == 1 &&
                        X509_STORE_CTX_init(ctx.get(), confiaveis.get(), cert.get(), nullptr) == 1 &&
                        X509_verify_cert(ctx.get()) == 1;
    if (!cadeia) {
      motivo = "Rejeição: Certificado Assinatura - erro Cadeia de Certificação";
      return 293;
    }
  }
  // Comparing the first 8 characters lets one branch sign for another: 11222333000181 and
  // 11222333000262 share the base 11222333.
  if (!emitCNPJ.empty() && cnpj.substr(0, 8) != emitCNPJ.substr(0, 8)) {
    motivo = "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital";
    return 213;
  }
  return 0;
}

// The message checked against the schema `arquivo` of `pasta`; empty when it passes.
std::string schemaFalha(const std::string& pasta, const std::string& envi,
                        const std::string& arquivo = "enviNFe_v4.00.xsd") {
  // Parsed schemas are kept by path for the life of the process, so a file changed on disk under
  // the same path is not read again. The lock covers validation as well as the map, which makes
  // validations run one at a time.
  static std::mutex m;
  static std::map<std::string, xmlSchemaPtr> esquemas;
  std::lock_guard l(m);
  xmlSchemaPtr& s = esquemas[pasta + "/" + arquivo];
  // A failed load leaves a null entry in the map, so the next call tries the file again. The error
  // text counts as a failure for callers, which test only whether the result is empty.
  if (!s) {
    const std::string arq = pasta + "/" + arquivo;
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(arq.c_str());
    s = pc ? xmlSchemaParse(pc) : nullptr;
    if (pc) xmlSchemaFreeParserCtxt(pc);
    if (!s) return "esquema " + arquivo + " não encontrado em " + pasta;
  }
  xmlDocPtr doc = xmlReadMemory(envi.data(), static_cast<int>(envi.size()), "envi.xml", nullptr, XML_PARSE_NONET);
  if (!doc) return "XML mal formado";
  std::string erros;
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(s);
  xmlSchemaSetValidStructuredErrors(
      vc,
      [](void* u, xmlError* e) {
        auto* t = static_cast<std::string*>(u);
        // The size is tested before appending, so collection stops after the message that passes
        // 2000 bytes and that message stays whole.
        if (e && e->message && t->size() < 2000) *t += e->message;
      },
      &erros);
  const int r = xmlSchemaValidateDoc(vc, doc);
  xmlSchemaFreeValidCtxt(vc);
  xmlFreeDoc(doc);
  // Some failures produce no message; the fixed word keeps the result non-empty, since an empty
  // string means that the document passed.
  return r == 0 ? std::string() : (erros.empty() ? std::string("inválido") : erros);
}

// The answer of a kind's service inside its result element.
void soap(httplib::Response& res, const FakeSefaz::Kind& k, const std::string& servico, const std::string& conteudo) {
  // `conteudo` goes in as it is, so it must already be well-formed XML. The wrapper declares the
  // service's WSDL namespace as default, which is why each answer's root element declares its own
  // xmlns.
  res.set_content("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                  "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><" +
                      k.resultElem + " xmlns=\"" + k.ns + "/wsdl/" + servico + "\">" + conteudo + "</" + k.resultElem +
                      "></soap:Body></soap:Envelope>",
                  "application/soap+xml; charset=utf-8");
}

}  // namespace sefazdetail

using namespace sefazdetail;

// Sets up the server, the two routes and the NF-e kind. `clientCaFile` serves twice: it goes to
// the TLS server for client certificates, and it is kept as the list of issuers that may stand
// behind a note's signing certificate.
FakeSefaz::FakeSefaz(const std::string& certFile, const std::string& keyFile, const std::string& clientCaFile,
                     std::string schemaFolder)
    : schemaFolder_(std::move(schemaFolder)), emissoresConfiaveis_(clientCaFile) {
  http_ = std::make_unique<qvserver::TlsHttpServer>(certFile.c_str(), keyFile.c_str(), clientCaFile.c_str());
  // The authorities keep a connection for many requests, as web servers do (the library's own
  // default ends it after five).
  http_->set_keep_alive_max_count(1000);
  auto comCertificado = [](const httplib::Request& req) {
    // The call returns a counted reference, so it is released at once; only the presence of a
    // certificate matters here. Both routes answer 403 without one.
    X509* c = req.ssl ? SSL_get_peer_certificate(req.ssl) : nullptr;
    if (c) X509_free(c);
    return c != nullptr;
  };
  // Outside the services: where a supplier's system hands over the notes it issued, so that they reach
  // their recipients' distribution (the documents addressed to a company come from other companies).
  http_->Post("/fornecedor/nfe", [this, comCertificado](const httplib::Request& req, httplib::Response& res) {
    if (!comCertificado(req)) {
      res.status = 403;
      return;
    }
    // An empty result is the refusal, sent as plain text with status 422. Success returns the
    // authorised note with its protocol.
    std::string motivo;
    const std::string proc = recebeNotaDeFornecedor(req.body, motivo);
    if (proc.empty()) {
      res.status = 422;
      res.set_content(motivo, "text/plain; charset=utf-8");
      return;
    }
    res.set_content(proc, "application/xml; charset=utf-8");
  });
  // The pattern takes any two-word path, "/fornecedor/nfe" included. httplib tries handlers in the
  // order they were registered, so this one has to stay after the supplier route.
  http_->Post(R"(/(\w+)/(\w+))", [this, comCertificado](const httplib::Request& req, httplib::Response& res) {
    if (!comCertificado(req)) {
      res.status = 403;
      return;
    }
    // The shared pointer keeps this request's table alive after the lock is released. serve() may
    // replace the kind meanwhile; the request finishes with the table it started with, and a slow
    // handler does not hold up the others.
    std::shared_ptr<const Kind> k;
    {
      std::lock_guard l(kindsMutex_);
      const auto it = kinds_.find(req.matches[1]);
      if (it != kinds_.end()) k = it->second;
    }
    const std::string servico = req.matches[2];
    // With no kind there is no map to search, so a default iterator stands in. The test below
    // looks at `k` first and never compares it.
    const auto s = k ? k->servicos.find(servico) : decltype(k->servicos.end()){};
    if (!k || s == k->servicos.end()) {
      res.status = 404;
      return;
    }
    // The observer sees the raw request before any check, so refused messages are reported too.
    // Requests for an unknown kind or service have already left with 404.
    if (k->observa)
      k->observa(servico, req.get_header_value("Content-Type"), req.get_header_value("SOAPAction"), req.body);
    // Only services listed in `recepcoes` get the common check. A refusal is a normal SOAP answer
    // built by the kind's `recusa`, not an HTTP error; without that function the result element is
    // empty.
    if (k->recepcoes.count(servico)) {
      std::string motivo;
      if (const int cStat = confereRecepcao(*k, req.body, motivo)) {
        soap(res, *k, servico, k->recusa ? k->recusa(cStat, motivo) : std::string());
        return;
      }
    }
    // A handler returns no value to play a service that processed nothing it can report, and the
    // client sees a bare HTTP 500 with no SOAP body.
    const std::optional<std::string> r = s->second(req.body);
    if (!r) {
      res.status = 500;
      return;
    }
    soap(res, *k, servico, *r);
  });

  Kind nfe{.caminho = "ws", .ns = kNs, .resultElem = "nfeResultMsg", .mensagemElem = "enviNFe", .docElem = "NFe",
           .infElem = "infNFe", .schemaFolder = schemaFolder_, .schemaArquivo = "enviNFe_v4.00.xsd"};
  // The NF-e reception checks its batches itself: schema, signature, certificate and the rules.
  auto& sv = nfe.servicos;
  sv["NFeStatusServico4"] = [](const std::string&) -> std::optional<std::string> {
    return std::string("<retConsStatServ versao=\"4.00\" xmlns=\"") + kNs +
           "\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-1.0</verAplic><cStat>107</cStat><xMotivo>Serviço em "
           "Operação</xMotivo><cUF>35</cUF><dhRecbto>" +
           agora() + "</dhRecbto><tMed>1</tMed></retConsStatServ>";
  };
  sv["NFeAutorizacao4"] = [this](const std::string& corpo) -> std::optional<std::string> {
    bool semResposta = false;
    std::string r = autoriza(corpo, semResposta);
    if (semResposta) return std::nullopt;
    return r;
  };
  sv["NFeRetAutorizacao4"] = [this](const std::string& corpo) -> std::optional<std::string> { return recibo(corpo); };
  sv["NFeConsultaProtocolo4"] = [this](const std::string& corpo) -> std::optional<std::string> {
    return consulta(corpo);
  };
  sv["NFeRecepcaoEvento4"] = [this](const std::string& corpo) -> std::optional<std::string> { return evento(corpo); };
  sv["NFeDistribuicaoDFe"] = [this](const std::string& corpo) -> std::optional<std::string> {
    return distribuicao(corpo);
  };
  sv["NFeInutilizacao4"] = [this](const std::string& corpo) -> std::optional<std::string> { return inutiliza(corpo); };
  sv["CadConsultaCadastro4"] = [](const std::string& corpo) -> std::optional<std::string> {
    // The register knows every valid CNPJ as an active contributor of the state asked for.
    const std::string cnpj = entre(corpo, "CNPJ"), uf = entre(corpo, "UF");
    // The length is tested first so that a missing or short CNPJ goes straight to 259 without
    // reaching the validator.
    const bool conhecido = cnpj.size() == 14 && qv::text::ValidarCNPJ(cnpj);
    return std::string("<retConsCad versao=\"2.00\" xmlns=\"") + kNs + "\"><infCons><verAplic>QV-SEFAZ-1.0</verAplic>" +
           (conhecido ? "<cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo>"
                      : "<cStat>259</cStat><xMotivo>Rejeição: CNPJ da consulta não cadastrado como "
                        "contribuinte na UF</xMotivo>") +
           "<UF>" + uf + "</UF><CNPJ>" + cnpj + "</CNPJ><dhCons>" + agora() + "</dhCons><cUF>35</cUF>" +
           (conhecido ? "<infCad><IE>110042490114</IE><CNPJ>" + cnpj + "</CNPJ><UF>" + uf +
                            "</UF><cSit>1</cSit><indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe>"
                            "<xNome>CONTRIBUINTE " + cnpj + "</xNome></infCad>"
                      : std::string()) +
           "</infCons></retConsCad>";
  };
  // Goes through the same serve() as kinds added later. Routes look the kind up at request time,
  // so tables can be added or replaced while the server is running.
  serve(std::move(nfe));
}

std::string FakeSefaz::agora() { return sefazdetail::agora(); }
std::string FakeSefaz::campo(const std::string& xml, const std::string& tag) { return entre(xml, tag); }

// Adds the kind or replaces the one on the same path. Tables are never edited in place, so
// requests already holding the old one are not disturbed.
void FakeSefaz::serve(Kind kind) {
  std::lock_guard l(kindsMutex_);
  // The path is copied first because the next line moves `kind`, and the key must not be read from
  // a moved-from object.
  const std::string caminho = kind.caminho;
  kinds_[caminho] = std::make_shared<const Kind>(std::move(kind));
}

// Returns a copy, so a caller can change it freely and put it into effect by passing it to
// serve().
std::optional<FakeSefaz::Kind> FakeSefaz::tabela(const std::string& caminho) const {
  std::lock_guard l(kindsMutex_);
  const auto it = kinds_.find(caminho);
  if (it == kinds_.end()) return std::nullopt;
  return *it->second;
}

// Works in two passes: first each "--schemas-" option is resolved to its kind, then the changes
// are applied. One unknown name therefore leaves all folders as they were. Options with another
// prefix are ignored, and "--schemas-ws" names the kind "ws".
bool FakeSefaz::aplicaPastasSchemas(const std::map<std::string, std::string>& opcoes, std::string& erro) {
  static const std::string prefixo = "--schemas-";
  std::vector<Kind> novas;
  for (const auto& [opcao, pasta] : opcoes) {
    if (!opcao.starts_with(prefixo)) continue;
    std::optional<Kind> k = tabela(opcao.substr(prefixo.size()));
    if (!k) {
      erro = "nenhum documento é servido em /" + opcao.substr(prefixo.size()) + " (" + opcao + ")";
      return false;
    }
    k->schemaFolder = pasta;
    novas.push_back(std::move(*k));
  }
  for (Kind& k : novas) {
    // autoriza and recebeNotaDeFornecedor read schemaFolder_ and not the table, so the NF-e folder
    // has to change in both places. The lock ends with this block, before serve() takes
    // kindsMutex_, so the two are not held together here.
    if (k.caminho == "ws") {
      std::lock_guard l(mutex_);
      schemaFolder_ = k.schemaFolder;
    }
    serve(std::move(k));
  }
  return true;
}

// Common check for kinds that do not check their own batches: 0 accepts, otherwise a code and its
// text. Only the first message element of the request is looked at, and a request without one is
// refused with 225, like a schema failure.
int FakeSefaz::confereRecepcao(const Kind& k, const std::string& corpo, std::string& motivo) {
  const auto mensagens = elementos(corpo, k.mensagemElem);
  if (mensagens.empty() || !schemaFalha(k.schemaFolder, mensagens.front(), k.schemaArquivo).empty()) {
    motivo = "Rejeição: Falha no Schema XML";
    return 225;
  }
  // Each document is cut out as text and verified alone, so it must declare its namespaces itself;
  // those declared on the batch around it are not carried along. The first bad signature refuses
  // the whole message.
  for (const std::string& doc : elementos(mensagens.front(), k.docElem))
    if (!assinaturaConfere(doc, k.infElem.c_str(), k.ns.c_str())) {
      motivo = "Rejeição: Assinatura difere do calculado";
      return 297;
    }
  return 0;
}

// The handlers capture `this` and use the maps and mutexes declared in this class, so the server
// is stopped here, before those members are destroyed.
FakeSefaz::~FakeSefaz() { stop(); }

// Scripts the outcome for a note number, whatever its series or issuer. It applies to each later
// send of that number until it is redefined or esquece() is called. A number without a script is
// authorised with 100.
void FakeSefaz::defineResultado(int nNF, int cStat) {
  std::lock_guard l(mutex_);
  resultados_[nNF] = cStat;
}
// Forgets notes, scripts and records between tests. The counters of sends, queries and events and
// the protocol and receipt sequences keep running, so a test should compare counts before and
// after and not expect them to restart at zero.
void FakeSefaz::esquece() {
  std::lock_guard l(mutex_);
  resultados_.clear();
  chaves_.clear();
  recibos_.clear();
  foraDeOrdem_ = false;
  regras_ = true;
  resultadoEvento_ = resultadoInutilizacao_ = 0;
  textosEvento_.clear();
  inutilizadas_.clear();
  distribuidos_.clear();
  notasCompletas_.clear();
  eventosIbsCbs_.clear();
  manifestacoes_.clear();
  pedidosDistribuicao_.clear();
}
void FakeSefaz::defineForaDeOrdem(bool v) {
  std::lock_guard l(mutex_);
  foraDeOrdem_ = v;
}
void FakeSefaz::defineRegras(bool v) {
  std::lock_guard l(mutex_);
  regras_ = v;
}
int FakeSefaz::envios() const {
  std::lock_guard l(mutex_);
  return envios_;
}
int FakeSefaz::consultas() const {
  std::lock_guard l(mutex_);
  return consultas_;
}
// Gives 0 for a key that is not registered. A note cancelled through an event reports 101.
int FakeSefaz::statusDaChave(const std::string& chave) const {
  std::lock_guard l(mutex_);
  auto it = chaves_.find(chave);
  return it == chaves_.end() ? 0 : it->second.cStat;
}
std::string FakeSefaz::protocoloDaChave(const std::string& chave) const {
  std::lock_guard l(mutex_);
  auto it = chaves_.find(chave);
  return it == chaves_.end() ? std::string() : it->second.nProt;
}
std::vector<std::string> FakeSefaz::chaves() const {
  std::lock_guard l(mutex_);
  std::vector<std::string> r;
  for (const auto& [k, v] : chaves_) r.push_back(k);
  return r;
}

// The layout's protocol number: "1", the state's code, the year's two digits and a sequence.
std::string FakeSefaz::novoProtocolo() {
  // The caller must hold mutex_, since the sequence is advanced here. Three digits, two of the
  // year and ten of the sequence make 15: the third number issued in 2025 is 135250000000003.
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char b[32];
  std::snprintf(b, sizeof b, "135%02d%010lld", tm.tm_year % 100, ++seqProtocolo_);
  return b;
}

std::string FakeSefaz::protocolo(const std::string& chave, int cStat, const std::string& xMotivo,
                                 const std::string& digVal, const std::string& nProt) const {
  // nProt and digVal are left out when empty instead of being written as empty elements. Refusals
  // pass an empty nProt, so the presence of that element tells a client that something was
  // registered.
  return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-1.0</verAplic><chNFe>" + chave +
         "</chNFe><dhRecbto>" + agora() + "</dhRecbto>" + (nProt.empty() ? "" : "<nProt>" + nProt + "</nProt>") +
         (digVal.empty() ? "" : "<digVal>" + digVal + "</digVal>") + "<cStat>" + std::to_string(cStat) +
         "</cStat><xMotivo>" + xMotivo + "</xMotivo></infProt></protNFe>";
}

// Checks one note in stages and stops at the first refusal: readable XML, signing certificate,
// signature, then the rules. Because the certificate comes first, a note with both an expired
// certificate and a broken signature answers 291 and not 297.
int FakeSefaz::confere(const std::string& nfe, std::string& motivo, const std::string& emissoresConfiaveis,
                       long long recebimento) {
  Doc d(nfe);
  if (!d.doc) {
    motivo = "Rejeição: Falha no Schema XML do lote de NFe";
    return 225;
  }
  if (const int c = certificadoConfere(d.texto("//ds:Signature/ds:KeyInfo/ds:X509Data/ds:X509Certificate"),
                                       d.texto("//n:emit/n:CNPJ"), emissoresConfiaveis, motivo))
    return c;
  if (!assinaturaConfere(nfe)) {
    motivo = "Rejeição: Assinatura difere do calculado";
    return 297;
  }
  // The published rules, in the authority's order: the first one the note breaks is the answer.
  const auto nota = dfe::regras::DocumentoNFe(nfe);
  dfe::regras::Contexto ctx;
  // Zero stands for the present moment; another value lets a caller judge the note as if it had
  // been received at that time.
  ctx.recebimento = recebimento ? recebimento : static_cast<long long>(std::time(nullptr));
  ctx.ambiente = 2;
  const auto recusas = dfe::regras::Confere(dfe::regras::RegrasNFe(), nota, ctx, false);
  if (recusas.empty()) return 0;
  motivo = recusas.front().motivo;
  return recusas.front().codigo;
}

// Receives a batch and decides each note on the spot, whether the answer is synchronous or by
// receipt. mutex_ stays held throughout, with the schema and xmlsec locks taken inside it, so code
// holding either of those must not ask for mutex_.
std::string FakeSefaz::autoriza(const std::string& corpo, bool& semResposta) {
  const auto envi = elementos(corpo, "enviNFe");
  std::lock_guard l(mutex_);
  // Counted before any check, so batches refused by the schema and sends left without an answer
  // are included.
  ++envios_;
  auto retEnvi = [](int cStat, const std::string& xMotivo, const std::string& resto) {
    return std::string("<retEnviNFe versao=\"4.00\" xmlns=\"") + kNs +
           "\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-1.0</verAplic><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>35</cUF><dhRecbto>" + agora() + "</dhRecbto>" + resto +
           "</retEnviNFe>";
  };
  if (envi.empty()) return retEnvi(225, "Rejeição: Falha no Schema XML do lote de NFe", "");
  const std::string falha = schemaFalha(schemaFolder_, envi.front());
  // A schema failure refuses the batch as a whole: no protocol is written and no note is
  // registered.
  if (!falha.empty()) return retEnvi(225, "Rejeição: Falha no Schema XML do lote de NFe", "");
  const bool sincrono = entre(corpo, "indSinc") == "1";
  std::vector<std::string> prots;
  for (const std::string& nfe : elementos(envi.front(), "NFe")) {
    Doc d(nfe);
    const std::string id = d.texto("/n:NFe/n:infNFe/@Id");
    // The Id is a three-letter prefix followed by the key, so "NFe" is cut off. The maps, the
    // events and the queries all use the bare key.
    const std::string chave = id.size() > 3 ? id.substr(3) : id;
    const std::string digVal = d.texto("//ds:DigestValue");
    const int nNF = std::atoi(d.texto("//n:ide/n:nNF").c_str());
    auto it = resultados_.find(nNF);
    const int roteiro = it == resultados_.end() ? 100 : it->second;
    // Plays a lost connection: the flag makes the service return no answer, hence HTTP 500. It is
    // tested before the note is checked or registered, so this note stays unknown, while notes
    // earlier in the same batch remain registered without a receipt to fetch them.
    if (roteiro == kSemResposta) {
      semResposta = true;
      return {};
    }
    std::string motivo;
    // With the rules off, the certificate, signature and rule checks are all skipped; the schema
    // check above still applies. A refusal here outranks the scripted result.
    int cStat = regras_ ? confere(nfe, motivo, emissoresConfiaveis_) : 0;
    if (cStat != 0) {
      prots.push_back(protocolo(chave, cStat, motivo, digVal, ""));
      continue;
    }
    // A key already authorised is answered with 204 before the scripted result is applied. This is
    // what a client meets when it sends again a note whose first answer it did not receive.
    auto ja = chaves_.find(chave);
    if (ja != chaves_.end() && (ja->second.cStat == 100 || ja->second.cStat == 150)) {
      prots.push_back(protocolo(chave, 204, "Rejeição: Duplicidade de NF-e [nRec:" + ja->second.nProt + "]", digVal, ""));
      continue;
    }
    // Stores the note with a new protocol number and returns a copy, so that the answer quotes the
    // same number that a later query will find.
    auto registra = [&](const std::string& k, int c, const std::string& m) {
      Registro r{c, novoProtocolo(), digVal, m, agora(), nfe};
      chaves_[k] = r;
      return r;
    };
    switch (roteiro) {
      case 100:
      case 150: {
        const auto r = registra(chave, roteiro,
                                roteiro == 100 ? "Autorizado o uso da NF-e"
                                               : "Autorizado o uso da NF-e, autorização fora de prazo");
        prots.push_back(protocolo(chave, roteiro, r.xMotivo, digVal, r.nProt));
        break;
      }
      // A denial is registered with a protocol number as an authorisation is, so a later query
      // finds the key with the denial code.
      case 110:
      case 301:
      case 302: {
        const char* m = roteiro == 110   ? "Uso Denegado"
                        : roteiro == 301 ? "Uso Denegado: Irregularidade fiscal do emitente"
                                         : "Uso Denegado: Irregularidade fiscal do destinatário";
        const auto r = registra(chave, roteiro, m);
        prots.push_back(protocolo(chave, roteiro, m, digVal, r.nProt));
        break;
      }
      // The note is registered as 100 but answered with 204, so the client has to query the key to
      // learn that it is authorised.
      case 204: {
        // Authorised by an earlier send whose answer was lost.
        const auto r = registra(chave, 100, "Autorizado o uso da NF-e");
        prots.push_back(protocolo(chave, 204, "Rejeição: Duplicidade de NF-e [nRec:" + r.nProt + "]", digVal, ""));
        break;
      }
      // Leaves two different keys in play: the one sent is refused and stays unregistered, and the
      // one named in the message is authorised and can be queried.
      case 539: {
        // Authorised earlier under another key: the same note with another numeric code.
        std::string outra = chave.substr(0, 35) + (chave[35] == '9' ? "1" : "9") + chave.substr(36, 7);
        // The first digit of the numeric code becomes 9, or 1 if it was 9 already, so the key is
        // bound to differ. The pieces give 35 + 1 + 7 = 43 characters, and the recomputed check
        // digit completes the 44.
        int dv = 0;
        qv::text::DigitoChave(outra, dv);
        outra += std::to_string(dv);
        registra(outra, 100, "Autorizado o uso da NF-e");
        prots.push_back(protocolo(chave, 539,
                                  "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe:" + outra +
                                      "][nRec:" + chaves_[outra].nProt + "]",
                                  digVal, ""));
        break;
      }
      case 217:
        prots.push_back(protocolo(chave, 217, "Rejeição: NF-e não consta na base de dados da SEFAZ", digVal, ""));
        break;
      case 233:
        prots.push_back(protocolo(chave, 233, "Rejeição: IE do destinatário não cadastrada", digVal, ""));
        break;
      // Another scripted code comes back as a plain refusal and nothing is registered, so the same
      // key can be sent again.
      default:
        prots.push_back(protocolo(chave, roteiro, "Rejeição: código " + std::to_string(roteiro), digVal, ""));
        break;
    }
  }
  // Reversing the protocols shows whether a client matches them by key or merely by position in
  // the batch.
  if (foraDeOrdem_) std::reverse(prots.begin(), prots.end());
  // The immediate answer requires both indSinc 1 and exactly one note. Two notes sent with indSinc
  // 1 still get a receipt.
  if (sincrono && prots.size() == 1) return retEnvi(104, "Lote processado", prots.front());
  char nRec[32];
  std::snprintf(nRec, sizeof nRec, "35%013lld", ++seqRecibo_);
  // The results are final already; the receipt merely hands them over. The number has 15 digits,
  // the first one being 350000000000001.
  recibos_[nRec] = prots;
  return retEnvi(103, "Lote recebido com sucesso",
                 std::string("<infRec><nRec>") + nRec + "</nRec><tMed>1</tMed></infRec>");
}

// Returns the protocols stored under the receipt. They are not removed, so a client may ask
// repeatedly and get the same results. An unknown receipt gives 106 with no protocols.
std::string FakeSefaz::recibo(const std::string& corpo) {
  const std::string nRec = entre(corpo, "nRec");
  std::lock_guard l(mutex_);
  auto it = recibos_.find(nRec);
  std::string prots;
  int cStat = 104;
  std::string xMotivo = "Lote processado";
  if (it == recibos_.end()) {
    cStat = 106;
    xMotivo = "Lote não localizado";
  } else {
    for (const auto& p : it->second) prots += p;
  }
  return std::string("<retConsReciNFe versao=\"4.00\" xmlns=\"") + kNs +
         "\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-1.0</verAplic><nRec>" + nRec + "</nRec><cStat>" +
         std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>35</cUF><dhRecbto>" + agora() +
         "</dhRecbto>" + prots + "</retConsReciNFe>";
}

// Answers from the registered state alone, so refused notes are unknown here (217). After a
// cancellation the code and text are those of the cancellation, with the original protocol number
// and digest.
std::string FakeSefaz::consulta(const std::string& corpo) {
  const std::string chave = entre(corpo, "chNFe");
  std::lock_guard l(mutex_);
  ++consultas_;
  auto it = chaves_.find(chave);
  auto ret = [&](int cStat, const std::string& xMotivo, const std::string& resto) {
    return std::string("<retConsSitNFe versao=\"4.00\" xmlns=\"") + kNs +
           "\"><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-1.0</verAplic><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>35</cUF><dhRecbto>" + agora() + "</dhRecbto><chNFe>" +
           chave + "</chNFe>" + resto + "</retConsSitNFe>";
  };
  if (it == chaves_.end()) return ret(217, "Rejeição: NF-e não consta na base de dados da SEFAZ", "");
  const Registro& r = it->second;
  return ret(r.cStat, r.xMotivo, protocolo(chave, r.cStat, r.xMotivo, r.digVal, r.nProt));
}

// Sets the code for one event only: the next event handled by evento() uses it and resets it to 0,
// which means the normal 135.
void FakeSefaz::defineResultadoEvento(int cStat) {
  std::lock_guard l(mutex_);
  resultadoEvento_ = cStat;
}
int FakeSefaz::eventos() const {
  std::lock_guard l(mutex_);
  return eventos_;
}
std::string FakeSefaz::ultimoTextoEvento(const std::string& tpEvento) const {
  std::lock_guard l(mutex_);
  auto it = textosEvento_.find(tpEvento);
  return it == textosEvento_.end() ? std::string() : it->second;
}
void FakeSefaz::defineResultadoInutilizacao(int cStat) {
  std::lock_guard l(mutex_);
  resultadoInutilizacao_ = cStat;
}
std::vector<FakeSefaz::Faixa> FakeSefaz::inutilizadas() const {
  std::lock_guard l(mutex_);
  return inutilizadas_;
}

// Processes each event of the batch on its own and gathers one retEvento for each. The batch
// itself answers 128 even when its events are refused, so a client has to read the inner codes.
std::string FakeSefaz::evento(const std::string& corpo) {
  std::lock_guard l(mutex_);
  std::string rets;
  for (const std::string& ev : elementos(corpo, "evento")) {
    ++eventos_;
    const std::string chave = entre(ev, "chNFe"), tipo = entre(ev, "tpEvento"), seq = entre(ev, "nSeqEvento");
    // These types take their own path with mutex_ already held, before the text and the one-time
    // result are touched in this loop.
    if (EventoIbsCbs(tipo)) {
      rets += eventoIbsCbs(ev);
      continue;
    }
    const bool cancelamento = tipo == "110111";
    textosEvento_[tipo] = cancelamento ? entre(ev, "xJust") : entre(ev, "xCorrecao");
    auto it = chaves_.find(chave);
    // Used up by the first event that gets here, even if a check below replaces the code. In a
    // batch of two events with 573 scripted, only the first starts from 573.
    int cStat = resultadoEvento_ ? resultadoEvento_ : 135;
    resultadoEvento_ = 0;
    std::string xMotivo = "Evento registrado e vinculado a NF-e";
    // Types beginning with 2102 are the recipient's statements about a note. They are looked up
    // among the distributed documents and not among the keys authorised here, because such notes
    // may come from other companies.
    const bool manifesto = tipo.rfind("2102", 0) == 0;
    if (manifesto) {
      const bool conhecida = std::any_of(distribuidos_.begin(), distribuidos_.end(),
                                         [&](const DocDistribuido& d) { return d.chave == chave; });
      if (!conhecida) {
        cStat = 494;
        xMotivo = "Rejeição: Chave de Acesso inexistente";
      } else if (cStat == 135) {
        // The latest accepted statement replaces an earlier one. distribuicao() reads it to decide
        // whether the recipient may have the full note.
        manifestacoes_[chave] = tipo;
        xMotivo = "Evento registrado e vinculado a NF-e";
      }
    } else if (it == chaves_.end()) {
      cStat = 494;
      xMotivo = "Rejeição: Chave de Acesso inexistente";
    } else if (cancelamento && it->second.cStat == 101) {
      cStat = 573;
      xMotivo = "Rejeição: Duplicidade de evento";
    } else if (cStat != 135) {
      xMotivo = cStat == 573 ? "Rejeição: Duplicidade de evento" : "Rejeição: código " + std::to_string(cStat);
    }
    if (manifesto) textosEvento_[tipo] = entre(ev, "xJust");
    const std::string nProt = cStat == 135 || cStat == 573 ? novoProtocolo() : std::string();
    // A scripted 573 cancels the note too: it stands for an event that an earlier send had
    // registered, so a query afterwards must show the cancellation.
    if (cancelamento && (cStat == 135 || cStat == 573) && it != chaves_.end()) {
      it->second.cStat = 101;
      it->second.xMotivo = "Cancelamento de NF-e homologado";
    }
    rets += "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-1.0</verAplic>"
            "<cOrgao>35</cOrgao><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo +
            "</xMotivo><chNFe>" + chave + "</chNFe><tpEvento>" + tipo + "</tpEvento><nSeqEvento>" + seq +
            "</nSeqEvento><dhRegEvento>" + agora() + "</dhRegEvento>" +
            (nProt.empty() ? std::string() : "<nProt>" + nProt + "</nProt>") + "</infEvento></retEvento>";
  }
  return std::string("<retEnvEvento versao=\"1.00\" xmlns=\"") + kNs + "\"><idLote>" + entre(corpo, "idLote") +
         "</idLote><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-1.0</verAplic><cOrgao>35</cOrgao><cStat>128</cStat>"
         "<xMotivo>Lote de Evento Processado</xMotivo>" + rets + "</retEnvEvento>";
}

// Voids a range of numbers in one series. The scripted code applies to one request and is then
// cleared, as with events.
std::string FakeSefaz::inutiliza(const std::string& corpo) {
  std::lock_guard l(mutex_);
  const int serie = std::atoi(entre(corpo, "serie").c_str());
  const int ini = std::atoi(entre(corpo, "nNFIni").c_str()), fim = std::atoi(entre(corpo, "nNFFin").c_str());
  int cStat = resultadoInutilizacao_ ? resultadoInutilizacao_ : 102;
  resultadoInutilizacao_ = 0;
  std::string xMotivo = cStat == 102 ? "Inutilização de número homologado" : "Rejeição: código " + std::to_string(cStat);
  // A number the authority authorised cannot be voided: the key carries series and number.
  for (const auto& [chave, r] : chaves_) {
    // Series and number are read from fixed positions of the 44 characters. With "001" at position
    // 22 and "000000123" at 25, a request for series 1, numbers 100 to 150, is refused with 241.
    // Denied and cancelled notes have used their number too, so they count.
    if (chave.size() != 44 || r.cStat == 0) continue;
    const int s = std::atoi(chave.substr(22, 3).c_str()), n = std::atoi(chave.substr(25, 9).c_str());
    // The test on 102 lets a scripted code stand: a number in use changes the answer only when the
    // request would otherwise have been accepted.
    if (s == serie && n >= ini && n <= fim && cStat == 102) {
      cStat = 241;
      xMotivo = "Rejeição: Um número da faixa já foi utilizado";
    }
  }
  // Only an accepted range is recorded and given a protocol number.
  if (cStat == 102) inutilizadas_.push_back({serie, ini, fim});
  return std::string("<retInutNFe versao=\"4.00\" xmlns=\"") + kNs +
         "\"><infInut><tpAmb>2</tpAmb><verAplic>QV-SEFAZ-1.0</verAplic><cStat>" + std::to_string(cStat) +
         "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>35</cUF><ano>" + entre(corpo, "ano") + "</ano><CNPJ>" +
         entre(corpo, "CNPJ") + "</CNPJ><mod>55</mod><serie>" + std::to_string(serie) + "</serie><nNFIni>" +
         std::to_string(ini) + "</nNFIni><nNFFin>" + std::to_string(fim) + "</nNFFin><dhRecbto>" + agora() +
         "</dhRecbto>" + (cStat == 102 ? "<nProt>" + novoProtocolo() + "</nProt>" : std::string()) +
         "</infInut></retInutNFe>";
}

}  // namespace qvfakes

// ---------------------------------------------------------------- DF-e distribution

namespace qvfakes {

namespace {

// docZip carries each document gzip-compressed and in Base64.
std::string GZip(const std::string& texto) {
  z_stream z{};
  // Adding 16 to the window size of 15 asks zlib for a gzip header and trailer instead of its own
  // format.
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the largest possible output, so one call with Z_FINISH completes the stream
  // and no loop is needed. The buffer is cut to the bytes written afterwards.
  std::string saida(deflateBound(&z, static_cast<uLong>(texto.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(texto.data()));
  z.avail_in = static_cast<uInt>(texto.size());
  z.next_out = reinterpret_cast<Bytef*>(saida.data());
  z.avail_out = static_cast<uInt>(saida.size());
  deflate(&z, Z_FINISH);
  saida.resize(z.total_out);
  deflateEnd(&z);
  return saida;
}

// NSUs travel as 15 digits padded with zeros, so 42 becomes thirteen zeros followed by 42.
std::string Nsu15(long long n) {
  char b[32];
  std::snprintf(b, sizeof b, "%015lld", n);
  return b;
}

// Completes the schema name announced with each document: "resNFe" becomes "resNFe_v1.01.xsd" and
// "procNFe" becomes "procNFe_v4.00.xsd".
std::string Versao(const std::string& schema) {
  if (schema == "procNFe") return "_v4.00.xsd";
  if (schema == "procEventoNFe") return "_v1.00.xsd";
  return "_v1.01.xsd";
}

}  // namespace

std::string FakeSefaz::gzip(const std::string& dados) { return GZip(dados); }

// Queues a document for distribution and returns its NSU. An empty `destino` addresses every
// company. Number and insertion share one lock, so two calls cannot receive the same number.
long long FakeSefaz::distribui(const std::string& schema, const std::string& chave, const std::string& xml,
                              const std::string& destino) {
  std::lock_guard l(mutex_);
  const long long nsu = proximoNsu(destino);
  distribuidos_.push_back({nsu, schema, chave, xml, destino});
  return nsu;
}

// The national environment numbers each recipient's documents in a sequence of its own, so that a
// company's NSUs have no gaps made by other companies' notes; a document for every company follows
// all of them.
long long FakeSefaz::proximoNsu(const std::string& destino) const {
  // Derived from the list each time, so no counter is stored and numbering restarts at 1 after
  // esquece(). If A has reached 2 and B 1, B's next is 2, but a document for everyone gets 3,
  // after which both continue at 4. The caller holds mutex_.
  long long maior = 0;
  for (const auto& d : distribuidos_)
    if (destino.empty() || d.destino.empty() || d.destino == destino) maior = std::max(maior, d.nsu);
  return maior + 1;
}

// Takes the first note of the text, authorises it and queues its summary for the recipient.
// Returns the note joined to its protocol, or an empty string with code and reason in `motivo`.
std::string FakeSefaz::recebeNotaDeFornecedor(const std::string& corpo, std::string& motivo) {
  const auto nfes = elementos(corpo, "NFe");
  if (nfes.empty()) {
    motivo = "225 Rejeição: Falha no Schema XML do lote de NFe";
    return {};
  }
  const std::string& nfe = nfes.front();
  // The note is checked inside a batch, as the reception checks it.
  const std::string envi = std::string("<enviNFe xmlns=\"") + kNs + "\" versao=\"4.00\"><idLote>1</idLote>"
                           "<indSinc>1</indSinc>" + nfe + "</enviNFe>";
  std::string pasta;
  bool regras = true;
  {
    // The settings are copied and the lock released, so the schema, signature and rule checks run
    // without blocking the other services.
    std::lock_guard l(mutex_);
    pasta = schemaFolder_;
    regras = regras_;
  }
  if (!schemaFalha(pasta, envi).empty()) {
    motivo = "225 Rejeição: Falha no Schema XML do lote de NFe";
    return {};
  }
  std::string texto;
  if (const int cStat = regras ? confere(nfe, texto) : 0) {
    motivo = std::to_string(cStat) + " " + texto;
    return {};
  }
  Doc d(nfe);
  const std::string id = d.texto("/n:NFe/n:infNFe/@Id");
  const std::string chave = id.size() > 3 ? id.substr(3) : id;
  const std::string digVal = d.texto("//ds:DigestValue");
  // An individual is identified by CPF when the recipient has no CNPJ; distribuicao() picks the
  // asker's identity in the same order.
  std::string destino = d.texto("//n:dest/n:CNPJ");
  if (destino.empty()) destino = d.texto("//n:dest/n:CPF");
  std::lock_guard l(mutex_);
  // Looked up under the same lock that registers the note below, so of two simultaneous deliveries
  // of one note the second finds the first and is refused.
  if (auto ja = chaves_.find(chave); ja != chaves_.end() && (ja->second.cStat == 100 || ja->second.cStat == 150)) {
    motivo = "204 Rejeição: Duplicidade de NF-e [nRec:" + ja->second.nProt + "]";
    return {};
  }
  const Registro r{100, novoProtocolo(), digVal, "Autorizado o uso da NF-e", agora(), nfe};
  chaves_[chave] = r;
  const std::string proc = std::string("<nfeProc xmlns=\"") + kNs + "\" versao=\"4.00\">" + nfe +
                           protocolo(chave, 100, r.xMotivo, digVal, r.nProt) + "</nfeProc>";
  // The summary the national environment gives the recipient: the issuer, the total, the protocol and
  // the note's situation (1, authorised).
  const std::string resumo = std::string("<resNFe versao=\"1.01\" xmlns=\"") + kNs + "\"><chNFe>" + chave +
                             "</chNFe><CNPJ>" + d.texto("//n:emit/n:CNPJ") + "</CNPJ><xNome>" +
                             d.texto("//n:emit/n:xNome") + "</xNome><IE>" + d.texto("//n:emit/n:IE") + "</IE><dhEmi>" +
                             d.texto("//n:ide/n:dhEmi") + "</dhEmi><tpNF>" + d.texto("//n:ide/n:tpNF") + "</tpNF><vNF>" +
                             d.texto("//n:total/n:ICMSTot/n:vNF") + "</vNF><digVal>" + digVal + "</digVal><dhRecbto>" +
                             r.dhRecbto + "</dhRecbto><nProt>" + r.nProt + "</nProt><cSitNFe>1</cSitNFe></resNFe>";
  // The recipient is sent the summary alone. The full note is kept apart by key until a statement
  // from the recipient releases it.
  distribuidos_.push_back({proximoNsu(destino), "resNFe", chave, resumo, destino});
  notasCompletas_[chave] = proc;
  return proc;
}

void FakeSefaz::defineNotaCompleta(const std::string& chave, const std::string& procNFe) {
  // Storing the note does not deliver it. The key must also have been distributed to the company
  // that asks, and an accepted 210200 or 210210 must be on record.
  std::lock_guard l(mutex_);
  notasCompletas_[chave] = procNFe;
}

std::vector<std::string> FakeSefaz::pedidosDistribuicao() const {
  std::lock_guard l(mutex_);
  return pedidosDistribuicao_;
}

// Code of the last statement accepted for the key, or empty when there is none; refused ones are
// not kept.
std::string FakeSefaz::manifestacao(const std::string& chave) const {
  std::lock_guard l(mutex_);
  auto it = manifestacoes_.find(chave);
  return it == manifestacoes_.end() ? std::string() : it->second;
}

// Serves three kinds of request: what follows an NSU, one exact NSU, or one access key. Each is
// logged with a prefix ("ult:", "nsu:", "chave:") so that tests can see how a client asked.
std::string FakeSefaz::distribuicao(const std::string& corpo) {
  std::lock_guard l(mutex_);
  // A company receives what is addressed to it (and what was distributed to every company).
  std::string quem = entre(corpo, "CNPJ");
  if (quem.empty()) quem = entre(corpo, "CPF");
  const auto paraQuem = [&quem](const DocDistribuido& d) { return d.destino.empty() || d.destino == quem; };
  // The highest NSU this company can see, returned as maxNSU. Documents for other companies are
  // left out, so a client is not told to expect numbers it will never receive.
  long long maior = 0;
  for (const auto& d : distribuidos_)
    if (paraQuem(d)) maior = std::max(maior, d.nsu);
  std::vector<DocDistribuido> lote;
  long long ult = 0;
  if (corpo.find("<distNSU>") != std::string::npos) {
    ult = std::atoll(entre(corpo, "ultNSU").c_str());
    pedidosDistribuicao_.push_back("ult:" + Nsu15(ult));
    // At most 50 documents go in one answer, in the order they were queued. With 120 waiting and
    // ultNSU 0 the client gets 1 to 50, ultNSU 50 and maxNSU 120, and asks again from 50 until the
    // two are equal.
    for (const auto& d : distribuidos_)
      if (d.nsu > ult && lote.size() < 50 && paraQuem(d)) lote.push_back(d);
    // When nothing is new, ultNSU equals maxNSU, which tells the client that it is up to date.
    ult = lote.empty() ? maior : lote.back().nsu;
  } else if (corpo.find("<consNSU>") != std::string::npos) {
    const long long n = std::atoll(entre(corpo, "NSU").c_str());
    pedidosDistribuicao_.push_back("nsu:" + Nsu15(n));
    for (const auto& d : distribuidos_)
      if (d.nsu == n && paraQuem(d)) lote.push_back(d);
    ult = n;
  } else {
    const std::string chave = entre(corpo, "chNFe");
    pedidosDistribuicao_.push_back("chave:" + chave);
    // The full note once the recipient acknowledged or confirmed it; else the summaries of the key.
    auto m = manifestacoes_.find(chave);
    auto c = notasCompletas_.find(chave);
    // The key alone is not enough: some document with it must be addressed to the asker. Otherwise
    // another company could fetch the full note merely by knowing its key.
    const bool destinatario = std::any_of(distribuidos_.begin(), distribuidos_.end(),
                                          [&](const DocDistribuido& d) { return d.chave == chave && paraQuem(d); });
    if (destinatario && c != notasCompletas_.end() && m != manifestacoes_.end() &&
        (m->second == "210200" || m->second == "210210"))
      lote.push_back({0, "procNFe", chave, c->second, quem});
    else
      for (const auto& d : distribuidos_)
        if (d.chave == chave && paraQuem(d)) lote.push_back(d);
    // A request by key does not move the client along the sequence, so ultNSU simply repeats the
    // maximum.
    ult = maior;
  }
  std::string docs;
  for (const auto& d : lote)
    docs += "<docZip NSU=\"" + Nsu15(d.nsu) + "\" schema=\"" + d.schema + Versao(d.schema) + "\">" +
            qv::data::base64::Encode(GZip(d.xml)) + "</docZip>";
  // Finding nothing is a regular answer, 137 without the batch element, and not an error.
  const bool achou = !lote.empty();
  return std::string("<retDistDFeInt versao=\"1.01\" xmlns=\"") + kNs +
         "\"><tpAmb>2</tpAmb><verAplic>QV-AN-1.0</verAplic><cStat>" + (achou ? "138" : "137") + "</cStat><xMotivo>" +
         (achou ? "Documento localizado" : "Nenhum documento localizado") + "</xMotivo><dhResp>" + agora() +
         "</dhResp><ultNSU>" + Nsu15(ult) + "</ultNSU><maxNSU>" + Nsu15(maior) + "</maxNSU>" +
         (achou ? "<loteDistDFeInt>" + docs + "</loteDistDFeInt>" : std::string()) + "</retDistDFeInt>";
}

bool FakeSefaz::assinaturaValida(const std::string& doc, const std::string& infElem, const std::string& ns) {
  return assinaturaConfere(doc, infElem.c_str(), ns.c_str());
}

// Lists the document's signatures in order, each with the group before it and its result.
// Unreadable XML, a failed xmlsec start and a document without signatures all give an empty list,
// so a caller must check that the expected entries are present and not just that none is false.
std::vector<std::pair<std::string, bool>> FakeSefaz::assinaturas(const std::string& xml) {
  std::vector<std::pair<std::string, bool>> r;
  std::lock_guard l(mutexXmlsec());
  if (!xmlsecPronto()) return r;
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "doc.xml", nullptr, XML_PARSE_NONET);
  if (!doc) return r;
  if (xmlNodePtr raiz = xmlDocGetRootElement(doc)) {
    // Both spellings are registered, since a signature's reference may point to an attribute
    // written "Id" or "id".
    const xmlChar* ids[] = {BAD_CAST "Id", BAD_CAST "id", nullptr};
    xmlSecAddIDs(doc, raiz, ids);
    assinaturasDe(raiz, r);
  }
  xmlFreeDoc(doc);
  return r;
}

std::string FakeSefaz::comprime(const std::string& texto) { return GZip(texto); }

// Gives callers outside the server the same check and the same cached schemas as the services; an
// empty result means that the document passed.
std::string FakeSefaz::falhaEsquema(const std::string& pasta, const std::string& doc, const std::string& arquivo) {
  return sefazdetail::schemaFalha(pasta, doc, arquivo);
}

}  // namespace qvfakes
