#pragma once
// The registers of the rooms above that the CT-e windows read and write: the rooms that define them install
// their classes at start (core/data/ClasseDeCima.h).

namespace qv::cte {

// The receivable titles a CT-e's billing writes.
struct PapelTituloReceber {
  static constexpr const char* kClasse = "TTituloReceber";
};

}  // namespace qv::cte
