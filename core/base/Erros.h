#pragma once
// The program's errors: AppError carries a message and a detail (shown together, separated by
// CR); SilentAbort ends an action without any message.

#include <stdexcept>
#include <string>

namespace qv::core {

class AppError : public std::runtime_error {
 public:
  AppError(std::string mensagem, std::string detalhe = {})
      : std::runtime_error(mensagem + "\r" + detalhe), mensagem_(std::move(mensagem)), detalhe_(std::move(detalhe)) {}
  const std::string& Mensagem() const { return mensagem_; }
  const std::string& Detalhe() const { return detalhe_; }

 private:
  std::string mensagem_;
  std::string detalhe_;
};

class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return ""; }
};

}  // namespace qv::core
