#pragma once
// TCartaCorrecaoNFe: one correction letter of an NF-e. Letters of a note are numbered 1, 2, ... as
// they are created (at most 20); a letter becomes linked (EVENTO filled, with the registered
// event's XML and time) when the authority registers it, and is then printable only.

#include "core/data/ClasseBase.h"

#include <string>

namespace qv::nfe {

class TCartaCorrecaoNFe : public qv::core::TClasseBase {
 public:
  TCartaCorrecaoNFe();

  static constexpr int kMaximoEventos = 20;

  bool Vinculada() const;
  // The next sequence of the note's letters and the creation time.
  void AntesDeInserir() override;
};

}  // namespace qv::nfe
