#include "engines/core/ssl/DFeSSLXmlSignLibXml2.h"

#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/ssl/DonoSSL.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "engines/core/ssl/XmlPlano.h"
#include "platform/text/MensagensLibXml.h"
#include "platform/text/Texto.h"
#include "platform/text/XmlExterno.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace dfe {

namespace libxml2sign_detail {

std::once_flag initOnce;

struct DocFree { void operator()(xmlDoc* d) const { xmlFreeDoc(d); } };
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

const char* kDeclaracaoUTF8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Keeps the last error of the library and keeps it off the standard error output. A document with many
// faults reports each one and only the last is shown, so it is told (in Portuguese, the library's
// code kept: the user reads it where a document was refused) only when it is read.
struct UltimoErro {
  int codigo = 0;
  std::string mensagem;
  void Guarda(const xmlError* e) {
    codigo = e ? e->code : 0;
    mensagem = e && e->message ? e->message : "";
    while (!mensagem.empty() && (mensagem.back() == '\n' || mensagem.back() == '\r')) mensagem.pop_back();
  }
  std::string Texto() const {
    return codigo == 0 ? std::string() : std::to_string(codigo) + " - " + qv::text::libxml::EmPortugues(mensagem);
  }
  static void Guardar(void* ud, xmlError* e) { static_cast<UltimoErro*>(ud)->Guarda(e); }
};

std::string ErroLib(const xmlError* e) {
  UltimoErro u;
  u.Guarda(e);
  return u.Texto();
}

std::string ComErro(const std::string& texto, const std::string& erro) {
  return erro.empty() ? texto : texto + " --> " + erro;
}

// Outside text read by the house's reader of outside XML: no network, no document type and so no entity,
// within its bounds, nothing printed; its refusal, which names the document, is the error.
DocPtr Interpretar(const std::string& xml, std::string& erro) {
  erro.clear();
  try {
    return DocPtr(qv::text::LeDocXml(xml, "O documento", {}, qv::text::kXmlCompacto, "UTF-8").release());
  } catch (const qv::text::XmlExternoInvalido& e) {
    erro = e.Motivo();
    return nullptr;
  }
}

bool NomeLocalIgual(const xmlNode* n, const std::string& nome) {
  return n->type == XML_ELEMENT_NODE && n->name && nome == reinterpret_cast<const char*>(n->name);
}

std::string SemPrefixo(const std::string& nome) {
  const size_t p = nome.find(':');
  return p == std::string::npos ? nome : nome.substr(p + 1);
}

// The attribute that names the signed element: "Id" unless another is given.
std::string AtributoId(const std::string& IdAttr) { return IdAttr.empty() ? "Id" : IdAttr; }

xmlNode* Procurar(xmlNode* n, const std::string& nome) {
  for (; n; n = n->next) {
    if (NomeLocalIgual(n, nome)) return n;
    if (xmlNode* f = Procurar(n->children, nome)) return f;
  }
  return nullptr;
}

bool EhAssinatura(const xmlNode* n) {
  return n && NomeLocalIgual(n, "Signature") && n->ns && n->ns->href &&
         std::strcmp(reinterpret_cast<const char*>(n->ns->href), DFeSSLUtil::NAMESPACE_DSIG) == 0;
}

xmlNode* ProcurarAssinatura(xmlDoc* doc, const std::string& infElement) {
  xmlNode* raiz = xmlDocGetRootElement(doc);
  if (!raiz) return nullptr;
  const std::string nome = SemPrefixo(infElement);
  if (!nome.empty()) {
    xmlNode* inf = Procurar(raiz, nome);
    if (inf && inf->parent && inf->parent->type == XML_ELEMENT_NODE) {
      for (xmlNode* c = inf->parent->last; c && c != inf; c = c->prev)
        if (EhAssinatura(c)) return c;
      for (xmlNode* c = inf->next; c; c = c->next)
        if (EhAssinatura(c)) return c;
    }
  }
  if (EhAssinatura(raiz->last)) return raiz->last;
  for (xmlNode* c = raiz->next; c; c = c->next)
    if (EhAssinatura(c)) return c;
  return nullptr;
}

xmlNode* FilhoDsig(xmlNode* pai, const char* nome) {
  for (xmlNode* c = pai ? pai->children : nullptr; c; c = c->next)
    if (NomeLocalIgual(c, nome) && c->ns && c->ns->href &&
        std::strcmp(reinterpret_cast<const char*>(c->ns->href), DFeSSLUtil::NAMESPACE_DSIG) == 0)
      return c;
  return nullptr;
}

// The parts of a Signature element that verifying and signing again read; nullptr for each missing one.
struct PartesAssinatura {
  xmlNode* signedInfo;
  xmlNode* signatureMethod;
  xmlNode* reference;
  xmlNode* digestValue;
  xmlNode* digestMethod;
  xmlNode* signatureValue;
  xmlNode* x509;
};

PartesAssinatura Partes(xmlNode* assinatura) {
  PartesAssinatura p{};
  p.signedInfo = FilhoDsig(assinatura, "SignedInfo");
  p.signatureMethod = FilhoDsig(p.signedInfo, "SignatureMethod");
  p.reference = FilhoDsig(p.signedInfo, "Reference");
  p.digestValue = FilhoDsig(p.reference, "DigestValue");
  p.digestMethod = FilhoDsig(p.reference, "DigestMethod");
  p.signatureValue = FilhoDsig(assinatura, "SignatureValue");
  p.x509 = FilhoDsig(FilhoDsig(FilhoDsig(assinatura, "KeyInfo"), "X509Data"), "X509Certificate");
  return p;
}

std::string Atributo(xmlNode* n, const char* nome) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
  if (!v) return {};
  std::string s = reinterpret_cast<const char*>(v);
  xmlFree(v);
  return s;
}

std::string Conteudo(xmlNode* n) {
  xmlChar* v = xmlNodeGetContent(n);
  if (!v) return {};
  std::string s = reinterpret_cast<const char*>(v);
  xmlFree(v);
  return s;
}

bool Dentro(const xmlNode* n, const xmlNode* ancestral) {
  for (; n; n = n->parent)
    if (n == ancestral) return true;
  return false;
}

// The node set of a same-document reference: the subtree of the apex (the whole document when
// none), without the enveloped signature. Namespace nodes belong to the element they are given with.
// Canonicalisation asks about every node, attribute and namespace in document order, so the answer
// for the last parent asked about is kept: siblings and attributes share it.
struct Visibilidade {
  const xmlNode* apice = nullptr;
  const xmlNode* excluido = nullptr;
  const xmlNode* ultimoPai = nullptr;
  int visivelNoPai = 0;

  int Calcular(const xmlNode* n) const {
    if (excluido && Dentro(n, excluido)) return 0;
    if (apice && !Dentro(n, apice)) return 0;
    return 1;
  }
  int Responder(const xmlNode* n) {
    // The apex and the excluded node decide themselves; any other node is visible as its parent is.
    if (!n || !n->parent || n == apice || n == excluido) return Calcular(n);
    if (n->parent != ultimoPai) {
      ultimoPai = n->parent;
      visivelNoPai = Calcular(n->parent);
    }
    return visivelNoPai;
  }
};

int Visivel(void* user, xmlNode* node, xmlNode* parent) {
  auto* v = static_cast<Visibilidade*>(user);
  return v->Responder(node->type == XML_NAMESPACE_DECL ? parent : node);
}

// libxml2 hands its output over in chunks of a few kilobytes; they go straight into the result
// instead of through a buffer of its own that grows as it goes.
int AcrescentarSaida(void* destino, const char* dados, int tamanho) {
  static_cast<std::string*>(destino)->append(dados, static_cast<size_t>(tamanho));
  return tamanho;
}

using xmlplano::kC14NAtributo;
using xmlplano::kC14NTexto;
using xmlplano::kXmlAtributo;
using xmlplano::kXmlTexto;

