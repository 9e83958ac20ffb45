#pragma once
// The church's small registers, the activities members take part in (TAtividade) and the offering
// types gifts are booked under (TTipoOferta, naming the chart entry, cost centre and account its
// money goes to), and the church's classes in the class registry. The base class stamps the
// company on insert and filters every search by it; the server numbers CODIGOEXTERNO per company.

#include <string>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::igreja {

class TAtividade : public qv::core::TClasseBase {
 public:
  TAtividade();
};

class TTipoOferta : public qv::core::TClasseBase {
 public:
  TTipoOferta();
};

// The offering type's save check: " - Plano de Contas. ", " - Centro de Custo. ", " - Conta. ".
std::vector<std::string> ChecaTipoOferta(const qv::core::TClasseBase& tipo);

void RegistraClassesIgreja();

}  // namespace qv::igreja
