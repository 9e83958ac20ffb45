#pragma once
// The six adjustment kinds of a price table, each from the product's current price or cost, so
// applying one twice gives the same price.

#include <array>
#include <string>

namespace qv::registers {

struct TTipoAjustePreco {
  int codigo;
  const char* textoLista;
  const char* textoGrade;
  bool sobreCusto;   // from the current cost, else from the current price
  bool percentual;   // v is a percentage, else an amount in R$
  int sinal;         // +1 adds, -1 takes away
};

const std::array<TTipoAjustePreco, 6>& TiposAjustePreco();

// How a grid shows an adjustment kind: 0 as " - ", 1 to 6 by their grid texts, any other code as it is.
std::string TextoTipoAjuste(long long codigo);

// The new price of kind `tipo` with value `v`. A kind that does not exist, a discount above 100 %,
// or any result below 0 is refused with an AppError that says why.
double CalculaAjustePreco(int tipo, double valorAtual, double custoAtual, double v);

}  // namespace qv::registers
