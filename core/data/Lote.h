#pragma once
// One server batch around a set of writes: what `grava` writes joins the calling thread's batch, which
// is committed under `classe` at the end. Any failure of `grava`, or a batch the server did not commit,
// rolls the batch back whole, and the failure reaches the caller as it came: nothing is half written and
// nothing that failed is reported as done. What takes an answer after the commit (a record whose number
// is read back in the batch's request) must outlive the call: it is declared outside `grava`.

#include <string>
#include <string_view>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"

namespace qv::core {

// As `EmLote` below, for an action to which a batch the server did not commit is an answer rather than
// a failure (the action just ends, saying nothing more): the batch is rolled back whole and false comes
// back. A failure of `grava` or of the commit itself still rolls back and reaches the caller.
template <class F>
[[nodiscard]] bool GravouEmLote(std::string_view classe, F&& grava) {
  auto& gw = GatewaySQL();
  gw.AbreTransacaoWeb();
  try {
    grava();
    if (gw.ComiteWeb(classe)) return true;
  } catch (...) {
    if (gw.EmTransacao()) gw.RollbackWeb();
    throw;
  }
  if (gw.EmTransacao()) gw.RollbackWeb();
  return false;
}

// As `EmLote` below, where a batch the server did not commit is refused with the caller's own error
// (its message and detail as the action's users have always read them) instead of the batch's.
template <class F>
void EmLote(std::string_view classe, F&& grava, const AppError& naoGravou) {
  if (!GravouEmLote(classe, grava)) throw naoGravou;
}

template <class F>
void EmLote(std::string_view classe, F&& grava, std::string_view naoGravou = "O servidor não gravou o lote.") {
  EmLote(classe, grava, AppError("Erro ao gravar", std::string(naoGravou)));
}

// The same writes for a part that runs both inside a larger save and alone: inside the calling thread's
// open batch they join it, and its opener commits (a part never commits a caller's half-made batch, nor
// leaves the caller's later writes outside it); alone they go in a batch of their own as `EmLote` does,
// and a batch that `grava` left empty sends nothing. `naoGravou` as in `EmLote`.
template <class F>
void NoLote(std::string_view classe, F&& grava, const AppError& naoGravou) {
  auto& gw = GatewaySQL();
  if (gw.EmTransacao()) {
    grava();
    return;
  }
  EmLote(
      classe,
      [&] {
        grava();
        if (gw.TamanhoTransacaoWeb() == 0) gw.RollbackWeb();
      },
      naoGravou);
}

template <class F>
void NoLote(std::string_view classe, F&& grava, std::string_view naoGravou = "O servidor não gravou o lote.") {
  NoLote(classe, grava, AppError("Erro ao gravar", std::string(naoGravou)));
}

}  // namespace qv::core
