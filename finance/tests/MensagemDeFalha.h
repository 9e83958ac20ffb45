#pragma once
// The message a step fails with, or "(sem falha)" when it goes through: one line for a table of
// refusals.

#include <functional>
#include <string>

#include "core/base/Erros.h"

namespace qv::finance::teste {

inline std::string MensagemDeFalha(const std::function<void()>& passo) {
  try {
    passo();
  } catch (const qv::core::AppError& e) {
    return e.Mensagem();
  }
  return "(sem falha)";
}

}  // namespace qv::finance::teste
