#pragma once
// TCFeCancR: reads the XML of a cancellation CF-e into a TCFeCanc.

#include "engines/core/Leitor.h"
#include "engines/sat/CFeCanc.h"

namespace sat {

class TCFeCancR {
 public:
  explicit TCFeCancR(TCFeCanc& AOwner) : CFeCanc(AOwner) {}

  TLeitor Leitor;
  TCFeCanc& CFeCanc;

  // Clears the model first; absent groups stay cleared. A number or date field whose text is none
  // raises the reader's conversion error.
  bool LerXml();
};

}  // namespace sat
