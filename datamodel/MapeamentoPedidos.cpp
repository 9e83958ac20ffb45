// Mapping blocks of the sales order: the header with its recipient, seller, carrier, billing
// client, payment term and route; its items with the product's prices, limits and tax fields. The
// progress statuses are an auxiliary table, mapped with the other auxiliaries.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

// Adds to t the definitions of the sales order, its items, the pre-sale and the pre-sale's items.
// As in the quotation, lambdas hold the joins, so that the keys of each relation are written once
// and fields that share a relation cannot drift apart. Most of them go one step from the order or
// the item to another table; the billing client takes two, through the recipient's client record.
// Stored amounts stay as they were saved, while joined prices, limits, terms and credit data
// change with the records they come from. The pre-sale classes use no joins.
void MapeiaPedidos(std::vector<TCampos>& t) {
  // Serves three roles of the order: recipient, seller and carrier, told apart by the foreign key
  // that the caller passes. The carrier's column is not marked required, so an order may have
  // none, and then its external code and name match no person. The billing client cannot go
  // through here, because its code is not a column of pedido.
  auto pessoa = [](Def d, std::string_view fk) { return Ligado(d, "pessoa", fk, "pes_cd_pessoa"); };
  // The order stores only the code of the payment term, and everything that describes the term is
  // read from prazo. Editing a term, say from 30 to 28 days, therefore changes the DIASPRAZO seen
  // on orders already entered with it. ped_cd_prazo is not marked required; when it is null no
  // term matches and these fields have no value.
  auto doPrazo = [](Def d) { return Ligado(d, "prazo", "ped_cd_prazo", "pra_cd_prazo"); };
  // The client record is matched on cli_cd_pessoa, which holds a person's code, so
  // ped_cd_destinatario leads to pessoa and to cliente without a further key. A recipient that has
  // no cliente row gets no price table, credit data or billing client from this join.
  auto doCliente = [](Def d) { return Ligado(d, "cliente", "ped_cd_destinatario", "cli_cd_pessoa"); };
  // The billing client is the recipient's cliente row's cli_cd_clientecobranca.
  auto daCobranca = [](Def d, std::string_view tabela, std::string_view coluna) {
    // Two steps: recipient 10 finds client row 10, and if its cli_cd_clientecobranca is 25, the
    // second join looks for 25 in the table the caller names. For the external code and the name
    // that is pessoa; for the credit fields it is cliente again, which then occurs twice in one
    // query and needs a different alias each time. When the client row has no billing client the
    // second join matches nothing, and there is no fallback to the recipient's own data.
    return Ligado2(d, "cliente", "ped_cd_destinatario", "cli_cd_pessoa", tabela, "cli_cd_clientecobranca", coluna);
  };
  // Credit data appears twice on purpose: SALDOCREDITO and CREDITOILIMITADO belong to the
  // recipient, the fields ending in CLIENTECOBRANCA to whoever is billed, so a credit check has to
  // choose the right pair. UFDESTINATARIO is joined by person to the main address, not through
  // CODENDERECOENTREGA; an order delivered in another state still shows the state of the main
  // address. HORAPEDIDO is written out as a plain definition with ftTime, and keeps the time apart
  // from the date in DATAEMISSAO.
  Classe(t, "TPedido", "pedido",
         {
             Chave("CODIGO", "Código", "ped_cd_pedido"),
             Int("CODEMPRESA", "Código Empresa", "ped_cd_empresa", kReq),
             Int("NUMEROPEDIDO", "Número", "ped_cd_numeropedido"),
             Txt("DESTIDENTIFICADO", "Destinatário Identificado", "ped_fl_destinidentificado", 1),
             Int("CODDESTINATARIO", "Código Destinatário", "ped_cd_destinatario", kReq),
             pessoa(Int("CODIGOEXTERNO", "Código Externo do Destinatário", "pes_cd_codigo_externo"),
                    "ped_cd_destinatario"),
             pessoa(Txt("NOMEDESTINATARIO", "Nome do Destinatário", "pes_ds_nome", 60), "ped_cd_destinatario"),
             Int("CODPRAZO", "Código Prazo", "ped_cd_prazo"),
             doPrazo(Int("CODIGOEXTERNOPRAZO", "Código Externo do Prazo", "pra_cd_codigo_externo")),
             doPrazo(Txt("NOMEPRAZO", "Nome do Prazo", "pra_ds_descricao", 60)),
             Int("AVISTAAPRAZO", "AvistaAprazo", "ped_cd_avistaaprazo"),
             doPrazo(Int("CODFORMAPAGAMENTO", "Código Forma Pagamento", "pra_cd_formapagamento")),
             doPrazo(Int("DIASPRAZO", "Dias Prazo (Intervalo)", "pra_cd_diasprazo")),
             doPrazo(Int("PREVISAOPRIMEIRA", "Previsão Primeira Parcela", "pra_cd_tipo_data")),
             doPrazo(Int("DIASMESPECIFICO", "Dias Mês Específico Parcela", "pra_cd_diamesespecifico")),
             doPrazo(Int("PARCELASPERMITIDAS", "Parcelas Permitidas", "pra_cd_parcelaspermitidas")),
             Data("DATAEMISSAO", "Data Emissão", "ped_dt_emissao", kReq),
             Data("DATAENTREGA", "Data Entrega", "ped_dt_entrega"),
             Int("CODVENDEDOR", "Código Vendedor", "ped_cd_vendedor", kReq),
             pessoa(Int("CODVENDEDOREXTERNO", "Código Externo do Vendedor", "pes_cd_codigo_externo"),
                    "ped_cd_vendedor"),
             pessoa(Txt("NOMEVENDEDOR", "Nome do Vendedor", "pes_ds_nome", 60), "ped_cd_vendedor"),
             Int("USUARIO", "Usuário", "ped_cd_operador", kReq),
             Txt("STATUS", "Status Pedido", "ped_fl_status", 1, kReq),
             Txt("STATUSFINANCEIRO", "Status Financeiro Pedido", "ped_fl_statusfinanceiro", 1, kReq),
             Int("TIPODOCUMENTO", "Tipo Documento", "ped_cd_tipodocumento"),
             Int("CODDOCUMENTO", "Código Documento", "ped_cd_coddocumento"),
             Dinheiro("VALORBRUTO", "Valor Bruto", "ped_vl_valorbruto", kReq),
             Dinheiro("DESCONTO", "Valor Desconto", "ped_vl_desconto"),
             Dinheiro("VALORLIQUIDO", "Valor Líquido", "ped_vl_valorliquido", kReq),
             Int("CODROTA", "Código Rota", "ped_cd_rota"),
             Ligado(Txt("ROTA", "Rota", "rot_ds_rota", 50), "rota", "ped_cd_rota", "rot_cd_rota"),
             Ligado(Memo("DESCRICAOROTA", "Descrição da Rota", "rot_tx_descricao"), "rota", "ped_cd_rota",
                    "rot_cd_rota"),
             Int("CODLOCAL", "Código Local", "ped_cd_codigolocal"),
             Dinheiro("ACRESCIMO", "Valor Acréscimo", "ped_vl_acrescimo"),
             Memo("OBSERVACAO", "Observação Pedido", "ped_tx_observacao"),
             doCliente(Int("CODIGOPRODUTOPRECO", "Código Produto preço (Tabela Preço)", "cli_cd_produto_preco")),
             Dinheiro("DESCONTOITEM", "Valor Desconto Item", "ped_vl_desconto_item"),
             doCliente(Int("CODCLIENTECOBRANCA", "Código Cliente Cobrança", "cli_cd_clientecobranca")),
             daCobranca(Int("CODEXCLIENTECOBRANCA", "Código Externo Cliente Cobrança", "pes_cd_codigo_externo"),
                        "pessoa", "pes_cd_pessoa"),
             daCobranca(Txt("NOMECLIENTECOBRANCA", "Nome Cliente Cobrança", "pes_ds_nome", 60), "pessoa",
                        "pes_cd_pessoa"),
             doCliente(Txt("CREDITOILIMITADO", "Crédito Ilimitado", "cli_fl_creditoilimitado", 1)),
             doCliente(Dinheiro("SALDOCREDITO", "Saldo Crédito", "cli_vl_saldocredito")),
             daCobranca(Dinheiro("SALDOCREDITOCLIENTECOBRANCA", "Saldo de Crédito cliente cobrança",
                                 "cli_vl_saldocredito"),
                        "cliente", "cli_cd_pessoa"),
             daCobranca(Txt("CREDITOILIMITADOCLIENTECOBRANCA", "Crédito Ilimitado cliente cobrança",
                            "cli_fl_creditoilimitado", 1),
                        "cliente", "cli_cd_pessoa"),
             Txt("GEROUCOMISSAO", "Pedido gerou comissão", "ped_fl_geroucomissao", 1),
             {"HORAPEDIDO", "Hora do Pedido", "ped_tm_venda", ftTime},
             Int("TIPOPEDIDO", "Tipo do Pedido", "ped_cd_tipopedido"),
             Int("CODCAIXA", "Código Caixa Pedido", "ped_cd_caixa"),
             Ligado(Txt("UFDESTINATARIO", "UF do Destinatário", "uf", 2), "pessoaenderecoprincipal",
                    "ped_cd_destinatario", "codigopessoa"),
             Dinheiro("VALORICMSST", "Valor Icms St ", "ped_vl_valoricmsst"),
             Num("PESOTOTAL", "Peso Total", "ped_vl_pesototal"),
             Int("MESA", "Número Mesa Pedido", "ped_cd_mesa"),
             pessoa(Dinheiro("CREDITOUSO", "Crédito para Uso", "pes_vl_credito_uso"), "ped_cd_destinatario"),
             SimNao("GERARESTOQUEAOSALVAR", "Gerar Estoque ao Salvar", "ped_fl_gerar_estoque_ao_salvar"),
             Int("STATUSANDAMENTO", "Status Andamento", "ped_cd_status_andamento"),
             Txt("CODIGOENVIO", "Código de Envio", "ped_ds_codigo_envio", 30),
             Data("DATAENVIO", "Data de Envio", "ped_dt_envio"),
             Dinheiro("VALORFRETE", "Valor do Frete", "ped_vl_frete"),
             Data("DATAPAGAMENTO", "Data do Pagamento", "ped_dt_pagamento"),
             Int("CODTRANSPORTADOR", "Código Transportador", "ped_cd_transportador"),
             pessoa(Int("CODTRANSPORTADOREXTERNO", "Código Transportador", "pes_cd_codigo_externo"),
                    "ped_cd_transportador"),
             pessoa(Txt("NOMETRANSPORTADOR", "Nome do Transportador", "pes_ds_nome", 60), "ped_cd_transportador"),
             Int("CODENDERECOENTREGA", "Código Endereço entrega", "ped_cd_endereco_entrega"),
             // Written by the point-of-sale program at the tables.
             Dinheiro("GORJETA", "Gorjeta", "ped_vl_gorjeta"),
             Dinheiro("COUVERT", "Couvert", "ped_vl_couvert"),
             Int("CODATENDENTE", "Código Atendente", "ped_cd_atendente"),
         });

  // Counterpart of the quotation's lambda, with the item's pei_cd_produto as foreign key. Use it
  // for what should follow the product's record, such as the discount limits and tax codes, and
  // leave it off for what has to stay as sold, such as VALORUNITARIO or CUSTOUNITARIO.
  auto doProduto = [](Def d) { return Ligado(d, "produto", "pei_cd_produto", "pro_cd_produto"); };
  // pei_cd_produto_grade is not marked required, so an item can be without a grade, and the two
  // fields read here then have no value. Their names are easily swapped: GRADEDESCRICAO reads
  // pgr_ds_descricao, DESCRICAOGRADE reads pgr_ds_descricao_grade.
  auto daGrade = [](Def d) { return Ligado(d, "produto_grade", "pei_cd_produto_grade", "pgr_cd_grd"); };
  // Cancelling is recorded on the item's own row by the required flag CANCELADO, so code that sums
  // the items of an order has to look at the flag. ALTERA_ESTOQUE is likewise marked required and
  // says item by item whether stock is touched. DESCONTO and DESCONTOPEDIDOITEM are two columns,
  // the item's own discount and the part that comes from the order, and adding only one of them up
  // misses the other. The MVA join needs at most one produto_mva row per product, as in the
  // quotation.
  Classe(t, "TPedidoItem", "pedido_item",
         {
             Chave("CODIGO", "Código", "pei_cd_pedidoitem"),
             Int("CODIGOPEDIDO", "Código Pedido", "pei_cd_pedido", kReq),
             Int("ORDEMITEM", "Ordem Item", "pei_cd_ordem", kReq),
             Int("CODPRODUTO", "Código do Produto", "pei_cd_produto", kReq),
             doProduto(Int("CODIGOEXTERNOPRODUTO", "Código Externo do Produto", "pro_cd_codigo_externo")),
             doProduto(Txt("NOMEPRODUTO", "Nome do Produto", "pro_ds_nome", 120)),
             Num("QUANTIDADE", "Quantidade Venda", "pei_vl_quantidade", kReq, teFloat03),
             Casas(Dinheiro("VALORUNITARIO", "Valor Unitário", "pei_vl_valorunitario", kReq), 4),
             Dinheiro("VALORLIQUIDO", "Valor Líquido", "pei_vl_valorliquido", kReq),
             Casas(Dinheiro("CUSTOUNITARIO", "Custo Unitário", "pei_vl_custounitario", kReq), 4),
             Dinheiro("VALORCUSTOTAL", "Valor Custo Total", "pei_vl_custototal", kReq),
             SimNao("CANCELADO", "Item Cancelado", "pei_fl_cancelado", kReq),
             Num("PESOTOTALITEM", "Peso Total Item", "pei_vl_pesototal"),
             Dinheiro("DESCONTO", "Desconto Item", "pei_vl_desconto"),
             Dinheiro("DESCONTOPEDIDOITEM", "Desconto Pedido Item", "pei_vl_desconto_pedido"),
             doProduto(Num("PERCDESCMXM", "Percentual Desconto Máximo", "pro_vl_percdescontomaximo")),
             doProduto(Num("PERCACRECMXM", "Percentual Acréscimo Máximo", "pro_vl_percacrescimominimo")),
             doProduto(Int("TIPO", "Cód. Tipo de produto", "pro_cd_tipo")),
             doProduto(SimNao("GERAPRODUCAOAUTOMATICA", "Gera Produção automática", "pro_fl_producaoautomatica")),
             SimNao("ALTERA_ESTOQUE", "Altera Estoque", "pei_fl_alteraestoque", kReq),
             Int("GRADE", "Código grade", "pei_cd_produto_grade"),
             daGrade(Txt("GRADEDESCRICAO", "Descrição da grade", "pgr_ds_descricao", 30)),
             Dinheiro("VALORICMSST", "Valor Icms St", "pei_vl_valoricmsst"),
             doProduto(Dinheiro("VALORUNITARIOATUAL", "", "pro_vl_preco")),
             doProduto(Num("PERCENTUALREDBC", "Per Red Base Calc Icms", "pro_vl_percentreducaobc")),
             doProduto(SimNao("PERREDUCAOZERADA", "Per base redução zerada", "pro_fl_perredbczerada")),
             doProduto(Int("CODCST", "Código Cst Saída do Produto", "pro_cd_cstsaida")),
             doProduto(Int("CODCSOSN", "Código Csosn do Produto", "pro_cd_csosn")),
             Ligado(Num("MVA", "MVA", "valor_mva"), "produto_mva", "pei_cd_produto", "codigo_produto"),
             daGrade(Txt("DESCRICAOGRADE", "Descrição da Grade", "pgr_ds_descricao_grade", 30)),
             // Written by the point-of-sale program: who served the item and who cancelled it,
             // when and at which cash desk (its terminal and shift).
             Int("CODATENDENTE", "Código Atendente", "pei_cd_atendente"),
             Int("USUARIOCANCELAMENTO", "Usuário Cancelamento", "pei_cd_usuario_cancelamento"),
             DataHora("DATACANCELAMENTO", "Data Cancelamento", "pei_ts_cancelamento"),
             Int("CODCAIXACANCELAMENTO", "Caixa Cancelamento", "pei_cd_caixa_cancelamento"),
             // The item's surcharge and its share of the order's, as the point-of-sale program splits them.
             Dinheiro("ACRESCIMO", "Acréscimo Item", "pei_vl_acrescimo"),
             Dinheiro("ACRESCIMOPEDIDOITEM", "Acréscimo Pedido Item", "pei_vl_acrescimo_pedido"),
         });

  // The pre-sale the point-of-sale program launches ahead of billing; the back office only reports
  // on it, so its record holds what the reports read.
  Classe(t, "TPreVenda", "pre_venda",
         {
             ChaveDoBanco("prv_cd_prevenda"),
             Int("CODEMPRESA", "Código Empresa", "prv_cd_empresa", kReq),
             Int("NUMEROPREVENDA", "Número Pré Venda", "prv_cd_numeroprevenda", kReq),
             Int("CODDESTINATARIO", "Código Destinatário", "prv_cd_destinatario"),
             Int("CODVENDEDOR", "Código Vendedor", "prv_cd_vendedor"),
             Data("DATALANCAMENTO", "Data Lançamento", "prv_dt_lancamento", kReq),
         });
  // Everything is stored in the row itself, so a report that wants the product's name has to join
  // produto on pvi_cd_produto. The quantity is declared with teFloat04, while the order's items
  // use teFloat03; a quantity copied from one to the other may not keep all its decimals.
  // Surcharge and discount are optional, the net value is required. Items refer to their pre-sale
  // by its key, prv_cd_prevenda, and not by NUMEROPREVENDA.
  Classe(t, "TPreVendaItem", "pre_venda_item",
         {
             ChaveDoBanco("pvi_cd_prevendaitem"),
             Int("CODIGOPREVENDA", "Código Pré Venda", "pvi_cd_prevenda", kReq),
             Int("ORDEMITEM", "Ordem Item", "pvi_cd_ordem", kReq),
             Int("CODPRODUTO", "Código do Produto", "pvi_cd_produto", kReq),
             Num("QUANTIDADE", "Quantidade", "pvi_vl_quantidade", kReq, teFloat04),
             Casas(Dinheiro("VALORUNITARIO", "Valor Unitário", "pvi_vl_valorunitario", kReq), 4),
             Dinheiro("ACRESCIMO", "Acréscimo Item", "pvi_vl_acrescimo"),
             Dinheiro("DESCONTO", "Desconto Item", "pvi_vl_desconto"),
             Dinheiro("VALORLIQUIDO", "Valor Líquido", "pvi_vl_valorliquido", kReq),
         });
}

}  // namespace qv::datamodel::blocos
