#pragma once
// The records of the rooms above that the NF-e's own windows read: the rooms that define them install
// their classes at start (core/data/ClasseDeCima.h).

namespace qv::nfe {

// The inbound invoices a note may reference, which the purchases define.
struct PapelNotaEntrada {
  static constexpr const char* kClasse = "TNotaEntrada";
};

}  // namespace qv::nfe
