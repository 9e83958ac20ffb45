#include "platform/text/XmlExterno.h"

#include "platform/text/MensagensLibXml.h"

#include <libxml/parser.h>
#include <libxml/dict.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <cstring>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

namespace qv::text {

namespace detail_xmlexterno {

void IniciarLibXml() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

// Never entities substituted, a DTD loaded or its attributes defaulted, anything fetched, XInclude done,
// the library's size bounds lifted or an error printed: the reader's own options, whatever a caller adds.
constexpr int kOpcoesBase = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

int Opcoes(int opcoes) {
  int r = kOpcoesBase;
  if (opcoes & kXmlSemBrancos) r |= XML_PARSE_NOBLANKS;
  if (opcoes & kXmlCDataComoTexto) r |= XML_PARSE_NOCDATA;
  if (opcoes & kXmlCompacto) r |= XML_PARSE_COMPACT;
  return r;
}

std::string Bytes(std::size_t n) {
  if (n >= (1u << 20) && n % (1u << 20) == 0) return std::to_string(n >> 20) + " MiB";
  if (n >= (1u << 10) && n % (1u << 10) == 0) return std::to_string(n >> 10) + " KiB";
  return std::to_string(n) + " bytes";
}

[[noreturn]] void Invalido(std::string_view documento, const std::string& motivo) {
  throw XmlExternoInvalido(std::string(documento) + " não é um XML válido: " + motivo + ".", motivo);
}

[[noreturn]] void Recusa(std::string_view documento, const std::string& texto) {
  throw XmlExternoInvalido(std::string(documento) + " " + texto + ".", texto, true);
}

constexpr const char* kDeclaracao =
    "traz uma declaração de tipo de documento (DOCTYPE), que não se aceita num XML recebido: nenhuma entidade é "
    "declarada nem expandida";

// The encodings whose bytes below 0x80 are ASCII: in them the scan reads the markup as libxml2 does.
bool CodificacaoAceita(std::string nome) {
  std::string n;
  for (char c : nome)
    if (c != '-' && c != '_' && c != ' ') n += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  if (n == "UTF8" || n == "USASCII" || n == "ASCII" || n == "LATIN1" || n == "ISOLATIN1") return true;
  const auto numero = [&](std::string_view prefixo, int de, int ate) {
    if (n.compare(0, prefixo.size(), prefixo) != 0) return false;
    const std::string resto = n.substr(prefixo.size());
    if (resto.empty() || resto.size() > 2 || resto.find_first_not_of("0123456789") != std::string::npos) return false;
    const int v = resto.size() == 1 ? resto[0] - '0' : (resto[0] - '0') * 10 + (resto[1] - '0');
    return v >= de && v <= ate;
  };
  return numero("ISO8859", 1, 16) || numero("WINDOWS125", 0, 8) || numero("CP125", 0, 8);
}

// The scan that goes before the parser: it reads the markup of the bytes as they come (any piece ends
// anywhere) and refuses, before libxml2 is handed them, what would make the parser's work or tree grow past
// the bytes: a document type declaration, an element of too many attributes, too many nodes or levels, more
// bytes than the bound, or an encoding the scan cannot follow.
class Vigia {
 public:
  Vigia(std::string_view documento, const LimitesXml& limites) : documento_(documento), limites_(limites) {}

  void Le(std::string_view pedaco) {
    if (pedaco.size() > limites_.bytes - lidos_)
      Recusa(documento_, "tem mais de " + Bytes(limites_.bytes) + ", o máximo que se lê de um XML");
    if (const void* nulo = std::memchr(pedaco.data(), 0, pedaco.size()))
      Invalido(documento_, "tem um caractere nulo no byte " +
                               std::to_string(lidos_ + static_cast<std::size_t>(static_cast<const char*>(nulo) -
                                                                               pedaco.data()) + 1) +
                               " (um texto em UTF-16 ou binário)");
    const char* p = pedaco.data();
    const char* const fim = p + pedaco.size();
    while (p < fim) {
      const Estado antes = estado_;
      p = Passo(p, fim);
      const std::size_t posicao = lidos_ + static_cast<std::size_t>(p - pedaco.data());
      if (antes == Estado::Texto && estado_ == Estado::Menor) inicioMarcacao_ = posicao - 1;
      if (EmMarcacao() && posicao - inicioMarcacao_ > limites_.marcacao)
        Recusa(documento_, "tem uma etiqueta, comentário ou instrução de mais de " + Bytes(limites_.marcacao));
    }
    lidos_ += pedaco.size();
  }

