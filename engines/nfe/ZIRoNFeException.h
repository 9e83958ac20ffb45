#pragma once
// EZIRoNFeException: the errors of the NF-e engine.

#include "engines/core/DFeException.h"

namespace nfe {

// Errors of the NF-e engine: its document container, its component and its printouts.
class EZIRoNFeException : public EZIRoDFeException {
 public:
  using EZIRoDFeException::EZIRoDFeException;
};

}  // namespace nfe
