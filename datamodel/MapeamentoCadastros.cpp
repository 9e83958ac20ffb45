// Mapping blocks of the company's registers created with it: chart of accounts, payment terms,
// stock locations, CNAE rows and the PIS/COFINS regimes.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

// Describes as data how the register classes map to tables: a Classe call names a class and its
// table and lists the properties, and t gathers the result for the caller. A property ties a name
// and a caption to a column, with a type, size and flags such as kReq. Helpers like Txt and Int
// cover ordinary cases; bare braces are used where the flags or type must be spelled out. Ligado
// marks a property read from another table: it names that table, the column here that points to it
// and the column matched there. These names are plain strings, so the compiler catches no
// misspelling.
void MapeiaCadastros(std::vector<TCampos>& t) {
  // Accounts form a tree: PLANOCONTAPAI points to the parent and is optional, so a top account can
  // leave it empty, while NIVEL is required and is not derived here. PCDEBITO and PCCREDITO both
  // point into a different chart, plano_contas_contabil, so its code and description are linked
  // twice, and the third argument of Ligado tells the two sides apart. With PCDEBITO 15 and
  // PCCREDITO 22, pcc_ds_codigo_plano of row 15 is read as CODIGOPLANODEBITO and that of row 22 as
  // CODIGOPLANOCREDITO. Exchanging the pointer columns would still compile, but would put the
  // credit account under the debit caption.
  Classe(t, "TPlanoConta", "plano_conta",
         {
             Chave("CODIGO", "Código", "plc_cd_plano_conta"),
             Txt("CODIGOPLANO", "Código Plano", "plc_ds_codigo_plano", 10, kReq),
             Txt("DESCRICAO", "Descrição", "plc_ds_plano_conta", 60, kReq),
             Int("CODEMPRESA", "Cód. Empresa", "plc_cd_empresa", kReq),
             Int("PLANOCONTAPAI", "Plano de Conta Pai", "plc_cd_plano_conta_pai"),
             Txt("TIPO", "Tipo", "plc_fl_tipo", 1, kReq),
             SimNao("PERMITEEXCLUIR", "Permite Excluir", "plc_fl_permite_excluir"),
             Int("NIVEL", "Nível", "plc_cd_nivel", kReq),
             SimNao("APURADRE", "Apura DRE", "plc_fl_apura_dre"),
             Int("PCDEBITO", "Conta Débito", "plc_cd_pc_debito"),
             Int("PCCREDITO", "Conta Crédito", "plc_cd_pc_credito"),
             Ligado(Txt("CODIGOPLANODEBITO", "Código Conta Débito", "pcc_ds_codigo_plano", 60), "plano_contas_contabil",
                    "plc_cd_pc_debito", "pcc_cd_pcc"),
             Ligado(Txt("DESCPLANOCONTASCONTABILDEBITO", "Conta Débito", "pcc_ds_plano_conta", 60),
                    "plano_contas_contabil", "plc_cd_pc_debito", "pcc_cd_pcc"),
             Ligado(Txt("CODIGOPLANOCREDITO", "Código Conta Crédito", "pcc_ds_codigo_plano", 60),
                    "plano_contas_contabil", "plc_cd_pc_credito", "pcc_cd_pcc"),
             Ligado(Txt("DESCPLANOCONTASCONTABILCREDITO", "Conta Crédito", "pcc_ds_plano_conta", 60),
                    "plano_contas_contabil", "plc_cd_pc_credito", "pcc_cd_pcc"),
             SimNao("USAPLANOCONTA", "Usa Plano de Conta", "plc_fl_usa_plano_conta"),
             Int("IDGRUPODRE", "Grupo DRE", "plc_cd_grupo_dre"),
             Int("IDGRUPORESULTADOECONOMICO", "Grupo Resultado Econômico", "plc_cd_grupo_resultado_economico"),
             SimNao("APURADESPESA", "Apura Despesa", "plc_fl_apura_despesa"),
         });

  // CODIGO and CODIGOEXTERNO share the caption "Código" but are different values: the first is the
  // row's key, the second a separate, optional code, so a search by one must not be fed the other.
  // Apart from the key, DESCRICAO alone is required; the day counts, the number of instalments and
  // the payment form may all be empty, and code that builds instalments has to cope with that.
  // DIASPRIMEIRA is kept apart from DIASPRAZO, so the wait for the first instalment can differ
  // from the interval, such as 10 days and then 30. PREVISAOPRIMEIRA is stored in
  // pra_cd_tipo_data, a column its name does not suggest.
  Classe(t, "TPrazo", "prazo",
         {
             Chave("CODIGO", "Código", "pra_cd_prazo"),
             Int("CODIGOEXTERNO", "Código", "pra_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "pra_ds_descricao", 60, kReq),
             Int("CODEMPRESA", "Cód. Empresa", "pra_cd_empresa"),
             Int("CODFORMAPAGAMENTO", "Forma de Pagamento", "pra_cd_formapagamento"),
             Int("AVISTAAPRAZO", "Tipo Pagamento", "pra_cd_avistaaprazo"),
             Int("DIASPRAZO", "Dias (Intervalo)", "pra_cd_diasprazo"),
             Int("DIASPRIMEIRA", "Dias (Primeira)", "pra_cd_diasprimeira"),
             Int("PREVISAOPRIMEIRA", "Previsão Primeira Parcela", "pra_cd_tipo_data"),
             Int("DIAMESPESPECIFICO", "Dia do Mês Específico", "pra_cd_diamesespecifico"),
             Int("PARCELASPERMITIDAS", "Qtde. Parcelas", "pra_cd_parcelaspermitidas"),
             Memo("OBSERVACAO", "Observação", "pra_tx_observacao"),
             SimNao("PADRAO", "Padrão", "pra_fl_padrao"),
         });

  // PRINCIPAL and ATIVO are required, so a row must state both flags instead of leaving them
  // empty, whereas CODEMPRESA and CODIGOEXTERNO may be absent. The block describes one row at a
  // time: a rule across rows, such as how many main locations a company has, is not expressed
  // here. DESCRICAO holds 20 characters, less than the 60 of a payment term, so a longer name does
  // not fit. Inbound invoices and their items keep a location in their own LOCALESTOQUE without a
  // Ligado, so those blocks give its number but not its description, which has to be looked up in
  // this table.
  Classe(t, "TLocalEstoque", "local_estoque",
         {
             Chave("CODIGO", "Código interno", "loe_cd_local_estoque"),
             Int("CODIGOEXTERNO", "Código", "loe_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "loe_ds_descricao", 20, kReq),
             SimNao("PRINCIPAL", "Principal", "loe_fl_principal", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "loe_cd_empresa"),
             SimNao("ATIVO", "Ativo", "loe_fl_ativo", kReq),
         });

  // The key is not required: an insert without one leaves it to the table's sequence.
  Classe(t, "TCnae", "cnae",
         {
             {"CODIGO", "Código", "cae_cd_cnae", ftInteger, 0, kChave},
             Int("CODIGOTIPO", "Cnae", "cae_cd_cnaetipo", kReq),
             Ligado(Txt("DESCRICAO", "Descrição", "can_ds_descricao", 150), "auxiliares.cnae_tipo", "cae_cd_cnaetipo",
                    "can_cd_cnae"),
             Int("CODEMPRESA", "Cód. Empresa", "cae_cd_empresa", kReq),
         });

  // A Simples Nacional company's regime of the IBS and the CBS over a period (1 inside the DAS, 2 the
  // IBS by the regular regime past the sub-limit, 3 the option for the regular regime, made for each
  // half-year); a day no period covers follows the company's CRT.
  Classe(t, "TRegimeIbsCbs", "empresa_regime_ibscbs",
         {
             Chave("CODIGO", "Código", "eri_cd_regime_ibscbs"),
             Int("CODEMPRESA", "Cód. Empresa", "eri_cd_empresa", kReq),
             Data("INICIO", "Início", "eri_dt_inicio", kReq),
             Data("FIM", "Fim", "eri_dt_fim"),
             Int("REGIME", "Regime do IBS/CBS", "eri_cd_regime", kReq),
         });

  // The accountant's figures of a month (its first day) for one activity of the Simples' annexes: the
  // DAS's effective rate and the IBS's and the CBS's shares of it, in percent.
  Classe(t, "TPartilhaDas", "partilha_das",
         {
             Chave("CODIGO", "Código", "pds_cd_partilha_das"),
             Int("CODEMPRESA", "Cód. Empresa", "pds_cd_empresa", kReq),
             Data("COMPETENCIA", "Competência", "pds_dt_competencia", kReq),
             Txt("CATIVSN", "Atividade", "pds_ds_cativsn", 2, kReq),
             {"ALIQUOTAEFETIVA", "Alíquota Efetiva do DAS", "pds_pc_aliquota_efetiva", ftCurrency, 0, kReq, teFloat04},
             {"PARTILHAIBS", "Parcela do IBS", "pds_pc_partilha_ibs", ftCurrency, 0, kReq, teFloat04},
             {"PARTILHACBS", "Parcela da CBS", "pds_pc_partilha_cbs", ftCurrency, 0, kReq, teFloat04},
         });

  // A company's override of a national CFOP; two key fields, keys taken as the highest plus one.
  Classe(t, "TCfopCliente", "cfop_cliente",
         {
             Chave("CODIGO", "Código", "cfp_cd_cfp"),
             {"CODIGOCFOP", "Código Cfop", "cfp_cd_cfop", ftInteger, 0, kChave | kReq},
             SimNao("MOVIMENTAESTOQUE", "Mov. Estoque", "cfp_fl_movimenta_estoque", kReq),
             SimNao("ALTERAESTOQUE", "Altera. Estoque", "cfp_fl_altera_estoque", kReq),
             Int("CODIGOPLANOCONTAS", "Cód. Plano Contas", "cfp_cd_plano_contas_contabil"),
             Int("CODEMPRESA", "Código da Empresa", "cfp_cd_empresa", kReq),
             Ligado(Txt("TIPO", "Tipo", "cfo_fl_tipo", 1), "auxiliares.cfop", "cfp_cd_cfop", "cfo_cd_cfop"),
             Ligado(Txt("MOVIMENTAESTOQUECFOP", "Mov. Estoque", "cfo_fl_movimenta_estoque", 1), "auxiliares.cfop",
                    "cfp_cd_cfop", "cfo_cd_cfop"),
             Ligado(Txt("ALTERAESTOQUECFOP", "Altera. Estoque", "cfo_fl_altera_estoque", 1), "auxiliares.cfop",
                    "cfp_cd_cfop", "cfo_cd_cfop"),
             Ligado(Txt("CFOP", "CFOP", "cfo_ds_cfop", 5), "auxiliares.cfop", "cfp_cd_cfop", "cfo_cd_cfop"),
             Ligado(Memo("DESCRICAO", "Descrição", "cfo_ds_descricao"), "auxiliares.cfop", "cfp_cd_cfop", "cfo_cd_cfop"),
             Ligado(Memo("OBSERVACAO", "Observações", "cfo_tx_observacoes"), "auxiliares.cfop", "cfp_cd_cfop",
                    "cfo_cd_cfop"),
             Ligado(Int("IDDESTINO", "Tipo Estadual/Interestadual/Exterior", "cfo_cd_iddest"), "auxiliares.cfop",
                    "cfp_cd_cfop", "cfo_cd_cfop"),
             Ligado(Txt("TIPOOPERACAO", "Tipo Operação", "cfo_fl_tipooperacao", 1), "auxiliares.cfop", "cfp_cd_cfop",
                    "cfo_cd_cfop"),
             Ligado(Txt("CODIGOEXTERNOPLANOCONTAS", "Código Plano Contas", "pcc_ds_codigo_plano", 20),
                    "plano_contas_contabil", "cfp_cd_plano_contas_contabil", "pcc_cd_pcc"),
             Ligado(Txt("DESCRICAOPLANOCONTAS", "Desc Plano Contas", "pcc_ds_plano_conta", 60), "plano_contas_contabil",
                    "cfp_cd_plano_contas_contabil", "pcc_cd_pcc"),
             SimNao("DESATIVAVALORAPROXTRIBUTO", "Desativar Valor Aproximado Tributos",
                    "cfp_fl_desativa_vl_aprox_tributos", kReq),
             Txt("NATUREZAOPERACAO", "Natureza Operação", "cfp_ds_natureza_operacao", 60),
             // The national CFOP's last day in force: the company's list no longer offers one past it.
             Ligado(Data("FIMVIGENCIA", "Fim Vigência", "cfo_dt_fim_vigencia"), "auxiliares.cfop", "cfp_cd_cfop",
                    "cfo_cd_cfop"),
         });

  // The rates belong to a regime and not to a company: the table is in the auxiliares schema and
  // the block has no CODEMPRESA. TEmpresa picks a regime in TIPOIMPOSTO and links both rates by
  // matching emp_cd_tipoimposto to tri_cd_tributacaopiscofins. With TIPOIMPOSTO 2, say, a company
  // reads the rates of the row whose CODIGO is 2, so editing that row changes what all companies
  // on it read. A column renamed here must be renamed in TEmpresa's links too. The 0 before
  // TePercentual fills the flags argument, which comes before the edit type, and leaves both rates
  // optional.
  Classe(t, "TTributacaoPisCofins", "auxiliares.tributacaopiscofins",
         {
             Chave("CODIGO", "Código", "tri_cd_tributacaopiscofins"),
             Num("TRIBUTACAOPIS", "PIS", "tri_vl_tributacaopis", 0, TePercentual),
             Num("TRIBUTACAOCOFINS", "COFINS", "tri_vl_tributacaocofins", 0, TePercentual),
             Txt("TRIBUTACAO", "Tributação", "tri_ds_tributacao", 60),
         });

  // A customer's equipment or vehicle that service orders are opened for. The server numbers
  // CODIGOEXTERNO per company; an asset carries only the fields of its kind (TIPOBEM 0 general
  // object, 1 vehicle).
  Classe(t, "TBem", "bem",
         {
             Chave("CODIGO", "Código", "bem_cd_bem"),
             Int("CODIGOEXTERNO", "Código", "bem_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "bem_ds_descricao", 60, kReq),
             Int("CODEMPRESA", "Código Empresa", "bem_cd_empresa", kReq),
             Int("CODCLIENTE", "Cliente", "bem_cd_cliente", kReq),
             Ligado(Txt("NOMECLIENTE", "Cliente", "pes_ds_nome", 60), "pessoa", "bem_cd_cliente", "pes_cd_pessoa"),
             Ligado(Int("CODEXCLIENTE", "Código Cliente", "pes_cd_codigo_externo"), "pessoa", "bem_cd_cliente",
                    "pes_cd_pessoa"),
             Int("TIPOBEM", "Tipo do Bem", "bem_cd_tipobem", kReq),
             Txt("MARCAGERAL", "Marca", "bem_ds_marcageral", 30),
             Txt("MODELOGERAL", "Modelo", "bem_ds_modelogeral", 30),
             Txt("NUMEROSERIEGERAL", "Número Série", "bem_ds_numeroseriegeral", 30),
             Txt("ACESSORIOSGERAL", "Acessórios", "bem_ds_acessoriosgeral", 60),
             Txt("PLACAVEICULO", "Placa do Veículo", "bem_ds_placaveiculo", 10),
             Txt("FABRICANTEVEICULO", "Fabricante", "bem_ds_fabricanteveiculo", 30),
             Txt("MODELOVEICULO", "Modelo", "bem_ds_modeloveiculo", 30),
             Int("ANOVEICULO", "Ano", "bem_cd_anoveiculo"),
             Txt("CHASSIVEICULO", "Chassi", "bem_ds_chassiveiculo", 30),
             Num("KMVEICULO", "Km", "bem_vl_kmveiculo"),
             Int("CODCOMBUSTIVELVEICULO", "Combustível", "bem_cd_combustivelveiculo"),
             Ligado(Txt("DESCCOMBUSTIVELVEICULO", "Combustível", "cmb_ds_descricao", 30), "auxiliares.combustivel",
                    "bem_cd_combustivelveiculo", "cmb_cd_combustivel"),
             Txt("CORVEICULO", "Cor", "bem_ds_corveiculo", 50),
         });

}

}  // namespace qv::datamodel::blocos
