#pragma once
// EZIRoCTeException: the errors of the CT-e engine.

#include "engines/core/DFeException.h"

namespace cte {

class EZIRoCTeException : public EZIRoDFeException {
 public:
  using EZIRoDFeException::EZIRoDFeException;
};

}  // namespace cte
