#pragma once
// The refusal of an amount past what money holds: what every operation of Currency and of its ABNT rounding
// raises.

#include <stdexcept>

namespace qv::data {

// An amount past what money holds (about 922 trillion either way), or no finite number: the refusal every
// operation on Currency raises, in Portuguese, as the readers' own error (a std::runtime_error), so that a
// file's or an answer's huge amount is refused as the reader promises, never with the standard library's
// out_of_range.
class EValorForaDoLimite : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace qv::data
