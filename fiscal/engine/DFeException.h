#pragma once

#include <stdexcept>
#include <string>

// The fiscal-document engine's errors. Each document kind derives its own from EZIRoDFeException.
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
