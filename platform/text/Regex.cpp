#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/text/Regex.h"

#include <pcre2.h>

#include <new>
#include <stdexcept>

namespace qv::text {

namespace {

// Limits of every match at one start position. The match limit counts the interpreter's steps (its
// default, some tenths of a second of work); the depth limit bounds the backtracking points kept at once,
// which the patterns of the house reach only through a repeated group, one a repetition; the heap limit is
// the memory they take.
constexpr uint32_t kLimitePassos = 10'000'000;
constexpr uint32_t kLimiteProfundidade = 250'000;
constexpr uint32_t kLimiteMemoriaKiB = 128 * 1024;
// The budget of one text over every start position and every search: PCRE2 calls back before each item of
// a pattern it tries (PCRE2_AUTO_CALLOUT), which the house's patterns do about twice a character of a text
// they go through once; 32 a byte lets a reader search one answer with a dozen patterns, and a search that
// goes over the text again from each of its start positions meets the end of it after a few passes.
constexpr std::uint64_t kOrcamentoBase = 10'000'000;
constexpr std::uint64_t kOrcamentoPorByte = 32;

pcre2_code* Compila(std::string_view padrao, uint32_t opcoes) {
  int erro = 0;
  PCRE2_SIZE pos = 0;
  return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(padrao.data()), padrao.size(), opcoes | PCRE2_AUTO_CALLOUT, &erro,
                       &pos, nullptr);
}

[[noreturn]] void Invalida(std::string_view padrao) {
  int erro = 0;
  PCRE2_SIZE pos = 0;
  pcre2_code* c =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(padrao.data()), padrao.size(), PCRE2_UTF, &erro, &pos, nullptr);
  pcre2_code_free(c);
  PCRE2_UCHAR msg[256];
  pcre2_get_error_message(erro, msg, sizeof msg);
  throw std::invalid_argument("Expressão regular inválida: " + std::string(reinterpret_cast<char*>(msg)));
}

bool Limite(int rc) {
  return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
         rc == PCRE2_ERROR_NOMEMORY || rc == PCRE2_ERROR_CALLOUT;
}

// The callout before each item tried: one step of the text's budget, the match stopped when none is left.
int Passo(pcre2_callout_block*, void* dados) {
  auto& restante = *static_cast<std::uint64_t*>(dados);
  if (restante == 0) return PCRE2_ERROR_CALLOUT;
  --restante;
  return 0;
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

// The match context of one search: the limits, and the callout that draws on its text's budget (a Regex
// is shared between threads; the budget is the text's).
struct Contexto {
  pcre2_match_context* mc;
  explicit Contexto(std::uint64_t& restante) : mc(pcre2_match_context_create(nullptr)) {
    if (!mc) throw std::bad_alloc();
    pcre2_set_match_limit(mc, kLimitePassos);
    pcre2_set_depth_limit(mc, kLimiteProfundidade);
    pcre2_set_heap_limit(mc, kLimiteMemoriaKiB);
    pcre2_set_callout(mc, Passo, &restante);
  }
  ~Contexto() { pcre2_match_context_free(mc); }
  Contexto(const Contexto&) = delete;
  Contexto& operator=(const Contexto&) = delete;
};

// Whether PCRE2 takes the text as UTF-8: its own check, made once, over the whole text.
bool Utf8(std::string_view texto) {
  static pcre2_code* const vazio = [] {
    int erro = 0;
    PCRE2_SIZE pos = 0;
    return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(""), 0, PCRE2_UTF, &erro, &pos, nullptr);
  }();
  Dados d(vazio);
  return pcre2_match(vazio, reinterpret_cast<PCRE2_SPTR>(texto.data()), texto.size(), 0, 0, d.md, nullptr) >= 0;
}

}  // namespace

// An empty view may have no data at all, which PCRE2 takes for no subject.
Alvo::Alvo(std::string_view texto)
    : texto_(texto.data() ? texto : std::string_view("", 0)),
      utf8_(Utf8(texto_)),
      restante_(kOrcamentoBase + kOrcamentoPorByte * texto.size()) {}

std::string_view Casamento::operator[](std::size_t i) const {
  if (!Participou(i)) return {};
  return texto_.substr(grupos_[i].first, grupos_[i].second - grupos_[i].first);
}

bool Casamento::Participou(std::size_t i) const {
  return i < grupos_.size() && grupos_[i].first != std::string_view::npos;
}

struct Regex::Impl {
  // The pattern as UTF-8 and byte by byte (for a text that is no UTF-8; null when the pattern has no byte
  // form), each free and anchored at both ends.
  pcre2_code* codigo = nullptr;
  pcre2_code* inteiro = nullptr;
  pcre2_code* codigoBytes = nullptr;
  pcre2_code* inteiroBytes = nullptr;
  ~Impl() {
    pcre2_code_free(codigo);
    pcre2_code_free(inteiro);
    pcre2_code_free(codigoBytes);
    pcre2_code_free(inteiroBytes);
  }

