#pragma once
// The order window's "Opções Pedido" entries, each on the selected search row: the progress status,
// the four printouts, "Faturar" (opens "Recebimento Pedido"), "Estornar", "Cancelar Pedido",
// "Baixar Pedido", the reserve without billing and its undoing, the reserve with the order's XML,
// and the shipping data.

namespace qv::vendas {

class TForm_Cadastro_Pedido;

void InstalaOpcoesPedido(TForm_Cadastro_Pedido& janela);

}  // namespace qv::vendas
