// Mapping blocks of the quotation: the header with its client, seller, price table and delivery
// address; its items with the product's prices, limits and tax fields, as the order's items have.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

// Adds to t the definitions of the quotation and of its items, one Classe call for each. Small
// lambdas wrap a field in the join it needs, so that fields taken from the same table share one
// spelling of the keys. Fields without a wrapper are stored with the quotation or the item;
// wrapped ones show the present content of the person, client, address or product record. An item
// belongs to its quotation through CODIGOORCAMENTO.
void MapeiaOrcamentos(std::vector<TCampos>& t) {
  // The foreign key is a parameter because the quotation refers to pessoa in two roles. With
  // recipient 10 and seller 3, the same column pes_ds_nome gives the client's name through
  // orc_cd_destinatario and the seller's through orc_cd_vendedor, so a query needs a separate join
  // for each role.
  auto pessoa = [](Def d, std::string_view fk) { return Ligado(d, "pessoa", fk, "pes_cd_pessoa"); };
  // The delivery address may be any address of the client, so the join goes by the address key.
  auto doEndereco = [](Def d) {
    // Joined by person instead, a client with three addresses would match three rows and the
    // quotation would appear three times. When orc_cd_endereco_entrega is null no address matches,
    // and nothing here falls back to another address of the client.
    return Ligado(d, "pessoaenderecoentrega", "orc_cd_endereco_entrega", "codigoendereco");
  };
  // Two price tables appear side by side: CODIGOPRODUTOPRECO is the one set in the client's
  // record, CODPRODUTOPRECOORC the one stored with this quotation. The cliente row is found by
  // cli_cd_pessoa, so the recipient's code serves for pessoa and cliente alike. CODPRAZO is a bare
  // code here; the details of the term are joined for the sales order but not for the quotation.
  Classe(t, "TOrcamento", "orcamento",
         {
             Chave("CODIGO", "Código", "orc_cd_orcamento"),
             Int("CODEMPRESA", "Código Empresa", "orc_cd_empresa", kReq),
             Int("NUMEROORCAMENTO", "Número Orçamento", "orc_cd_numeroorcamento"),
             Int("CODDESTINATARIO", "Código Destinatário", "orc_cd_destinatario", kReq),
             pessoa(Int("CODIGOEXTERNO", "Código Externo do Destinatário", "pes_cd_codigo_externo"),
                    "orc_cd_destinatario"),
             pessoa(Txt("NOMEDESTINATARIO", "Nome do Destinatário", "pes_ds_nome", 60), "orc_cd_destinatario"),
             Int("CODPRAZO", "Código Prazo", "orc_cd_prazo"),
             Int("AVISTAAPRAZO", "AvistaAprazo", "orc_cd_avistaaprazo"),
             Data("DATAEMISSAO", "Data Emissão", "orc_dt_emissao", kReq),
             Int("CODVENDEDOR", "Código Vendedor", "orc_cd_vendedor", kReq),
             pessoa(Int("CODVENDEDOREXTERNO", "Código Externo do Vendedor", "pes_cd_codigo_externo"),
                    "orc_cd_vendedor"),
             pessoa(Txt("NOMEVENDEDOR", "Nome do Vendedor", "pes_ds_nome", 60), "orc_cd_vendedor"),
             Int("USUARIO", "Usuário", "orc_cd_operador", kReq),
             Txt("STATUS", "Status Orçamento", "orc_fl_status", 1, kReq),
             Int("CODPEDIDO", "Código Pedido", "orc_cd_codpedido"),
             Dinheiro("VALORBRUTO", "Valor Bruto", "orc_vl_valorbruto", kReq),
             Dinheiro("DESCONTO", "Valor Desconto", "orc_vl_desconto"),
             Dinheiro("VALORLIQUIDO", "Valor Líquido", "orc_vl_valorliquido", kReq),
             Dinheiro("ACRESCIMO", "Valor Acréscimo", "orc_vl_acrescimo"),
             Dinheiro("DESCONTOITEM", "Valor Desconto Item", "orc_vl_desconto_item"),
             Memo("OBSERVACAO", "Observação Orçamento", "orc_tx_observacao"),
             Ligado(Int("CODIGOPRODUTOPRECO", "Código Produto preço (Tabela Preço)", "cli_cd_produto_preco"),
                    "cliente", "orc_cd_destinatario", "cli_cd_pessoa"),
             Dinheiro("VALORICMSST", "Valor Icms St", "orc_vl_valoricmsst"),
             Int("CODPRODUTOPRECOORC", "Tabela Preço do Orçamento", "orc_cd_produto_preco"),
             Int("CODENDERECOENTREGA", "Código Endereço entrega", "orc_cd_endereco_entrega"),
             doEndereco(Txt("UFDESTINATARIO", "UF do Destinatário", "uf", 2)),
             doEndereco(Txt("LOGRADOURODESTINATARIO", "Logradouro", "logradouro", 60)),
             doEndereco(Txt("COMPLEMENTOENDERECO", "Complemento", "complementoendereco", 60)),
             doEndereco(Txt("CEPDESTINATARIO", "CEP", "cep", 15)),
             doEndereco(Txt("BAIRRODESTINATARIO", "Bairro", "bairro", 60)),
             doEndereco(Txt("MUNICIPIODESTINATARIO", "Município", "municipio", 60)),
             doEndereco(Int("NUMERODESTINATARIO", "Número", "numero")),
         });

  // Fields wrapped in this follow the product's record and are not frozen when the item is saved.
  // If the price goes from 10.00 to 12.00 after the quotation, VALORUNITARIOATUAL shows 12.00
  // while the item's own VALORUNITARIO stays at 10.00.
  auto doProduto = [](Def d) { return Ligado(d, "produto", "ori_cd_produto", "pro_cd_produto"); };
  // Unit price and unit cost get four decimal places because an error in them is multiplied by the
  // quantity: 1000 units at 0.1234 come to 123.40, but at 0.12 only to 120.00. PESOTOTALITEM is
  // read from the product's pro_vl_peso, whereas the order's item stores a weight of its own. MVA
  // is joined by product alone, so produto_mva must give at most one row per product, or the item
  // is repeated.
  Classe(t, "TOrcamentoItem", "orcamento_item",
         {
             Chave("CODIGO", "Código", "ori_cd_orcamentoitem"),
             Int("CODIGOORCAMENTO", "Código Orçamento", "ori_cd_orcamento", kReq),
             Int("ORDEMITEM", "Ordem Item", "ori_cd_ordem", kReq),
             Int("CODPRODUTO", "Código do Produto", "ori_cd_produto", kReq),
             doProduto(Int("CODIGOEXTERNOPRODUTO", "Código Externo do Produto", "pro_cd_codigo_externo")),
             doProduto(Txt("NOMEPRODUTO", "Nome do Produto", "pro_ds_nome", 120)),
             Num("QUANTIDADE", "Quantidade Venda", "ori_vl_quantidade", kReq, teFloat03),
             Casas(Dinheiro("VALORUNITARIO", "Valor Unitário", "ori_vl_valorunitario", kReq), 4),
             Dinheiro("VALORLIQUIDO", "Valor Líquido", "ori_vl_valorliquido", kReq),
             Casas(Dinheiro("CUSTOUNITARIO", "Custo Unitário", "ori_vl_custounitario", kReq), 4),
             Dinheiro("VALORCUSTOTAL", "Valor Custo Total", "ori_vl_custototal", kReq),
             doProduto(Num("PESOTOTALITEM", "Peso Total Item", "pro_vl_peso")),
             Dinheiro("DESCONTO", "Desconto Item", "ori_vl_desconto"),
             Dinheiro("ACRESCIMO", "Acréscimo Item", "ori_vl_acrescimo"),
             Dinheiro("DESCONTOORCAMENTOITEM", "Desconto Orçamento Item", "ori_vl_desconto_orcamento"),
             doProduto(Num("PERCDESCMXM", "Percentual Desconto Máximo", "pro_vl_percdescontomaximo")),
             doProduto(Num("PERCACRECMXM", "Percentual Acréscimo Máximo", "pro_vl_percacrescimominimo")),
             Int("GRADE", "Código grade", "ori_cd_produto_grade"),
             Ligado(Txt("GRADEDESCRICAO", "Descrição da grade", "pgr_ds_descricao", 30), "produto_grade",
                    "ori_cd_produto_grade", "pgr_cd_grd"),
             Dinheiro("VALORICMSST", "Valor Icms St", "ori_vl_valoricmsst"),
             doProduto(Dinheiro("VALORUNITARIOATUAL", "Valor Unitário Atual", "pro_vl_preco")),
             doProduto(Num("PERCENTUALREDBC", "Per Red Base Calc Icms", "pro_vl_percentreducaobc", kReq, tefloat02)),
             doProduto(SimNao("PERREDUCAOZERADA", "Per base redução zerada", "pro_fl_perredbczerada")),
             doProduto(Int("CODCST", "Código Cst Saída do Produto", "pro_cd_cstsaida")),
             doProduto(Int("CODCSOSN", "Código Csosn do Produto", "pro_cd_csosn")),
             Ligado(Num("MVA", "MVA", "valor_mva"), "produto_mva", "ori_cd_produto", "codigo_produto"),
         });
}

}  // namespace qv::datamodel::blocos
