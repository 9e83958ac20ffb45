#pragma once
// The company's own loyalty rules, kept in the program beside the maker's service: a value of
// purchase per point, whether the client and the referrer earn points, how long points stay valid,
// and a discount on the next purchase with its minimum values and validity. One row per company,
// found by its company and naming no customer nor document. The server reads them where a sale earns
// its customer points: the same table holds those points, a row each (public.fidelidade_pontua).

#include "core/data/ClasseBase.h"

namespace qv::fidelidade {

class TFidelidade : public qv::core::TClasseBase {
 public:
  TFidelidade();
  // Only the logged company's rules' row is read.
  void AntesDePesquisar() override;
  // A new row is the logged company's.
  void AntesDeInserir() override;

  static void Registra();
};

}  // namespace qv::fidelidade
