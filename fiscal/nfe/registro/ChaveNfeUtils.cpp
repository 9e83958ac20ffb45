/*
 * Cuts an access key at fixed, adjoining offsets: 2+4+14+2+3+9+9+1 = 44.
 */
#include "fiscal/nfe/registro/ChaveNfeUtils.h"

namespace qv::nfe {

void TChaveNfeUtils::DesmontaChave(std::string_view Chave) {
  // substr throws when the start lies past the end, hence the test.
  auto parte = [&](std::size_t de, std::size_t n) {
    return de < Chave.size() ? std::string(Chave.substr(de, n)) : std::string();
  };
  codUF_ = parte(0, 2);
  anoMes_ = parte(2, 4);
  cnpj_ = parte(6, 14);
  modelo_ = parte(20, 2);
  serie_ = parte(22, 3);
  numero_ = parte(25, 9);
  numSistema_ = parte(34, 9);
  dv_ = parte(43, 1);
}

}  // namespace qv::nfe
