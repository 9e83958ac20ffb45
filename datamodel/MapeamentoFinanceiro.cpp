// Mapping blocks of the money records: transfers and Pix receipts, customer credit, payable titles,
// and the records whose state a reversal puts back (cards, wallets, cheques, commissions,
// contributions). Blocks that hold only what the reversal and the server's upkeep touch are minimal
// on purpose: the modules that own those records extend them in place.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

// Fills the vector passed by the caller with one block per money record, each a Classe call that
// ties a class name to its table and to a list of fields. A field gives the property name, its
// caption, its column and, where they apply, a text width and the kReq mark. Fields wrapped in
// Ligado take their column from another table, matched by a column of this one to the key of that
// one. No block refers to another, so the calls share nothing but the vector. The function
// computes nothing from the data itself: it only describes it.
void MapeiaFinanceiro(std::vector<TCampos>& t) {
  // Both plan fields at the end join through trb_cd_plano_conta, the same column that
  // CODPLANOCONTA exposes, so the plan is changed through CODPLANOCONTA and the code and name
  // follow from the joined row. That column is not required, so a transfer with no plan has no
  // joined row to take them from. DOCUMENTO and CODDOCUMENTO are separate values: the first is
  // optional text of up to 40 characters, the second a required integer that goes with the
  // one-character TIPODOCUMENTO.
  Classe(t, "TTransferenciaBancaria", "transferencia_bancaria",
         {
             Chave("CODIGO", "Código", "trb_cd_transferencia_bancaria"),
             Txt("DOCUMENTO", "Documento", "trb_ds_documento", 40),
             Txt("CONTAORIGEM", "Conta Origem", "trb_ds_conta_origem", 100),
             Data("DATATRANSFERENCIA", "Data Transferência", "trb_dt_transferencia_bancaria", kReq),
             Dinheiro("VALORTRANSFERENCIA", "Valor", "trb_vl_transferencia_bancaria", kReq),
             Dinheiro("VALORTAXA", "Taxa", "trb_vl_taxa", kReq),
             Int("TIPO", "Tipo", "trb_cd_tipo", kReq),
             Txt("INSTITUICAO", "Instituição", "trb_ds_instituicao", 100),
             Txt("PAGADOR", "Pagador", "trb_ds_nome_pagador", 100),
             Txt("DOCUMENTOPAGADOR", "Documento Pagador", "trb_ds_documento_pagador", 20),
             Int("CONTA", "Conta", "trb_cd_conta", kReq),
             Txt("TIPODOCUMENTO", "Tipo Documento", "trb_fl_tipo_documento", 1, kReq),
             Int("CODDOCUMENTO", "Cód. Documento", "trb_cd_documento", kReq),
             Txt("STATUS", "Status", "trb_fl_status", 1, kReq),
             Txt("MOTIVOBAIXA", "Motivo Baixa", "trb_ds_motivo_baixa", 120),
             Data("DATACOMPENSACAO", "Data Compensação", "trb_dt_data_compensacao"),
             Int("CODPLANOCONTA", "Plano de Contas", "trb_cd_plano_conta"),
             Int("CODCENTROCUSTO", "Centro de Custo", "trb_cd_centro_custo"),
             Int("CODEMPRESA", "Cód. Empresa", "trb_cd_empresa", kReq),
             Ligado(Txt("CODIGOPLANO", "Código Plano", "plc_ds_codigo_plano", 10), "plano_conta", "trb_cd_plano_conta",
                    "plc_cd_plano_conta"),
             Ligado(Txt("NOMEPLANOCONTA", "Plano de Contas", "plc_ds_plano_conta", 60), "plano_conta",
                    "trb_cd_plano_conta", "plc_cd_plano_conta"),
         });

  // The person's usable credit is kept by the server from the entries in force.
  Classe(t, "TPessoaCredito", "pessoa_credito",
         {
             Chave("CODIGO", "Código", "pcr_cd_pessoa_credito"),
             Txt("DESCRICAO", "Descrição", "pcr_ds_descricao", 120),
             Ligado(Int("CODIGOEXTERNO", "Código", "pes_cd_codigo_externo"), "pessoa", "pcr_cd_pessoa", "pes_cd_pessoa"),
             Ligado(Txt("NOMEPESSOA", "Nome", "pes_ds_nome", 60), "pessoa", "pcr_cd_pessoa", "pes_cd_pessoa"),
             Int("CODPESSOA", "Pessoa", "pcr_cd_pessoa", kReq),
             Dinheiro("VALOR", "Valor", "pcr_vl_valor", kReq),
             DataHora("DATAHORAMOVIMENTO", "Data/Hora", "pcr_ts_data_hora_movimento"),
             Int("TIPODOCORIGEM", "Tipo Documento Origem", "pcr_cd_tipo_doc_origem", kReq),
             Int("CODDOCORIGEM", "Documento Origem", "pcr_cd_documento_origem", kReq),
             Data("DATADOCORIGEM", "Data Documento Origem", "pcr_dt_documento_origem", kReq),
             Int("MAQUINA", "Máquina", "pcr_cd_maquina", kReq),
             Int("USUARIO", "Usuário", "pcr_cd_usuario", kReq),
             Int("TIPOOPERACAO", "Tipo Operação", "pcr_cd_tipo", kReq),
             Ligado(Dinheiro("CREDITOUSO", "Crédito", "pes_vl_credito_uso"), "pessoa", "pcr_cd_pessoa",
                    "pes_cd_pessoa"),
             SimNao("EXCLUIDO", "Excluído", "pcr_fl_excluido"),
             Int("CODEMPRESA", "Cód. Empresa", "pcr_cd_empresa", kReq),
         });

  // Four properties describe the supplier or its bank by join, and the stored codes are what link
  // them. NOMEFORNECEDOR and CODEXFORNECEDOR read two columns of the same pessoa row, found by
  // tpg_cd_fornecedor; CODFORNECEDOR holds that key, while CODEXFORNECEDOR is the person's
  // external code and must not be used in its place. The settlement fields (PAGAMENTO, VALORPAGO,
  // DESCONTO, ACRESCIMO, CODCONTAPGTO) are optional because a title exists before it is paid, yet
  // PAGO is required from the start. TIPODOCUMENTO is an integer here, although its column has the
  // fl prefix and the transfer block maps the same property as one character.
  Classe(t, "TTituloPagar", "titulo_pagar",
         {
             Chave("CODIGO", "Código interno", "tpg_cd_titulo_pagar"),
             Int("CODIGOEXTERNO", "Código", "tpg_cd_codigo_externo"),
             Ligado(Txt("NOMEFORNECEDOR", "Fornecedor", "pes_ds_nome", 60), "pessoa", "tpg_cd_fornecedor",
                    "pes_cd_pessoa"),
             Ligado(Int("CODEXFORNECEDOR", "Cód. Fornecedor", "pes_cd_codigo_externo"), "pessoa", "tpg_cd_fornecedor",
                    "pes_cd_pessoa"),
             Data("VENCIMENTO", "Data de Vencimento", "tpg_dt_vencimento", kReq),
             Dinheiro("VALOR", "Valor do Título", "tpg_vl_titulo_pagar", kReq),
             Int("CODCENTROCUSTO", "Centro de Custo", "tpg_cd_centro_custo"),
             Ligado(Txt("NOMECENTROCUSTO", "Centro de Custo", "cec_ds_centro_custo", 60), "centro_custo",
                    "tpg_cd_centro_custo", "cec_cd_centro_custo"),
             Int("CODDOCUMENTO", "Cód. documento entrada", "tpg_cd_documentogerador"),
             Int("CODFORNECEDOR", "Fornecedor", "tpg_cd_fornecedor", kReq),
             Int("CODPLANOCONTA", "Plano de Contas", "tpg_cd_plano_conta"),
             Ligado(Txt("CODIGOPLANO", "Código Plano", "plc_ds_codigo_plano", 10), "plano_conta", "tpg_cd_plano_conta",
                    "plc_cd_plano_conta"),
             Ligado(Txt("NOMEPLANOCONTA", "Plano de Contas", "plc_ds_plano_conta", 60), "plano_conta",
                    "tpg_cd_plano_conta", "plc_cd_plano_conta"),
             Txt("NUMEROTITULO", "Número do Título", "tpg_ds_numero_titulo", 20, kReq),
             Data("PAGAMENTO", "Pagamento", "tpg_dt_pagamento"),
             Dinheiro("VALORPAGO", "Valor Pago", "tpg_vl_pago"),
             Txt("DESCRICAO", "Descrição", "tpg_ds_titulo_pagar", 60, kReq),
             Dinheiro("DESCONTO", "Desconto", "tpg_vl_desconto"),
             Dinheiro("ACRESCIMO", "Acréscimo", "tpg_vl_acrescimo"),
             Txt("PAGO", "Pago", "tpg_fl_pago", 1, kReq),
             Data("DATATITULO", "Data do Título", "tpg_dt_titulo_pagar", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "tpg_cd_empresa", kReq),
             Int("CODCONTAPGTO", "Conta", "tpg_cd_conta_pagamento"),
             Int("TIPODOCUMENTO", "Tipo Documento", "tpg_fl_tipodocumento"),
             Int("PARCELA", "Parcela", "tpg_cd_parcela"),
             Int("NUMPARCELAS", "Parcelas", "tpg_cd_num_parcelas"),
             Int("CODBANCOEMISSOR", "Banco Emissor", "tpg_cd_codbancoemissor"),
             Ligado(Txt("NOMEBANCO", "Banco", "ban_ds_nome", 60), "auxiliares.banco", "tpg_cd_codbancoemissor",
                    "ban_cd_banco"),
             Txt("STATUS", "Status", "tpg_fl_status", 1),
             Txt("MOTIVOBAIXADO", "Motivo Baixa", "tpg_ds_motivobaixa", 120),
             Int("ORIGEMDOCUMENTO", "Origem Documento", "tpg_cd_origemdocumento"),
             Data("DATACOMPENSACAO", "Data Compensação", "tpg_dt_datacompensacao"),
             Txt("PAGAMENTOPARCIAL", "Pagamento Parcial", "tpg_fl_pagamento_parcial", 1),
         });

  // Only what the account's joined CNAB reads; the bank-slip settings extend it.
  Classe(t, "TConfiguracaoBoleto", "financeiro.boleto_configuracao",
         {
             Chave("CODIGO", "Código", "cbl_cd_boleto_configuracao"),
             Int("CODCONTA", "Conta", "cbl_cd_conta"),
             Int("CNAB", "CNAB", "cbl_cd_cnab"),
         });
  // The plan and cost centre are plain codes here, with no Ligado fields for their names as in the
  // payable title, so a caller that needs the names has to get them elsewhere. STATUS, the
  // remittance date and the received amount are all optional; the company is the one field marked
  // as required.
  Classe(t, "TCartao", "cartao",
         {
             Chave("CODIGO", "Código", "car_cd_cartao"),
             Int("CODEMPRESA", "Cód. Empresa", "car_cd_empresa", kReq),
             Txt("STATUS", "Status", "car_fl_status", 1),
             Data("DATAREMESSA", "Data Remessa", "car_dt_dataremessa"),
             Dinheiro("VALRECEBIDO", "Valor Recebido", "car_vl_recebido"),
             Int("CODPLANOCONTA", "Plano de Contas", "car_cd_plano_conta"),
             Int("CODCENTROCUSTO", "Centro de Custo", "car_cd_centro_custo"),
         });
  // Close to the card block, but with a commission amount and without plan or cost centre, so code
  // that handles both cannot expect CODPLANOCONTA or CODCENTROCUSTO here. Column names do not
  // carry over by swapping the prefix either: the remittance date is cad_dt_data_remessa here and
  // car_dt_dataremessa on the card.
  Classe(t, "TCarteiraDigital", "carteira_digital",
         {
             Chave("CODIGO", "Código", "cad_cd_carteira_digital"),
             Int("CODEMPRESA", "Cód. Empresa", "cad_cd_empresa", kReq),
             Txt("STATUS", "Status", "cad_fl_status", 1),
             Dinheiro("VALRECEBIDO", "Valor Recebido", "cad_vl_recebido"),
             Dinheiro("VALORCOMISSAO", "Comissão", "cad_vl_comissao"),
             Data("DATAREMESSA", "Data Remessa", "cad_dt_data_remessa"),
         });
  // STATUS and RECEBIDO are separate one-character columns, so changing one leaves the other as it
  // was; only STATUS is required. The two plan properties at the end have room for a single value
  // between them: if one were given 12 and the other 15, the column could keep just one, and a
  // later read would show that same number under both names.
  Classe(t, "TChequeReceber", "cheque_receber",
         {
             Chave("CODIGO", "Código", "chr_cd_cheque"),
             Txt("STATUS", "Status", "chr_fl_status", 1, kReq),
             Int("CODEMPRESA", "Cód. Empresa", "chr_cd_empresa", kReq),
             Int("CODCENTROCUSTO", "Centro de Custo", "chr_cd_centro_custo"),
             Txt("RECEBIDO", "Recebido", "chr_fl_recebido", 1),
             // Two properties of the record share one column: the chart entry of a discount's interest
             // and that of a payment to a supplier are never both in use.
             Int("CODPLANOCONTAJUROS", "Plano de Contas Juros", "chr_cd_planocontajuros"),
             Int("CODPLANOCONTAPAGFOR", "Plano de Contas Pag. Fornecedor", "chr_cd_planocontajuros"),
         });
  // Property names differ slightly from the other payable record: the paying account is
  // CODCONTAPAGAMENTO here and CODCONTAPGTO on the title, and the plan is CODPLANOCONTAS with a
  // final S. Code that looks fields up by name has to use this block's spelling. STATUS is
  // optional here, while the received cheque requires it.
  Classe(t, "TChequePagar", "cheque_pagar",
         {
             Chave("CODIGO", "Código", "chp_cd_chequepagar"),
             Int("CODEMPRESA", "Cód. Empresa", "chp_cd_empresa", kReq),
             Data("PAGAMENTO", "Pagamento", "chp_dt_pagamento"),
             Txt("STATUS", "Status", "chp_fl_status", 1),
             Int("CODCONTAPAGAMENTO", "Conta", "chp_cd_contapagamento"),
             Int("CODPLANOCONTAS", "Plano de Contas", "chp_cd_plano_conta"),
             Int("CODCENTROCUSTO", "Centro de Custo", "chp_cd_contro_custo"),
         });
  // The paid state is spread over three columns: the flag, the payment date and the account
  // movement code. None of them is required, so a commission that has not been paid can leave them
  // empty, and code that undoes a payment has to consider the three together.
  Classe(t, "TComissaoPagamento", "comissao_pagamento",
         {
             Chave("CODIGO", "Código", "cop_cd_comissao_pagamento"),
             Txt("COMISSAOPAGA", "Comissão Paga", "cop_fl_comissaopaga", 1),
             Int("CODEMPRESA", "Cód. Empresa", "cop_cd_empresa", kReq),
             Int("CODCONTAMOVIMENTO", "Movimento", "cop_cd_conta_movimento"),
             Data("DATACOMISSAOPAGA", "Data Pagamento", "cop_dt_datacomissaopaga"),
         });
  // This is the one block whose CODEMPRESA is not marked as required, so a contribution may come
  // without a company and a filter on that column would miss it. The state is held in SITUACAO,
  // which is required, not in a STATUS property.
  Classe(t, "TContribuicao", "contribuicao",
         {
             Chave("CODIGO", "Código", "con_cd_contribuicao"),
             Int("CODEMPRESA", "Código empresa", "con_cd_empresa"),
             Txt("DESCRICAO", "Descrição", "con_ds_descricao", 100, kReq),
             Txt("SITUACAO", "Situação", "con_fl_situacao", 1, kReq),
         });
  // There is no company property here, so a rule applied through CODEMPRESA cannot reach this
  // record. The description is limited to 20 characters, the shortest of the descriptions mapped
  // here.
  Classe(t, "TPdv", "pdv",
         {
             Chave("CODIGO", "Código", "pdv_cd_pdv"),
             Txt("DESCRICAO", "Descrição", "pdv_ds_pdv", 20),
         });

  // Records whose keys were the highest plus one: the server numbers them from sequences now.
  Classe(t, "TContaLancamentoAutomatico", "conta_lancamento_automatico",
         {
             Chave("CODIGO", "Código", "cca_cd_cca"),
             Int("CODCONTA", "Conta", "cca_cd_conta"),
             Int("SAIDAAUTOMATICA", "Baixa Lançamento", "cca_cd_saida_automatica"),
             Int("SAIDAJUROS", "Juros", "cca_cd_saida_juros"),
             Int("SAIDAIOF", "IOF", "cca_cd_saida_iof"),
             Int("SAIDADESCONTO", "Desconto", "cca_cd_saida_desconto"),
             Int("ENTRADAAUTOMATICA", "Baixa Lançamento", "cca_cd_entrada_automatica"),
             Int("ENTRADAJUROS", "Juros", "cca_cd_entrada_juros"),
             Int("ENTRADAIOF", "IOF", "cca_cd_entrada_iof"),
             Int("ENTRADADESCONTO", "Desconto", "cca_cd_entrada_desconto"),
         });
  // Since the key comes from a sequence, code that creates a record must not work out its own.
  // With 40 as the highest key, a caller that picked 41 could clash with the 41 the sequence hands
  // out later. The company still has to be supplied.
  Classe(t, "TTituloReceberRenegociado", "titulo_receber_renegociado",
         {
             Chave("CODIGO", "Código", "trr_cd_titulo_receber_renegociado"),
             Int("CODEMPRESA", "Cód. Empresa", "trr_cd_empresa", kReq),
         });
  // The table name carries its schema, caixa, as the bank-slip block's does with financeiro. The
  // record has no company property; what it requires is the CODCAIXA it belongs to.
  Classe(t, "TDespesa", "caixa.despesa",
         {
             Chave("CODIGO", "Código", "des_cd_despesa"),
             Int("CODCAIXA", "Caixa", "des_cd_caixa", kReq),
         });
  // Here CODCAIXA is optional and the company is required, the reverse of the expense block above,
  // so an employee expense can exist without a caixa. ESTORNADO lets the row itself carry its
  // reversed state; the expense above maps no such flag.
  Classe(t, "TFuncionarioDespesa", "funcionario_despesa",
         {
             Chave("CODIGO", "Código", "fud_cd_funcionario_despesa"),
             Int("CODEMPRESA", "Cód. Empresa", "fud_cd_empresa", kReq),
             Int("CODCAIXA", "Caixa", "fud_cd_caixa"),
             Txt("ESTORNADO", "Estornado", "fud_fl_estornado", 1),
         });
  // CODIGO and CODEMPRESA recur across the blocks with a different column prefix each time, fed_
  // in this one, so a property name identifies a column only together with its class.
  Classe(t, "TFechamentoDespesa", "fechamento_despesa",
         {
             Chave("CODIGO", "Código", "fed_cd_fechamento_despesa"),
             Int("CODEMPRESA", "Cód. Empresa", "fed_cd_empresa", kReq),
         });
}

}  // namespace qv::datamodel::blocos
