#include "purchases/janelas/JanelasCompras.h"

#include "core/gui/RegistroJanelas.h"
#include "purchases/NotaEntrada.h"
#include "purchases/janelas/Form_Cadastro_MDe.h"
#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"

namespace qv::compras {

void RegistraJanelasCompras() {
  RegistraClassesCompras();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_NotasEntrada>("TForm_Cadastro_NotasEntrada");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_MDe>("TForm_Cadastro_MDe");
}

}  // namespace qv::compras
