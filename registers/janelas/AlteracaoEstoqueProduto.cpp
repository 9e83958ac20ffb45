/*
 * Keeps one callback in a function-local static: it starts empty, the setter replaces it and the
 * getter returns a reference.
 */
#include "registers/janelas/AlteracaoEstoqueProduto.h"

#include <utility>

namespace qv::registers {

namespace {

AlteraEstoqueFiscal& Instalada() {
  static AlteraEstoqueFiscal altera;
  return altera;
}

}  // namespace

void SetAlteraEstoqueFiscal(AlteraEstoqueFiscal altera) { Instalada() = std::move(altera); }

const AlteraEstoqueFiscal& AlteracaoEstoqueFiscal() { return Instalada(); }

}  // namespace qv::registers
