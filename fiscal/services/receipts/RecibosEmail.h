#pragma once
// What the NFC-e and CF-e drivers share when they mail a stored receipt: the address the user
// confirms, the issue moment as the message shows it, and the wait screen.

#include <optional>
#include <string>

namespace qv::core {
class TClasseBase;
}

namespace qv::servicos {

// A typed mail address is one or more addresses on one line: a line break is refused naming the field.
void ConfereEnderecoEmail(const std::string& endereco);

// The input "Enviar Email" / "Email de destino", proposing the e-mail of the receipt's registered
// recipient (none for `recibo` null or without one); no value when the user gave up.
std::optional<std::string> PedeEnderecoEmail(const qv::core::TClasseBase* recibo);

// DATAHORAEMISSAO as text; empty when it has none.
std::string DataEmissaoRecibo(const qv::core::TClasseBase& recibo);

// The wait screen, closed on every way out.
class EsperaRecibo {
 public:
  explicit EsperaRecibo(const std::string& texto);
  ~EsperaRecibo();
  EsperaRecibo(const EsperaRecibo&) = delete;
  EsperaRecibo& operator=(const EsperaRecibo&) = delete;
};

}  // namespace qv::servicos
