#pragma once
// The receivable records registered by class name, and the receivable title's reversal installed
// in the movements' reversal.

namespace qv::finance {

void RegistraClassesReceber();

}  // namespace qv::finance
