#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/text/Regex.h"

#include <pcre2.h>

#include <new>
#include <stdexcept>

namespace qv::text {

namespace {

// Limits of every match. The match limit counts the interpreter's steps (its default, some tenths of a
// second of work); the depth limit bounds the backtracking points kept at once, which the patterns of
// the house reach only through a repeated group, one a repetition; the heap limit is the memory they take.
constexpr uint32_t kLimitePassos = 10'000'000;
constexpr uint32_t kLimiteProfundidade = 250'000;
constexpr uint32_t kLimiteMemoriaKiB = 128 * 1024;

pcre2_code* Compila(std::string_view padrao, uint32_t opcoes) {
  int erro = 0;
  PCRE2_SIZE pos = 0;
  pcre2_code* c = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(padrao.data()), padrao.size(),
                                opcoes | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &erro, &pos, nullptr);
  if (!c) {
    PCRE2_UCHAR msg[256];
    pcre2_get_error_message(erro, msg, sizeof msg);
    throw std::invalid_argument("Expressão regular inválida: " + std::string(reinterpret_cast<char*>(msg)));
  }
  return c;
}

bool Limite(int rc) {
  return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
         rc == PCRE2_ERROR_NOMEMORY;
}

struct Dados {
  pcre2_match_data* md;
  explicit Dados(const pcre2_code* c) : md(pcre2_match_data_create_from_pattern(c, nullptr)) {
    if (!md) throw std::bad_alloc();
  }
  ~Dados() { pcre2_match_data_free(md); }
  Dados(const Dados&) = delete;
  Dados& operator=(const Dados&) = delete;
};

}  // namespace

std::string_view Casamento::operator[](std::size_t i) const {
  if (!Participou(i)) return {};
  return texto_.substr(grupos_[i].first, grupos_[i].second - grupos_[i].first);
}

bool Casamento::Participou(std::size_t i) const {
  return i < grupos_.size() && grupos_[i].first != std::string_view::npos;
}

struct Regex::Impl {
  pcre2_code* codigo = nullptr;
  pcre2_code* inteiro = nullptr;  // the same pattern anchored at both ends
  pcre2_match_context* contexto = nullptr;
  ~Impl() {
    pcre2_code_free(codigo);
    pcre2_code_free(inteiro);
    pcre2_match_context_free(contexto);
  }

  // The match of `c` at `inicio` or after into `d`: false for none, ERegexLimite past the limits.
  bool Executa(const pcre2_code* c, std::string_view texto, std::size_t inicio, Dados& d) const {
    const int rc =
        pcre2_match(c, reinterpret_cast<PCRE2_SPTR>(texto.data()), texto.size(), inicio, 0, d.md, contexto);
    if (Limite(rc)) throw ERegexLimite();
    return rc >= 0;
  }

  std::optional<Casamento> Busca(const pcre2_code* c, std::string_view texto, std::size_t inicio) const {
    if (inicio > texto.size()) return std::nullopt;
    Dados d(c);
    if (!Executa(c, texto, inicio, d)) return std::nullopt;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(d.md);
    const uint32_t n = pcre2_get_ovector_count(d.md);
    std::vector<std::pair<std::size_t, std::size_t>> grupos;
    grupos.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
      if (ov[2 * i] == PCRE2_UNSET) grupos.emplace_back(std::string_view::npos, std::string_view::npos);
      else grupos.emplace_back(ov[2 * i], ov[2 * i + 1]);
    }
    return Casamento(texto, std::move(grupos));
  }

  std::optional<std::string> Substitui(const pcre2_code* c, std::string_view texto, std::string_view substituto,
                                       uint32_t opcoes) const {
    std::string out(texto.size() + substituto.size() + 64, '\0');
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
      PCRE2_SIZE tam = out.size();
      const int rc = pcre2_substitute(c, reinterpret_cast<PCRE2_SPTR>(texto.data()), texto.size(), 0,
                                      opcoes | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH | PCRE2_SUBSTITUTE_UNSET_EMPTY, nullptr, contexto,
                                      reinterpret_cast<PCRE2_SPTR>(substituto.data()), substituto.size(),
                                      reinterpret_cast<PCRE2_UCHAR*>(out.data()), &tam);
      if (rc > 0) {
        out.resize(tam);
        return out;
      }
      if (rc == 0) return std::nullopt;
      if (rc == PCRE2_ERROR_NOMEMORY && tentativa == 0) {
        out.assign(tam + 1, '\0');
        continue;
      }
      if (Limite(rc)) throw ERegexLimite();
      return std::nullopt;
    }
    return std::nullopt;
  }
};

Regex::Regex(std::string_view padrao, bool ignoraCaixa) : impl_(std::make_unique<Impl>()) {
  const uint32_t op = ignoraCaixa ? PCRE2_CASELESS : 0;
  impl_->codigo = Compila(padrao, op);
  impl_->inteiro = Compila("(?:" + std::string(padrao) + ")\\z", op | PCRE2_ANCHORED);
  impl_->contexto = pcre2_match_context_create(nullptr);
  if (!impl_->contexto) throw std::bad_alloc();
  pcre2_set_match_limit(impl_->contexto, kLimitePassos);
  pcre2_set_depth_limit(impl_->contexto, kLimiteProfundidade);
  pcre2_set_heap_limit(impl_->contexto, kLimiteMemoriaKiB);
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::Casa(std::string_view texto) const {
  Dados d(impl_->inteiro);
  return impl_->Executa(impl_->inteiro, texto, 0, d);
}

bool Regex::Contem(std::string_view texto) const {
  Dados d(impl_->codigo);
  return impl_->Executa(impl_->codigo, texto, 0, d);
}

std::optional<Casamento> Regex::CasaInteiro(std::string_view texto) const { return impl_->Busca(impl_->inteiro, texto, 0); }

std::optional<Casamento> Regex::Procura(std::string_view texto, std::size_t inicio) const {
  return impl_->Busca(impl_->codigo, texto, inicio);
}

std::vector<Casamento> Regex::Todos(std::string_view texto) const {
  std::vector<Casamento> todos;
  std::size_t de = 0;
  while (auto m = Procura(texto, de)) {
    de = m->Fim();
    if (m->Fim() == m->Inicio()) {
      // An empty match: on past the character, whole (a UTF-8 sequence's continuation bytes with it).
      if (de >= texto.size()) {
        todos.push_back(std::move(*m));
        break;
      }
      ++de;
      while (de < texto.size() && (static_cast<unsigned char>(texto[de]) & 0xC0) == 0x80) ++de;
    }
    todos.push_back(std::move(*m));
  }
  return todos;
}

std::string Regex::SubstituiTodos(std::string_view texto, std::string_view substituto) const {
  return impl_->Substitui(impl_->codigo, texto, substituto, PCRE2_SUBSTITUTE_GLOBAL).value_or(std::string(texto));
}

std::optional<std::string> Regex::FormataInteiro(std::string_view texto, std::string_view formato) const {
  return impl_->Substitui(impl_->inteiro, texto, formato, 0);
}

}  // namespace qv::text
