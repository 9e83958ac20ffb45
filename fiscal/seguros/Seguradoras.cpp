// The insurer of a code: it names every insurer, so it stands above them and the base they share.
#include "fiscal/seguros/Seguradoras.h"

#include <memory>

namespace qv::seguros {

std::unique_ptr<TSeguro> CriaSeguro(int codigoseguradora, EnderecosSeguros enderecos) {
  switch (codigoseguradora) {
    case 1:
      return std::make_unique<TSeguroPortoSeguro>(std::move(enderecos));
    case 2:
      return std::make_unique<TSeguroATM>(std::move(enderecos));
    case 3:
      return std::make_unique<TSeguroFairFax>(std::move(enderecos));
    case 4:
      return std::make_unique<TSeguroSenig>(std::move(enderecos));
    default:
      return nullptr;
  }
}

}  // namespace qv::seguros
