// Mapping blocks of the e-commerce links: the platform ids of the groups, subgroups and products
// the company published, of the customers and orders it imported and of the progress statuses it
// created there. A subgroup's link and an order's link have no company column: they follow their
// group and their sales order. Beside them, the company's own loyalty rules, one row per company.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

void MapeiaEcommerce(std::vector<TCampos>& t) {
  Classe(t, "TGrupoTray", "grupo_tray",
         {
             Def{"CODIGO", "Código Interno", "grt_cd_grupo_tray", ftInteger, 0, kChave},
             Int("CODEMPRESA", "Cód. Empresa", "grt_cd_empresa", kReq),
             Int("CODIGOGRUPO", "Código Grupo", "grt_cd_grupo", kReq),
             Int("CODIGOTRAY", "Código Grupo Tray", "grt_cd_idtray", kReq),
         });

  Classe(t, "TSubGrupoTray", "subgrupo_tray",
         {
             ChaveDoBanco("sut_cd_subgrupo_tray"),
             Int("CODIGOGRUPO", "Código Grupo", "sut_cd_grupo", kReq),
             Int("CODIGOSUBGRUPO", "Código Sub Grupo", "sut_cd_subgrupo", kReq),
             Int("CODIGOTRAY", "Código Tray", "sut_cd_idtray", kReq),
             Int("CODIGOGRUPOTRAY", "Código Grupo Tray", "sut_cd_parent_id_tray", kReq),
         });

  Classe(t, "TProdutoTray", "produto_tray",
         {
             Def{"CODIGO", "Código interno", "prt_cd_produto_tray", ftInteger, 0, kChave},
             Int("CODEMPRESA", "Cód. empresa", "prt_cd_empresa", kReq),
             Int("CODIGOPRODUTO", "Código Produto", "prt_cd_produto", kReq),
             Int("CODIGOTRAY", "Código Produto Tray", "prt_cd_idtray", kReq),
             Num("QUANTIDADETRAY", "Quantidade Produto Tray", "prt_vl_quantidade", kReq),
             Num("VALORVENDATRAY", "Valor Venda Produto Tray", "prt_vl_valorvenda", kReq, teDinheiro),
         });

  Classe(t, "TPessoaTray", "pessoa_tray",
         {
             Def{"CODIGO", "Código interno", "pet_cd_pessoa_tray", ftInteger, 0, kChave},
             Ligado(Int("CODIGOEXTERNO", "Código Externo da Pessoa", "pes_cd_codigo_externo"), "pessoa",
                    "pet_cd_pessoa", "pes_cd_pessoa"),
             Ligado(Txt("NOMEPESSOA", "Nome da Pessoa", "pes_ds_nome", 60), "pessoa", "pet_cd_pessoa", "pes_cd_pessoa"),
             Int("CODIGOTRAY", "Código Pessoa Tray", "pet_cd_idtray", kReq),
             Int("CODIGOPESSOA", "Código Pessoa", "pet_cd_pessoa", kReq),
             Int("CODEMPRESA", "Cód. empresa", "pet_cd_empresa", kReq),
         });

  // The table came before its class: the locator and the platform's status text stay mapped so a
  // new install's table keeps the columns the order searches read.
  Classe(t, "TPedidoTray", "pedido_tray",
         {
             Def{"CODIGO", "Código interno", "ptr_cd_pedido_tray", ftInteger, 0, kChave},
             Int("CODIGOPEDIDO", "Código Pedido", "ptr_cd_pedido", kReq),
             Int("CODIGOPEDIDOTRAY", "Código Pedido Tray", "ptr_cd_idpedidotray", kReq),
             Txt("ATUALIZADO", "Atualizado", "ptr_fl_atualizado", 1),
             Txt("LOCALIZADOR", "Localizador", "ptr_ds_localizador", 60),
             Txt("STATUSTRAY", "Status Tray", "ptr_ds_statustray", 60),
         });

  Classe(t, "TPedidoStatusAndamentoTray", "auxiliares.pedido_status_andamento_tray",
         {
             Def{"CODIGO", "Código interno", "pst_cd_pedido_status_andamento_tray", ftInteger, 0, kChave},
             Int("CODEMPRESA", "Cód. empresa", "pst_cd_empresa", kReq),
             Int("CODIGOPEDIDOSTATUS", "Código Status Pedido", "pst_cd_status_andamento", kReq),
             Int("CODIGOTRAY", "Código Status Tray", "pst_cd_idtray", kReq),
         });

  // The rules of "Cadastro de Fidelidade": the company's row holds every rule the window edits.
  Classe(t, "TFidelidade", "fidelidade",
         {
             ChaveDoBanco("fid_cd_fidelidade"),
             Int("CODEMPRESA", "Cód. Empresa", "fid_cd_empresa", kReq),
             Int("CODIGOPESSOA", "Cód. Pessoa", "fid_cd_pessoa"),
             Int("CODIGOPEDIDO", "Cód. Pedido", "fid_cd_pedido"),
             Int("CODREDE", "Cód. Rede", "fid_cd_rede"),
             Txt("DESCRICAO", "Descrição", "fid_ds_descricao", 120),
             Int("DIASVENCIMENTOPONTUACAO", "Dias para vencimento", "fid_dt_vencimento"),
             Num("PONTUACAO", "Pontuação", "fid_vl_pontos"),
             Dinheiro("VALORPARAPONTUACAO", "Valor para Pontuação", "fid_vl_valor_pontuacao"),
             SimNao("GERAPONTOSCLIENTES", "Gera Pontos Cliente", "fid_fl_gera_pontos_cliente"),
             SimNao("GERAPONTOSINDICADOR", "Gera Pontos Indicador", "fid_fl_gera_pontos_indicador"),
             SimNao("ATIVOPORPONTUACAO", "Ativo Por Pontos", "fid_fl_ativo_pontuacao"),
             Num("PERCDESCPROXIMACOMPRA", "Perc. Desc. Próxima Compra", "fid_vl_perc_desc_proxima_compra"),
             Dinheiro("VALORMINIMOCOMPRA", "Valor Mínimo da Compra", "fid_vl_minimo_compra"),
             Int("DIASVENCIMENTODESCONTO", "Dias Vencimento Desconto", "fid_nr_dias_vencimento_desconto"),
             Dinheiro("VALORMINIMOPROXIMACOMPRA", "Valor Mínimo da Próxima Compra", "fid_vl_minimo_proxima_compra"),
             SimNao("ATIVOPORPROXIMACOMPRA", "Ativo Por Próxima Compra", "fid_fl_ativo_proxima_compra"),
             // A row of points a sale earned (or its reversal took back): the kind of document, "P" an
             // order billed, "N" an NF-e, "C" an NFC-e, whose key CODIGOPEDIDO holds; when, and until when.
             Txt("ORIGEM", "Origem", "fid_fl_origem", 1),
             DataHora("DATAMOVIMENTO", "Data", "fid_dt_movimento"),
             Data("VALIDADE", "Validade", "fid_dt_validade"),
         });
}

}  // namespace qv::datamodel::blocos
