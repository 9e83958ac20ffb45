#pragma once
// The records of the rooms above that the MDF-e's own windows read: the rooms that define them install
// their classes at start (core/data/ClasseDeCima.h).

namespace qv::mdfe {

// The trailers linked to a fleet vehicle, which a manifest takes along with its tractor.
struct PapelVeiculosVinculados {
  static constexpr const char* kClasse = "TVeiculosVinculados";
};

}  // namespace qv::mdfe
