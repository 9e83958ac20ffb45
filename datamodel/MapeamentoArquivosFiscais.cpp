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
