#include "integrations/fidelidade/Fidelidade.h"

#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"

namespace qv::fidelidade {

using qv::data::Variant;

TFidelidade::TFidelidade() : TClasseBase("TFidelidade") {}

void TFidelidade::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  if (!FiltroByName("CODEMPRESA")) SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  // The rules' row names no customer and no document; the rows of points the sales earned do.
  if (!FiltroByName("CODIGOPESSOA")) SetFiltro("CODIGOPESSOA", qv::core::tcIsNull, Variant());
  if (!FiltroByName("CODIGOPEDIDO")) SetFiltro("CODIGOPEDIDO", qv::core::tcIsNull, Variant());
}

void TFidelidade::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
}

void TFidelidade::Registra() { qv::core::TRegistroClasses::Registra<TFidelidade>("TFidelidade"); }

}  // namespace qv::fidelidade
