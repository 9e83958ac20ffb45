/*
 * Turns libxml2's English parser and schema messages into Portuguese. EmPortugues first strips
 * namespaces, then splits off the element and attribute prefix, and passes the remaining sentence
 * through a table of regular expressions. Wording the table does not know comes back in English,
 * so no message is lost.
 */
#include "engines/core/ssl/MensagensLibXml.h"

#include <regex>
#include <vector>

namespace dfe::libxml {
namespace {

// One table entry: the expression a whole sentence must match, and the text that replaces it,
// where $1 and $2 stand for the captured groups. The text is a bare pointer, so it must outlive
// the table, as string literals do.
struct Traducao {
  std::regex de;
  const char* para;
};

// The library's own wordings (its schema validator and parser), each whole.
const std::vector<Traducao>& Frases() {
  // Compiling the expressions is costly, so the table is built once, on the first call; the
  // initialization of a local static is thread-safe, and the table is only read afterwards.
  static const std::vector<Traducao> frases = [] {
    const auto f = [](const char* de, const char* para) { return Traducao{std::regex(de), para}; };
    return std::vector<Traducao>{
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
  }();
  return frases;
}

// "{http://…}xNome" and "{urn:…}x" read as the element's own name; a pattern's "{2}" is kept.
std::string SemEspacoDeNomes(const std::string& s) {
  // The colon after a leading name is what marks a namespace: "{1,60}" in a pattern and "{'1',
  // '2'}" in an enumeration do not fit and stay.
  static const std::regex espaco(R"(\{[A-Za-z][A-Za-z0-9+.-]*:[^}' ]*\})");
  return std::regex_replace(s, espaco, "");
}

std::string Frase(const std::string& s) {
  for (const Traducao& t : Frases()) {
    std::smatch m;
    // The match covers the whole sentence, so the short "This element is not expected." cannot
    // take a message that goes on to list the expected elements. A trailing line break also
    // prevents a match.
    if (std::regex_match(s, m, t.de)) return m.format(t.para);
  }
  return s;
}

}  // namespace

std::string EmPortugues(std::string_view mensagem) {
  // "Element 'serie': [facet 'maxLength'] The value has a length of '4'; this exceeds the allowed
  // maximum length of '3'." becomes "Elemento 'serie': o valor tem 4 caracteres, acima do máximo
  // de 3."
  static const std::regex elemento(R"(Element '([^']*)'(?:, attribute '([^']*)')?: (.*))");
  // Kept in a named string because the match results point into it until the last group is read.
  const std::string texto = SemEspacoDeNomes(std::string(mensagem));
  std::smatch m;
  // Parser messages, such as "Document is empty", carry no element prefix and are looked up whole.
  if (!std::regex_match(texto, m, elemento)) return Frase(texto);
  std::string r = "Elemento '" + m.str(1) + "'";
  // The attribute part is optional, and matched tells its absence from an empty name.
  if (m[2].matched) r += ", atributo '" + m.str(2) + "'";
  return r + ": " + Frase(m.str(3));
}

}  // namespace dfe::libxml
