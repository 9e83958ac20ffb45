// Mapping blocks of stock: the five append-only ledgers, the balances the server keeps from them
// (read only on the client), production, use-and-consumption control, counts, monthly closings and
// the inventory book.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

namespace estoque_detail {

// A ledger or balance line numbered by its table: the insert leaves the key out.
Def Serial(std::string_view col) { return {"CODIGO", "Código", col, ftInteger, 0, kChave}; }

// The property name, label and size are fixed, so a class passes only its own column that points
// at the location. That column must be the one its CODLOCALESTOQUE maps, with the table's own
// prefix: "esm_cd_local_estoque" in the general ledger, "eml_cd_local_estoque" in the lot ledger.
// With another column the row would show the name of some other location. Callers pass string
// literals, which live for the whole run, so the view stays valid even if the Def holds on to it.
Def NomeLocal(std::string_view fk) {
  return Ligado(Txt("NOMELOCALESTOQUE", "Local de Estoque", "loe_ds_descricao", 20), "local_estoque", fk,
                "loe_cd_local_estoque");
}
// The balance tables have no company column of their own. The company comes from the location's
// row: esl_cd_local_estoque, for example, leads to loe_cd_local_estoque, and loe_cd_empresa is
// read there. It is meant for tables that hold a location but no company; TEstoqueMovimento stores
// its own esm_cd_empresa and so maps CODEMPRESA directly.
Def EmpresaDoLocal(std::string_view fk) {
  return Ligado(Int("CODEMPRESA", "Empresa", "loe_cd_empresa"), "local_estoque", fk, "loe_cd_local_estoque");
}
// Takes a finished Def, whose column must belong to produto, and ties it to the product that fk
// points at. Unlike the two helpers above it leaves the property name to the caller, because the
// classes name the same column differently: pro_cd_codigo_externo is CODIGOEXTERNOPRODUTO in
// production, CODEXPRODUTO in use and consumption, CODIGOEXPRODUTO in counts and CODIGOEXTERNO in
// closings. Check the class before using one of these names elsewhere.
Def DoProduto(Def d, std::string_view fk) { return Ligado(d, "produto", fk, "pro_cd_produto"); }

}  // namespace estoque_detail