 private:
  static constexpr unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};
  enum class Estado { Bom, Inicio, Texto, Menor, Exclama, Comentario, CData, Instrucao, Etiqueta, Aspas, Fecho };

  // One step from `p`: the bytes of one state at a time, those that change nothing skipped at once.
  const char* Passo(const char* p, const char* fim) {
    const char c = *p;
    switch (estado_) {
      case Estado::Bom:
        // A UTF-8 byte order mark, then blanks, then markup: anything else (UTF-16's marks, EBCDIC's "Lo")
        // is a text the scan cannot read as libxml2 would.
        if (bom_ < 3 && static_cast<unsigned char>(c) == kBom[bom_]) {
          ++bom_;
          ++posicao_;
          return p + 1;
        }
        if (bom_ != 0 && bom_ != 3) Invalido(documento_, "começa por bytes que não são de um texto XML");
        estado_ = Estado::Inicio;
        return p;
      case Estado::Inicio:
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
          ++posicao_;
          return p + 1;
        }
        if (c != '<') Invalido(documento_, "esperada uma marca de abertura, '<' não encontrado");
        inicioDoTexto_ = posicao_ == bom_;
        estado_ = Estado::Texto;
        return p;
      case Estado::Texto: {
        if (c != '<') {
          if (!emTexto_) No();
          emTexto_ = true;
          const void* menor = std::memchr(p, '<', static_cast<std::size_t>(fim - p));
          return menor ? static_cast<const char*>(menor) : fim;
        }
        emTexto_ = false;
        estado_ = Estado::Menor;
        return p + 1;
      }
      case Estado::Menor: {
        // Only the text's first markup may be its declaration.
        const bool primeira = std::exchange(inicioDoTexto_, false);
        if (c == '/') {
          estado_ = Estado::Fecho;
        } else if (c == '!') {
          estado_ = Estado::Exclama;
          abertura_.clear();
        } else if (c == '?') {
          No();
          estado_ = Estado::Instrucao;
          instrucao_.clear();
          anterior_ = 0;
          inicioDoTexto_ = primeira;
        } else {
          No();
          if (profundidade_ >= limites_.profundidade)
            Recusa(documento_, "tem elementos aninhados em mais de " + std::to_string(limites_.profundidade) +
                                   " níveis");
          estado_ = Estado::Etiqueta;
          atributos_ = 0;
          declaracoesElemento_ = 0;
          nome_.clear();
          ultimoNome_.clear();
          anterior_ = 0;
          return p;
        }
        return p + 1;
      }
      case Estado::Exclama:
        abertura_ += c;
        if (abertura_ == "--") {
          No();
          estado_ = Estado::Comentario;
          tracos_ = 0;
        } else if (abertura_ == "[CDATA[") {
          No();
          estado_ = Estado::CData;
          tracos_ = 0;
        } else if (std::string_view("--").substr(0, abertura_.size()) != abertura_ &&
                   std::string_view("[CDATA[").substr(0, abertura_.size()) != abertura_) {
          // <!DOCTYPE, <!ENTITY, <!ELEMENT, <!ATTLIST: a document type, where entities are declared.
          if (abertura_[0] >= 'A' && abertura_[0] <= 'Z') Recusa(documento_, kDeclaracao);
          Invalido(documento_, "tem uma marcação \"<!\" que não é comentário nem CDATA");
        }
        return p + 1;
      case Estado::Comentario:
        // "-->" ends it.
        if (c == '>' && tracos_ >= 2) {
          estado_ = Estado::Texto;
        } else {
          tracos_ = c == '-' ? tracos_ + 1 : 0;
        }
        return p + 1;
      case Estado::CData:
        if (c == '>' && tracos_ >= 2) {
          estado_ = Estado::Texto;
        } else {
          tracos_ = c == ']' ? tracos_ + 1 : 0;
        }
        return p + 1;
      case Estado::Instrucao:
        if (c == '>' && anterior_ == '?') {
          if (inicioDoTexto_) Declaracao();
          inicioDoTexto_ = false;
          estado_ = Estado::Texto;
        } else if (inicioDoTexto_ && instrucao_.size() < 1024) {
          instrucao_ += c;
        }
        anterior_ = c;
        return p + 1;
      case Estado::Etiqueta: {
        const bool branco = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (c == '"' || c == '\'') {
          aspa_ = c;
          estado_ = Estado::Aspas;
          nome_.clear();
        } else if (c == '=') {
          // An attribute is a node of the tree too, and its value another.
          No();
          if (++atributos_ > limites_.atributos)
            Recusa(documento_, "tem um elemento com mais de " + std::to_string(limites_.atributos) + " atributos");
          // The attribute's name, written before the "=" or before blanks ahead of it.
          const std::string& nome = nome_.empty() ? ultimoNome_ : nome_;
          if (nome == "xmlns" || nome.starts_with("xmlns:")) {
            if (emEscopo_ + ++declaracoesElemento_ > limites_.declaracoes)
              Recusa(documento_, "tem mais de " + std::to_string(limites_.declaracoes) +
                                     " declarações de espaço de nomes em vigor num elemento");
          }
          nome_.clear();
          ultimoNome_.clear();
        } else if (c == '>') {
          // An element left open keeps its declarations in scope until its end tag.
          if (anterior_ != '/') {
            ++profundidade_;
            declaracoesAbertas_.push_back(declaracoesElemento_);
            emEscopo_ += declaracoesElemento_;
          }
          estado_ = Estado::Texto;
        } else if (branco) {
          if (!nome_.empty()) ultimoNome_ = std::exchange(nome_, std::string());
        } else if (c != '/') {
          // Only a name's start tells a declaration ("xmlns" or "xmlns:"): the rest is not kept.
          if (nome_.size() < 6) nome_ += c;
        }
        if (!branco) anterior_ = c;
        return p + 1;
      }
      case Estado::Aspas: {
        const void* q = std::memchr(p, aspa_, static_cast<std::size_t>(fim - p));
        if (!q) return fim;
        estado_ = Estado::Etiqueta;
        anterior_ = aspa_;
        return static_cast<const char*>(q) + 1;
      }
      case Estado::Fecho:
        if (c == '>') {
          if (profundidade_ > 0) --profundidade_;
          if (!declaracoesAbertas_.empty()) {
            emEscopo_ -= declaracoesAbertas_.back();
            declaracoesAbertas_.pop_back();
          }
          estado_ = Estado::Texto;
        }
        return p + 1;
    }
    return p + 1;
  }

