#pragma once
// Regex: the house's one matcher of patterns, over PCRE2 (UTF-8), for every text, outside text first of
// all (answers of services, files a user picks, XML, JSON, CSV, spreadsheets, OFX). PCRE2's interpreter
// keeps its backtracking on the heap, never the stack, so a long text cannot overflow the stack as
// std::regex's recursive matcher does (once per character). The work is bounded over the whole text, not
// per start position as PCRE2's own match limit is: every search over one text (an Alvo) draws on one
// budget of steps proportional to the text's size, so a pattern that takes quadratic time over a crafted
// answer (a lazy group before a close that never comes, tried again at each of 100,000 opens) stops with
// ERegexLimite in linear time. The text is checked as UTF-8 once, not at every search of a loop; a text
// that is no UTF-8 (an answer in Latin-1) is matched byte by byte. std::regex stays out of the program (a
// build check, scripts/check-outside-text, holds it to the places it allows).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::text {

// A match that reached the limits: the text is refused as unreadable, in the readers' own error.
class ERegexLimite : public std::runtime_error {
 public:
  ERegexLimite() : std::runtime_error("O texto recebido é complexo demais para ser lido (limite de busca atingido).") {}
};

// One match over a text the caller keeps alive: group 0 is the whole match, a group that took no part is
// empty (Participou false).
class Casamento {
 public:
  Casamento(std::string_view texto, std::vector<std::pair<std::size_t, std::size_t>> grupos)
      : texto_(texto), grupos_(std::move(grupos)) {}
  std::string_view operator[](std::size_t i) const;
  std::string Str(std::size_t i = 0) const { return std::string((*this)[i]); }
  bool Participou(std::size_t i) const;
  std::size_t Inicio(std::size_t i = 0) const { return grupos_.at(i).first; }
  std::size_t Fim(std::size_t i = 0) const { return grupos_.at(i).second; }
  std::size_t Grupos() const { return grupos_.size(); }

 private:
  std::string_view texto_;
  std::vector<std::pair<std::size_t, std::size_t>> grupos_;
};

// A text and the budget of every search over it: a reader that searches one answer with several patterns,
// or one pattern from where its last match ended, searches one Alvo, so the text is checked as UTF-8 once
// and the work of all its searches is bounded together. The text must outlive the Alvo.
class Alvo {
 public:
  explicit Alvo(std::string_view texto);
  std::string_view Texto() const { return texto_; }
  // The steps left of the budget, PCRE2's callouts (about two a character for the house's patterns).
  std::uint64_t Restante() const { return restante_; }

 private:
  friend class Regex;
  std::string_view texto_;
  bool utf8_ = true;
  mutable std::uint64_t restante_ = 0;
};

class Regex {
 public:
  // Throws std::invalid_argument for a pattern that does not compile (the pattern is the program's own).
  explicit Regex(std::string_view padrao, bool ignoraCaixa = false);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  // True when the pattern matches the whole text.
  bool Casa(std::string_view texto) const;
  // True when the pattern matches anywhere in the text.
  bool Contem(std::string_view texto) const;
  // The match of the whole text, with its groups.
  std::optional<Casamento> CasaInteiro(std::string_view texto) const;
  // The first match.
  std::optional<Casamento> Procura(std::string_view texto) const;
  // The first match that starts at `inicio` or after it, drawing on the text's budget: the way to go on
  // searching a text from where a match ended.
  std::optional<Casamento> Procura(const Alvo& alvo, std::size_t inicio = 0) const;
  // Every match, left to right, none overlapping (an empty match moves one character on).
  std::vector<Casamento> Todos(std::string_view texto) const;
  std::vector<Casamento> Todos(const Alvo& alvo) const;
  // Replaces every match; `substituto` may use $1.. for groups.
  std::string SubstituiTodos(std::string_view texto, std::string_view substituto) const;
  // The whole text, when the pattern matches all of it, written as `formato` ($1.. for groups); nullopt
  // otherwise.
  std::optional<std::string> FormataInteiro(std::string_view texto, std::string_view formato) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv::text
