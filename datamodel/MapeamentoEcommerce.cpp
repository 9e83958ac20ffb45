// Mapping blocks of the e-commerce links: the platform ids of the groups, subgroups and products
// the company published. A subgroup's link has no company column: it follows its group. Beside
// them, the company's own loyalty rules, one row per company.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

void MapeiaEcommerce(std::vector<TCampos>& t) {
  Classe(t, "TGrupoTray", "grupo_tray",
         {
             Def{"CODIGO", "Código Interno", "grt_cd_grupo_tray", ftInteger, 0, kChave},
             Int("CODEMPRESA", "Cod Empresa", "grt_cd_empresa", kReq),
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
             Int("CODEMPRESA", "Cod empresa", "prt_cd_empresa", kReq),
             Int("CODIGOPRODUTO", "Código Produto", "prt_cd_produto", kReq),
             Int("CODIGOTRAY", "Código Produto Tray", "prt_cd_idtray", kReq),
             Num("QUANTIDADETRAY", "Quantidade Produto Tray", "prt_vl_quantidade", kReq),
             Num("VALORVENDATRAY", "Valor Venda Produto Tray", "prt_vl_valorvenda", kReq),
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
         });
}

}  // namespace qv::datamodel::blocos
