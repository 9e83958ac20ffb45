#include "purchases/janelas/JanelasCompras.h"

#include "core/gui/RegistroJanelas.h"
#include "purchases/NotaEntrada.h"
#include "purchases/janelas/Form_Cadastro_MDe.h"
#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"
#include "purchases/janelas/Form_Input_Divergencia_PedidoCompra_NotaEntrada.h"
#include "purchases/janelas/Form_Movimento_Pedido_Compra.h"
#include "purchases/janelas/Form_Movimento_Produto_Transferencia_NotaEntrada.h"

namespace qv::compras {

void RegistraJanelasCompras() {
  RegistraClassesCompras();
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_NotasEntrada>("TForm_Cadastro_NotasEntrada");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Pedido_Compra>("TForm_Movimento_Pedido_Compra");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Movimento_Produto_Transferencia_NotaEntrada>(
      "TForm_Movimento_Produto_Transferencia_NotaEntrada");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Input_Divergencia_PedidoCompra_NotaEntrada>(
      "TForm_Input_Divergencia_PedidoCompra_NotaEntrada");
  qv::core::gui::TRegistroJanelas::Registra<TForm_Cadastro_MDe>("TForm_Cadastro_MDe");
}

}  // namespace qv::compras
