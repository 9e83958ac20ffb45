// Wraps PCRE2's 8-bit API so that each pattern is compiled twice, once to search and once to match
// the whole text. The constructor builds both forms up front, so a bad pattern throws there and
// the const methods only run compiled code. The width macro must precede pcre2.h, which needs it
// to choose its function names.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "core/base/Regex.h"

#include <pcre2.h>

#include <stdexcept>

namespace qv::core {

// Both pointers start null because pcre2_code_free accepts null: if the second compilation throws,
// the first pattern is still freed.
struct Regex::Impl {
  pcre2_code* codigo = nullptr;
  pcre2_code* inteiro = nullptr;  // the same pattern anchored at both ends
  ~Impl() {
    pcre2_code_free(codigo);
    pcre2_code_free(inteiro);
  }
};

namespace detail_regex {

pcre2_code* Compila(std::string_view padrao, uint32_t opcoes) {
  int erro = 0;
  PCRE2_SIZE pos = 0;
  pcre2_code* c = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(padrao.data()), padrao.size(), opcoes | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF,
                                &erro, &pos, nullptr);
  if (!c) {
    PCRE2_UCHAR msg[256];
    pcre2_get_error_message(erro, msg, sizeof msg);
    throw std::invalid_argument("Expressão regular inválida: " + std::string(reinterpret_cast<char*>(msg)));
  }
  return c;
}

bool Executa(pcre2_code* c, std::string_view texto) {
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(c, nullptr);
  const int rc = pcre2_match(c, reinterpret_cast<PCRE2_SPTR>(texto.data()), texto.size(), 0, 0, md, nullptr);
  pcre2_match_data_free(md);
  // No match and a matching error are both negative, so both read as false.
  return rc >= 0;
}

}  // namespace detail_regex

Regex::Regex(std::string_view padrao, bool ignoraCaixa) : impl_(std::make_unique<Impl>()) {
  const uint32_t op = ignoraCaixa ? PCRE2_CASELESS : 0;
  impl_->codigo = detail_regex::Compila(padrao, op);
  // The group makes the anchors cover every alternative: "a|ab" becomes "(?:a|ab)\z", so "ab"
  // matches through the second one. Being non-capturing, it leaves the pattern's group numbers
  // alone.
  impl_->inteiro = detail_regex::Compila("(?:" + std::string(padrao) + ")\\z", op | PCRE2_ANCHORED);
}

// Defaulted here because Impl is incomplete in the header.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::Casa(std::string_view texto) const { return detail_regex::Executa(impl_->inteiro, texto); }
bool Regex::Contem(std::string_view texto) const { return detail_regex::Executa(impl_->codigo, texto); }

std::string Regex::SubstituiTodos(std::string_view texto, std::string_view substituto) const {
  std::string out(texto.size() + 64, '\0');
  for (int tentativa = 0; tentativa < 2; ++tentativa) {
    PCRE2_SIZE tam = out.size();
    const int rc = pcre2_substitute(impl_->codigo, reinterpret_cast<PCRE2_SPTR>(texto.data()), texto.size(), 0,
                                    PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr, nullptr,
                                    reinterpret_cast<PCRE2_SPTR>(substituto.data()), substituto.size(),
                                    reinterpret_cast<PCRE2_UCHAR*>(out.data()), &tam);
    if (rc >= 0) {
      out.resize(tam);
      return out;
    }
    if (rc != PCRE2_ERROR_NOMEMORY) return std::string(texto);
    // On overflow PCRE2 leaves the needed size in tam, so the second try fits; other errors return
    // the text unchanged.
    out.assign(tam + 1, '\0');
  }
  return std::string(texto);
}

}  // namespace qv::core
