#pragma once
// ECTeException: the errors of the CT-e engine.

#include "engines/core/DFeException.h"

namespace cte {

class ECTeException : public EDFeException {
 public:
  using EDFeException::EDFeException;
};

}  // namespace cte