  bool EmMarcacao() const {
    return estado_ != Estado::Bom && estado_ != Estado::Inicio && estado_ != Estado::Texto && estado_ != Estado::CData;
  }

  void No() {
    if (++nos_ > limites_.nos)
      Recusa(documento_, "tem mais de " + std::to_string(limites_.nos) + " nós (elementos e textos)");
  }

  // The XML declaration's encoding: one whose bytes of markup are not ASCII's is refused.
  void Declaracao() {
    if (instrucao_.size() < 4 || instrucao_.compare(0, 3, "xml") != 0 ||
        std::string_view(" \t\r\n").find(instrucao_[3]) == std::string_view::npos)
      return;
    const auto pos = instrucao_.find("encoding");
    if (pos == std::string::npos) return;
    auto i = instrucao_.find_first_of("\"'", pos);
    if (i == std::string::npos) return;
    const auto f = instrucao_.find(instrucao_[i], i + 1);
    if (f == std::string::npos) return;
    const std::string nome = instrucao_.substr(i + 1, f - i - 1);
    if (!CodificacaoAceita(nome))
      Recusa(documento_, "está na codificação " + nome.substr(0, 40) +
                             ", que não se aceita (só UTF-8, ISO-8859 e Windows-125x)");
  }

  std::string_view documento_;
  const LimitesXml& limites_;
  Estado estado_ = Estado::Bom;
  std::size_t lidos_ = 0, nos_ = 0, atributos_ = 0, posicao_ = 0, bom_ = 0, inicioMarcacao_ = 0;
  // The declarations of the tag being read, of each element open, and their sum.
  std::size_t declaracoesElemento_ = 0, emEscopo_ = 0;
  std::vector<std::size_t> declaracoesAbertas_;
  // The start of the attribute name being read, and of the one before the blanks ahead of an "=".
  std::string nome_, ultimoNome_;
  int profundidade_ = 0, tracos_ = 0;
  bool emTexto_ = false, inicioDoTexto_ = false;
  char aspa_ = 0, anterior_ = 0;
  std::string abertura_, instrucao_;
};

