// Mapping block of the sales order's items: the columns the order reports and the stock reserve
// read (the product, its quantity and net value, and whether the item was cancelled). The sales
// order work completes the block with the item's prices, discounts, grid and tax display fields.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

void MapeiaPedidos(std::vector<TCampos>& t) {
  auto doProduto = [](Def d) { return Ligado(d, "produto", "pei_cd_produto", "pro_cd_produto"); };
  Classe(t, "TPedidoItem", "pedido_item",
         {
             Chave("CODIGO", "Código", "pei_cd_pedidoitem"),
             Int("CODIGOPEDIDO", "Código Pedido", "pei_cd_pedido", kReq),
             Int("ORDEMITEM", "Ordem Item", "pei_cd_ordem", kReq),
             Int("CODPRODUTO", "Código do Produto", "pei_cd_produto", kReq),
             doProduto(Int("CODIGOEXTERNOPRODUTO", "Código Externo do Produto", "pro_cd_codigo_externo")),
             doProduto(Txt("NOMEPRODUTO", "Nome do Produto", "pro_ds_nome", 120)),
             Num("QUANTIDADE", "Quantidade Venda", "pei_vl_quantidade", kReq, teFloat03),
             Num("VALORUNITARIO", "Valor Unitário", "pei_vl_valorunitario", kReq, teDinheiro),
             Num("VALORLIQUIDO", "Valor Liquido", "pei_vl_valorliquido", kReq, teDinheiro),
             SimNao("CANCELADO", "Item Cancelado", "pei_fl_cancelado", kReq),
             doProduto(Int("TIPO", "Cod. Tipo de produto", "pro_cd_tipo")),
             doProduto(SimNao("GERAPRODUCAOAUTOMATICA", "Gera Produção automatica", "pro_fl_producaoautomatica")),
             SimNao("ALTERA_ESTOQUE", "Altera Estoque", "pei_fl_alteraestoque", kReq),
         });
}

}  // namespace qv::datamodel::blocos
