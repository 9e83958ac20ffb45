#pragma once
// What a fuzz target does with each reader it feeds: a reader may refuse an input by throwing, which
// is its right; only crashing, reading out of bounds or leaking is a fault.
#include <exception>

namespace qvfuzz {

template <class F>
void Tenta(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace qvfuzz
