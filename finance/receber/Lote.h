#pragma once
// One server batch for a set of receivable writes (core/data/Lote.h): any failure rolls it back whole
// and is raised as "Erro ao gravar" with its own text (a failure the connection already showed is
// passed on).

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Lote.h"

namespace qv::finance::receber {

template <class F>
void EmLote(const char* classe, F&& grava) {
  try {
    qv::core::EmLote(classe, grava, "O servidor não gravou os títulos.");
  } catch (const qv::core::AppError& e) {
    if (e.Mensagem() == "Erro ao gravar") throw;
    qv::core::API::raiseException("Erro ao gravar", e.Mensagem() + (e.Detalhe().empty() ? "" : "\n" + e.Detalhe()));
  }
}

// The same batch for writes whose own message is what the user must read: a failure rolls the
// batch back and is raised again as it came.
template <class F>
void EmLoteRepassando(const char* classe, F&& grava) {
  qv::core::EmLote(classe, grava);
}

}  // namespace qv::finance::receber
