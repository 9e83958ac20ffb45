// Mapping blocks of the session, users, permissions, networks and per-company configuration.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

void MapeiaSistema(std::vector<TCampos>& t) {
  Classe(t, "TRede", "rede",
         {
             Chave("CODIGO", "Código", "red_cd_rede"),
             Txt("DESCRICAO", "Descrição", "red_ds_descricao", 100, kReq),
         });

  // Columns of the person the user register joins; the person register extends this block.
  Classe(t, "TPessoa", "pessoa",
         {
             Chave("CODIGO", "Código interno", "pes_cd_pessoa"),
             Int("CODIGOEXTERNO", "Código", "pes_cd_codigo_externo"),
             Txt("NOME", "Nome", "pes_ds_nome", 60, kReq),
             Txt("EMAIL", "E-mail", "pes_ds_email", 60),
             SimNao("FUNCIONARIO", "Funcionário", "pes_fl_funcionario"),
             Int("CODEMPRESA", "Cód. Empresa", "pes_cd_empresa"),
             Int("REDE", "Rede", "pes_cd_rede"),
             Txt("TELEFONE1", "Telefone 1", "pes_ds_telefone1", 15, 0, teTelefone),
             Txt("TELEFONE2", "Telefone 2", "pes_ds_telefone2", 15, 0, teTelefone),
             Txt("CELULAR1", "Celular 1", "pes_ds_celular1", 15, 0, teCelular),
             Txt("CELULAR2", "Celular 2", "pes_ds_celular2", 15, 0, teCelular),
         });

  Classe(t, "TUsuario", "usuario",
         {
             Chave("CODIGO", "Código interno", "usu_cd_usuario"),
             Int("CODIGOEXTERNO", "Código", "usu_cd_codigo_externo"),
             Txt("NOME", "Nome", "usu_ds_nome", 60, kReq),
             Txt("LOGIN", "Login", "usu_ds_login", 20, kReq),
             Txt("SENHA", "Senha", "usu_ds_senha", 20),
             Int("CODPERFIL", "Perfil", "usu_cd_perfil"),
             Int("CODEMPRESA", "Cód. Empresa", "usu_cd_empresa"),
             SimNao("STATUS", "Ativo", "usu_fl_status"),
             SimNao("LOGADO", "Logado", "usu_fl_logado"),
             Int("CODMAQUINA", "Máquina", "usu_cd_maquina"),
             SimNao("EXCLUIDO", "Excluído", "usu_fl_excluido"),
             Txt("EMAIL", "E-mail", "usu_ds_email", 60),
             SimNao("PERMITECANCELAMENTO", "Permite Cancelamento", "usu_fl_permite_cancelamento"),
             Txt("SENHACANCELAMENTO", "Senha Cancelamento", "usu_ds_senha_cancelamento", 20),
             Int("CODFUNCIONARIO", "Funcionário", "usu_cd_pessoa"),
             Ligado(Int("CODEXFUNCIONARIO", "Cód. Funcionário", "pes_cd_codigo_externo"), "pessoa", "usu_cd_pessoa",
                    "pes_cd_pessoa"),
             Ligado(Txt("NOMEFUNCIONARIO", "Nome Funcionário", "pes_ds_nome", 60), "pessoa", "usu_cd_pessoa",
                    "pes_cd_pessoa"),
             SimNao("FUNCAOVENDEDOR", "Vendedor", "usu_fl_funcao_vendedor"),
             Int("NIVEL", "Nível", "usu_cd_nivel"),
             SimNao("IMPLANTACAO", "Implantação", "usu_fl_implantacao"),
             SimNao("POLITICA_LIDA", "Política de uso lida", "usu_fl_politica_lida"),
             DataHora("DATA_POLITICA_LIDA", "Data da leitura da política", "usu_dt_politica_lida"),
             Txt("VERSAO_POLITICA_LIDA", "Versão da política lida", "usu_ds_versao_politica_lida", 200),
         });

  Classe(t, "TPermissao", "sistema_permissao",
         {
             Chave("CODIGO", "Código", "spe_cd_permissao"),
             Int("CODUSUARIO", "Usuário", "spe_cd_usuario", kReq),
             Int("CODFORM", "Módulo", "spe_cd_modulo"),
             Int("CODROTINA", "Rotina", "spe_cd_rotina"),
             Int("PERMISSAO", "Permissão", "spe_fl_permissao", kReq),
         });

  Classe(t, "TEmpresaConfiguracao", "empresa_configuracao",
         {
             Chave("CODIGO", "Codigo", "emc_cd_emc"),
             Int("CODEMPRESA", "Cód. Empresa", "emc_cd_empresa", kReq),
             Memo("EMAIL", "EMAIL", "emc_tx_email"),
             Memo("CERTIFICADO", "CERTIFICADO", "emc_tx_certificado"),
             Memo("PROXY", "PROXY", "emc_tx_proxy"),
             Memo("SPEDFISCAL", "SPEDFISCAL", "emc_tx_spedfiscal"),
             Memo("NFE", "NFE", "emc_tx_nfe"),
             Memo("NFSE", "NFSE", "emc_tx_nfse"),
             Memo("MDFE", "MDFE", "emc_tx_mdfe"),
             Memo("CTE", "CTE", "emc_tx_cte"),
             Memo("CTEOS", "CTEOS", "emc_tx_cteos"),
             Memo("MANIFESTO", "MANIFESTO", "emc_tx_manifesto"),
             Memo("PEDIDO", "PEDIDO", "emc_tx_pedido"),
             Memo("CONTROLEVIAGENS", "CONTROLEVIAGENS", "emc_tx_controleviagens"),
             Memo("COMISSAO", "COMISSAO", "emc_tx_comissao"),
             Memo("ORDEMSERVICO", "ORDEMSERVICO", "emc_tx_ordemservico"),
             Memo("CONSIGNACAO", "CONSIGNACAO", "emc_tx_consignacao"),
             Memo("FORMAPAGMERVOPDV", "FORMAPAGMERVOPDV", "emc_tx_formapgmervopdv"),
             Memo("TITULORECEBER", "TITULORECEBER", "emc_tx_tituloreceber"),
             Memo("PICPAY", "PICPAY", "emc_tx_picpay"),
             Memo("ORCAMENTO", "ORCAMENTO", "emc_tx_orcamento"),
             Memo("IMENDES", "IMENDES", "emc_tx_imendes"),
             Memo("TRAY", "TRAY", "emc_tx_tray"),
             Memo("ENTRADANOTA", "ENTRADANOTA", "emc_tx_entradanota"),
             Memo("CHEQUEPAGAR", "CHEQUEPAGAR", "emc_tx_chequepagar"),
             Memo("TITULOPAGAR", "TITULOPAGAR", "emc_tx_titulopagar"),
             Memo("TOVANEL", "TOVANEL", "emc_tx_tovanel"),
             Memo("ROMANEIO", "ROMANEIO", "emc_tx_romaneio"),
         });

  // One integer version per auxiliary table; the property names are the cache file stems.
  Classe(t, "TVersaoAuxiliares", "auxiliares.versao_auxiliares",
         {
             Chave("CODIGO", "Código", "vxa_cd_versao"),
             Int("CFOP", "CFOP", "vxa_cd_cfop"),
             Int("CEST", "CEST", "vxa_cd_cest"),
             Int("PAIS", "PAIS", "vxa_cd_pais"),
             Int("BANCO", "BANCO", "vxa_cd_banco"),
             Int("CST", "CST", "vxa_cd_cst"),
             Int("NCM", "NCM", "vxa_cd_ncm"),
             Int("CSOSN", "CSOSN", "vxa_cd_csosn"),
             Int("CSTIPI", "CSTIPI", "vxa_cd_cstipi"),
             Int("CSTORIGEM", "CSTORIGEM", "vxa_cd_cstorigem"),
             Int("CSTCOFINS", "CSTCOFINS", "vxa_cd_cstcofins"),
             Int("CSTPIS", "CSTPIS", "vxa_cd_cstpis"),
             Int("MUNICIPIO", "MUNICIPIO", "vxa_cd_municipio"),
             Int("NATUREZARECEITA", "NATUREZARECEITA", "vxa_cd_naturezareceita"),
             Int("UNIDADE", "UNIDADE", "vxa_cd_unidade"),
             Int("ESTADO", "ESTADO", "vxa_cd_estado"),
             Int("ANP", "ANP", "vxa_cd_anp"),
             Int("AJUSTEAPURACAO", "AJUSTEAPURACAO", "vxa_cd_ajusteapuracao"),
             Int("PRODUTOTIPO", "PRODUTOTIPO", "vxa_cd_produtotipo"),
             Int("NATUREZAOPERACAO", "NATUREZAOPERACAO", "vxa_cd_naturezaoperacao"),
             Int("CLASSERISCO", "CLASSERISCO", "vxa_cd_classerisco"),
             Int("GRUPOEMBALAGEM", "GRUPOEMBALAGEM", "vxa_cd_grupoembalagem"),
             Int("TIPOEIXO", "TIPOEIXO", "vxa_cd_tipoeixo"),
             Int("BANDEIRATEF", "BANDEIRATEF", "vxa_cd_bandeiratef"),
             Int("CNAETIPO", "CNAETIPO", "vxa_cd_cnaetipo"),
             Int("COMISSAOTIPO", "COMISSAOTIPO", "vxa_cd_comissaotipo"),
             Int("AJUSTEAPURACAODIFERENCIAL", "AJUSTEAPURACAODIFERENCIAL", "vxa_cd_ajusteapuracaodiferencial"),
             Int("TIPOEMBARCACAO", "TIPOEMBARCACAO", "vxa_cd_tipoembarcacao"),
             Int("PEDIDOSTATUSANDAMENTO", "PEDIDOSTATUSANDAMENTO", "vxa_cd_pedidostatusandamento"),
         });

  Classe(t, "TVersaoAuxiliaresEmpresa", "versaoauxiliares_empresa",
         {
             Chave("CODIGO", "Código", "vae_cd_vae"),
             Int("CODEMPRESA", "Cód. Empresa", "vae_cd_empresa"),
             Int("CFOP", "CFOP", "vae_cd_cfop"),
         });
}

}  // namespace qv::datamodel::blocos
