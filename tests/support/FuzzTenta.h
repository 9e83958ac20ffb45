#pragma once
// What a fuzz target does with each reader it feeds: a reader may refuse an input by throwing, which
// is its right; only crashing, reading out of bounds or leaking is a fault.
//
// The import readers (files a user picks) promise more: they refuse only with the house's error, a
// std::runtime_error with a Portuguese text (the program's AppError, the platform's refusals,
// ENumeroCampo, ERegexLimite), never the standard library's out_of_range, invalid_argument or
// length_error, nor a JSON library's own exception. SoErroDaCasa holds them to it: any other exception
// ends the run as a crash, which the corpus replay of the normal build reports as a failed test.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <typeinfo>

namespace qvfuzz {

template <class F>
void Tenta(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

template <class F>
void SoErroDaCasa(F&& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    // std::range_error and std::overflow_error are the standard library's, though runtime errors.
    if (dynamic_cast<const std::range_error*>(&e) || dynamic_cast<const std::overflow_error*>(&e)) {
      std::fprintf(stderr, "the reader raised %s (%s), not the house's error\n", typeid(e).name(), e.what());
      std::abort();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the reader raised %s (%s), not the house's error\n", typeid(e).name(), e.what());
    std::abort();
  }
}

}  // namespace qvfuzz
