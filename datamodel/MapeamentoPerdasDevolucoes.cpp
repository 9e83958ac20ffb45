// Mapping blocks of product losses and customer returns: the loss, the returned product line and
// the stored receipt of a credited return.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

// Hands three record mappings to the caller's vector t: a stock loss, a returned product line and
// the printed receipt of a return. Each Classe call ties a class name to a table and to a list of
// field definitions, every one naming a field, a label and a column. The loss and the return keep
// just the product's key, so both borrow its code and name from produto through the shared
// doProduto helper. The receipt has no joined field and stands on its own columns. No call uses
// the result of another; t is all they share.
void MapeiaPerdasDevolucoes(std::vector<TCampos>& t) {
  // Turns a definition into a joined one: d names a column of produto, and fk the record's own
  // column holding the product key. With "prp_cd_produto", pro_ds_nome comes from the produto row
  // whose pro_cd_produto equals it.
  auto doProduto = [](Def d, std::string_view fk) { return Ligado(d, "produto", fk, "pro_cd_produto"); };

  // GEROUNFE and CODNFE are not required, so a loss can stand without an NF-e. The prp_ prefix
  // also belongs to produto_preco, and prp_cd_empresa exists in both tables, so SQL that joins the
  // two must qualify it.
  Classe(t, "TProdutoPerda", "produto_perda",
         {
             Chave("CODIGO", "Código", "prp_cd_produto_perda"),
             Int("CODEMPRESA", "Empresa", "prp_cd_empresa", kReq),
             Int("CODPRODUTO", "Produto", "prp_cd_produto", kReq),
             doProduto(Int("CODIGOEXPRODUTO", "Código", "pro_cd_codigo_externo"), "prp_cd_produto"),
             doProduto(Txt("NOMEPRODUTO", "Descrição", "pro_ds_nome", 120), "prp_cd_produto"),
             Num("QUANTIDADE", "Quantidade Perdida", "prp_vl_quantidade", kReq, teFloat03),
             Data("DATAPERDA", "Data Perda", "prp_dt_data_perda", kReq),
             SimNao("GEROUNFE", "Gerou NFe", "prp_fl_gerou_nfe"),
             Int("CODNFE", "NF-e", "prp_cd_nfe"),
             Int("USUARIO", "Usuário", "prp_cd_usuario", kReq),
             Txt("MOTIVO", "Motivo Perda", "prp_ds_motivo", 60),
             Num("CUSTO", "Custo", "prp_vl_custo", kReq, teDinheiro),
         });

  // The unit value is given four decimal places, so 10.00 spread over 3 units can be held as
  // 3.3333. CHAVEACESSO has exactly the 44 digits of an NF-e access key, with no room for spaces
  // between groups. The three credit fields are optional, for a return that gives none.
  Classe(t, "TProdutoDevolucao", "produto_devolucao",
         {
             Chave("CODIGO", "Código", "prd_cd_produto_devolucao"),
             Int("CODEMPRESA", "Empresa", "prd_cd_empresa", kReq),
             Int("CODPRODUTO", "Produto", "prd_cd_produto", kReq),
             doProduto(Int("CODIGOEXPRODUTO", "Código", "pro_cd_codigo_externo"), "prd_cd_produto"),
             doProduto(Txt("NOMEPRODUTO", "Descrição", "pro_ds_nome", 120), "prd_cd_produto"),
             Num("QUANTIDADE", "Quantidade Devolvida", "prd_vl_quantidade", kReq, teFloat03),
             DataHora("DATADEVOLUCAO", "Data Devolução", "prd_dt_datadevolucao", kReq),
             Txt("CHAVEACESSO", "Chave de Acesso", "prd_ds_chaveacesso", 44),
             Int("CODNFE", "NF-e", "prd_cd_nfe"),
             Int("USUARIO", "Usuário", "prd_cd_usuario", kReq),
             Int("CODIGODOCUMENTO", "Documento", "prd_cd_codigodocumento"),
             Int("TIPODOCUMENTO", "Tipo Documento", "prd_cd_tipodocumento"),
             Int("CONTROLEDOCITEM", "Item do Documento", "prd_cd_controledocumento"),
             Casas(Dinheiro("VALORUNITARIO", "Valor Devolvido", "prd_vl_valor_unitario"), 4),
             SimNao("GEROUCREDITO", "Gerou Crédito", "prd_fl_gerou_credito_cliente"),
             Int("CODCLIENTECREDITO", "Cliente Crédito", "prd_cd_cliente_credito_gerado"),
             Dinheiro("VALORCREDITO", "Valor Crédito", "prd_vl_credito_gerado"),
         });

  // The description holds the whole receipt text (184 characters with the longest customer name).
  Classe(t, "TProdutoDevolucaoRecibo", "produto_devolucao_recibo",
         {
             Chave("CODIGO", "Código", "pdr_cd_pdr"),
             Int("CODEMPRESA", "Empresa", "pdr_cd_empresa", kReq),
             Int("NUMERORECIBO", "Número Recibo", "pdr_cd_numero_recibo", kReq),
             DataHora("DATARECIBO", "Data Impressão Recibo", "pdr_dt_recibo", kReq),
             Txt("DESCRICAO", "Descrição", "pdr_ds_descricao", 200, kReq),
             Memo("DADOSIMPRESSAO", "Dados Impressão", "pdr_tx_dados_impressao", kReq),
             Int("CODCLIENTECREDITO", "Cliente Crédito", "prd_cd_cliente_credito", kReq),
             SimNao("EXCLUIDO", "Excluído", "pdr_fl_excluido", kReq),
         });
}

}  // namespace qv::datamodel::blocos
