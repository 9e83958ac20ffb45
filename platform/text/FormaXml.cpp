/*
 * Sorts a text into one of the FormaTexto kinds and repairs or renames what is to be kept as XML.
 * Ler does the parsing and turns a refusal into a message, so callers test two flags instead of
 * catching exceptions. FormaDoTexto builds on it, trying the text as it stands and then its body
 * inside an invented root. NoEscopoDoEnvelope classifies a message both before and after changing
 * it, while NomeParaForma takes a kind already decided. No state is shared between calls.
 */
#include "platform/text/FormaXml.h"

#include "platform/text/JsonExterno.h"
#include "platform/text/XmlExterno.h"

#include <libxml/tree.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <memory>
#include <vector>

namespace qv::text {

namespace {

// Read by the house's reader of outside XML, without recovery, fetching nothing; the document (when any)
// is kept for a look at its nodes.
struct Leitura {
  bool bemFormado = false;
  bool nomesDeclarados = false;
  DocXml doc;
  std::string erro;
};

// Parsing can succeed while a prefix lacks its declaration: bemFormado is then true,
// nomesDeclarados false and erro holds the reason. A refused parse leaves both flags false.
Leitura Ler(std::string_view texto) {
  Leitura r;
  try {
    NomesXml nomes;
    r.doc = LeDocXml(texto, "O texto", {}, 0, nullptr, &nomes);
    r.bemFormado = true;
    r.nomesDeclarados = nomes.declarados;
    r.erro = nomes.declarados ? std::string() : nomes.motivo;
  } catch (const XmlExternoInvalido& e) {
    r.erro = e.Motivo();
  }
  // Keeps a refusal from having an empty reason, since ErroDeDocumentoXml uses the empty string to
  // mean a good document.
  if (r.erro.empty() && !r.nomesDeclarados) r.erro = "documento XML inválido";
  return r;
}

std::string_view SemBrancos(std::string_view t) {
  const auto ini = t.find_first_not_of(" \t\r\n");
  if (ini == std::string_view::npos) return {};
  return t.substr(ini, t.find_last_not_of(" \t\r\n") - ini + 1);
}

// The body is later wrapped in a root, and XML allows a declaration only at the very start of a
// document, so it has to go first. A declaration that never closes leaves an empty body, hence
// Vazio.
std::string_view SemDeclaracao(std::string_view t) {
  t = SemBrancos(t);
  if (t.starts_with("<?xml")) {
    const auto fim = t.find("?>");
    t = fim == std::string_view::npos ? std::string_view{} : SemBrancos(t.substr(fim + 2));
  }
  return t;
}

}  // namespace

std::string ErroDeDocumentoXml(std::string_view texto) {
  const Leitura l = Ler(texto);
  return l.nomesDeclarados ? std::string() : l.erro;
}

FormaTexto FormaDoTexto(std::string_view texto) {
  const std::string_view corpo = SemDeclaracao(texto);
  if (corpo.empty()) return FormaTexto::Vazio;
  // JSON is tried only when the body does not open with "<"; words followed by markup are
  // therefore Texto, not Fragmento.
  if (corpo.front() != '<') {
    return EhJsonExterno(corpo) ? FormaTexto::Json : FormaTexto::Texto;
  }
  if (Ler(texto).nomesDeclarados) return FormaTexto::Documento;
  // Content of several parts: well-formed once a root holds it, the prefixes left to whoever declares them
  // around it (the envelope a message travels in).
  const std::string envolto = "<r>" + std::string(corpo) + "</r>";
  const Leitura l = Ler(envolto);
  if (!l.bemFormado) return FormaTexto::Quebrado;
  int partes = 0;
  for (const xmlNode* n = xmlDocGetRootElement(l.doc.get())->children; n; n = n->next) {
    // Only elements, CDATA sections and non-blank text count as parts. Comments, instructions and
    // the blanks between elements do not, so a lone element with a comment beside it still counts
    // as one.
    if (n->type == XML_ELEMENT_NODE || n->type == XML_CDATA_SECTION_NODE) ++partes;
    else if (n->type == XML_TEXT_NODE && n->content &&
             !SemBrancos(reinterpret_cast<const char*>(n->content)).empty())
      ++partes;
  }
  // One element with a reference or text beside it ("</a>&#10;") is content too; one element alone that does
  // not parse as a document (a prefix undeclared) is broken.
  if (partes == 1 && (corpo.back() != '>' || corpo.front() != '<')) return FormaTexto::Fragmento;
  return partes > 1 ? FormaTexto::Fragmento : FormaTexto::Quebrado;
}

// Works only on a message classed as Quebrado and an envelope that parses with its names declared;
// in other cases the message comes back unchanged.
std::string NoEscopoDoEnvelope(const std::string& mensagem, const std::string& envelope) {
  if (FormaDoTexto(mensagem) != FormaTexto::Quebrado) return mensagem;
  const Leitura e = Ler(envelope);
  if (!e.nomesDeclarados) return mensagem;
  // The root's start tag: after the declaration, comments and instructions, its name ends at a blank, "/" or ">".
  std::size_t ini = 0;
  while ((ini = mensagem.find('<', ini)) != std::string::npos &&
         (mensagem.compare(ini, 2, "<?") == 0 || mensagem.compare(ini, 2, "<!") == 0))
    ++ini;
  if (ini == std::string::npos) return mensagem;
  const std::size_t fimNome = mensagem.find_first_of(" \t\r\n/>", ini);
  const std::size_t fimTag = mensagem.find('>', ini);
  if (fimNome == std::string::npos || fimTag == std::string::npos) return mensagem;
  const std::string_view tag = std::string_view(mensagem).substr(ini, fimTag - ini);
  std::string declaracoes;
  // The stack holds raw pointers into the envelope's tree, which e keeps alive. A parent is
  // visited before its descendants, and the first declaration met for a prefix wins.
  std::vector<const xmlNode*> pilha{xmlDocGetRootElement(e.doc.get())};
  while (!pilha.empty()) {
    const xmlNode* n = pilha.back();
    pilha.pop_back();
    for (const xmlNs* ns = n->nsDef; ns; ns = ns->next) {
      if (!ns->prefix || !ns->href) continue;
      const std::string prefixo = reinterpret_cast<const char*>(ns->prefix);
      const std::string nome = "xmlns:" + prefixo;
      // A prefix is added when "p:" occurs somewhere in the message and neither the root tag nor
      // the list so far declares it; a repeated attribute would break the markup. Default
      // namespaces were skipped above.
      if (mensagem.find(prefixo + ":") == std::string::npos || tag.find(nome + "=") != std::string_view::npos || declaracoes.find(" " + nome + "=") != std::string::npos)
        continue;
      declaracoes += " " + nome + "=\"" + reinterpret_cast<const char*>(ns->href) + "\"";
    }
    for (const xmlNode* c = n->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) pilha.push_back(c);
  }
  std::string r = mensagem;
  r.insert(fimNome, declaracoes);
  // The insertion is made on plain text, so the result is classified again and dropped unless it
  // is now a Documento.
  return FormaDoTexto(r) == FormaTexto::Documento ? r : mensagem;
}

std::string EscaparEComercialSolto(const std::string& texto) {
  std::string r;
  r.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != '&') {
      r += texto[i];
      continue;
    }
    std::size_t j = i + 1;
    if (j < texto.size() && texto[j] == '#') ++j;
    const std::size_t ini = j;
    while (j < texto.size() && std::isalnum(static_cast<unsigned char>(texto[j]))) ++j;
    // Only the ampersand is written here; the characters scanned by j are copied by the following
    // turns of the loop. At least one letter or digit and a closing ";" are required: "&#10;" is
    // kept, "a & b" and a final "&lt" are escaped. Whether the entity exists is not checked.
    r += j > ini && j < texto.size() && texto[j] == ';' ? "&" : "&amp;";
  }
  return r;
}

std::string NomeParaForma(const std::string& nome, FormaTexto forma) {
  // Without this test, size() - 4 would wrap around on a shorter name. The extension is compared
  // in lower case, so "Nota.XML" becomes "Nota.json" for JSON.
  if (nome.size() < 4) return nome;
  std::string fim = nome.substr(nome.size() - 4);
  for (char& ch : fim) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (fim != ".xml") return nome;
  const std::string base = nome.substr(0, nome.size() - 4);
  switch (forma) {
    case FormaTexto::Json: return base + ".json";
    case FormaTexto::Fragmento:
    case FormaTexto::Texto: return base + ".txt";
    default: return nome;
  }
}

}  // namespace qv::text
