#pragma once
// The Integrador's own part of every answer it hands back, which the payment validator's answers carry too.

#include "engines/core/Leitor.h"

#include <string>

namespace dfe {

// The Integrador's own part of an answer: the session it belongs to and its result code.
class TIntegradorResposta {
 public:
  void LerResposta(const std::string& XML);
  void Clear();

  TLeitor Leitor;
  int Identificador = 0;
  std::string Codigo;
  std::string Valor;
};

}  // namespace dfe
