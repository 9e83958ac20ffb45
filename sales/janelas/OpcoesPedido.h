#pragma once
// The order window's "Opções Pedido" entries that change billing and stock: "Faturar" (opens
// "Recebimento Pedido"), "Estornar", "Cancelar Pedido", "Baixar Pedido", "Gerar Reserva Sem
// Faturar" and "Estornar Reserva Sem Faturar", each on the selected search row.

namespace qv::vendas {

class TForm_Cadastro_Pedido;

void InstalaOpcoesPedido(TForm_Cadastro_Pedido& janela);

}  // namespace qv::vendas