  const pcre2_code* De(const Alvo& alvo, bool todoTexto) const {
    if (alvo.utf8_) return todoTexto ? inteiro : codigo;
    return todoTexto ? inteiroBytes : codigoBytes;
  }
  static uint32_t Opcoes(const Alvo& alvo) { return alvo.utf8_ ? PCRE2_NO_UTF_CHECK : 0; }

  // The match at `inicio` or after into `d`: false for none, ERegexLimite past the limits or the budget.
  bool Executa(const Alvo& alvo, bool todoTexto, std::size_t inicio, Dados& d) const {
    const pcre2_code* c = De(alvo, todoTexto);
    if (!c) return false;
    Contexto ctx(alvo.restante_);
    const int rc = pcre2_match(c, reinterpret_cast<PCRE2_SPTR>(alvo.texto_.data()), alvo.texto_.size(), inicio,
                               Opcoes(alvo), d.md, ctx.mc);
    if (Limite(rc)) throw ERegexLimite();
    return rc >= 0;
  }

  bool Testa(const Alvo& alvo, bool todoTexto) const {
    const pcre2_code* c = De(alvo, todoTexto);
    if (!c) return false;
    Dados d(c);
    return Executa(alvo, todoTexto, 0, d);
  }

  std::optional<Casamento> Busca(const Alvo& alvo, bool todoTexto, std::size_t inicio) const {
    const pcre2_code* c = De(alvo, todoTexto);
    if (!c || inicio > alvo.texto_.size()) return std::nullopt;
    Dados d(c);
    if (!Executa(alvo, todoTexto, inicio, d)) return std::nullopt;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(d.md);
    const uint32_t n = pcre2_get_ovector_count(d.md);
    std::vector<std::pair<std::size_t, std::size_t>> grupos;
    grupos.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
      if (ov[2 * i] == PCRE2_UNSET)
        grupos.emplace_back(std::string_view::npos, std::string_view::npos);
      else
        grupos.emplace_back(ov[2 * i], ov[2 * i + 1]);
    }
    return Casamento(alvo.texto_, std::move(grupos));
  }

  std::optional<std::string> Substitui(const Alvo& alvo, bool todoTexto, std::string_view substituto,
                                       uint32_t opcoes) const {
    const pcre2_code* c = De(alvo, todoTexto);
    if (!c) return std::nullopt;
    const std::string_view texto = alvo.texto_;
    Contexto ctx(alvo.restante_);
    std::string out(texto.size() + substituto.size() + 64, '\0');
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
      PCRE2_SIZE tam = out.size();
      const int rc =
          pcre2_substitute(c, reinterpret_cast<PCRE2_SPTR>(texto.data()), texto.size(), 0,
                           opcoes | Opcoes(alvo) | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH | PCRE2_SUBSTITUTE_UNSET_EMPTY,
                           nullptr, ctx.mc, reinterpret_cast<PCRE2_SPTR>(substituto.data()), substituto.size(),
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
  const std::string inteiro = "(?:" + std::string(padrao) + ")\\z";
  impl_->codigo = Compila(padrao, op | PCRE2_UTF);
  impl_->inteiro = Compila(inteiro, op | PCRE2_UTF | PCRE2_ANCHORED);
  if (!impl_->codigo || !impl_->inteiro) Invalida(padrao);
  impl_->codigoBytes = Compila(padrao, op);
  impl_->inteiroBytes = Compila(inteiro, op | PCRE2_ANCHORED);
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::Casa(std::string_view texto) const { return impl_->Testa(Alvo(texto), true); }

bool Regex::Contem(std::string_view texto) const { return impl_->Testa(Alvo(texto), false); }

std::optional<Casamento> Regex::CasaInteiro(std::string_view texto) const { return impl_->Busca(Alvo(texto), true, 0); }

std::optional<Casamento> Regex::Procura(std::string_view texto) const { return impl_->Busca(Alvo(texto), false, 0); }

std::optional<Casamento> Regex::Procura(const Alvo& alvo, std::size_t inicio) const {
  return impl_->Busca(alvo, false, inicio);
}

std::vector<Casamento> Regex::Todos(std::string_view texto) const { return Todos(Alvo(texto)); }

std::vector<Casamento> Regex::Todos(const Alvo& alvo) const {
  const std::string_view texto = alvo.Texto();
  std::vector<Casamento> todos;
  std::size_t de = 0;
  while (auto m = Procura(alvo, de)) {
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
  return impl_->Substitui(Alvo(texto), false, substituto, PCRE2_SUBSTITUTE_GLOBAL).value_or(std::string(texto));
}

std::optional<std::string> Regex::FormataInteiro(std::string_view texto, std::string_view formato) const {
  return impl_->Substitui(Alvo(texto), true, formato, 0);
}

}  // namespace qv::text
