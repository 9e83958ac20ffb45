#pragma once
// The records of the rooms above whose tables the queries read: the rooms that define them install
// their classes at start (core/data/ClasseDeCima.h).

namespace qv::reports {

// The stock closings, whose last date closes the month for the fiscal documents.
struct PapelFechamentoEstoque {
  static constexpr const char* kClasse = "TFechamentoEstoque";
};

}  // namespace qv::reports
