#pragma once
// Products are never deleted but made inactive with a reason: the status service writes status and
// reason and tells, for one or many products, their status and available stock in the logged
// company (fiscal stock minus the stock reserved for open orders). The barcode-image look-up asks
// the maker's web API for a product picture by its barcode.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv::registers {

struct TAtualizaStatusInput {
  std::int64_t Codigo = 0;
  std::string Status;  // "S" or "N"
  std::string Motivo;  // empty when activating
};

class TPesquisaStatusOutput {
 public:
  std::string Status;
  double Estoque = 0;
  std::int64_t Codigo = 0;
};

class TProdutoServico {
 public:
  // One statement, at once unless the calling thread has a write batch open. A reason longer than
  // its 200 characters is refused before anything is sent.
  static void AtualizaStatus(const TAtualizaStatusInput& input);
  // The empty object when the product does not exist.
  static std::unique_ptr<TPesquisaStatusOutput> PesquisaStatus(std::int64_t codigo);
  // One object per product found, in the server's order; keys must be integers.
  static std::vector<std::unique_ptr<TPesquisaStatusOutput>> PesquisaStatus(const std::vector<std::string>& codigos);
};

// The maker's web API: GET <base>/product/image/barcode/<digits of the barcode>, no authentication.
class TProdutoImagemCodBarras {
 public:
  TProdutoImagemCodBarras();  // the configured web-API address
  explicit TProdutoImagemCodBarras(std::string enderecoWebApi);
  // The picture's bytes for 200 and 201; empty for any other answer and for a barcode without
  // digits. A failure to reach the service raises.
  std::unique_ptr<std::string> ConsultaImagemPorCodBarras(const std::string& codBarras);

 private:
  std::string base_;
};

}  // namespace qv::registers
