/*
 * Turns the English messages of libxml2's parser and schema validator into Portuguese. A message
 * first loses its namespace URIs, then its "Element '...'" prefix is split off, and the remaining
 * sentence is looked up in a table of whole-sentence patterns whose captures fill the Portuguese
 * template. Validator messages can go through EmPortugues alone, which leaves an unknown sentence
 * in English. EmPortuguesDoLeitor adds two fallbacks for parser errors, a wording chosen by error
 * code and then a generic one with the number, and so relies on an unknown text coming back
 * unchanged. The pattern tables are function-local statics, built on first use and only read
 * afterwards.
 */
#include "platform/text/MensagensLibXml.h"

#include "platform/text/Regex.h"

#include <libxml/xmlerror.h>

#include <utility>
#include <vector>

namespace qv::text::libxml {
namespace {

// One known sentence: the pattern that must cover all of it, and the Portuguese template in which
// $1, $2 stand for the pattern's captures.
struct Traducao {
  qv::text::Regex de;
  // Not owned: it points at a string literal from the table in Frases, which lives as long as the
  // program.
  const char* para;
};

// The library's own wordings (its schema validator and parser), each whole.
const std::vector<Traducao>& Frases() {
  // Built by the first call and shared by the later ones, so the patterns are compiled once.
  // Optional parts use (?:...) so that they do not shift the numbering: for a maxLength message
  // with lengths '5' and '3', $1 is 5 and $2 is 3 whether or not the value itself is quoted in it.
  static const std::vector<Traducao> frases = [] {
    const auto f = [](const char* de, const char* para) { return std::pair<const char*, const char*>(de, para); };
    const std::pair<const char*, const char*> pares[] = {
        f(R"(\[facet 'maxLength'\] The value (?:'.*' )?has a length of '(\d+)'; this exceeds the allowed maximum length of '(\d+)'\.)",
          "o valor tem $1 caracteres, acima do máximo de $2."),
        f(R"(\[facet 'minLength'\] The value (?:'.*' )?has a length of '(\d+)'; this underruns the allowed minimum length of '(\d+)'\.)",
          "o valor tem $1 caracteres, abaixo do mínimo de $2."),
        f(R"(\[facet 'length'\] The value (?:'.*' )?has a length of '(\d+)'; this differs from the allowed length of '(\d+)'\.)",
          "o valor tem $1 caracteres e deve ter $2."),
        f(R"(\[facet 'pattern'\] The value '(.*)' is not accepted by the pattern '(.*)'\.)",
          "o valor '$1' não segue o formato '$2'."),
        f(R"(\[facet 'enumeration'\] The value '(.*)' is not an element of the set \{(.*)\}\.)",
          "o valor '$1' não é um dos permitidos {$2}."),
        f(R"(\[facet 'totalDigits'\] The value '(.*)' has more digits than are allowed \('(\d+)'\)\.)",
          "o valor '$1' tem mais dígitos que os $2 permitidos."),
        f(R"(\[facet 'fractionDigits'\] The value '(.*)' has more fractional digits than are allowed \('(\d+)'\)\.)",
          "o valor '$1' tem mais casas decimais que as $2 permitidas."),
        f(R"('(.*)' is not a valid value of the (?:local )?(?:atomic|list|union) type '(.*)'\.)",
          "'$1' não é um valor válido do tipo '$2'."),
        f(R"(This element is not expected\. Expected is one of \( (.*) \)\.)",
          "este elemento não era esperado aqui; esperado um de ( $1 )."),
        f(R"(This element is not expected\. Expected is \( (.*) \)\.)",
          "este elemento não era esperado aqui; esperado ( $1 )."),
        f(R"(This element is not expected\.)", "este elemento não era esperado aqui."),
        f(R"(Missing child element\(s\)\. Expected is one of \( (.*) \)\.)",
          "faltam elementos filhos; esperado um de ( $1 )."),
        f(R"(Missing child element\(s\)\. Expected is \( (.*) \)\.)", "faltam elementos filhos; esperado ( $1 )."),
        f(R"(The attribute '(.*)' is required but missing\.)", "o atributo '$1' é obrigatório e não foi informado."),
        f(R"(The attribute '(.*)' is not allowed\.)", "o atributo '$1' não é permitido."),
        f(R"(No matching global declaration available for the validation root\.)",
          "nenhuma declaração do esquema corresponde a este elemento raiz."),
        f(R"(Premature end of data in tag (.*) line (\d+))", "o XML termina dentro da marca $1 (linha $2)"),
        f(R"(Opening and ending tag mismatch: (.*) line (\d+) and (.*))",
          "a marca $1 (linha $2) é fechada por $3"),
        f(R"(Extra content at the end of the document)", "há conteúdo depois do fim do documento"),
        f(R"(Start tag expected, '<' not found)", "esperada uma marca de abertura, '<' não encontrado"),
        f(R"(Document is empty)", "documento vazio"),
        f(R"(Couldn't find end of Start Tag (.*) line (\d+))", "a marca de abertura $1 não termina (linha $2)"),
    };
    std::vector<Traducao> v;
    for (const auto& [de, para] : pares) v.push_back(Traducao{qv::text::Regex(de), para});
    return v;
  }();
  return frases;
}

// "{http://…}xNome" and "{urn:…}x" read as the element's own name; a pattern's "{2}" is kept.
std::string SemEspacoDeNomes(const std::string& s) {
  // The brace must be followed by a letter and, further on, a colon. That spares the set of an
  // enumeration message, "{'A', 'B'}", which starts with a quote and whose braces the pattern in
  // Frases still needs.
  static const qv::text::Regex espaco(R"(\{[A-Za-z][A-Za-z0-9+.-]*:[^}' ]*\})");
  return espaco.SubstituiTodos(s, "");
}

// The first entry that matches the whole sentence wins. Without a match the sentence is returned
// as it came, which is how callers can tell it was not known.
std::string Frase(const std::string& s) {
  for (const Traducao& t : Frases())
    if (auto frase = t.de.FormataInteiro(s, t.para)) return *frase;
  return s;
}

std::string Traduz(std::string_view mensagem) {
  // Group 1 is the element, group 2 the attribute if the message names one, group 3 the sentence
  // to look up. "Element '{urn:x}a': This element is not expected." becomes "Elemento 'a': este
  // elemento não era esperado aqui."
  static const qv::text::Regex elemento(R"(Element '([^']*)'(?:, attribute '([^']*)')?: (.*))");
  // Done before any matching, so that the element's name and the names listed as expected inside
  // the sentence both lose their URIs.
  const std::string texto = SemEspacoDeNomes(std::string(mensagem));
  const auto m = elemento.CasaInteiro(texto);
  // Messages without the element prefix, such as the parser's syntax errors, are looked up as a
  // whole.
  if (!m) return Frase(texto);
  std::string r = "Elemento '" + m->Str(1) + "'";
  if (m->Participou(2)) r += ", atributo '" + m->Str(2) + "'";
  // Only the sentence goes through the table; if it is not there, it stays in English after the
  // Portuguese prefix.
  return r + ": " + Frase(m->Str(3));
}

// The parser's errors by kind, for a wording the phrases above do not know.
const char* PorCodigo(int codigo) {
  switch (codigo) {
    case XML_ERR_INTERNAL_ERROR: return "o texto passa do que o leitor de XML consegue guardar de uma vez";
    case XML_ERR_NO_MEMORY: return "falta memória para ler o texto";
    case XML_ERR_DOCUMENT_START: case XML_ERR_DOCUMENT_EMPTY: return "documento vazio";
    case XML_ERR_DOCUMENT_END: return "há conteúdo depois do fim do documento";
    case XML_ERR_INVALID_CHAR: case XML_ERR_INVALID_CHARREF: case XML_ERR_INVALID_DEC_CHARREF:
    case XML_ERR_INVALID_HEX_CHARREF:
      return "há um caractere que não se aceita num XML";
    case XML_ERR_INVALID_ENCODING:
      return "o texto não está na codificação que declara (um byte que não é de UTF-8): indique a codificação";
    case XML_ERR_UNKNOWN_ENCODING: case XML_ERR_UNSUPPORTED_ENCODING: return "a codificação declarada não é conhecida";
    case XML_ERR_ENTITYREF_SEMICOL_MISSING: case XML_ERR_ENTITYREF_NO_NAME: case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
      return "há um '&' que não começa uma referência válida";
    case XML_ERR_LT_IN_ATTRIBUTE: return "há um '<' no valor de um atributo";
    case XML_ERR_ATTRIBUTE_NOT_STARTED: case XML_ERR_ATTRIBUTE_WITHOUT_VALUE: case XML_ERR_EQUAL_REQUIRED:
      return "um atributo está sem o seu valor entre aspas";
    case XML_ERR_ATTRIBUTE_REDEFINED: case XML_NS_ERR_ATTRIBUTE_REDEFINED: return "um atributo aparece duas vezes no mesmo elemento";
    case XML_ERR_LITERAL_NOT_FINISHED: case XML_ERR_ATTRIBUTE_NOT_FINISHED: return "um valor entre aspas não termina";
    case XML_ERR_LT_REQUIRED: return "esperada uma marca de abertura, '<' não encontrado";
    case XML_ERR_GT_REQUIRED: case XML_ERR_TAG_NOT_FINISHED: return "uma marca não termina com '>'";
    case XML_ERR_TAG_NAME_MISMATCH: return "uma marca é fechada por outra de outro nome";
    case XML_ERR_NAME_REQUIRED: return "falta o nome de um elemento ou de um atributo";
    case XML_ERR_COMMENT_NOT_FINISHED: return "um comentário não termina";
    case XML_ERR_CDATA_NOT_FINISHED: return "uma seção CDATA não termina";
    case XML_ERR_PI_NOT_FINISHED: case XML_ERR_XMLDECL_NOT_FINISHED: case XML_ERR_XMLDECL_NOT_STARTED:
      return "a declaração XML ou uma instrução não termina";
    case XML_ERR_RESERVED_XML_NAME: return "uma declaração XML fora do início do texto";
    case XML_ERR_VERSION_MISSING: return "a declaração XML não diz a versão";
    case XML_ERR_HYPHEN_IN_COMMENT: return "há '--' dentro de um comentário";
    case XML_ERR_MISPLACED_CDATA_END: return "há ']]>' fora de uma seção CDATA";
    case XML_NS_ERR_UNDEFINED_NAMESPACE: return "um prefixo é usado sem o seu espaço de nomes declarado";
    case XML_NS_ERR_QNAME: return "um nome tem mais de um ':'";
    case XML_NS_ERR_EMPTY: return "um espaço de nomes é declarado vazio";
    case XML_ERR_EXTRA_CONTENT: return "há conteúdo depois do fim do documento";
    // Null tells EmPortuguesDoLeitor to fall back to the generic text with the number.
    default: return nullptr;
  }
}

}  // namespace

// A message too tangled for the matcher's limits is one it does not know: it stays as the library wrote it.
std::string EmPortugues(std::string_view mensagem) {
  try {
    return Traduz(mensagem);
  } catch (const qv::text::ERegexLimite&) {
    // Copied from the argument, so the namespace URIs that Traduz had removed are still there.
    // Other exceptions pass through to the caller.
    return std::string(mensagem);
  }
}

// Goes from the most specific wording to the least. The phrases come first because they carry
// names and lines: "a marca a (linha 3) é fechada por b" says more than the text for
// XML_ERR_TAG_NAME_MISMATCH, which only knows that two names differ.
std::string EmPortuguesDoLeitor(int codigo, std::string_view mensagem) {
  // The parser ends its messages with a line break, which would keep a whole-sentence pattern from
  // matching: "Document is empty\n" has to be trimmed to be found.
  std::string m(mensagem);
  while (!m.empty() && (m.back() == '\n' || m.back() == '\r' || m.back() == ' ')) m.pop_back();
  const std::string traduzida = EmPortugues(m);
  // Compared with the trimmed text, so that the trimming alone does not count as a translation. An
  // empty message matches no phrase, comes back equal and is described by its code.
  if (traduzida != m) return traduzida;
  if (const char* p = PorCodigo(codigo)) return p;
  return "o XML está malformado (erro " + std::to_string(codigo) + " do leitor)";
}


}  // namespace qv::text::libxml
