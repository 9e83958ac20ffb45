#pragma once
// TRecibo: the data of one money receipt, filled by the caller of the receipt window.

#include <cstdint>
#include <string>

#include "platform/data/Currency.h"

namespace qv::finance {

struct TRecibo {
  qv::data::Currency Valor;
  std::string NomeCliente;
  std::string Descricao;
  // Printed after "Recibo". Titles pass their CODIGOEXTERNO: their printed numbers are text.
  std::int64_t Numero = 0;
  // True: money the company received; false: money it paid.
  bool Recebimento = true;
  void SetRecebimento(bool v) { Recebimento = v; }
};

}  // namespace qv::finance
