#pragma once
// The fiscal-document engine's exceptions.

#include <stdexcept>
#include <string>

namespace dfe {

// The one base of the fiscal engines' errors: every exception an engine raises derives from it.
// Each document kind derives its own from EDFeException.
class EException : public std::runtime_error {
 public:
  explicit EException(const std::string& msg) : std::runtime_error(msg) {}
};

class EDFeException : public EException {
 public:
  explicit EDFeException(const std::string& msg) : EException(msg) {}
  // The message is used as it stands; the dummy only tells this constructor apart.
  EDFeException(const std::string& msg, int /*dummy*/) : EException(msg) {}
  static EDFeException CreateDef(const std::string& msg, int dummy = 0) {
    return EDFeException(msg, dummy);
  }
};

// A certificate whose private key cannot be exported.
class EDFeExceptionNoPrivateKey : public EDFeException {
 public:
  using EDFeException::EDFeException;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::EException;
using dfe::EDFeException;
using dfe::EDFeExceptionNoPrivateKey;

namespace dfe {

// A value that does not convert to the type asked for (a date whose digits form no date, a
// text that is no number).
class EConversao : public EException {
 public:
  using EException::EException;
};

// A file the engine could not read or write.
class EArquivo : public EException {
 public:
  using EException::EException;
};

}  // namespace dfe
