#pragma once
// The bank-slip module of a bank as the account register sees it: the code lists its slip
// settings offer and the hints of its help icons. TBoletoController hands out the module of an
// account's bank; until a bank has a module of its own, the generic one answers for every bank.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv::finance {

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
};

// The lists every bank shares.
class TModuloBancarioGenerico : public IModuloBancario {
 public:
  CodigosModuloBancario EspecieTitulo() const override;
  CodigosModuloBancario TipoOcorrencia() const override;
  CodigosModuloBancario TipoMora() const override;
  CodigosModuloBancario TipoMulta() const override;
  CodigosModuloBancario TipoCarteira() const override;
  CodigosModuloBancario TipoDesconto() const override;
  CodigosModuloBancario TipoCobranca() const override;
  std::string InfCarteira() const override;
  std::string InfDesconto() const override;
  std::string InfMulta() const override;
  std::string InfMora() const override;
};

struct TBoletoController {
  // The module of the bank of that clearing code, name and CNAB layout.
  static std::unique_ptr<IModuloBancario> GetModuloBancario(const std::string& compensacao, const std::string& nomeBanco,
                                                            int cnab);
};

}  // namespace qv::finance
