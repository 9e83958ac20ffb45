#pragma once
// XmlExterno: the one reader of XML that comes from outside (files users pick, answers of outside services,
// documents of the authorities, the parts of a workbook): every parse of such a text in the program goes
// through it, as a tree (LeDocXml, LeXmlExterno), a fragment (LeFragmentoXml) or a stream (FluxoXml).
// Before libxml2 sees a byte, a scan of the text as it comes bounds what the parser would make of it: a
// document type declaration (DOCTYPE, ENTITY), the only way to declare an entity, is refused, so no entity
// is ever expanded and no text is ever larger than the bytes it came in; an element's attributes (libxml2
// checks each one against all before it, so 100,000 of them on one element take seconds), the namespace
// declarations in scope (libxml2 resolves each prefix by walking all of them, so declarations nested deep
// made a text's reading grow with its square), the tree's nodes and depth and the text's bytes are bounded; encodings the scan cannot read markup in (UTF-16, EBCDIC)
// are refused. Nothing is fetched over the network. Each refusal is an XmlExternoInvalido in Portuguese
// naming the document.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// libxml2's types, kept out of this header.
struct _xmlDoc;
struct _xmlNode;

namespace qv::text {

// Why an outside XML text was refused: "A resposta do provedor não é um XML válido: linha 3: ...".
class XmlExternoInvalido : public std::runtime_error {
 public:
  XmlExternoInvalido(const std::string& texto, std::string motivo = {}, bool recusado = false)
      : std::runtime_error(texto), motivo_(std::move(motivo)), recusado_(recusado) {}
  // What was wrong, without the document's name ("linha 3: a etiqueta de fim não corresponde ...").
  const std::string& Motivo() const { return motivo_; }
  // A well-formed text refused for what it holds (a document type, a bound passed, an encoding), not one
  // that is no XML: a reader that looks for a document inside a text that is none has no more to try.
  bool Recusado() const { return recusado_; }

 private:
  std::string motivo_;
  bool recusado_;
};

inline constexpr std::size_t kXmlExternoMaximo = 16u << 20;

// What one text may make of the parser. No document of the fiscal layouts, no answer of a service and no
// part of a workbook within its cells comes near them: a document of 16 MiB holds a few hundred thousand
// nodes, and none has an element with more than a few tens of attributes (namespace declarations among them).
struct LimitesXml {
  std::size_t bytes = kXmlExternoMaximo;
  std::size_t nos = 1'000'000;  // elements, texts, comments and instructions
  std::size_t atributos = 256;  // of one element, namespace declarations included
  // Namespace declarations in scope at once, the element's and its ancestors': a prefix resolves in a walk of
  // them, so this bounds the work of each name. A fiscal document declares one or two, a SOAP answer or a
  // workbook's part a dozen.
  std::size_t declaracoes = 256;
  int profundidade = 256;       // elements open at once (libxml2's own bound)
  // One tag, comment or instruction, from its "<" to its ">": a stream's parser holds each whole before it
  // reads it (and looks back over what it holds at each piece), a tree's parser refuses past 10 MB.
  std::size_t marcacao = 1u << 20;
};

// Options of a tree beyond the reader's own.
enum OpcaoXml : int {
  kXmlSemBrancos = 1,        // texts of blanks alone between elements left out
  kXmlCDataComoTexto = 2,    // CDATA sections as plain text nodes
  kXmlCompacto = 4,          // short texts kept inside their nodes (libxml2's COMPACT)
};

struct LiberaDocXml {
  void operator()(_xmlDoc* d) const;
};
// A libxml2 document of an outside text; freed with it.
using DocXml = std::unique_ptr<_xmlDoc, LiberaDocXml>;

// Whether every prefix a document uses was declared, and libxml2's first word on one that was not.
struct NomesXml {
  bool declarados = true;
  std::string motivo;  // "linha 1: ..."
};

// The document of `xml`. `documento` names it as the user reads it ("A resposta do provedor", "A NF-e"), the
// subject of the refusal. `codificacao` forces an encoding over what the text declares (null: the text's
// own, UTF-8 when it declares none). A prefix used without its namespace declared is no refusal (libxml2
// takes it as a name); `nomes`, when given, tells whether every one was declared.
DocXml LeDocXml(std::string_view xml, std::string_view documento, const LimitesXml& limites = {}, int opcoes = 0,
                const char* codificacao = nullptr, NomesXml* nomes = nullptr);

// The nodes `xml` (content: elements, texts) makes in the context of `contexto`, its namespaces in scope,
// owned by the caller (a list linked by next, null for none), within the same bounds.
_xmlNode* LeFragmentoXml(_xmlNode* contexto, std::string_view xml, std::string_view documento,
                         const LimitesXml& limites = {});

// A text read as it comes, for a document too large to hold as a tree (a workbook's sheet): its events
// handed to `Eventos` in document order, each text of an element in one or more pieces. The same scan and
// bounds hold, the bytes counted over every piece fed. An exception an event raises stops the reading and
// comes out of Alimenta or Termina.
class FluxoXml {
 public:
  struct Atributo {
    std::string_view local, prefixo, uri, valor;
  };
  class Eventos {
   public:
    virtual ~Eventos() = default;
    virtual void Inicio(std::string_view local, std::string_view prefixo, std::string_view uri,
                        std::span<const Atributo> atributos) = 0;
    virtual void Fim(std::string_view local) = 0;
    virtual void Texto(std::string_view pedaco) = 0;
  };

  FluxoXml(std::string_view documento, Eventos& eventos, const LimitesXml& limites = {});
  ~FluxoXml();
  FluxoXml(const FluxoXml&) = delete;
  FluxoXml& operator=(const FluxoXml&) = delete;

  void Alimenta(std::string_view pedaco);
  // The end of the text: raises when what was fed is no whole document.
  void Termina();

 private:
  struct Estado;
  std::unique_ptr<Estado> e_;
};

// An element: its qualified name as written ("soap:Body"), its own text (the concatenated text and
// CDATA children, not trimmed) and its element children in document order.
struct NoXml {
  std::string nome;
  std::string texto;
  std::vector<NoXml> filhos;

  // The name without its prefix.
  std::string_view Local() const;
  // The first element of that local name at any depth below this one (document order); null when none.
  const NoXml* Primeiro(std::string_view local) const;
  // Every element of that local name below this one, in document order.
  std::vector<const NoXml*> Todos(std::string_view local) const;
  // The i-th element child (0-based); null when there are fewer.
  const NoXml* Filho(std::size_t i) const { return i < filhos.size() ? &filhos[i] : nullptr; }
};

// The root element of `xml`, read by LeDocXml. Raises XmlExternoInvalido as it does.
NoXml LeXmlExterno(std::string_view xml, std::string_view documento = "O texto", const LimitesXml& limites = {});

}  // namespace qv::text
