#pragma once
// TCFeR: reads the XML of a CF-e SAT, complete or input layout, into a TCFe.

#include "engines/core/Leitor.h"
#include "engines/sat/CFe.h"

namespace sat {

class TCFeR {
 public:
  explicit TCFeR(TCFe& AOwner) : CFe(AOwner) {}

  TLeitor Leitor;
  TCFe& CFe;

  // Tolerant: missing groups keep the model's values. A non-integer item number or a date that is
  // no date raises, leaving what was read so far.
  bool LerXml();

 private:
  void LerDet(int nItem);
};

}  // namespace sat
