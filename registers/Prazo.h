#pragma once
// TPrazo: a payment term (cash or instalments, first due date rule, interval). Its stored form is
// normalised before every write, so the fields the rule does not use stay empty.

#include <string>

#include "core/data/ClasseBase.h"

namespace qv::registers {

class TPrazo : public qv::core::TClasseBase {
 public:
  TPrazo();

  void AntesDeInserir() override;
  void AntesDeAtualizar() override;
  // Empties what the term's kind does not use: one instalment has no interval; the rule "from the
  // issue date" has no day of the month and the rule "fixed day" no first-instalment days; a cash
  // term has neither instalments, interval nor day.
  void Normaliza();

  // The description of another default term of the same company, payment form and kind, or empty.
  // Older databases may hold several: the first one answers.
  std::string OutroPrazoPadrao() const;
};

// Registers the person, term, company and product classes in the class registry (the program and the tests
// call it).
void RegistraClassesCadastros();

}  // namespace qv::registers
