#pragma once
// The bank module of an account's bank as the account register and the slip operations see it: the
// code lists its slip settings offer, the hints of their help icons and the bank's meaning of a
// remittance movement code. TBoletoController (BoletoController.h) hands out the module of a bank
// kind or clearing code.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::boleto {
enum class TTipoOcorrencia : std::uint16_t;
}  // namespace qv::boleto

namespace qv::finance::boletos {

// (code, description) pairs in the order the list shows them.
using CodigosModuloBancario = std::vector<std::pair<std::string, std::string>>;

class IModuloBancario {
 public:
  virtual ~IModuloBancario() = default;
  virtual CodigosModuloBancario EspecieTitulo() const = 0;
  virtual CodigosModuloBancario TipoOcorrencia() const = 0;
  virtual CodigosModuloBancario TipoMora() const = 0;
  virtual CodigosModuloBancario TipoMulta() const = 0;
  virtual CodigosModuloBancario TipoCarteira() const = 0;
  virtual CodigosModuloBancario TipoDesconto() const = 0;
  virtual CodigosModuloBancario TipoCobranca() const = 0;
  virtual std::string InfCarteira() const = 0;
  virtual std::string InfDesconto() const = 0;
  virtual std::string InfMulta() const = 0;
  virtual std::string InfMora() const = 0;
  // The engine's occurrence of the configured movement code; a code the bank cannot take raises.
  virtual qv::boleto::TTipoOcorrencia GetTipoOcorrenciaRemessa(std::string_view codigo) const = 0;
};

}  // namespace qv::finance::boletos
