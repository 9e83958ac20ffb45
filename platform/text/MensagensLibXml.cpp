#include "platform/text/MensagensLibXml.h"

#include "platform/text/Regex.h"

#include <utility>
#include <vector>

namespace qv::text::libxml {
namespace {

struct Traducao {
  qv::text::Regex de;
  const char* para;
};

// The library's own wordings (its schema validator and parser), each whole.
const std::vector<Traducao>& Frases() {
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
  static const qv::text::Regex espaco(R"(\{[A-Za-z][A-Za-z0-9+.-]*:[^}' ]*\})");
  return espaco.SubstituiTodos(s, "");
}

std::string Frase(const std::string& s) {
  for (const Traducao& t : Frases())
    if (auto frase = t.de.FormataInteiro(s, t.para)) return *frase;
  return s;
}

std::string Traduz(std::string_view mensagem) {
  static const qv::text::Regex elemento(R"(Element '([^']*)'(?:, attribute '([^']*)')?: (.*))");
  const std::string texto = SemEspacoDeNomes(std::string(mensagem));
  const auto m = elemento.CasaInteiro(texto);
  if (!m) return Frase(texto);
  std::string r = "Elemento '" + m->Str(1) + "'";
  if (m->Participou(2)) r += ", atributo '" + m->Str(2) + "'";
  return r + ": " + Frase(m->Str(3));
}

}  // namespace

// A message too tangled for the matcher's limits is one it does not know: it stays as the library wrote it.
std::string EmPortugues(std::string_view mensagem) {
  try {
    return Traduz(mensagem);
  } catch (const qv::text::ERegexLimite&) {
    return std::string(mensagem);
  }
}

}  // namespace qv::text::libxml
