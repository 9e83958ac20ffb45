#pragma once
// The fiscal-document engine's exceptions.

#include <stdexcept>
#include <string>

namespace dfe {

// The one base of the fiscal engines' errors: every exception an engine raises derives from it.
// Each document kind derives its own from EZIRoDFeException.
class EZIRoException : public std::runtime_error {
 public:
  explicit EZIRoException(const std::string& msg) : std::runtime_error(msg) {}
};

class EZIRoDFeException : public EZIRoException {
 public:
  explicit EZIRoDFeException(const std::string& msg) : EZIRoException(msg) {}
  // The message is used as it stands; the dummy only tells this constructor apart.
  EZIRoDFeException(const std::string& msg, int /*dummy*/) : EZIRoException(msg) {}
  static EZIRoDFeException CreateDef(const std::string& msg, int dummy = 0) {
    return EZIRoDFeException(msg, dummy);
  }
};

// A certificate whose private key cannot be exported.
class EZIRoDFeExceptionNoPrivateKey : public EZIRoDFeException {
 public:
  using EZIRoDFeException::EZIRoDFeException;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::EZIRoException;
using dfe::EZIRoDFeException;
using dfe::EZIRoDFeExceptionNoPrivateKey;

namespace dfe {

// A value that does not convert to the type asked for (a date whose digits form no date, a
// text that is no number).
class EConversao : public EZIRoException {
 public:
  using EZIRoException::EZIRoException;
};

// A file the engine could not read or write.
class EArquivo : public EZIRoException {
 public:
  using EZIRoException::EZIRoException;
};

}  // namespace dfe