void Escapar(std::string& s, const xmlChar* texto, const xmlplano::Escapes& e) {
  if (texto) xmlplano::Escapar(s, reinterpret_cast<const char*>(texto), e);
}

void Nome(std::string& s, const xmlChar* nome) { s += reinterpret_cast<const char*>(nome); }

// An attribute whose value is text only, without a namespace.
bool AtributoSimples(const xmlAttr* a) {
  if (a->ns) return false;
  for (const xmlNode* n = a->children; n; n = n->next)
    if (n->type != XML_TEXT_NODE) return false;
  return true;
}

void Valor(std::string& s, const xmlAttr* a, const xmlplano::Escapes& e) {
  for (const xmlNode* n = a->children; n; n = n->next) Escapar(s, n->content, e);
}

// Canonical XML 1.0 without comments (the form both the signed element and SignedInfo take), written
// straight from the tree for the plain case the fiscal documents are: below the apex only
// elements, text, CDATA and comments; every element in the one default namespace in scope at the
// apex; attributes without a namespace; no other namespace in scope and no xml:* attribute above
// the apex. Then the only namespace node is the apex's default one, and attributes sort by name.
// False for anything else, left to libxml2's general canonicaliser.
namespace c14n {

bool DoNamespace(const xmlNode* n, const xmlChar* uri) {
  return n->ns && !n->ns->prefix && n->ns->href && xmlStrEqual(n->ns->href, uri);
}

bool Elemento(const xmlNode* e, const xmlChar* uri, bool apice, std::string& s) {
  if (!DoNamespace(e, uri)) return false;
  for (const xmlNs* ns = e->nsDef; ns; ns = ns->next)
    if (ns->prefix || !ns->href || !xmlStrEqual(ns->href, uri)) return false;
  s += '<';
  Nome(s, e->name);
  if (apice) {
    s += " xmlns=\"";
    Escapar(s, uri, kC14NAtributo);
    s += '"';
  }
  // Elements of a document carry a handful of attributes: they sort in place, by insertion.
  constexpr size_t kPoucos = 16;
  const xmlAttr* poucos[kPoucos];
  std::vector<const xmlAttr*> muitos;
  const xmlAttr** atributos = poucos;
  size_t n = 0;
  for (const xmlAttr* a = e->properties; a; a = a->next) {
    if (!AtributoSimples(a)) return false;
    if (n < kPoucos) {
      poucos[n] = a;
    } else {
      if (n == kPoucos) muitos.assign(poucos, poucos + n);
      muitos.push_back(a);
    }
    ++n;
  }
  if (n > kPoucos) atributos = muitos.data();
  for (size_t i = 1; i < n; ++i)
    for (size_t j = i; j > 0 && xmlStrcmp(atributos[j - 1]->name, atributos[j]->name) > 0; --j)
      std::swap(atributos[j - 1], atributos[j]);
  for (size_t i = 0; i < n; ++i) {
    s += ' ';
    Nome(s, atributos[i]->name);
    s += "=\"";
    Valor(s, atributos[i], kC14NAtributo);
    s += '"';
  }
  s += '>';
  for (const xmlNode* c = e->children; c; c = c->next) {
    switch (c->type) {
      case XML_ELEMENT_NODE:
        if (!Elemento(c, uri, false, s)) return false;
        break;
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE: Escapar(s, c->content, kC14NTexto); break;
      case XML_COMMENT_NODE: break;
      default: return false;
    }
  }
  s += "</";
  Nome(s, e->name);
  s += '>';
  return true;
}

bool Simples(const xmlNode* apice, std::string& s) {
  if (!apice || apice->type != XML_ELEMENT_NODE) return false;
  const xmlChar* uri = nullptr;
  for (const xmlNode* n = apice; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
    for (const xmlNs* ns = n->nsDef; ns; ns = ns->next) {
      if (ns->prefix) return false;
      if (!uri) uri = ns->href;
    }
    if (n != apice)
      for (const xmlAttr* a = n->properties; a; a = a->next)
        if (a->ns && a->ns->prefix && xmlStrEqual(a->ns->prefix, BAD_CAST "xml")) return false;
  }
  if (!uri || !*uri) return false;
  return Elemento(apice, uri, true, s);
}

}  // namespace c14n

// The text libxml2's saver writes (no declaration, no empty-element tags, UTF-8), written straight
// from the tree for the same plain documents: elements and attributes without a prefix, default
// namespace declarations, attributes of text, text, CDATA and comments. False for anything else,
// left to libxml2.
namespace texto {

bool Elemento(const xmlNode* e, std::string& s) {
  if (e->ns && e->ns->prefix) return false;
  s += '<';
  Nome(s, e->name);
  for (const xmlNs* ns = e->nsDef; ns; ns = ns->next) {
    if (ns->prefix || !ns->href || xmlStrchr(ns->href, '"')) return false;
    s += " xmlns=\"";
    Nome(s, ns->href);
    s += '"';
  }
  for (const xmlAttr* a = e->properties; a; a = a->next) {
    if (!AtributoSimples(a)) return false;
    s += ' ';
    Nome(s, a->name);
    s += "=\"";
    Valor(s, a, kXmlAtributo);
    s += '"';
  }
  s += '>';
  for (const xmlNode* c = e->children; c; c = c->next) {
    switch (c->type) {
      case XML_ELEMENT_NODE:
        if (!Elemento(c, s)) return false;
        break;
      case XML_TEXT_NODE:
        if (c->name == xmlStringTextNoenc) return false;
        Escapar(s, c->content, kXmlTexto);
        break;
      case XML_CDATA_SECTION_NODE:
        if (c->content && xmlStrstr(c->content, BAD_CAST "]]>")) return false;
        s += "<![CDATA[";
        if (c->content) Nome(s, c->content);
        s += "]]>";
        break;
      case XML_COMMENT_NODE:
        if (c->content) {
          s += "<!--";
          Nome(s, c->content);
          s += "-->";
        }
        break;
      default: return false;
    }
  }
  s += "</";
  Nome(s, e->name);
  s += '>';
  return true;
}

// `n` and its following siblings. Without a declared encoding libxml2 writes the non-ASCII of
// attribute values as character references: such documents are left to it.
bool Simples(const xmlNode* n, std::string& s) {
  if (!n || !n->doc || !n->doc->encoding) return false;
  for (; n; n = n->next)
    if (n->type != XML_ELEMENT_NODE || !Elemento(n, s)) return false;
  return true;
}

}  // namespace texto

// `tamanhoEsperado` only reserves room for the output.
std::string Canonizar(xmlDoc* doc, const xmlNode* apice, const xmlNode* excluido, size_t tamanhoEsperado = 0) {
  Visibilidade vis{apice, excluido};
  std::string s;
  s.reserve(tamanhoEsperado);
  if ((!excluido || !Dentro(excluido, apice)) && c14n::Simples(apice, s)) return s;
  s.clear();
  xmlOutputBuffer* out = xmlOutputBufferCreateIO(AcrescentarSaida, nullptr, &s, nullptr);
  if (!out) throw EDFeException("Erro ao aplicar transformação C14N");
  const int r = xmlC14NExecute(doc, Visivel, &vis, XML_C14N_1_0, nullptr, 0, out);
  const int fechado = xmlOutputBufferClose(out);
  if (r < 0 || fechado < 0) s.clear();
  if (s.empty()) throw EDFeException("Erro ao aplicar transformação C14N");
  return s;
}

// `n` and its following siblings as libxml2 saves them.
std::string SerializarComLibxml2(xmlNode* n, size_t tamanhoEsperado = 0) {
  std::string s;
  s.reserve(tamanhoEsperado);
  xmlSaveCtxt* save = xmlSaveToIO(AcrescentarSaida, nullptr, &s, "UTF-8",
                                  XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY | XML_SAVE_AS_XML);
  if (!save) throw EDFeException("Erro ao serializar o XML");
  for (; n; n = n->next) xmlSaveTree(save, n);
  xmlSaveClose(save);
  return s;
}

