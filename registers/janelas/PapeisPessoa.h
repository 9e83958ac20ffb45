#pragma once
// The registers of the rooms above that the person window offers: the fleet installs its routes, the
// sales their commissions (core/data/ClasseDeCima.h).

namespace qv::registers {

struct PapelRota {
  static constexpr const char* kClasse = "TRota";
};
struct PapelComissao {
  static constexpr const char* kClasse = "TComissaoDados";
};

}  // namespace qv::registers
