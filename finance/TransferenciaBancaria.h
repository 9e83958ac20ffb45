#pragma once
// TTransferenciaBancaria: a bank transfer or Pix receipt recorded beside the movement that credits
// the receiving account. Its reversal only writes the record off; the money side is undone by the
// reversal of that movement.

#include "core/data/ClasseBase.h"

namespace qv::finance {

class TTransferenciaBancaria : public qv::core::TClasseBase {
 public:
  TTransferenciaBancaria();
  // "B" with the reason "ESTORNO", in the caller's batch when one is open. Not the base's
  // delete-time hook: a deletion still runs that one as it is.
  struct Registro {};
  void Estornar(Registro = {});
};

}  // namespace qv::finance
