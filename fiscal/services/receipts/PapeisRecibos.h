#pragma once
// The records of the rooms above that the receipts' windows read: the rooms that define them install
// their classes at start (core/data/ClasseDeCima.h).

namespace qv::servicos {

// The points of sale a receipt list is filtered by, which the sales define.
struct PapelPdv {
  static constexpr const char* kClasse = "TPdv";
};

}  // namespace qv::servicos
