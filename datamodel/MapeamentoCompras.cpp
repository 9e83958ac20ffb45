// Mapping blocks of purchases: the purchase order with its items, and the products of an inbound
// invoice set aside to be transferred by an NF-e.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

// Builds the mapping of purchase orders, their items and the inbound products set aside for
// transfer, adding the blocks to the caller's t. Names and visible codes of people and products
// are not stored in these tables: the two lambdas link them in from pessoa and produto through the
// pointer column each entry gives. Totals are ordinary stored columns, so whoever writes a row
// supplies them.
void MapeiaCompras(std::vector<TCampos>& t) {
  // Fixes the table and its key so that an entry gives just the pointer column. TPedidoCompra uses
  // it for two people: pes_ds_nome reached by pdc_cd_responsavel is NOMERESPONSAVEL, and the same
  // column reached by pdc_cd_fornecedor is NOMEFORNECEDOR.
  auto pessoa = [](Def d, std::string_view fk) { return Ligado(d, "pessoa", fk, "pes_cd_pessoa"); };
  // Does the same for products, matching the given column to pro_cd_produto; the item and transfer
  // blocks share it.
  auto produto = [](Def d, std::string_view fk) { return Ligado(d, "produto", fk, "pro_cd_produto"); };

  // The number is the server's (per company, on insert); the client only reads it back.
  Classe(t, "TPedidoCompra", "pedido_compra",
         {
             Chave("CODIGO", "Código", "pdc_cd_pedido_compra"),
             Int("CODEMPRESA", "Empresa", "pdc_cd_empresa", kReq),
             Int("NUMEROPEDIDOCOMPRA", "Número Pedido Compra", "pdc_cd_numero"),
             Int("CODRESPONSAVEL", "Responsável", "pdc_cd_responsavel", kReq),
             pessoa(Int("CODRESPONSAVELEXTERNO", "Código Responsável", "pes_cd_codigo_externo"), "pdc_cd_responsavel"),
             pessoa(Txt("NOMERESPONSAVEL", "Responsável", "pes_ds_nome", 60), "pdc_cd_responsavel"),
             Int("CODFORNECEDOR", "Fornecedor", "pdc_cd_fornecedor", kReq),
             pessoa(Int("CODFORNECEDOREXTERNO", "Código Fornecedor", "pes_cd_codigo_externo"), "pdc_cd_fornecedor"),
             pessoa(Txt("NOMEFORNECEDOR", "Fornecedor", "pes_ds_nome", 60), "pdc_cd_fornecedor"),
             Int("CODEMPRESAPEDIDOCOMPRA", "Empresa Pedido Compra", "pdc_cd_empresa_pedido", kReq),
             Int("CODCENTROCUSTO", "Centro de Custo", "pdc_cd_centro_custo"),
             Data("DATAEMISSAO", "Data Emissão", "pdc_dt_emissao", kReq),
             Data("DATAENTREGA", "Data Entrega", "pdc_dt_entrega", kReq),
             Data("DATAVENCIMENTO", "Data Vencimento", "pdc_dt_vencimento"),
             Data("DATACONSUMOINICIO", "Início Consumo", "pdc_dt_consumo_inicio"),
             Data("DATACONSUMOFIM", "Fim Consumo", "pdc_dt_consumo_fim"),
             Num("TOTAL", "Total Pedido Compra", "pdc_vl_total", kReq, teDinheiro),
             Txt("FORMAPAGAMENTO", "Forma Pagamento", "pdc_ds_forma_pagamento", 100),
             Int("PRAZOPAGAMENTO", "Prazo Pagamento", "pdc_cd_prazo"),
             Memo("OBSERVACAO", "Observação", "pdc_tx_observacao"),
             Txt("STATUS", "Status", "pdc_fl_status", 1),
             Int("USUARIO", "Usuário", "pdc_cd_usuario"),
         });

  // VALORTOTAL is stored beside its factors, so a change of price or quantity has to write it
  // again. The factors have the finer edit type: 3 at 1.2345 makes 3.7035, which as money is 3.70.
  Classe(t, "TPedidoCompraItem", "pedido_compra_item",
         {
             Chave("CODIGO", "Código", "pci_cd_pedido_compra_item"),
             Int("CODIGOPEDIDOCOMPRA", "Pedido Compra", "pci_cd_pedido_compra", kReq),
             Int("ORDEMITEM", "Ordem", "pci_cd_ordem", kReq),
             Int("CODPRODUTO", "Produto", "pci_cd_produto", kReq),
             produto(Int("CODIGOEXTERNOPRODUTO", "Código", "pro_cd_codigo_externo"), "pci_cd_produto"),
             produto(Txt("NOMEPRODUTO", "Descrição", "pro_ds_nome", 120), "pci_cd_produto"),
             Num("VALORUNITARIO", "Vl. Unitário", "pci_vl_unitario", kReq, teFloat04),
             Num("QUANTIDADE", "Quantidade", "pci_qt_quantidade", kReq, teFloat04),
             Num("VALORTOTAL", "Valor Total", "pci_vl_total", kReq, teDinheiro),
         });

  // CODIGONOTAENTRADA and CONTROLEDOCITEM are both required, so a row can be traced to its invoice
  // line. CODNFE is optional: a product can be set aside before an NF-e exists for it.
  Classe(t, "TProdutoTransferenciaNotaEntrada", "produto_transferencia_notaentrada",
         {
             Chave("CODIGO", "Código", "pte_cd_transferencia"),
             Int("CODPRODUTO", "Produto", "pte_cd_produto", kReq),
             produto(Int("CODIGOEXPRODUTO", "Código", "pro_cd_codigo_externo"), "pte_cd_produto"),
             produto(Txt("NOMEPRODUTO", "Descrição", "pro_ds_nome", 120), "pte_cd_produto"),
             Num("QUANTIDADE", "Quantidade", "pte_qt_quantidade", kReq, teFloat03),
             Num("VALORUNITARIO", "Valor Unitário", "pte_vl_unitario", kReq, teFloat04),
             Data("DATAEMISSAO", "Data Emissão", "pte_dt_emissao", kReq),
             Int("CODIGONOTAENTRADA", "Nota de Entrada", "pte_cd_nota_entrada", kReq),
             Int("CONTROLEDOCITEM", "Item da Nota", "pte_cd_controle_item", kReq),
             Int("USUARIO", "Usuário", "pte_cd_usuario"),
             Int("CODNFE", "NF-e", "pte_cd_nfe"),
             Int("CODEMPRESA", "Empresa", "pte_cd_empresa"),
         });
}

}  // namespace qv::datamodel::blocos
