#pragma once
// ENFeException: the errors of the NF-e engine.

#include "engines/core/DFeException.h"

namespace nfe {

// Errors of the NF-e engine: its document container, its component and its printouts.
class ENFeException : public EDFeException {
 public:
  using EDFeException::EDFeException;
};

}  // namespace nfe
