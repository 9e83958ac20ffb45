#pragma once
// EMDFeException: the errors of the MDF-e engine.

#include "engines/core/DFeException.h"

namespace mdfe {

// Errors of the MDF-e engine: its manifest container and its component.
class EMDFeException : public EDFeException {
 public:
  using EDFeException::EDFeException;
};

}  // namespace mdfe