std::string MotivoLibXml(const xmlError* e) {
  if (!e) return "documento XML malformado";
  // Never the library's English: a wording of its own it does not know is told by the error's kind.
  const std::string m = libxml::EmPortuguesDoLeitor(e->code, e->message ? e->message : "");
  return e->line > 0 ? "linha " + std::to_string(e->line) + ": " + m : m;
}

struct LiberaCtxt {
  void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

// One parser context a thread serves its documents (making one costs about as much as parsing a small
// document); made again once its dictionary of names holds many, so that the names of many texts read in a
// long session do not pile up in it.
xmlParserCtxt* Contexto() {
  thread_local std::unique_ptr<xmlParserCtxt, LiberaCtxt> ctxt;
  if (ctxt && ctxt->dict && xmlDictSize(ctxt->dict) > 20000) ctxt.reset();
  if (!ctxt) ctxt.reset(xmlNewParserCtxt());
  if (!ctxt) throw std::bad_alloc();
  return ctxt.get();
}

void Copia(const xmlNode* origem, NoXml& destino);

std::string Nome(const xmlNode* n) {
  std::string nome;
  if (n->ns && n->ns->prefix) nome = std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":";
  return nome + reinterpret_cast<const char*>(n->name);
}

// The depth is the reader's bound: the copy's recursion is as bounded.
void Copia(const xmlNode* origem, NoXml& destino) {
  destino.nome = Nome(origem);
  for (const xmlNode* c = origem->children; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) {
      destino.filhos.emplace_back();
      Copia(c, destino.filhos.back());
    } else if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content) {
      destino.texto += reinterpret_cast<const char*>(c->content);
    }
  }
}

void Busca(const NoXml& n, std::string_view local, std::vector<const NoXml*>& achados, bool soUm) {
  for (const auto& f : n.filhos) {
    if (f.Local() == local) {
      achados.push_back(&f);
      if (soUm) return;
    }
    Busca(f, local, achados, soUm);
    if (soUm && !achados.empty()) return;
  }
}

}  // namespace detail_xmlexterno

using namespace detail_xmlexterno;

void LiberaDocXml::operator()(_xmlDoc* d) const { xmlFreeDoc(d); }

