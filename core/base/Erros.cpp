// API's way of raising the program's errors, beside the errors themselves: every helper of API may raise, so
// this stands below them all.
#include "core/base/Erros.h"

#include "core/base/API.h"

namespace qv::core {

void API::raiseException(std::string_view pmensagem, std::string_view pdetalhe) {
  if (pmensagem.empty() && pdetalhe.empty()) throw SilentAbort();
  throw AppError(std::string(pmensagem), std::string(pdetalhe));
}

}  // namespace qv::core
