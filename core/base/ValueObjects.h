#pragma once
// Value records: a postal code, a description, a CPF/CNPJ and an e-mail address, each with the
// check that raises the program's message.

#include <string>
#include <string_view>

namespace qv::core::vo {

class TCep {
 public:
  explicit TCep(std::string_view texto);  // keeps only the digits
  bool Valido() const { return valor_.size() == 8; }
  // Raises "CEP " + digits + " inválido!" unless exactly 8 digits remain.
  void Valida() const;
  const std::string& Value() const { return valor_; }

 private:
  std::string valor_;
};

class TDescricao {
 public:
  static constexpr int kMinimo = 1;
  static constexpr int kMaximo = 200;
  explicit TDescricao(std::string_view texto);  // trimmed
  bool Valido() const;
  // Raises "<campo> deve ter no mínimo 1" or "<campo> deve ter no máximo 200".
  void Valida(std::string_view campo) const;
  const std::string& Value() const { return valor_; }

 private:
  std::string valor_;
};

class TCpfCnpj {
 public:
  explicit TCpfCnpj(std::string_view texto);
  static TCpfCnpj Create(std::string_view texto) { return TCpfCnpj(texto); }
  // 11 or 14 digits (punctuation allowed), not all equal, both check digits right.
  bool Valido() const;
  void Valida() const;  // raises "CPF/CNPJ inválido!"
  std::string ApenasDigitos() const;
  const std::string& Value() const { return texto_; }

 private:
  std::string texto_;
};

class TEmail {
 public:
  explicit TEmail(std::string_view texto);  // trimmed
  bool Valido() const;
  std::string Value() const;  // lower case

 private:
  std::string texto_;
};

}  // namespace qv::core::vo
