#pragma once
// TTipoVeiculo: a vehicle type of the logged company, with its axles (TEixoVeiculo, numbered 1 to n
// from the front) of the server's axle kinds (TTipoEixo: 1 single, 2 double, 3 spare-tyre carrier).
// The axles define where tyres can be fitted: a position is the axle's order in decimal followed by
// a side code, "EE" left outer, "EI" left inner, "DI" right inner, "DE" right outer. Tyre records
// keep a position in 4 characters, so an axle order has at most two digits.

#include <string>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::frota {

// The company stamp on insert and the company filter on searches are the base class's.
class TTipoVeiculo : public qv::core::TClasseBase {
 public:
  TTipoVeiculo();
};

class TEixoVeiculo : public qv::core::TClasseBase {
 public:
  TEixoVeiculo();
};

// Server data the client only reads.
class TTipoEixo : public qv::core::TClasseBase {
 public:
  TTipoEixo();
  static constexpr int kSimples = 1;
  static constexpr int kDuplo = 2;
  static constexpr int kEstepe = 3;
};

// The side codes of an axle kind, left to right; empty for a kind the client gives no meaning to.
std::vector<std::string> LadosDoEixo(int tipoEixo);

// The positions of one axle ("2EE", "2DE"); an order outside 1..99 raises AppError.
std::vector<std::string> PosicoesDoEixo(int ordem, int tipoEixo);

struct EixoDoTipo {
  int ordem = 0;
  int tipoEixo = 0;
};

// The positions of every axle of a type, from the front axle on.
std::vector<std::string> PosicoesDoTipo(std::vector<EixoDoTipo> eixos);
// The same from the type's TEixoVeiculo rows (ORDEM, CODEIXO).
std::vector<std::string> PosicoesDoTipo(const qv::core::TListaObjetos& eixos);

}  // namespace qv::frota
