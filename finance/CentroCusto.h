#pragma once
// TCentroCusto: the cost centre every movement carries. The company's fixed centres are created
// outside the program and cannot be deleted.

#include "core/data/ClasseBase.h"

namespace qv::finance {

class TCentroCusto : public qv::core::TClasseBase {
 public:
  TCentroCusto();
  void AntesDeInserir() override;
  void AntesDeApagar() override;
};

}  // namespace qv::finance