DocXml LeDocXml(std::string_view xml, std::string_view documento, const LimitesXml& limites, int opcoes,
                const char* codificacao, NomesXml* nomes) {
  if (xml.empty()) Invalido(documento, "está vazio");
  if (xml.size() > static_cast<std::size_t>(INT_MAX))
    Recusa(documento, "tem mais de " + Bytes(limites.bytes) + ", o máximo que se lê de um XML");
  Vigia vigia(documento, limites);
  vigia.Le(xml);
  IniciarLibXml();
  xmlParserCtxt* ctxt = Contexto();
  DocXml doc(xmlCtxtReadMemory(ctxt, xml.data(), static_cast<int>(xml.size()), "documento.xml", codificacao,
                               Opcoes(opcoes)));
  if (!doc || !ctxt->wellFormed) {
    const std::string motivo = MotivoLibXml(xmlCtxtGetLastError(ctxt));
    doc.reset();
    Invalido(documento, motivo);
  }
  // The scan refused every declaration before: a document type here would be a fault of the scan.
  if (doc->intSubset || doc->extSubset)
    Recusa(documento, kDeclaracao);
  if (!xmlDocGetRootElement(doc.get())) Invalido(documento, "não tem elemento raiz");
  if (nomes) {
    nomes->declarados = ctxt->nsWellFormed != 0;
    nomes->motivo = nomes->declarados ? std::string() : MotivoLibXml(xmlCtxtGetLastError(ctxt));
  }
  return doc;
}

_xmlNode* LeFragmentoXml(_xmlNode* contexto, std::string_view xml, std::string_view documento,
                         const LimitesXml& limites) {
  if (xml.empty()) return nullptr;
  if (xml.size() > static_cast<std::size_t>(INT_MAX))
    Recusa(documento, "tem mais de " + Bytes(limites.bytes) + ", o máximo que se lê de um XML");
  Vigia vigia(documento, limites);
  vigia.Le(xml);
  IniciarLibXml();
  xmlResetLastError();
  xmlNodePtr lista = nullptr;
  if (xmlParseInNodeContext(contexto, xml.data(), static_cast<int>(xml.size()), kOpcoesBase, &lista) != XML_ERR_OK) {
    xmlFreeNodeList(lista);
    Invalido(documento, MotivoLibXml(xmlGetLastError()));
  }
  return lista;
}

// ---- The stream ---------------------------------------------------------------------------------

struct FluxoXml::Estado {
  Estado(std::string_view doc, Eventos& ev, const LimitesXml& l) : documento(doc), limites(l), vigia(documento, limites), eventos(ev) {}
  ~Estado() {
    if (ctxt) {
      if (ctxt->myDoc) xmlFreeDoc(ctxt->myDoc);
      xmlFreeParserCtxt(ctxt);
    }
  }

  // No exception may cross the parser, which is C: the first one stops it and is raised after.
  template <class F>
  static void Protegido(void* ctx, F&& f) {
    auto* c = static_cast<xmlParserCtxt*>(ctx);
    auto* e = static_cast<Estado*>(c->_private);
    if (e->falha) return;
    try {
      f(*e);
    } catch (...) {
      e->falha = std::current_exception();
      xmlStopParser(c);
    }
  }

  // An attribute's value as the text means it. The parser hands "&" (written "&amp;" or "&#38;") on as
  // "&#38;", which only a tree turns back, every other reference decoded; an entity of a document type the
  // scan refused would be all else.
  std::string_view Valor(const xmlChar* de, const xmlChar* ate, std::string& buf) {
    const std::string_view v(reinterpret_cast<const char*>(de), static_cast<std::size_t>(ate - de));
    std::size_t e = v.find('&');
    if (e == std::string_view::npos) return v;
    buf.clear();
    std::size_t inicio = 0;
    for (; e != std::string_view::npos; e = v.find('&', inicio)) {
      if (v.compare(e, 5, "&#38;") != 0) Invalido(documento, "traz uma referência a entidade");
      buf.append(v, inicio, e - inicio);
      buf += '&';
      inicio = e + 5;
    }
    buf.append(v, inicio);
    return buf;
  }

  static std::string_view V(const xmlChar* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
  }

