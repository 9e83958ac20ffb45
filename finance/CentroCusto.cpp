/*
 * Forces FIXO to "N" on every insert, whatever the caller set, and throws before a delete when the
 * field holds "S".
 */
#include "finance/CentroCusto.h"

#include "core/base/Erros.h"

namespace qv::finance {

TCentroCusto::TCentroCusto() : TClasseBase("TCentroCusto") {}

void TCentroCusto::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("FIXO", "N");
}

void TCentroCusto::AntesDeApagar() {
  TClasseBase::AntesDeApagar();
  if (GetCampo("FIXO").AsString() == "S")
    throw qv::core::AppError("Este centro de custo não pode ser excluído", "Operação negada");
}

}  // namespace qv::finance
