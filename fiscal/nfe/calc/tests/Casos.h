#pragma once
// Shorthands for the kernel's table-driven tests: money from its text, and expected item fields.

#include "fiscal/nfe/calc/Calculo.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace qv::data {
// Failure messages show money as text.
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.ToString(); }
}  // namespace qv::data

namespace qv::nfe::calc::teste {

inline Currency C(const char* texto) { return *Currency::Parse(texto); }

using Campo = Currency Item::*;
using Esperado = std::vector<std::pair<Campo, const char*>>;
using Operacao = std::function<Item(Item, const Cabecalho&, const Contexto&)>;
using Preparo = std::function<void(Item&, Cabecalho&, Contexto&)>;

// One row of a tax table: from a base item, header and context, the changes of the row, the operation,
// and the fields it must leave. Every row also checks that a second run changes nothing.
struct Caso {
  std::string nome;
  Preparo prepara;
  Operacao operacao;
  Esperado esperado;
};

inline void Confere(const Caso& caso, Item item, Cabecalho cab, Contexto ctx) {
  caso.prepara(item, cab, ctx);
  const Item uma = caso.operacao(item, cab, ctx);
  for (const auto& [campo, valor] : caso.esperado) EXPECT_EQ((uma.*campo).ToString(), C(valor).ToString()) << caso.nome;
  EXPECT_TRUE(caso.operacao(uma, cab, ctx) == uma) << caso.nome << ": a second run changed the item";
}

}  // namespace qv::nfe::calc::teste
