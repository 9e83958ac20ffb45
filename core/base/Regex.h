#pragma once
// Regex: a compiled PCRE2 pattern (UTF-8, whole-text matches and replacement).

#include <memory>
#include <string>
#include <string_view>

namespace qv::core {

class Regex {
 public:
  // Throws std::invalid_argument for a pattern that does not compile.
  explicit Regex(std::string_view padrao, bool ignoraCaixa = false);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  // True when the pattern matches the whole text.
  bool Casa(std::string_view texto) const;
  // True when the pattern matches anywhere in the text.
  bool Contem(std::string_view texto) const;
  // Replaces every match; `substituto` may use $1.. for groups.
  std::string SubstituiTodos(std::string_view texto, std::string_view substituto) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv::core