  static void Inicio(void* ctx, const xmlChar* local, const xmlChar* prefixo, const xmlChar* uri, int, const xmlChar**,
                     int n, int, const xmlChar** a) {
    Protegido(ctx, [&](Estado& e) {
      e.atributos.resize(static_cast<std::size_t>(n));
      if (e.buffers.size() < e.atributos.size()) e.buffers.resize(e.atributos.size());
      for (int k = 0; k < n; ++k, a += 5)
        e.atributos[static_cast<std::size_t>(k)] = {V(a[0]), V(a[1]), V(a[2]),
                                                    e.Valor(a[3], a[4], e.buffers[static_cast<std::size_t>(k)])};
      e.eventos.Inicio(V(local), V(prefixo), V(uri), e.atributos);
    });
  }
  static void Fim(void* ctx, const xmlChar* local, const xmlChar*, const xmlChar*) {
    Protegido(ctx, [&](Estado& e) { e.eventos.Fim(V(local)); });
  }
  static void Texto(void* ctx, const xmlChar* t, int n) {
    Protegido(ctx, [&](Estado& e) {
      e.eventos.Texto(std::string_view(reinterpret_cast<const char*>(t), static_cast<std::size_t>(n)));
    });
  }

  void Verifica() {
    if (falha) std::rethrow_exception(std::exchange(falha, nullptr));
    if (!ctxt->wellFormed) Invalido(documento, MotivoLibXml(xmlCtxtGetLastError(ctxt)));
  }

  std::string documento;
  LimitesXml limites;
  Vigia vigia;
  Eventos& eventos;
  xmlParserCtxt* ctxt = nullptr;
  std::exception_ptr falha;
  std::vector<Atributo> atributos;
  std::vector<std::string> buffers;
  bool terminado = false;
};

FluxoXml::FluxoXml(std::string_view documento, Eventos& eventos, const LimitesXml& limites)
    : e_(std::make_unique<Estado>(documento, eventos, limites)) {
  IniciarLibXml();
  xmlSAXHandler sax{};
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = &Estado::Inicio;
  sax.endElementNs = &Estado::Fim;
  sax.characters = &Estado::Texto;
  sax.cdataBlock = &Estado::Texto;
  e_->ctxt = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, "documento.xml");
  if (!e_->ctxt) throw std::bad_alloc();
  xmlCtxtUseOptions(e_->ctxt, kOpcoesBase);
  e_->ctxt->_private = e_.get();
}

FluxoXml::~FluxoXml() = default;

void FluxoXml::Alimenta(std::string_view pedaco) {
  if (e_->terminado) throw std::logic_error("FluxoXml alimentado depois de terminado");
  // A piece of any size goes to the parser in slices an int counts.
  while (!pedaco.empty()) {
    const std::string_view fatia = pedaco.substr(0, std::size_t{1} << 20);
    pedaco.remove_prefix(fatia.size());
    e_->vigia.Le(fatia);
    xmlParseChunk(e_->ctxt, fatia.data(), static_cast<int>(fatia.size()), 0);
    e_->Verifica();
  }
}

void FluxoXml::Termina() {
  if (e_->terminado) return;
  e_->terminado = true;
  xmlParseChunk(e_->ctxt, nullptr, 0, 1);
  e_->Verifica();
}

// ---- The small tree -----------------------------------------------------------------------------

std::string_view NoXml::Local() const {
  const auto p = nome.find(':');
  return p == std::string::npos ? std::string_view(nome) : std::string_view(nome).substr(p + 1);
}

const NoXml* NoXml::Primeiro(std::string_view local) const {
  std::vector<const NoXml*> achados;
  Busca(*this, local, achados, true);
  return achados.empty() ? nullptr : achados.front();
}

std::vector<const NoXml*> NoXml::Todos(std::string_view local) const {
  std::vector<const NoXml*> achados;
  Busca(*this, local, achados, false);
  return achados;
}

NoXml LeXmlExterno(std::string_view xml, std::string_view documento, const LimitesXml& limites) {
  const DocXml doc = LeDocXml(xml, documento, limites, kXmlSemBrancos | kXmlCDataComoTexto);
  NoXml r;
  Copia(xmlDocGetRootElement(doc.get()), r);
  return r;
}

}  // namespace qv::text