std::string Serializar(xmlNode* n, size_t tamanhoEsperado = 0) {
  std::string s;
  s.reserve(tamanhoEsperado);
  if (texto::Simples(n, s)) return s;
  return SerializarComLibxml2(n, tamanhoEsperado);
}

// Whether the element has an attribute of that name (in any namespace) and the one without a
// namespace has the value `id`. Without a DTD (no default values) the attributes are read in place;
// a value that is not plain text is left to libxml2.
bool TemId(xmlNode* n, const xmlChar* nome, const std::string& id) {
  if (n->doc && (n->doc->intSubset || n->doc->extSubset))
    return xmlHasProp(n, nome) && Atributo(n, reinterpret_cast<const char*>(nome)) == id;
  bool algum = false;
  for (const xmlAttr* a = n->properties; a; a = a->next) {
    if (!xmlStrEqual(a->name, nome)) continue;
    algum = true;
    if (a->ns) continue;
    const xmlNode* t = a->children;
    if (!t) return id.empty();
    if (t->type != XML_TEXT_NODE || t->next) return Atributo(n, reinterpret_cast<const char*>(nome)) == id;
    return t->content && id == reinterpret_cast<const char*>(t->content);
  }
  return algum && id.empty();
}

void ColetarPorId(xmlNode* n, const std::string& attr, const std::string& id, std::vector<xmlNode*>& out) {
  const xmlChar* nome = reinterpret_cast<const xmlChar*>(attr.c_str());
  for (; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE) {
      if (n->properties && TemId(n, nome, id)) out.push_back(n);
      ColetarPorId(n->children, attr, id, out);
    }
  }
}

// The algorithm names written are the ones used: only SHA-1, SHA-256 and SHA-512 have names.
TSSLDgst DigestEfetivo(TSSLDgst d) {
  return (d == TSSLDgst::dgstSHA256 || d == TSSLDgst::dgstSHA512) ? d : TSSLDgst::dgstSHA1;
}

bool DigestDoMetodo(const std::string& alg, TSSLDgst& out) {
  if (alg == "http://www.w3.org/2000/09/xmldsig#sha1") out = TSSLDgst::dgstSHA1;
  else if (alg == "http://www.w3.org/2001/04/xmlenc#sha256") out = TSSLDgst::dgstSHA256;
  else if (alg == "http://www.w3.org/2001/04/xmlenc#sha512") out = TSSLDgst::dgstSHA512;
  else return false;
  return true;
}

std::string SemQuebras(const std::string& s) {
  const auto quebra = [](char c) { return c == '\r' || c == '\n'; };
  if (s.find('\n') == std::string::npos && s.find('\r') == std::string::npos) return s;
  std::string r;
  r.reserve(s.size());
  std::remove_copy_if(s.begin(), s.end(), std::back_inserter(r), quebra);
  return r;
}

// Compiling a schema package costs far more than validating a document against it, so each
// file is compiled once and shared (a compiled schema is read-only; every validation has its own
// context). A file changed on disk is compiled again.
std::shared_ptr<xmlSchema> SchemaCompilado(const std::string& arquivo, std::string& erro) {
  struct Entrada {
    DFeSSLUtil::TIdentidadeArquivo identidade;
    std::shared_ptr<xmlSchema> schema;
  };
  static std::mutex mutex;
  static std::map<std::string, Entrada, std::less<>> cache;

  const auto identidade = DFeSSLUtil::IdentidadeArquivo(arquivo);
  std::lock_guard lock(mutex);
  if (identidade) {
    auto it = cache.find(arquivo);
    if (it != cache.end() && it->second.identidade == *identidade) return it->second.schema;
  }

  UltimoErro ultimo;
  xmlSchemaParserCtxt* pctxt = xmlSchemaNewParserCtxt(arquivo.c_str());
  if (!pctxt) {
    erro = ComErro("Error: não foi possível criar um contexto de validação para o Schema", ultimo.Texto());
    return nullptr;
  }
  xmlSchemaSetParserStructuredErrors(pctxt, &UltimoErro::Guardar, &ultimo);
  xmlSchema* compilado = xmlSchemaParse(pctxt);
  xmlSchemaFreeParserCtxt(pctxt);
  if (!compilado) {
    erro = ComErro("Erro: Schema inválido", ultimo.Texto());
    return nullptr;
  }
  std::shared_ptr<xmlSchema> schema(compilado, xmlSchemaFree);
  if (identidade) cache[arquivo] = Entrada{*identidade, schema};
  return schema;
}

// The digest of a SignatureMethod algorithm, named in either XML-DSig namespace.
TSSLDgst DigestDaAssinatura(const std::string& algoritmo) {
  std::string nome;
  for (const char* base : {DFeSSLUtil::NAMESPACE_DSIG, "http://www.w3.org/2001/04/xmldsig-more#"}) {
    if (algoritmo.rfind(base, 0) == 0) {
      nome = qv::text::Minusculas(algoritmo.substr(std::strlen(base)));
      break;
    }
  }
  if (nome.empty()) throw EDFeException("Não foi possível recuperar o algoritmo de resumo (SignatureMethod) do XML");
  if (nome == "rsa-sha1") return TSSLDgst::dgstSHA1;
  if (nome == "rsa-sha256") return TSSLDgst::dgstSHA256;
  if (nome == "rsa-sha512") return TSSLDgst::dgstSHA512;
  throw EDFeException("Algoritmo de resumo \"" + nome + "\" não suportado");
}

// The thread's validation context for the schema, its errors going to `ultimo`; nullptr with
// MsgErro set when there is none. A context is kept per thread for the schema it last served:
// making one, and the first run on it, cost a good part of validating a document. Validating a
// tree and validating what a reader hands over (`semArvore`) never share one.
xmlSchemaValidCtxt* Validador(const std::string& ArqSchema, bool semArvore, UltimoErro& ultimo,
                              std::string& MsgErro) {
  struct Contexto {
    std::shared_ptr<xmlSchema> schema;
    xmlSchemaValidCtxt* ctxt = nullptr;
    ~Contexto() {
      if (ctxt) xmlSchemaFreeValidCtxt(ctxt);
    }
  };
  thread_local Contexto contextos[2];
  Contexto& contexto = contextos[semArvore ? 1 : 0];

  std::string erroSchema;
  std::shared_ptr<xmlSchema> schema = SchemaCompilado(ArqSchema, erroSchema);
  if (!schema) {
    MsgErro = erroSchema;
    return nullptr;
  }
  if (contexto.schema != schema || !contexto.ctxt) {
    if (contexto.ctxt) xmlSchemaFreeValidCtxt(contexto.ctxt);
    contexto.ctxt = xmlSchemaNewValidCtxt(schema.get());
    contexto.schema = contexto.ctxt ? std::move(schema) : nullptr;
  }
  if (!contexto.ctxt) {
    MsgErro = "Erro: Não foi possível criar um contexto para o Schema";
    return nullptr;
  }
  xmlSchemaSetValidStructuredErrors(contexto.ctxt, &UltimoErro::Guardar, &ultimo);
  return contexto.ctxt;
}

bool Concluir(xmlSchemaValidCtxt* vctxt, int r, const UltimoErro& ultimo, std::string& MsgErro) {
  xmlSchemaSetValidStructuredErrors(vctxt, nullptr, nullptr);
  if (r == 0) return true;
  MsgErro = ultimo.codigo == 0 ? "Erro indefinido, ao validar o Documento com o Schema" : ultimo.Texto();
  return false;
}

