// Mapping blocks of the tax files' records: the history of the files the application server
// generated, one row per file, written by the server after each generation and only read by the
// windows.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

void MapeiaArquivosFiscais(std::vector<TCampos>& t) {
  // The workstations have no register of their own: the row keeps the workstation's code, and its
  // name when the server was told one.
  Classe(t, "TSintegra", "sintegra",
         {
             ChaveDoBanco("sin_cd_sintegra"),
             Int("EMPRESA", "Empresa", "sin_cd_empresa", kReq),
             Data("DATASINTEGRA", "Data Sintegra", "sin_dt_sintegra", kReq),
             Int("MAQUINA", "Máquina", "sin_cd_maquina"),
             Int("FINALIDADE", "Finalidade", "sin_fl_finalidade"),
             Int("USUARIO", "Usuário", "sin_cd_usuario"),
             Data("DATAGERADO", "Data Geração", "sin_dt_geracao"),
             Ligado(Txt("NOMEUSUARIO", "Usuário", "usu_ds_nome", 60), "usuario", "sin_cd_usuario", "usu_cd_usuario"),
             Txt("NOMEMAQUINA", "Máquina", "sin_ds_nome_maquina", 60),
         });
  // The SPED Fiscal history: the server writes a row per file with the credit balance the month
  // carries into the next; the window writes a corrected balance by hand (MODIFICADOMANUAL 1), which
  // a later generation of that month keeps.
  Classe(t, "TSpedFiscal", "spedfiscal",
         {
             Chave("CODIGO", "Código", "spd_cd_spd"),
             Int("EMPRESA", "Empresa", "spd_cd_empresa", kReq),
             Dinheiro("SALDOCREDOR", "Saldo Credor", "spd_vl_saldocredor"),
             Data("DATASPED", "Data Sped", "spd_dt_sped", kReq),
             Int("MAQUINA", "Máquina", "spd_cd_maquina"),
             Int("FINALIDADE", "Finalidade", "spd_cd_finalidade"),
             Int("USUARIO", "Usuário", "spd_cd_usuario"),
             Int("MODIFICADOMANUAL", "Modifica Manualmente", "spd_fl_modificadomanualmente"),
             Data("DATAGERADO", "Data de Geração", "spd_dt_geracao"),
             Ligado(Txt("NOMEUSUARIO", "Usuário", "usu_ds_nome", 60), "usuario", "spd_cd_usuario", "usu_cd_usuario"),
             Txt("NOMEMAQUINA", "Máquina", "spd_ds_nome_maquina", 60),
         });
  // The SPED Contribuições history: the server writes a row per file; the window only reads it.
  Classe(t, "TSpedContribuicao", "spedcontribuicoes",
         {
             Chave("CODIGO", "Código", "spc_cd_spc"),
             Int("EMPRESA", "Empresa", "spc_cd_empresa", kReq),
             Dinheiro("SALDOCREDOR", "Saldo Credor", "spc_vl_saldocredor"),
             Data("DATASPED", "Data Sped", "spc_dt_sped", kReq),
             Int("MAQUINA", "Máquina", "spc_cd_maquina"),
             Int("FINALIDADE", "Finalidade", "spc_cd_finalidade"),
             Int("USUARIO", "Usuário", "spc_cd_usuario"),
             Int("MODIFICADOMANUAL", "Modifica Manualmente", "spc_fl_modificadomanualmente"),
             Data("DATAGERADO", "Data de Geração", "spc_dt_geracao"),
             Ligado(Txt("NOMEUSUARIO", "Usuário", "usu_ds_nome", 60), "usuario", "spc_cd_usuario", "usu_cd_usuario"),
             Txt("NOMEMAQUINA", "Máquina", "spc_ds_nome_maquina", 60),
         });
  // CIAP: one entry per fixed asset whose ICMS credit is appropriated in 48 parcels, and the inbound
  // note items whose ICMS makes up that credit.
  Classe(t, "TCiap", "ciap",
         {
             Chave("CODIGO", "Código", "cia_cd_ciap"),
             Int("CODIGOEXTERNO", "Código externo", "cia_cd_codigo_externo"),
             Int("CODEMPRESA", "Empresa", "cia_cd_empresa", kReq),
             Data("DATAMOVIMENTO", "Data Movimento", "cia_dt_movimento", kReq),
             Int("CODPROATIVOIMOBILIZADO", "Cód Prod. Ativo Imobilizado", "cia_cd_prod_ativoimobilizado", kReq),
             Ligado(Int("CODIGOEXTERNOPRODUTO", "Código", "pro_cd_codigo_externo"), "produto",
                    "cia_cd_prod_ativoimobilizado", "pro_cd_produto"),
             Ligado(Txt("NOMEPRODUTO", "Nome do Produto", "pro_ds_nome", 120), "produto", "cia_cd_prod_ativoimobilizado",
                    "pro_cd_produto"),
             Int("CODPLANOCONTASCONTABIL", "Cód Plano Contas Contábil", "cia_cd_plano_contabil", kReq),
             Ligado(Txt("PLANOCONTAS", "Código Plano de contas", "pcc_ds_codigo_plano", 60), "plano_contas_contabil",
                    "cia_cd_plano_contabil", "pcc_cd_pcc"),
             Ligado(Txt("DESCPLANOCONTAS", "Plano de contas", "pcc_ds_plano_conta", 60), "plano_contas_contabil",
                    "cia_cd_plano_contabil", "pcc_cd_pcc"),
             Txt("FUNCAO", "Função Ativo Imobilizado", "cia_ds_funcao", 120, kReq),
             Int("CODCENTROCUSTO", "Cód. Centro Custo", "cia_cd_centro_custo", kReq),
             Ligado(Txt("NOMECENTROCUSTO", "Centro de Custo", "cec_ds_centro_custo", 60), "centro_custo",
                    "cia_cd_centro_custo", "cec_cd_centro_custo"),
             Int("TIPOATIVO", "Tipo Ativo Imobilizado", "cia_cd_tipo_ativoimobilizado", kReq),
             Dinheiro("VALORTOTAL", "Valor Total", "cia_vl_valortotal", kReq),
             Data("DATACONCLUSAO", "Data Conclusão", "cia_dt_conclusao"),
             Int("USUARIO", "Usuário", "cia_cd_usuario"),
             Int("CODIGOAJAPURACAO", "Código de Ajuste de Apuração", "cia_cd_codigoajapurado", kReq),
             Ligado(Txt("CODIGOEXAJAAPURACAO", "Código Externo do Apuração", "aap_ds_codigo", 9),
                    "auxiliares.ajuste_apuracao", "cia_cd_codigoajapurado", "aap_cd_aap"),
             Txt("DESCCOMPLEMENTARAJUSTE", "Descrição Compl E111", "cia_ds_desccomplajapurado", 50, kReq),
         });
  Classe(t, "TCiapItem", "ciap_item",
         {
             ChaveDoBanco("cii_cd_ciap_item"),
             Int("CODCIAP", "Código Ciap", "cii_cd_ciap"),
             Int("CODDOCUMENTO", "Cód Documento", "cii_cd_documento", kReq),
             Int("CONTROLEDOCITEM", "Controle Doc Item", "cii_cd_controle_documento", kReq),
             Data("DATAINCLUSAO", "Data Inclusão", "cii_dt_inclusao", kReq),
             Int("CODPROATIVOIMOBITEM", "Cód Prod. Ativo Imob Item", "cii_cd_prod_ativoimobilizado", kReq),
             Ligado(Int("CODIGOEXTERNOPRODUTO", "Código", "pro_cd_codigo_externo"), "produto",
                    "cii_cd_prod_ativoimobilizado", "pro_cd_produto"),
             Ligado(Txt("NOMEPRODUTO", "Nome do Produto", "pro_ds_nome", 120), "produto", "cii_cd_prod_ativoimobilizado",
                    "pro_cd_produto"),
             Dinheiro("VALORICMS", "Valor Icms", "cii_vl_valor_icms", kReq),
             Dinheiro("VALORICMSST", "Valor Icms St", "cii_vl_valor_icms_st"),
             Dinheiro("VALORICMSFRETE", "Valor Icms Frete", "cii_vl_valor_icms_frete"),
         });

  // The products an audit query sent and the tax-classification service did not answer: one row
  // per company and product (a unique index keeps it so), dropped once a later query answers it.
  Classe(t, "TProdutoAuditoriaPendente", "produto_auditoria_pendente",
         {
             ChaveDoBanco("pap_cd_prod_aud_pend"),
             Int("CODEMPRESA", "Empresa", "pap_cd_empresa", kReq),
             Int("CODIGOPRODUTO", "Produto", "pap_cd_produto", kReq),
             Data("DATACONSULTA", "Data Consulta", "pap_dt_consulta", kReq),
             Ligado(Int("CODIGOEXTERNOPRODUTO", "Código", "pro_cd_codigo_externo"), "produto", "pap_cd_produto",
                    "pro_cd_produto"),
             Ligado(Txt("NOMEPRODUTO", "Produto", "pro_ds_nome", 120), "produto", "pap_cd_produto", "pro_cd_produto"),
             Ligado(Txt("CODBARRASPRODUTO", "Cód. Barras", "pro_ds_codigobarras", 15), "produto", "pap_cd_produto",
                    "pro_cd_produto"),
         });
}

}  // namespace qv::datamodel::blocos
