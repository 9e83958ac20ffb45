#pragma once
// EZIRoMDFeException: the errors of the MDF-e engine.

#include "engines/core/DFeException.h"

namespace mdfe {

// Errors of the MDF-e engine: its manifest container and its component.
class EZIRoMDFeException : public EZIRoDFeException {
 public:
  using EZIRoDFeException::EZIRoDFeException;
};

}  // namespace mdfe