// Validates the element (the whole document when it is the root) against the schema file.
bool ValidarElemento(xmlDoc* doc, xmlNode* elemento, const std::string& ArqSchema, std::string& MsgErro) {
  UltimoErro ultimo;
  xmlSchemaValidCtxt* vctxt = Validador(ArqSchema, false, ultimo, MsgErro);
  if (!vctxt) return false;
  const int r = elemento == xmlDocGetRootElement(doc) ? xmlSchemaValidateDoc(vctxt, doc)
                                                      : xmlSchemaValidateOneElement(vctxt, elemento);
  return Concluir(vctxt, r, ultimo, MsgErro);
}

// Hands libxml2's schema validator, plugged in as a SAX handler, what our reader finds in a plain
// text, so that the text is validated without a tree being made of it. The validator keeps the
// names of the open elements and matches each end by their address: names and namespaces are
// interned, and stay so while the thread keeps them.
class AlimentarValidador final : public xmlplano::Eventos {
 public:
  AlimentarValidador(xmlSAXHandler* sax, void* ud, std::string_view raiz)
      : sax_(sax), ud_(ud), raiz_(raiz), dict_(Dicionario()) {}
  AlimentarValidador(const AlimentarValidador&) = delete;
  AlimentarValidador& operator=(const AlimentarValidador&) = delete;

  bool Inicio(std::string_view nome, std::string_view uri, bool declarada, const xmlplano::AtributoLido* lidos,
              std::size_t n) override {
    // Another element than the root is validated on the tree, as the library finds it there.
    if (abertos_.empty() && !raiz_.empty() && nome != raiz_) return false;
    const xmlChar* local = Guardar(nome);
    // A child's namespace is its parent's, the same bytes of the text: interned once for them all.
    if (uri.data() != uriVista_.data() || uri.size() != uriVista_.size()) {
      uriVista_ = uri;
      uriGuardada_ = uri.empty() ? nullptr : Guardar(uri);
    }
    const xmlChar* ns = uriGuardada_;
    if (!local || (!uri.empty() && !ns)) return false;
    const xmlChar* declaracao[2] = {nullptr, ns};
    atributos_.clear();
    for (std::size_t k = 0; k < n; ++k) {
      // The library's handler reads "&#38;" in a value as "&"; such values are left to its own reading.
      const std::string_view v = lidos[k].valor;
      const xmlChar* nomeAtributo = Guardar(lidos[k].nome);
      if (!nomeAtributo || v.find('&') != std::string_view::npos) return false;
      const xmlChar* inicio = reinterpret_cast<const xmlChar*>(v.data());
      atributos_.insert(atributos_.end(), {nomeAtributo, nullptr, nullptr, inicio, inicio + v.size()});
    }
    sax_->startElementNs(ud_, local, nullptr, ns, declarada ? 1 : 0, declaracao, static_cast<int>(n), 0,
                         atributos_.data());
    abertos_.push_back({local, ns});
    return true;
  }

  bool Texto(std::string_view t) override {
    sax_->characters(ud_, reinterpret_cast<const xmlChar*>(t.data()), static_cast<int>(t.size()));
    return true;
  }

  bool Fim() override {
    sax_->endElementNs(ud_, abertos_.back().first, nullptr, abertos_.back().second);
    abertos_.pop_back();
    return true;
  }

 private:
  // The names of one kind of document are few and the same from one to the next: the thread keeps
  // them interned between runs, and starts again once texts with too many names have filled it.
  static xmlDict* Dicionario() {
    struct Dono {
      xmlDict* dict = nullptr;
      ~Dono() {
        if (dict) xmlDictFree(dict);
      }
    };
    thread_local Dono dono;
    constexpr std::size_t kMaisNomes = 4096;
    if (dono.dict && static_cast<std::size_t>(xmlDictSize(dono.dict)) > kMaisNomes) {
      xmlDictFree(dono.dict);
      dono.dict = nullptr;
    }
    if (!dono.dict) dono.dict = xmlDictCreate();
    return dono.dict;
  }

  // A document names the same few elements again and again: the name last interned in each slot
  // answers before the dictionary is asked.
  const xmlChar* Guardar(std::string_view s) {
    if (!dict_ || s.empty()) return nullptr;  // names are never empty
    Visto& v = vistos_[(s.size() * 31 + static_cast<unsigned char>(s.front()) * 7 +
                        static_cast<unsigned char>(s.back())) % kVistos];
    if (v.nome && v.tamanho == s.size() && std::memcmp(v.nome, s.data(), s.size()) == 0) return v.nome;
    const xmlChar* r = xmlDictLookup(dict_, reinterpret_cast<const xmlChar*>(s.data()), static_cast<int>(s.size()));
    if (r) v = Visto{r, s.size()};
    return r;
  }

  struct Visto {
    const xmlChar* nome = nullptr;
    std::size_t tamanho = 0;
  };
  static constexpr std::size_t kVistos = 256;
  Visto vistos_[kVistos];

  xmlSAXHandler* sax_;
  void* ud_;
  std::string_view raiz_;
  xmlDict* dict_;
  std::string_view uriVista_;
  const xmlChar* uriGuardada_ = nullptr;
  std::vector<std::pair<const xmlChar*, const xmlChar*>> abertos_;
  std::vector<const xmlChar*> atributos_;
};

// Validates a plain text without a tree; nothing (MsgErro untouched) when the text is not plain or
// its root is not `raiz`, which the tree then validates.
std::optional<bool> ValidarPlano(const std::string& xml, const std::string& raiz, const std::string& ArqSchema,
                                 std::string& MsgErro) {
  UltimoErro ultimo;
  xmlSchemaValidCtxt* vctxt = Validador(ArqSchema, true, ultimo, MsgErro);
  if (!vctxt) return false;
  xmlSAXHandler* sax = nullptr;
  void* ud = nullptr;
  bool plano = false;
  if (xmlSchemaSAXPlugStruct* plug = xmlSchemaSAXPlug(vctxt, &sax, &ud)) {
    {
      AlimentarValidador alimentar(sax, ud, raiz);
      plano = xmlplano::Percorrer(xml, alimentar);
    }
    xmlSchemaSAXUnplug(plug);
  }
  if (!plano) {
    xmlSchemaSetValidStructuredErrors(vctxt, nullptr, nullptr);
    return std::nullopt;
  }
  return Concluir(vctxt, xmlSchemaIsValid(vctxt) == 1 ? 0 : 1, ultimo, MsgErro);
}

// Verification loads the signer's public certificate; it never outlives the check.
struct DescarregarAoSair {
  // A constructor of its own: std::optional::emplace builds it from the reference, which an aggregate
  // allows only to compilers with parenthesised aggregate initialisation (clang 14 has none).
  explicit DescarregarAoSair(TDonoSSL& s) : ssl(s) {}
  DescarregarAoSair(const DescarregarAoSair&) = delete;
  DescarregarAoSair& operator=(const DescarregarAoSair&) = delete;
  TDonoSSL& ssl;
  ~DescarregarAoSair() {
    try {
      ssl.DescarregarCertificado();
    } catch (...) {
    }
  }
};

std::string ComDeclaracao(bool utf8, std::string saida) {
  return utf8 ? std::string(kDeclaracaoUTF8) + saida : saida;
}

}  // namespace libxml2sign_detail

// The tree of a signed document with the canonical forms its signing computed, the signed
// element's and SignedInfo's, so that verifying the same tree does not compute them again. After
// signing the tree changes only through InserirAntesDaAssinatura, which drops what it touches.
// A plain text is signed without a tree: the one its signed text reads into is made the first time
// validation, verification or an insertion asks for it, and the canonical forms serve it.
// Everything here is of one text: another put in the document's place makes it all be dropped.
class TDFeArvoreXml {
 public:
  std::string texto;  // the text the tree and the canonical forms are of
  libxml2sign_detail::DocPtr doc;
  xmlNode* assinatura = nullptr;
  const xmlNode* apice = nullptr;  // the signed element; nullptr for the whole document
  std::string c14nApice;           // empty when not kept
  const xmlNode* signedInfo = nullptr;
  std::string c14nSignedInfo;
  TSSLDgst dgst = TSSLDgst::dgstSHA1;  // of the reference and the signature, when signed here
  // What finds the signature and the signed element in the tree made later.
  std::string infElement, idAttr, idApice;
};