// Hands t to Classe once per table, with the class name, the table name and the field list; each
// field gives its property, label and column in that order. Keys come in two forms. Serial, and
// the keys written out in braces with the same values, leave the numbering to the table, while
// Chave is a separate helper, so exchanging one for the other changes how a row gets its key. Of
// the five ledgers, only the general one stores the operation, the grade, the company and the
// network.
void MapeiaEstoque(std::vector<TCampos>& t) {
  using namespace estoque_detail;

  // ---- ledgers ----
  Classe(t, "TEstoqueMovimento", "estoque_movimento",
         {
             Serial("esm_cd_movimento"),
             Int("CODPRODUTO", "Produto", "esm_cd_produto", kReq),
             Int("CODLOCALESTOQUE", "Local de Estoque", "esm_cd_local_estoque", kReq),
             NomeLocal("esm_cd_local_estoque"),
             Num("QUANTIDADE", "Quantidade", "esm_vl_quantidade_movimentada", kReq, teFloat03),
             Int("TIPODOC", "Tipo Documento", "esm_cd_tipo_doc_origem", kReq),
             Int("NUMERODOC", "Documento", "esm_cd_documento_origem", kReq),
             Data("DATADOC", "Data Documento", "esm_dt_documento_origem", kReq),
             Int("USUARIO", "Usuário", "esm_cd_usuario", kReq),
             Int("MAQUINA", "Máquina", "esm_cd_maquina", kReq),
             Int("TIPOOPERACAO", "Operação", "esm_cd_tipoentrada", kReq),
             Int("GRADE", "Grade", "esm_cd_produto_grade"),
             Int("CODEMPRESA", "Empresa", "esm_cd_empresa", kReq),
             Int("CODREDE", "Rede", "esm_cd_rede", kReq),
         });
  // The lot and both of its dates are marked kReq on a movement, while the balance in TEstoqueLote
  // marks only the lot, so code reading the balance has to allow for empty dates. The balance
  // repeats the product, location, supplier, lot and dates found here, but INDUSTRIALIZACAO exists
  // only on the movement. There is no company column; it has to be reached through the location.
  Classe(t, "TEstoqueMovimentoLote", "estoque_movimento_lote",
         {
             Serial("eml_cd_eme"),
             Int("CODPRODUTO", "Produto", "eml_cd_produto", kReq),
             Int("CODLOCALESTOQUE", "Local de Estoque", "eml_cd_local_estoque", kReq),
             NomeLocal("eml_cd_local_estoque"),
             Num("QUANTIDADE", "Quantidade", "eml_vl_quantidade_movimentada", kReq, teFloat03),
             Int("NUMERODOC", "Documento", "eml_cd_documento_origem", kReq),
             Int("TIPODOC", "Tipo Documento", "eml_cd_tipo_doc_origem", kReq),
             Data("DATADOC", "Data Documento", "eml_dt_documento_origem", kReq),
             Int("USUARIO", "Usuário", "eml_cd_usuario", kReq),
             Int("MAQUINA", "Máquina", "eml_cd_maquina", kReq),
             Int("INDUSTRIALIZACAO", "Propriedade do estoque", "eml_cd_industrializacao"),
             Int("CODFORNECEDOR", "Fornecedor", "eml_cd_fornecedor"),
             Txt("LOTE", "Lote", "eml_ds_lote", 20, kReq),
             Data("DATAFABRICACAO", "Fabricação", "eml_dt_fabricacao", kReq),
             Data("DATAVALIDADE", "Validade", "eml_dt_validade", kReq),
         });
  // Two documents are required on each row: NUMERODOC with TIPODOC is the one that caused the
  // movement, and NUMERODORIGEM is the entry note the goods came from. PROPRIEDADE is a
  // one-character text, whereas the lot ledger's field with the same label, INDUSTRIALIZACAO, is
  // an integer, so a value cannot be carried over from one to the other as it stands.
  Classe(t, "TEstoqueMovimentoRemessa", "estoque_movimento_remessa",
         {
             Serial("eme_cd_eme"),
             Int("CODPRODUTO", "Produto", "eme_cd_produto", kReq),
             Int("CODLOCALESTOQUE", "Local de Estoque", "eme_cd_local_estoque", kReq),
             NomeLocal("eme_cd_local_estoque"),
             Num("QUANTIDADE", "Quantidade", "eme_vl_quantidade_movimentada", kReq, teFloat03),
             Int("NUMERODOC", "Documento", "eme_cd_documento_origem", kReq),
             Int("TIPODOC", "Tipo Documento", "eme_cd_tipo_doc_origem", kReq),
             Data("DATADOC", "Data Documento", "eme_dt_documento_origem", kReq),
             Int("NUMERODORIGEM", "Nota de Entrada", "eme_cd_doc_entrada_origem", kReq),
             Int("USUARIO", "Usuário", "eme_cd_usuario", kReq),
             Int("MAQUINA", "Máquina", "eme_cd_maquina", kReq),
             Txt("PROPRIEDADE", "Propriedade do estoque", "eme_fl_propriedade", 1),
         });
  // Holds only the columns the ledgers have in common, and apart from the key and the linked
  // location name they are all marked kReq. NUMERODOC has to be read together with TIPODOC, which
  // says what kind of document the number belongs to. Like the general ledger, and unlike the lot,
  // remittance and use-and-consumption ones, it has no balance class in this block.
  Classe(t, "TEstoqueMovimentoReserva", "estoque_movimento_reserva",
         {
             Serial("emr_cd_movimento"),
             Int("CODPRODUTO", "Produto", "emr_cd_produto", kReq),
             Int("CODLOCALESTOQUE", "Local de Estoque", "emr_cd_local_estoque", kReq),
             NomeLocal("emr_cd_local_estoque"),
             Num("QUANTIDADE", "Quantidade", "emr_vl_quantidade_movimentada", kReq, teFloat03),
             Int("NUMERODOC", "Documento", "emr_cd_documento_origem", kReq),
             Int("TIPODOC", "Tipo Documento", "emr_cd_tipo_doc_origem", kReq),
             Data("DATADOC", "Data Documento", "emr_dt_documento_origem", kReq),
             Int("USUARIO", "Usuário", "emr_cd_usuario", kReq),
             Int("MAQUINA", "Máquina", "emr_cd_maquina", kReq),
         });
  // Has the same properties as the reservation ledger, so code that works by property name can
  // treat both alike; only the table and the column prefix differ. When a block like this is
  // copied for a new ledger, the prefix has to change in the argument of NomeLocal too, or the
  // location name would be tied to a column this table does not have.
  Classe(t, "TEstoqueMovimentoUsoConsumo", "estoque_movimento_uso_consumo",
         {
             Serial("emu_cd_movimento_uso_consumo"),
             Int("CODPRODUTO", "Produto", "emu_cd_produto", kReq),
             Int("CODLOCALESTOQUE", "Local de Estoque", "emu_cd_local_estoque", kReq),
             NomeLocal("emu_cd_local_estoque"),
             Num("QUANTIDADE", "Quantidade", "emu_vl_quantidade_movimentada", kReq, teFloat03),
             Int("NUMERODOC", "Documento", "emu_cd_documento_origem", kReq),
             Int("TIPODOC", "Tipo Documento", "emu_cd_tipo_doc_origem", kReq),
             Data("DATADOC", "Data Documento", "emu_dt_documento_origem", kReq),
             Int("USUARIO", "Usuário", "emu_cd_usuario", kReq),
             Int("MAQUINA", "Máquina", "emu_cd_maquina", kReq),
         });

  // ---- balances kept by the server from the ledgers ----
  Classe(t, "TEstoqueLote", "estoque_lote",
         {
             Serial("esl_cd_estoque_lote"),
             Int("CODPRODUTO", "Produto", "esl_cd_produto", kReq),
             Int("CODLOCALESTOQUE", "Local de Estoque", "esl_cd_local_estoque", kReq),
             NomeLocal("esl_cd_local_estoque"),
             EmpresaDoLocal("esl_cd_local_estoque"),
             Int("CODFORNECEDOR", "Fornecedor", "esl_cd_fornecedor"),
             Ligado(Txt("NOMEFORNECEDOR", "Fornecedor", "pes_ds_nome", 60), "pessoa", "esl_cd_fornecedor",
                    "pes_cd_pessoa"),
             Ligado(Int("CODEXFORNECECEDOR", "Cód. Fornecedor", "pes_cd_codigo_externo"), "pessoa",
                    "esl_cd_fornecedor", "pes_cd_pessoa"),
             Txt("LOTE", "Lote", "esl_ds_lote", 20, kReq),
             Data("DATAFABRICACAO", "Fabricação", "esl_dt_fabricacao"),
             Data("DATAVALIDADE", "Validade", "esl_dt_validade"),
             Num("QUANTIDADE", "Quantidade", "esl_vl_quantidade", kReq, teFloat03),
         });
  // The row keeps just the product, the location and the quantity. The entry note and the
  // ownership flag of the movements are not carried into it, so a question such as which note the
  // remaining goods came from can only be put to TEstoqueMovimentoRemessa. The location's name and
  // its company both hang on the same ere_cd_local_estoque.
  Classe(t, "TEstoqueRemessa", "estoque_remessa",
         {
             Serial("ere_cd_estoque_remessa"),
             Int("CODPRODUTO", "Produto", "ere_cd_produto", kReq),
             Int("CODLOCALESTOQUE", "Local de Estoque", "ere_cd_local_estoque", kReq),
             NomeLocal("ere_cd_local_estoque"),
             EmpresaDoLocal("ere_cd_local_estoque"),
             Num("QUANTIDADE", "Quantidade", "ere_vl_quantidade", kReq, teFloat03),
         });
  // Matches TEstoqueRemessa property for property, with its own table and prefix. CODEMPRESA is a
  // linked field here as well: the table has no such column, so a condition on the company has to
  // go through local_estoque and loe_cd_empresa.
  Classe(t, "TEstoqueUsoConsumo", "estoque_uso_consumo",
         {
             Serial("euc_cd_estoque_uso_consumo"),
             Int("CODPRODUTO", "Produto", "euc_cd_produto", kReq),
             Int("CODLOCALESTOQUE", "Local de Estoque", "euc_cd_local_estoque", kReq),
             NomeLocal("euc_cd_local_estoque"),
             EmpresaDoLocal("euc_cd_local_estoque"),
             Num("QUANTIDADE", "Quantidade", "euc_vl_quantidade", kReq, teFloat03),
         });

  // ---- production ----
  Classe(t, "TProducao", "producao",
         {
             Chave("CODIGO", "Código", "prd_cd_prd"),
             Int("CODIGOEXTERNO", "Código", "prd_cd_codigo_externo"),
             Txt("STATUS", "Status", "prd_fl_status", 1, kReq),
             Data("DATACADASTRO", "Data Cadastro", "prd_dt_producao", kReq),
             Data("DATAAUTORIZACAO", "Data Autorização", "prd_dt_autorizacao"),
             Data("DATACANCELAMENTO", "Data Cancelamento", "prd_dt_cancelamento"),
             // Cancelling justifications of up to 120 characters are accepted.
             Txt("MOTIVO", "Motivo", "prd_ds_motivo", 120),
             Int("CODEMPRESA", "Empresa", "prd_cd_empresa", kReq),
             Int("NUMERODOCUMENTO", "Documento", "prd_cd_documento"),
             Int("TIPODOCUMENTO", "Tipo Documento", "prd_cd_tipodocumento"),
         });
  // A product made by a production, tied to it by CODPRODUCAO. LOTE is plain text here, the name
  // of the lot being made, while an input line points at an existing estoque_lote row. No expiry
  // date is mapped, only the days of validity and the manufacturing date: made on 10 March with 30
  // days gives 9 April. The unit cost is set to 4 places because small costs add up: 1000 units at
  // 0.0125 cost 12.50, but at 0.01 only 10.00. The cost is marked kReq, the quantity is not.
  Classe(t, "TProducaoProduto", "producao_produto",
         {
             Chave("CODIGO", "Código", "prp_cd_prp"),
             Int("CODPRODUCAO", "Produção", "prp_cd_producao", kReq),
             Int("CODPRODUTO", "Produto", "prp_cd_produto", kReq),
             DoProduto(Int("CODIGOEXTERNOPRODUTO", "Código", "pro_cd_codigo_externo"), "prp_cd_produto"),
             DoProduto(Txt("NOMEPRODUTO", "Produto", "pro_ds_nome", 120), "prp_cd_produto"),
             DoProduto(Int("CODUNIDADE", "Unidade", "pro_cd_unidademedidasaida"), "prp_cd_produto"),
             Num("QUANTIDADE", "Quantidade", "prp_vl_quantidade", 0, teFloat03),
             Casas(Num("CUSTOUNITARIO", "Custo Unitário", "prp_vl_custounitario", kReq), 4),
             Int("DIASVALIDADE", "Dias Validade", "prp_cd_prazovalidade"),
             Data("DATAFABRICACAO", "Fabricação", "prp_dt_fabricacao"),
             Int("LOCALESTOQUE", "Local de Estoque", "prp_cd_localestoque"),
             Txt("LOTE", "Lote", "prp_ds_lote", 20),
             Int("CONTROLE", "Controle", "prp_cd_controle"),
         });
  // An input belongs to a produced product, not to the production itself: ppi_cd_producaoproduto
  // leads to prp_cd_prp, and from that row prp_cd_producao leads to the production. The lot's
  // name, dates and supplier are not stored but read through CODLOTE. The supplier takes two
  // steps, hence Ligado2: with CODLOTE 7, row 7 of estoque_lote gives esl_cd_fornecedor, and that
  // person's pes_ds_nome becomes FORNECEDOR. CODLOTE may be empty, and then none of these four has
  // a source. TIPO and GERAPRODUCAOAUTOMATICA follow the product as it is now, while
  // PERMITEALTERAR is kept on the line.
  Classe(t, "TProducaoProdutoItem", "producao_produto_insumo",
         {
             {"CODIGO", "Código", "ppi_cd_ppi", ftInteger, 0, kChave},
             Int("CODIGOPRODUCAOPRODUTO", "Produto Produzido", "ppi_cd_producaoproduto", kReq),
             Int("CODPRODUTO", "Produto", "ppi_cd_produto", kReq),
             DoProduto(Int("CODIGOEXTERNOPRODUTO", "Código", "pro_cd_codigo_externo"), "ppi_cd_produto"),
             DoProduto(Txt("NOMEPRODUTO", "Produto", "pro_ds_nome", 120), "ppi_cd_produto"),
             DoProduto(Int("CODUNIDADE", "Unidade", "pro_cd_unidademedidasaida"), "ppi_cd_produto"),
             DoProduto(Int("TIPO", "Tipo", "pro_cd_tipo"), "ppi_cd_produto"),
             DoProduto(SimNao("GERAPRODUCAOAUTOMATICA", "Gera Produção automática", "pro_fl_producaoautomatica"),
                       "ppi_cd_produto"),
             Num("QUANTIDADE", "Quantidade", "ppi_vl_quantidade", 0, teFloat03),
             Num("QUANTIDADEUNITARIA", "Quantidade Unitária", "ppi_vl_quantidade_unitaria", 0, teFloat03),
             Casas(Num("CUSTOUNITARIO", "Custo Unitário", "ppi_vl_custounitario"), 4),
             Int("LOCALESTOQUE", "Local de Estoque", "ppi_cd_localestoque"),
             SimNao("PERMITEALTERAR", "Permite Alterar", "ppi_fl_alteraquantidade"),
             Int("CODLOTE", "Lote", "ppi_cd_lote"),
             Ligado(Txt("LOTE", "Lote", "esl_ds_lote", 20), "estoque_lote", "ppi_cd_lote", "esl_cd_estoque_lote"),
             Ligado(Data("DATAFABRICACAO", "Fabricação", "esl_dt_fabricacao"), "estoque_lote", "ppi_cd_lote",
                    "esl_cd_estoque_lote"),
             Ligado(Data("DATAVALIDADE", "Validade", "esl_dt_validade"), "estoque_lote", "ppi_cd_lote",
                    "esl_cd_estoque_lote"),
             Ligado2(Txt("FORNECEDOR", "Fornecedor", "pes_ds_nome", 60), "estoque_lote", "ppi_cd_lote",
                     "esl_cd_estoque_lote", "pessoa", "esl_cd_fornecedor", "pes_cd_pessoa"),
             Int("CONTROLE", "Controle", "ppi_cd_controle"),
         });

  // ---- use-and-consumption control ----
  Classe(t, "TControleUsoConsumo", "controleusoconsumo",
         {
             Chave("CODIGO", "Código", "con_cd_controleusoconsumo"),
             Int("CODIGOEXTERNO", "Código", "con_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "con_ds_descricao", 80, kReq),
             Int("RETIRADOPOR", "Retirado por", "con_cd_retiradopor", kReq),
             Ligado(Int("CODEXRETIRADOPOR", "Cód. Retirado por", "pes_cd_codigo_externo"), "pessoa",
                    "con_cd_retiradopor", "pes_cd_pessoa"),
             Ligado(Txt("NOMERETIRADOPOR", "Retirado por", "pes_ds_nome", 60), "pessoa", "con_cd_retiradopor",
                    "pes_cd_pessoa"),
             Int("CODEMPRESA", "Empresa", "con_cd_empresa", kReq),
             Int("USUARIO", "Usuário", "con_cd_usuario", kReq),
             Memo("OBSERVACAO", "Observação", "con_tx_observacao"),
             Data("DATAINCLUSAO", "Data Inclusão", "con_dt_datainclusao", kReq),
             DataHora("DATAALTERACAO", "Data Alteração", "con_dt_data_alteracao"),
         });
  // The lines of a TControleUsoConsumo, which holds who took the goods, the company and the date,
  // so none of that is repeated here. CODCONTROLEUSOCONSUMO is not marked kReq, unlike the parent
  // column of the production, count and closing lines, so the code that saves a line has to see
  // that it is filled. Each line names its own location, so one control can draw from several.
  Classe(t, "TControleUsoConsumoProduto", "controleusoconsumo_produto",
         {
             Chave("CODIGO", "Código", "cop_cd_controleusoconsumoproduto"),
             Int("CODCONTROLEUSOCONSUMO", "Controle", "cop_cd_controleusoconsumo"),
             Int("CODPRODUTO", "Produto", "cop_cd_produto", kReq),
             DoProduto(Int("CODEXPRODUTO", "Código", "pro_cd_codigo_externo"), "cop_cd_produto"),
             DoProduto(Txt("NOMEPRODUTO", "Produto", "pro_ds_nome", 120), "cop_cd_produto"),
             Num("QUANTIDADE", "Quantidade", "cop_vl_quantidade", kReq, teFloat03),
             Int("LOCALESTOQUE", "Local de Estoque", "cop_cd_localestoque"),
         });

  // ---- counts and closings ----
  Classe(t, "TContagemEstoque", "contagem_estoque",
         {
             {"CODIGO", "Código", "con_cd_contagem_estoque", ftInteger, 0, kChave},
             Int("CODIGOEXTERNO", "Código", "con_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "con_ds_descricao", 60, kReq),
             Int("CODRESPONSAVEL", "Responsável", "con_cd_responsavel", kReq),
             Ligado(Int("CODEXRESPONSAVEL", "Cód. Responsável", "pes_cd_codigo_externo"), "pessoa",
                    "con_cd_responsavel", "pes_cd_pessoa"),
             Ligado(Txt("NOMERESPONSAVEL", "Responsável", "pes_ds_nome", 60), "pessoa", "con_cd_responsavel",
                    "pes_cd_pessoa"),
             Data("DATACONTAGEM", "Data Contagem", "con_dt_datacontagem", kReq),
             Data("DATAINCLUSAO", "Data Inclusão", "con_dt_datainclusao"),
             Int("USUARIO", "Usuário", "con_cd_usuario"),
             Int("CODEMPRESA", "Cód. Empresa", "con_cd_empresa"),
             Txt("STATUS", "Status", "con_fl_status", 1),
             Txt("CODLOCALESTOQUE", "Local de Estoque", "con_cd_local_estoque", 20, kReq),
             Int("CODNFEENTRADA", "NF-e Entrada", "con_cd_nfetipoentrada"),
             Int("CODNFESAIDA", "NF-e Saída", "con_cd_nfetiposaida"),
         });
  // The location is not on the line but on the count, where CODLOCALESTOQUE is a text of 20 and
  // has no linked name. The counted quantity and the adjustment are separate columns, so writing
  // one does not lose the other. The count's table shares the con_ prefix with controleusoconsumo,
  // and names such as con_cd_codigo_externo, con_cd_empresa and con_cd_usuario exist in both, so a
  // query that joins the two must qualify them.
  Classe(t, "TContagemEstoqueItem", "contagem_estoque_item",
         {
             {"CODIGO", "Código", "coi_cd_contagem_estoque_item", ftInteger, 0, kChave},
             Int("CODCONTAGEMESTOQUE", "Contagem", "coi_cd_contagem_estoque", kReq),
             Int("CODPRODUTO", "Produto", "coi_cd_produto", kReq),
             DoProduto(Int("CODIGOEXPRODUTO", "Código", "pro_cd_codigo_externo"), "coi_cd_produto"),
             DoProduto(Txt("NOMEPRODUTO", "Produto", "pro_ds_nome", 120), "coi_cd_produto"),
             DoProduto(Int("CODUNIDADESAIDA", "Unidade", "pro_cd_unidademedidasaida"), "coi_cd_produto"),
             Num("QUANTIDADE", "Quantidade", "coi_vl_quantidade", 0, teFloat03),
             Num("QUANTIDADEAJUSTE", "Quantidade Ajuste", "coi_vl_quantidade_ajuste", 0, teFloat03),
         });
  // ---- pre-counts: shares of one location's count, summed later into counts ----
  Classe(t, "TPreContagem", "pre_contagem",
         {
             Chave("CODIGO", "Código", "prc_cd_pre_contagem"),
             Int("CODEMPRESA", "Cód. Empresa", "prc_cd_empresa"),
             Int("CODIGOEXTERNO", "Código", "prc_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "prc_ds_descricao", 60, kReq),
             Int("CODRESPONSAVEL", "Responsável", "prc_cd_responsavel", kReq),
             Ligado(Int("CODEXRESPONSAVEL", "Cód. Responsável", "pes_cd_codigo_externo"), "pessoa",
                    "prc_cd_responsavel", "pes_cd_pessoa"),
             Ligado(Txt("NOMERESPONSAVEL", "Responsável", "pes_ds_nome", 60), "pessoa", "prc_cd_responsavel",
                    "pes_cd_pessoa"),
             Data("DATAINCLUSAO", "Data Inclusão", "prc_dt_data_inclusao", kReq),
             Data("DATACONTAGEM", "Data Pré Contagem", "prc_dt_data_pre_contagem", kReq),
             Txt("STATUS", "Status", "prc_fl_status", 1),
             Int("USUARIO", "Usuário", "prc_cd_usuario"),
             Txt("CODLOCALESTOQUE", "Local de Estoque", "prc_cd_local_estoque", 20, kReq),
             Txt("CODPRECONTCONVERTIDA", "Convertida em", "prc_cd_pre_contagem_convertida", 20),
         });
  // Lines are numbered by their table, so two workstations never draw the same key.
  Classe(t, "TPreContagemItem", "pre_contagem_item",
         {
             Serial("pri_cd_pre_contagem_item"),
             Int("CODPRECONTAGEM", "Pré Contagem", "pri_cd_pre_contagem", kReq),
             Int("CODPRODUTO", "Produto", "pri_cd_produto", kReq),
             DoProduto(Int("CODIGOEXPRODUTO", "Código", "pro_cd_codigo_externo"), "pri_cd_produto"),
             DoProduto(Txt("NOMEPRODUTO", "Produto", "pro_ds_nome", 120), "pri_cd_produto"),
             Num("QUANTIDADE", "Quantidade", "pri_vl_quantidade", 0, teFloat03),
             DoProduto(Int("CODUNIDADESAIDA", "Unidade", "pro_cd_unidademedidasaida"), "pri_cd_produto"),
         });
  // Carries two dates that are easily confused: DATAINCLUSAO is when the row was entered, DATA is
  // the date of the closing itself. The company is stored only here, as the lines have no company
  // column. The lines' table uses the same esf_ prefix, and esf_cd_estoque_fechamento exists in
  // both tables, as the key here and as the parent column there, so a join has to qualify it.
  Classe(t, "TFechamentoEstoque", "estoque_fechamento",
         {
             Chave("CODIGO", "Código", "esf_cd_estoque_fechamento"),
             Data("DATAINCLUSAO", "Data Inclusão", "esf_dt_inclusao", kReq),
             Data("DATA", "Data", "esf_dt_data", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "esf_cd_empresa", kReq),
         });
  // The key is esf_cd_esf; esf_cd_estoque_fechamento points at the closing. CODESTOQUE is a
  // location, and its name is linked by hand because NomeLocal would call the property
  // NOMELOCALESTOQUE. Cost, sale price and quantities are stored on the line and so stay as they
  // were written, while the product's code and name are read from produto and follow later changes
  // there. All eight quantities are marked kReq, so a product without movement needs an explicit
  // zero in them. Nothing here derives one quantity from another; whoever fills the line must keep
  // them consistent.
  Classe(t, "TFechamentoEstoqueItem", "estoque_fechamento_item",
         {
             {"CODIGO", "Código", "esf_cd_esf", ftInteger, 0, kChave},
             Int("CODFECHAMENTO", "Fechamento", "esf_cd_estoque_fechamento", kReq),
             Int("CODPRODUTO", "Produto", "esf_cd_produto", kReq),
             DoProduto(Int("CODIGOEXTERNO", "Código", "pro_cd_codigo_externo"), "esf_cd_produto"),
             DoProduto(Txt("NOMEPRODUTO", "Produto", "pro_ds_nome", 120), "esf_cd_produto"),
             Int("CODESTOQUE", "Local de Estoque", "esf_cd_estoque", kReq),
             Ligado(Txt("NOMEESTOQUE", "Local de Estoque", "loe_ds_descricao", 20), "local_estoque", "esf_cd_estoque",
                    "loe_cd_local_estoque"),
             Dinheiro("VALORCUSTO", "Custo", "esf_vl_custo", kReq),
             Dinheiro("VALORVENDA", "Venda", "esf_vl_venda", kReq),
             Num("INICIAL", "Inicial", "esf_vl_quantidadeinicial", kReq, teFloat03),
             Num("ENTRADAS", "Entradas", "esf_vl_quantidadeentrada", kReq, teFloat03),
             Num("SAIDAS", "Saídas", "esf_vl_quantidadesaida", kReq, teFloat03),
             Num("ATUAL", "Atual", "esf_vl_quantidadeatual", kReq, teFloat03),
             Num("POSPERIODO", "Pós Período", "esf_vl_quantidadeforaperiodo", kReq, teFloat03),
             Num("ESTOQUEMENSAL", "Estoque Mensal", "esf_vl_quantidadeperiodo", kReq, teFloat03),
             Num("APURADA", "Apurada", "esf_vl_quantidadeapurada", kReq, teFloat03),
             Num("AJUSTADA", "Ajustada", "esf_vl_quantidadeajuste", kReq, teFloat03),
         });
  // CUSTOTOTAL is a stored figure, not a sum made by the mapping, so a change to the cost or
  // quantity of an item does not reach it unless it is written again. The two locking columns,
  // bloqueado and ts_bloqueio, lack the esi_ prefix of the others; they have to match the table's
  // names exactly, so they should not be renamed for the sake of uniformity. TSBLOQUEIO is not
  // marked kReq, which lets a book that was never locked leave it empty, and it keeps the time as
  // well as the day.
  Classe(t, "TFechamentoInventario", "estoque_inventario",
         {
             Chave("CODIGO", "Código", "esi_cd_estoque_inventario"),
             Data("DATAINCLUSAO", "Data Inclusão", "esi_dt_inclusao", kReq),
             Data("DATA", "Data", "esi_dt_data", kReq),
             Num("CUSTOTOTAL", "Custo Total", "esi_vl_custototal", kReq, teDinheiro),
             Int("CODEMPRESA", "Cód. Empresa", "esi_cd_empresa", kReq),
             SimNao("BLOQUEADO", "Bloqueado", "bloqueado"),
             DataHora("TSBLOQUEIO", "Bloqueio", "ts_bloqueio"),
         });
  // Unlike a closing line, an inventory line has no location, so stock of one product held in two
  // places cannot be told apart here. Cost, sale price and both quantities are stored with the
  // line, but the NCM, unit, type, code and name are read from produto through efi_cd_produto. If
  // a product's NCM is changed after the book was made, the old book shows the new NCM next to the
  // old cost.
  Classe(t, "TFechamentoInventarioItem", "estoque_inventario_item",
         {
             {"CODIGO", "Código", "efi_cd_efi", ftInteger, 0, kChave},
             Int("CODINVENTARIO", "Cód. Inventário", "efi_cd_estoque_inventario", kReq),
             Int("CODPRODUTO", "Produto", "efi_cd_produto", kReq),
             DoProduto(Int("CODIGOEXTERNO", "Código", "pro_cd_codigo_externo"), "efi_cd_produto"),
             DoProduto(Txt("NOMEPRODUTO", "Produto", "pro_ds_nome", 120), "efi_cd_produto"),
             Num("VALORCUSTO", "Custo", "efi_vl_custo", kReq, teDinheiro),
             Num("VALORVENDA", "Venda", "efi_vl_venda", kReq, teDinheiro),
             Num("ATUAL", "Quantidade Atual", "efi_vl_quantidadeatual", kReq, teFloat03),
             Num("ESTOQUEMENSAL", "Quantidade Mensal", "efi_vl_quantidadeperiodo", kReq, teFloat03),
             DoProduto(Int("NCM", "NCM", "pro_cd_ncm"), "efi_cd_produto"),
             DoProduto(Int("UNIDADE", "Unidade", "pro_cd_unidademedidasaida"), "efi_cd_produto"),
             DoProduto(Int("TIPO", "Tipo", "pro_cd_tipo"), "efi_cd_produto"),
         });
}

}  // namespace qv::datamodel::blocos
