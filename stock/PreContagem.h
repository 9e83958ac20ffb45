#pragma once
// TPreContagem: a pre-count, one share of a location's count ("A" open, "G" summed into counts, "C" summed
// into another pre-count, whose key it keeps). Deleting a pre-count gives the ones converted into it back
// their "A", in the delete's batch.

#include <cstdint>

#include "stock/DocumentoComItens.h"

namespace qv::estoque {

class TPreContagem : public TDocumentoComItens {
 public:
  TPreContagem();
  void AntesDeInserir() override;
  void DepoisDeApagar() override;

  // The company's pre-counts converted into `codigo` become "A" again, with no conversion key.
  static void LiberaPreContagensConvertidas(std::int64_t codigo);
};

}  // namespace qv::estoque