namespace libxml2sign_detail {

// What was made of the document's text, once that text has been replaced, is dropped.
TDFeArvoreXml* Vigente(const TDFeXmlAssinado& d) {
  TDFeArvoreXml* a = d.Arvore.get();
  if (!a || d.XML == a->texto) return a;
  a->texto = d.XML;
  a->doc.reset();
  a->assinatura = nullptr;
  a->apice = nullptr;
  a->signedInfo = nullptr;
  a->c14nApice.clear();
  a->c14nSignedInfo.clear();
  return a;
}

// The tree of the document's text, made when signing did without one; false when the text does not
// read.
bool Materializar(const TDFeXmlAssinado& d) {
  TDFeArvoreXml* a = Vigente(d);
  if (!a) return false;
  if (a->doc) return true;
  std::string erro;
  a->doc = Interpretar(d.XML, erro);
  if (!a->doc) return false;
  xmlDoc* doc = a->doc.get();
  a->assinatura = ProcurarAssinatura(doc, a->infElement);
  a->signedInfo = a->assinatura ? FilhoDsig(a->assinatura, "SignedInfo") : nullptr;
  std::vector<xmlNode*> comId;
  if (xmlNode* raiz = xmlDocGetRootElement(doc); raiz && !a->idApice.empty())
    ColetarPorId(raiz, AtributoId(a->idAttr), a->idApice, comId);
  a->apice = comId.size() == 1 ? comId[0] : nullptr;
  if (!a->apice) a->c14nApice.clear();
  if (!a->signedInfo) a->c14nSignedInfo.clear();
  return true;
}

}  // namespace libxml2sign_detail

TDFeSSLXmlSignLibXml2::TDFeSSLXmlSignLibXml2(TDonoSSL& AOwner) : TDFeSSLXmlSignClass(AOwner) {
  std::call_once(libxml2sign_detail::initOnce, [] { xmlInitParser(); });
}

xmlDoc* TDFeSSLXmlSignLibXml2::DocumentoLido(const std::string& xml, std::string& erro) {
  erro.clear();
  if (FDocLido && xml == FTextoLido) return FDocLido.get();
  FDocLido.reset();
  FTextoLido.clear();
  libxml2sign_detail::DocPtr doc = libxml2sign_detail::Interpretar(xml, erro);
  if (!doc) return nullptr;
  FDocLido.reset(doc.release(), xmlFreeDoc);
  FTextoLido = xml;
  return FDocLido.get();
}

void TDFeSSLXmlSignLibXml2::PreencherPadroesAssinatura(std::string& SignatureNode, std::string& SelectionNamespaces) {
  SignatureNode = "Signature";
  SelectionNamespaces = DFeSSLUtil::NAMESPACE_DSIG;
}

std::string TDFeSSLXmlSignLibXml2::Assinar(const std::string& ConteudoXML, const std::string& docElement,
                                           const std::string& infElement, const std::string&, const std::string&,
                                           const std::string& IdSignature, const std::string& IdAttr,
                                           const std::string& IdSignatureValue) {
  return AssinarDocumento(ConteudoXML, docElement, infElement, IdSignature, IdAttr, IdSignatureValue).XML;
}

TDFeXmlAssinado TDFeSSLXmlSignLibXml2::AssinarDocumento(const std::string& ConteudoXML, const std::string& docElement,
                                                        const std::string& infElement, const std::string& IdSignature,
                                                        const std::string& IdAttr,
                                                        const std::string& IdSignatureValue) {
  namespace d = libxml2sign_detail;
  // Line breaks go before signing, so that nothing changes the signed bytes afterwards. A text that
  // needs no change is signed where it stands.
  std::string proprio;
  const std::string* texto = &ConteudoXML;
  if (ConteudoXML.find('\n') != std::string::npos || ConteudoXML.find('\r') != std::string::npos) {
    proprio = d::SemQuebras(ConteudoXML);
    texto = &proprio;
  }
  const bool utf8 = qv::text::DeclaraUtf8(*texto);
  if (!utf8) {
    std::string corpo = *texto;
    const size_t b = corpo.find_first_not_of(" \t");
    if (b != std::string::npos && corpo.compare(b, 5, "<?xml") == 0) {
      const size_t e = corpo.find("?>", b);
      if (e != std::string::npos) corpo.erase(0, e + 2);
    }
    proprio = d::kDeclaracaoUTF8 + corpo;
    texto = &proprio;
  }
  const std::string& xml = *texto;

  const std::string uri = DFeUtil::ExtraiURI(xml, docElement, IdAttr);
  if (TDFeXmlAssinado r;
      AssinarSemArvore(xml, utf8, uri, docElement, infElement, IdSignature, IdAttr, IdSignatureValue, r))
    return r;
  std::string erro;
  auto arvore = std::make_shared<TDFeArvoreXml>();
  arvore->doc = d::Interpretar(xml, erro);
  xmlDoc* doc = arvore->doc.get();
  if (!doc) throw EDFeException(d::ComErro("Erro: Falha ao interpretar o XML \"xmlParseDoc\"", erro));
  xmlNode* raiz = xmlDocGetRootElement(doc);
  if (!raiz) throw EDFeException("Erro: Falha ao localizar o nó Raiz");

  if (xmlNode* velha = d::ProcurarAssinatura(doc, infElement)) {
    xmlUnlinkNode(velha);
    xmlFreeNode(velha);
  }

  // The signed element is the one the reference names; a document whose Id sits elsewhere would
  // yield a signature no verifier accepts.
  const xmlNode* apice = nullptr;
  if (!uri.empty()) {
    std::vector<xmlNode*> comId;
    d::ColetarPorId(raiz, d::AtributoId(IdAttr), uri, comId);
    const std::string nome = d::SemPrefixo(infElement);
    if (comId.size() != 1 || (!nome.empty() && !d::NomeLocalIgual(comId[0], nome)))
      throw EDFeException("Erro: Falha ao localizar o nó de Assinatura");
    apice = comId[0] == raiz ? nullptr : comId[0];
  }

  const TSSLDgst dgst = d::DigestEfetivo(Owner().SSLDgst());
  std::string conteudo = d::Canonizar(doc, apice, nullptr, xml.size());

  const std::string modelo =
      "<a>" + DFeUtil::SignatureElement(uri, true, IdSignature, dgst, IdSignatureValue) + "</a>";
  d::DocPtr docModelo = d::Interpretar(modelo, erro);
  if (!docModelo) throw EDFeException(d::ComErro("Erro: Falha ao interpretar o XML \"xmlParseDoc\"", erro));
  xmlNode* alvo = docElement.empty() ? raiz : d::Procurar(raiz, d::SemPrefixo(docElement));
  if (!alvo) throw EDFeException("Nenhum elemento encontrado");
  xmlNode* origem = xmlDocGetRootElement(docModelo.get())->children;
  xmlNode* assinatura = xmlDocCopyNode(origem, doc, 1);
  if (!assinatura) throw EDFeException("Erro ao selecionar os elementos do XML.");
  xmlAddChild(alvo, assinatura);

  xmlNode* signedInfo = d::FilhoDsig(assinatura, "SignedInfo");
  if (!signedInfo) throw EDFeException("Node SignedInfo não encontrado");
  xmlNode* digestValue = d::FilhoDsig(d::FilhoDsig(signedInfo, "Reference"), "DigestValue");
  if (!digestValue) throw EDFeException("Node DigestValue não encontrado");
  TDFeXmlAssinado r;
  r.URI = uri.empty() ? std::string() : "#" + uri;
  r.DigestValue = Owner().CalcHash(conteudo, dgst, TSSLHashOutput::outBase64, false);
  xmlNodeSetContent(digestValue, reinterpret_cast<const xmlChar*>(r.DigestValue.c_str()));

  std::string signedInfoC14N = d::Canonizar(doc, signedInfo, nullptr);
  xmlNode* signatureValue = d::FilhoDsig(assinatura, "SignatureValue");
  if (!signatureValue) throw EDFeException("Node SignatureValue não encontrado");
  r.SignatureValue = Owner().CalcHash(signedInfoC14N, dgst, TSSLHashOutput::outBase64, true);
  xmlNodeSetContent(signatureValue, reinterpret_cast<const xmlChar*>(r.SignatureValue.c_str()));

  xmlNode* x509 = d::FilhoDsig(d::FilhoDsig(d::FilhoDsig(assinatura, "KeyInfo"), "X509Data"), "X509Certificate");
  if (!x509) throw EDFeException("Node X509Certificate não encontrado");
  r.X509Certificate = Owner().DadosCertificado().DERBase64;
  xmlNodeSetContent(x509, reinterpret_cast<const xmlChar*>(r.X509Certificate.c_str()));

  r.XML = d::ComDeclaracao(utf8, d::Serializar(doc->children, xml.size() + 4096));
  arvore->texto = r.XML;
  arvore->dgst = dgst;
  arvore->infElement = infElement;
  arvore->idAttr = d::AtributoId(IdAttr);
  arvore->idApice = uri;
  arvore->assinatura = assinatura;
  arvore->apice = apice;
  // The whole document is canonicalised without the signature, which verification excludes
  // anyway; the signed element only is kept, whose bytes the signature cannot be among.
  if (apice) arvore->c14nApice = std::move(conteudo);
  arvore->signedInfo = signedInfo;
  arvore->c14nSignedInfo = std::move(signedInfoC14N);
  r.Arvore = std::move(arvore);
  return r;
}

