#include "sales/janelas/JanelasVendas.h"

#include "core/gui/RegistroJanelas.h"
#include "sales/Pedido.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"

namespace qv::vendas {

void RegistraJanelasVendas() {
  RegistraClassesVendas();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_Pedido>("TForm_Cadastro_Pedido");
}

}  // namespace qv::vendas
