#pragma once
// Regex: the house's one matcher of patterns, over PCRE2 (UTF-8), for every text, outside text first of
// all (answers of services, files a user picks, XML, JSON, CSV, spreadsheets, OFX). PCRE2's interpreter
// keeps its backtracking on the heap, never the stack, so a long text cannot overflow the stack as
// std::regex's recursive matcher does (once per character); and every match runs under a match limit
// and a depth limit, so a pattern that backtracks without end over a crafted text stops at once with
// ERegexLimite instead of taking the processor. std::regex stays out of the program (a build check,
// scripts/check-outside-text, holds it to the places it allows).

#include <cstddef>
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
  // The first match that starts at `inicio` or after it.
  std::optional<Casamento> Procura(std::string_view texto, std::size_t inicio = 0) const;
  // Every match, left to right, none overlapping (an empty match moves one character on).
  std::vector<Casamento> Todos(std::string_view texto) const;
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