bool TDFeSSLXmlSignLibXml2::AssinarSemArvore(const std::string& xml, bool utf8, const std::string& uri,
                                             const std::string& docElement, const std::string& infElement,
                                             const std::string& IdSignature, const std::string& IdAttr,
                                             const std::string& IdSignatureValue, TDFeXmlAssinado& r) {
  namespace d = libxml2sign_detail;
  namespace p = xmlplano;
  const std::string apice = d::SemPrefixo(infElement);
  const std::string alvo = d::SemPrefixo(docElement);
  const std::string idAttr = d::AtributoId(IdAttr);
  if (uri.empty() || apice.empty() || alvo.empty()) return false;

  p::Opcoes op;
  op.apice = apice;
  op.idAttr = idAttr;
  op.idValor = uri;
  op.fechos[0] = alvo;
  op.recusar = "Signature";  // an old signature is taken out of the tree
  p::Resultado doc;
  if (!p::Ler(xml, op, doc) || doc.fecho[0] == p::kSemPosicao) return false;

  const TSSLDgst dgst = d::DigestEfetivo(Owner().SSLDgst());
  std::string modelo = DFeUtil::SignatureElement(uri, true, IdSignature, dgst, IdSignatureValue);
  const size_t digest = modelo.find("<DigestValue></DigestValue>");
  if (digest == std::string::npos) return false;
  const std::string digestValue = Owner().CalcHash(doc.c14n, dgst, TSSLHashOutput::outBase64, false);
  std::string valor;
  p::Escapar(valor, digestValue, p::kXmlTexto);
  modelo.insert(digest + std::strlen("<DigestValue>"), valor);
  p::Opcoes os;
  os.apice = "SignedInfo";
  os.fechos[0] = "SignatureValue";
  os.fechos[1] = "X509Certificate";
  p::Resultado sig;
  if (!p::Ler(modelo, os, sig) || sig.fecho[0] == p::kSemPosicao || sig.fecho[1] == p::kSemPosicao ||
      sig.fecho[0] > sig.fecho[1])
    return false;

  r.URI = "#" + uri;
  r.DigestValue = digestValue;
  r.SignatureValue = Owner().CalcHash(sig.c14n, dgst, TSSLHashOutput::outBase64, true);
  r.X509Certificate = Owner().DadosCertificado().DERBase64;
  std::string& assinatura = sig.texto;
  valor.clear();
  p::Escapar(valor, r.X509Certificate, p::kXmlTexto);
  assinatura.insert(sig.fecho[1], valor);
  valor.clear();
  p::Escapar(valor, r.SignatureValue, p::kXmlTexto);
  assinatura.insert(sig.fecho[0], valor);

  // The signature is the last child of the document element, as the tree would have it.
  std::string& texto = doc.texto;
  texto.insert(doc.fecho[0], assinatura);
  if (utf8) texto.insert(0, d::kDeclaracaoUTF8);
  r.XML = std::move(texto);

  auto arvore = std::make_shared<TDFeArvoreXml>();
  arvore->c14nApice = std::move(doc.c14n);
  arvore->c14nSignedInfo = std::move(sig.c14n);
  arvore->infElement = infElement;
  arvore->idAttr = idAttr;
  arvore->idApice = uri;
  arvore->texto = r.XML;
  arvore->dgst = dgst;
  r.Arvore = std::move(arvore);
  return true;
}

TDFeXmlAssinado TDFeSSLXmlSignLibXml2::LerAssinado(const std::string& ConteudoXML, const std::string& infElement,
                                                   const std::string&) {
  namespace d = libxml2sign_detail;
  std::string erro;
  auto arvore = std::make_shared<TDFeArvoreXml>();
  arvore->doc = d::Interpretar(ConteudoXML, erro);
  if (!arvore->doc) throw EDFeException(d::ComErro("Erro: Falha ao interpretar o XML \"xmlParseDoc\"", erro));
  TDFeXmlAssinado r;
  r.XML = ConteudoXML;
  arvore->texto = ConteudoXML;
  arvore->infElement = infElement;
  arvore->assinatura = d::ProcurarAssinatura(arvore->doc.get(), infElement);
  if (xmlNode* a = arvore->assinatura) {
    xmlNode* reference = d::FilhoDsig(d::FilhoDsig(a, "SignedInfo"), "Reference");
    if (reference) r.URI = d::Atributo(reference, "URI");
    if (xmlNode* n = d::FilhoDsig(reference, "DigestValue")) r.DigestValue = d::Conteudo(n);
    if (xmlNode* n = d::FilhoDsig(a, "SignatureValue")) r.SignatureValue = d::Conteudo(n);
    if (xmlNode* n = d::FilhoDsig(d::FilhoDsig(d::FilhoDsig(a, "KeyInfo"), "X509Data"), "X509Certificate"))
      r.X509Certificate = d::Conteudo(n);
  }
  r.Arvore = std::move(arvore);
  return r;
}

