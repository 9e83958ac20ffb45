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
}

}  // namespace qv::datamodel::blocos
