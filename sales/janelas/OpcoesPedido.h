#pragma once
// The order window's "Opções Pedido" entries, each on the selected search row: the progress status,
// the four printouts, "Faturar" (opens "Recebimento Pedido"), "Estornar", "Cancelar Pedido",
// "Baixar Pedido", the reserve without billing and its undoing, the reserve with the order's XML,
// and the shipping data.

namespace qv::core {
class TClasseBase;
}

namespace qv::vendas {

class TForm_Cadastro_Pedido;

void InstalaOpcoesPedido(TForm_Cadastro_Pedido& janela);

// Inside the order's save batch: what "Faturar" reads of it (its state, the receipt screen's lists, the
// order, its terms and pre-payments) read after the save's writes, in its request, for the next action.
void LeFaturamentoNaGravacao(TForm_Cadastro_Pedido& janela, const qv::core::TClasseBase& pedido);

}  // namespace qv::vendas