void TDFeSSLXmlSignLibXml2::InserirAntesDaAssinatura(TDFeXmlAssinado& Documento, const std::string& Elemento) {
  namespace d = libxml2sign_detail;
  TDFeArvoreXml* arvore = d::Materializar(Documento) ? Documento.Arvore.get() : nullptr;
  xmlNode* assinatura = arvore ? arvore->assinatura : nullptr;
  if (!assinatura || !assinatura->parent || assinatura->parent->type != XML_ELEMENT_NODE)
    throw EDFeException("Erro: Falha ao localizar o nó de Assinatura");
  xmlNode* pai = assinatura->parent;
  xmlNode* lista = nullptr;
  try {
    lista = qv::text::LeFragmentoXml(pai, Elemento, "O grupo inserido");
  } catch (const qv::text::XmlExternoInvalido&) {
  }
  if (!lista) throw EDFeException("Erro: Falha ao interpretar o XML \"xmlParseInNodeContext\"");
  // The text takes the element as it was given, in front of the Signature, whose serialised form
  // with the root's end tag closes the text when the Signature sits under the root. Anywhere else
  // the text is written again from the tree.
  xmlDoc* doc = arvore->doc.get();
  std::string cauda;
  if (pai == xmlDocGetRootElement(doc) && !pai->next) {
    std::string nome = reinterpret_cast<const char*>(pai->name);
    if (pai->ns && pai->ns->prefix) nome = reinterpret_cast<const char*>(pai->ns->prefix) + (":" + nome);
    cauda = d::Serializar(assinatura) + "</" + nome + ">";
  }
  for (xmlNode* n = lista; n;) {
    xmlNode* seguinte = n->next;
    xmlAddPrevSibling(assinatura, n);
    n = seguinte;
  }
  if (!arvore->apice || d::Dentro(pai, arvore->apice)) arvore->c14nApice.clear();
  std::string& xml = Documento.XML;
  if (!cauda.empty() && xml.size() >= cauda.size() && xml.compare(xml.size() - cauda.size(), cauda.size(), cauda) == 0)
    xml.insert(xml.size() - cauda.size(), Elemento);
  else
    xml = d::ComDeclaracao(qv::text::DeclaraUtf8(xml), d::Serializar(doc->children, xml.size() + Elemento.size()));
  arvore->texto = xml;
}

bool TDFeSSLXmlSignLibXml2::VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro,
                                                const std::string& infElement, const std::string&,
                                                const std::string&, const std::string&, const std::string& IdAttr) {
  namespace d = libxml2sign_detail;
  MsgErro.clear();
  std::string erro;
  xmlDoc* doc = DocumentoLido(ConteudoXML, erro);
  if (!doc) {
    const d::DescarregarAoSair descarregar{Owner()};
    MsgErro = d::ComErro("Erro: Falha ao interpretar o XML \"xmlParseDoc\"", erro);
    return false;
  }
  return VerificarNaArvore(doc, nullptr, MsgErro, infElement, IdAttr);
}

bool TDFeSSLXmlSignLibXml2::VerificarAssinado(const TDFeXmlAssinado& Documento, std::string& MsgErro,
                                              const std::string& infElement, const std::string& IdAttr) {
  namespace d = libxml2sign_detail;
  MsgErro.clear();
  // The text as signed here: the canonical forms signing computed are its own, and the values it
  // carries are the document's.
  if (const TDFeArvoreXml* a = d::Vigente(Documento);
      a && !a->c14nApice.empty() && !a->c14nSignedInfo.empty() &&
      d::SemPrefixo(infElement) == d::SemPrefixo(a->infElement) && d::AtributoId(IdAttr) == a->idAttr) {
    // Signed with the certificate still loaded: its key checks the signature, and it stays loaded
    // for the next document instead of being read again.
    const bool carregado =
        Owner().CertificadoLido() && Owner().DadosCertificado().DERBase64 == Documento.X509Certificate;
    std::optional<d::DescarregarAoSair> descarregar;
    if (!carregado) descarregar.emplace(Owner());
    return ConferirValores(a->c14nApice, a->dgst, Documento.DigestValue, a->c14nSignedInfo, a->dgst,
                           Documento.SignatureValue, carregado ? nullptr : &Documento.X509Certificate, MsgErro,
                           infElement);
  }
  if (!d::Materializar(Documento))
    return VerificarAssinatura(Documento.XML, MsgErro, infElement, "", "", "", IdAttr);
  return VerificarNaArvore(Documento.Arvore->doc.get(), Documento.Arvore.get(), MsgErro, infElement, IdAttr);
}

bool TDFeSSLXmlSignLibXml2::ConferirValores(const std::string& c14nApice, TSSLDgst dgstReferencia,
                                            const std::string& digestValue, const std::string& c14nSignedInfo,
                                            TSSLDgst dgstAssinatura, const std::string& signatureValue,
                                            const std::string* x509, std::string& MsgErro,
                                            const std::string& infElement) {
  const std::string esperado = DFeSSLUtil::DecodeBase64(digestValue);
  const std::string calculado = Owner().CalcHash(c14nApice, dgstReferencia, TSSLHashOutput::outBinary, false);
  if (esperado.empty() || calculado != esperado) {
    MsgErro = "DigestValue não confere. Conteúdo de \"" + infElement + "\" foi alterado";
    return false;
  }
  if (x509 && !Owner().CarregarCertificadoPublico(*x509)) {
    MsgErro = "Erro ao ler <X509Data> da Assinatura";
    return false;
  }
  const std::string valor = DFeSSLUtil::DecodeBase64(signatureValue);
  if (valor.empty()) return false;
  return Owner().ValidarHash(c14nSignedInfo, dgstAssinatura, valor, true);
}

bool TDFeSSLXmlSignLibXml2::VerificarNaArvore(xmlDoc* doc, const TDFeArvoreXml* arvore, std::string& MsgErro,
                                              const std::string& infElement, const std::string& IdAttr) {
  namespace d = libxml2sign_detail;
  const d::DescarregarAoSair descarregar{Owner()};
  xmlNode* raiz = xmlDocGetRootElement(doc);
  if (!raiz) {
    MsgErro = "Erro: Falha ao localizar o nó Raiz";
    return false;
  }
  xmlNode* assinatura = d::ProcurarAssinatura(doc, infElement);
  if (!assinatura) {
    MsgErro = "Erro: Falha ao localizar o nó de Assinatura";
    return false;
  }

  const auto [signedInfo, signatureMethod, reference, digestValue, digestMethod, signatureValue, x509] =
      d::Partes(assinatura);
  if (!signedInfo || !reference || !digestValue || !digestMethod || !signatureValue || !x509) {
    MsgErro = "Erro: Assinatura incompleta";
    return false;
  }

  const TSSLDgst dgstAssinatura =
      d::DigestDaAssinatura(signatureMethod ? d::Atributo(signatureMethod, "Algorithm") : std::string());
  TSSLDgst dgstReferencia;
  if (!d::DigestDoMetodo(d::Atributo(digestMethod, "Algorithm"), dgstReferencia))
    throw EDFeException("Algoritmo de resumo \"" + d::Atributo(digestMethod, "Algorithm") + "\" não suportado");

  const std::string uri = d::Atributo(reference, "URI");
  const xmlNode* apice = nullptr;
  if (!uri.empty()) {
    std::vector<xmlNode*> comId;
    if (uri[0] == '#') d::ColetarPorId(raiz, d::AtributoId(IdAttr), uri.substr(1), comId);
    const std::string nome = d::SemPrefixo(infElement);
    // Exactly one element may carry the referenced Id, and it must be the element meant to be
    // signed; anything else is a wrapped or forged reference.
    if (comId.size() != 1 || (!nome.empty() && !d::NomeLocalIgual(comId[0], nome)) ||
        d::Dentro(comId[0], assinatura)) {
      MsgErro = "Erro: Referência \"" + uri + "\" da Assinatura não identifica o elemento \"" + infElement + "\"";
      return false;
    }
    apice = comId[0] == raiz ? nullptr : comId[0];
  }

  // What signing canonicalised serves while the tree is the one it signed: the signed element
  // (with the Signature outside it) and SignedInfo give the same bytes again.
  const bool apiceGuardado = arvore && apice && arvore->apice == apice && !arvore->c14nApice.empty() &&
                             !d::Dentro(assinatura, apice);
  const std::string conteudo = apiceGuardado ? arvore->c14nApice : d::Canonizar(doc, apice, assinatura);
  const std::string certificado = d::Conteudo(x509);
  const bool signedInfoGuardado = arvore && arvore->signedInfo == signedInfo;
  const std::string signedInfoC14N =
      signedInfoGuardado ? arvore->c14nSignedInfo : d::Canonizar(doc, signedInfo, nullptr);
  return ConferirValores(conteudo, dgstReferencia, d::Conteudo(digestValue), signedInfoC14N, dgstAssinatura,
                         d::Conteudo(signatureValue), &certificado, MsgErro, infElement);
}

