#pragma once
// The program's errors: AppError carries a message and a detail (shown together, separated by
// CR); SilentAbort ends an action without any message.

#include <stdexcept>
#include <string>

namespace qv::core {

// What an error is to the user: a refusal of what was asked, which the user mends and tries again (shown as a
// warning), or a failure of the work itself (shown as an error). The window reads it from the error, never from
// the message's words.
enum class GravidadeErro { Falha, Recusa };

class AppError : public std::runtime_error {
 public:
  AppError(std::string mensagem, std::string detalhe = {}, GravidadeErro gravidade = GravidadeErro::Falha)
      : std::runtime_error(mensagem + "\r" + detalhe),
        mensagem_(std::move(mensagem)),
        detalhe_(std::move(detalhe)),
        gravidade_(gravidade) {}
  // A refusal: the request cannot be done as it stands (already done, a missing setting), nothing failed.
  static AppError Recusa(std::string mensagem, std::string detalhe = {}) {
    return AppError(std::move(mensagem), std::move(detalhe), GravidadeErro::Recusa);
  }
  const std::string& Mensagem() const { return mensagem_; }
  const std::string& Detalhe() const { return detalhe_; }
  GravidadeErro Gravidade() const { return gravidade_; }
  bool EhRecusa() const { return gravidade_ == GravidadeErro::Recusa; }

 private:
  std::string mensagem_;
  std::string detalhe_;
  GravidadeErro gravidade_;
};

class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return ""; }
};

// An action ended after its error was already shown to the user (the notifier's box): caught as a
// SilentAbort, so nothing shows it twice, yet it carries what was shown, so whoever reads it instead
// (a log, a caller with no window, a caller that shows what() as it is) never gets an empty text.
class AbortoAvisado : public SilentAbort {
 public:
  AbortoAvisado(std::string mensagem, std::string detalhe = {})
      : mensagem_(std::move(mensagem)), detalhe_(std::move(detalhe)) {}
  const char* what() const noexcept override { return mensagem_.c_str(); }
  const std::string& Mensagem() const { return mensagem_; }
  const std::string& Detalhe() const { return detalhe_; }

 private:
  std::string mensagem_;
  std::string detalhe_;
};

}  // namespace qv::core