bool TDFeSSLXmlSignLibXml2::Validar(const std::string& ConteudoXML, const std::string& ArqSchema,
                                    std::string& MsgErro) {
  namespace d = libxml2sign_detail;
  MsgErro.clear();
  // A text read before for its signature is validated on that tree; any other plain one without one.
  if (!(FDocLido && ConteudoXML == FTextoLido))
    if (const std::optional<bool> ok = d::ValidarPlano(ConteudoXML, "", ArqSchema, MsgErro)) return *ok;
  std::string erro;
  xmlDoc* doc = DocumentoLido(ConteudoXML, erro);
  if (!doc || !xmlDocGetRootElement(doc)) {
    MsgErro = d::ComErro("Erro: Falha ao interpretar o XML \"xmlParseDoc\"", erro);
    return false;
  }
  return d::ValidarElemento(doc, xmlDocGetRootElement(doc), ArqSchema, MsgErro);
}

bool TDFeSSLXmlSignLibXml2::ValidarAssinado(const TDFeXmlAssinado& Documento, const std::string& elemento,
                                            const std::string& ArqSchema, std::string& MsgErro) {
  namespace d = libxml2sign_detail;
  MsgErro.clear();
  if (const TDFeArvoreXml* a = d::Vigente(Documento); a && !a->doc)
    if (const std::optional<bool> ok = d::ValidarPlano(Documento.XML, elemento, ArqSchema, MsgErro)) return *ok;
  if (!d::Materializar(Documento)) return Validar(Documento.XML, ArqSchema, MsgErro);
  xmlDoc* doc = Documento.Arvore->doc.get();
  xmlNode* raiz = xmlDocGetRootElement(doc);
  xmlNode* alvo = elemento.empty() || (raiz && d::NomeLocalIgual(raiz, elemento)) ? raiz
                  : raiz ? d::Procurar(raiz->children, elemento) : nullptr;
  if (!alvo) {
    MsgErro = elemento + " não encontrada no XML";
    return false;
  }
  return d::ValidarElemento(doc, alvo, ArqSchema, MsgErro);
}

std::string TDFeSSLXmlSignLibXml2::AssinarNoLugar(const std::string& ConteudoXML, const std::string& infElement,
                                                  const std::string& IdAttr, const std::string& elementoTrecho,
                                                  std::vector<std::string>* Trechos) {
  namespace d = libxml2sign_detail;
  if (Trechos) Trechos->clear();
  std::string erro;
  d::DocPtr doc = d::Interpretar(ConteudoXML, erro);
  if (!doc) throw EDFeException(d::ComErro("Erro: Falha ao interpretar o XML \"xmlParseDoc\"", erro));
  xmlNode* raiz = xmlDocGetRootElement(doc.get());
  if (!raiz) throw EDFeException("Erro: Falha ao localizar o nó Raiz");

  // One walk finds the signatures and the elements by Id: a batch holds many of both.
  const std::string idAttr = d::AtributoId(IdAttr);
  const xmlChar* nomeId = reinterpret_cast<const xmlChar*>(idAttr.c_str());
  std::vector<xmlNode*> assinaturas;
  std::map<std::string, std::vector<xmlNode*>, std::less<>> porId;
  std::vector<xmlNode*> pendentes{raiz};
  while (!pendentes.empty()) {
    xmlNode* n = pendentes.back();
    pendentes.pop_back();
    if (d::EhAssinatura(n)) assinaturas.push_back(n);
    for (const xmlAttr* a = n->properties; a; a = a->next)
      if (!a->ns && xmlStrEqual(a->name, nomeId)) porId[d::Atributo(n, idAttr.c_str())].push_back(n);
    std::vector<xmlNode*> filhos;
    for (xmlNode* c = n->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) filhos.push_back(c);
    pendentes.insert(pendentes.end(), filhos.rbegin(), filhos.rend());
  }

  const std::string nome = d::SemPrefixo(infElement);
  const std::string nomeTrecho = d::SemPrefixo(elementoTrecho);
  std::vector<xmlNode*> feitas;
  for (xmlNode* assinatura : assinaturas) {
    const auto [signedInfo, signatureMethod, reference, digestValue, digestMethod, signatureValue, x509] =
        d::Partes(assinatura);
    if (!digestMethod || !digestValue || !signatureMethod || !signatureValue || !x509) continue;
    const std::string uri = d::Atributo(reference, "URI");
    if (uri.size() < 2 || uri[0] != '#') continue;
    const auto alvo = porId.find(std::string_view(uri).substr(1));
    if (alvo == porId.end() || alvo->second.size() != 1) continue;
    xmlNode* apice = alvo->second.front();
    if (!d::NomeLocalIgual(apice, nome) || d::Dentro(apice, assinatura)) continue;

    TSSLDgst dgstReferencia;
    if (!d::DigestDoMetodo(d::Atributo(digestMethod, "Algorithm"), dgstReferencia))
      throw EDFeException("Algoritmo de resumo \"" + d::Atributo(digestMethod, "Algorithm") + "\" não suportado");
    const TSSLDgst dgstAssinatura = d::DigestDaAssinatura(d::Atributo(signatureMethod, "Algorithm"));
    const std::string digest = Owner().CalcHash(d::Canonizar(doc.get(), apice, assinatura), dgstReferencia,
                                                TSSLHashOutput::outBase64, false);
    xmlNodeSetContent(digestValue, reinterpret_cast<const xmlChar*>(digest.c_str()));
    const std::string valor = Owner().CalcHash(d::Canonizar(doc.get(), signedInfo, nullptr), dgstAssinatura,
                                               TSSLHashOutput::outBase64, true);
    xmlNodeSetContent(signatureValue, reinterpret_cast<const xmlChar*>(valor.c_str()));
    xmlNodeSetContent(x509, reinterpret_cast<const xmlChar*>(Owner().DadosCertificado().DERBase64.c_str()));
    feitas.push_back(assinatura);
  }
  if (feitas.empty()) return ConteudoXML;

  if (Trechos) {
    for (xmlNode* assinatura : feitas) {
      xmlNode* elemento = assinatura->parent;
      if (!nomeTrecho.empty())
        for (xmlNode* e = elemento; e && e->type == XML_ELEMENT_NODE; e = e->parent)
          if (d::NomeLocalIgual(e, nomeTrecho)) {
            elemento = e;
            break;
          }
      d::DocPtr trecho(xmlNewDoc(BAD_CAST "1.0"));
      xmlNode* copia = trecho ? xmlDocCopyNode(elemento, trecho.get(), 1) : nullptr;
      if (!copia) throw EDFeException("Erro ao selecionar os elementos do XML.");
      xmlDocSetRootElement(trecho.get(), copia);
      // The copy declares only the namespaces it uses; canonical XML takes in every one in scope.
      if (xmlNs** emEscopo = xmlGetNsList(doc.get(), elemento)) {
        for (xmlNs** ns = emEscopo; *ns; ++ns) {
          bool declarado = false;
          for (const xmlNs* p = copia->nsDef; p && !declarado; p = p->next)
            declarado = xmlStrEqual(p->prefix, (*ns)->prefix);
          if (!declarado) xmlNewNs(copia, (*ns)->href, (*ns)->prefix);
        }
        xmlFree(emEscopo);
      }
      Trechos->push_back(std::string(d::kDeclaracaoUTF8) + d::Serializar(copia));
    }
  }
  return d::ComDeclaracao(qv::text::DeclaraUtf8(ConteudoXML), d::Serializar(doc->children, ConteudoXML.size()));
}

}  // namespace dfe
