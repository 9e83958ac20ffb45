// Mapping blocks of the auxiliary tables: national and fiscal code lists that the program keeps
// cached on the workstation and the pickers read.

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

namespace auxiliares_detail {

// The many code lists that hold only a code and its description; the fiscal code lists also keep
// the code itself, whose text the NF-e joins beside the key.
void CodigoDescricao(std::vector<TCampos>& t, std::string_view classe, std::string_view tabela, std::string_view colCodigo,
                     std::string_view colDescricao, int tamanho, std::initializer_list<Def> codigo = {}) {
  Classe(t, classe, tabela,
         {
             Chave("CODIGO", "Código", colCodigo),
             Txt("DESCRICAO", "Descrição", colDescricao, tamanho, kReq),
         });
  Classe(t, classe, tabela, codigo);
}

}  // namespace auxiliares_detail

void MapeiaAuxiliares(std::vector<TCampos>& t) {
  using auxiliares_detail::CodigoDescricao;

  Classe(t, "TCfop", "auxiliares.cfop",
         {
             Chave("CODIGO", "Código", "cfo_cd_cfop"),
             Txt("CFOP", "CFOP", "cfo_ds_cfop", 5, kReq),
             Txt("DESCRICAO", "Descrição", "cfo_ds_descricao", 500, kReq),
             Txt("TIPO", "Tipo", "cfo_fl_tipo", 1),
             SimNao("MOVIMENTAESTOQUE", "Mov. Estoque", "cfo_fl_movimenta_estoque"),
             Memo("OBSERVACAO", "Observações", "cfo_tx_observacoes"),
             Int("IDDESTINO", "Tipo Estadual/Interestadual/Exterior", "cfo_cd_iddest"),
             SimNao("ALTERAESTOQUE", "Altera. Estoque", "cfo_fl_altera_estoque"),
             Txt("TIPOOPERACAO", "Tipo Operação", "cfo_fl_tipooperacao", 1),
         });
  Classe(t, "TCest", "auxiliares.cest",
         {
             Chave("CODIGO", "Código", "ces_cd_cest"),
             Txt("CEST", "CEST", "ces_ds_cest", 9, kReq),
             Txt("NCM", "NCM", "ces_ds_ncm", 10),
             Txt("DESCRICAO", "Descrição", "ces_ds_descricao", 500),
         });
  Classe(t, "TPais", "auxiliares.paises",
         {
             Chave("CODIGO", "Código", "pai_cd_pais"),
             Txt("NOME", "Nome", "pai_ds_nome", 60, kReq),
         });
  Classe(t, "TBanco", "auxiliares.banco",
         {
             Chave("CODIGO", "Código", "ban_cd_banco"),
             Txt("NUMERO", "Número", "ban_ds_numero", 5),
             Txt("NOME", "Nome", "ban_ds_nome", 100, kReq),
         });
  CodigoDescricao(t, "TCst", "auxiliares.cst", "cst_cd_cst", "cst_ds_descricao", 200,
                  {Txt("CST", "CST", "cst_ds_cst", 3)});
  Classe(t, "TNcm", "auxiliares.ncm",
         {
             Chave("CODIGO", "Código", "ncm_cd_ncm"),
             Txt("NCM", "NCM", "ncm_ds_ncm", 10, kReq),
             Memo("DESCRICAO", "Descrição", "ncm_tx_descricao"),
             Txt("EXNCM", "EX", "ncm_ds_exncm", 3),
             Num("IMPNACIONALFEDERAL", "Imposto Federal Nacional", "ncm_vl_impnacionalfederal", 0, tefloat02),
             Num("IMPIMPORTADO", "Imposto Federal Importado", "ncm_vl_impimportado", 0, tefloat02),
             Num("IMPESTADUAL", "Imposto Estadual", "ncm_vl_impestadual", 0, tefloat02),
             Num("IMPMUNICIPAL", "Imposto Municipal", "ncm_vl_impmunicipal", 0, tefloat02),
         });
  // The fuels a serviced vehicle runs on; seeded with the server's schema.
  CodigoDescricao(t, "TCombustivel", "auxiliares.combustivel", "cmb_cd_combustivel", "cmb_ds_descricao", 30);
  CodigoDescricao(t, "TCsosn", "auxiliares.csosn", "cso_cd_csosn", "cso_ds_descricao", 200,
                  {Txt("CSOSN", "CSOSN", "cso_ds_csosn", 3)});
  CodigoDescricao(t, "TCstIpi", "auxiliares.cstipi", "cip_cd_cstipi", "cip_ds_descricao", 200,
                  {Txt("CSTIPI", "CST IPI", "cip_ds_cstipi", 2)});
  CodigoDescricao(t, "TCstOrigem", "auxiliares.cst_origem", "cor_cd_cst_origem", "cor_ds_descricao", 200,
                  {Txt("ORIGEM", "Origem", "cor_ds_origem", 1)});
  CodigoDescricao(t, "TCstCofins", "auxiliares.cstcofins", "cco_cd_cstcofins", "cco_ds_descricao", 200,
                  {Txt("CSTCOFINS", "CST COFINS", "cco_ds_cstcofins", 2)});
  CodigoDescricao(t, "TCstPis", "auxiliares.cstpis", "cpi_cd_cstpis", "cpi_ds_descricao", 200,
                  {Txt("CSTPIS", "CST PIS", "cpi_ds_cstpis", 2)});
  Classe(t, "TMunicipio", "auxiliares.municipio",
         {
             Chave("CODIGO", "Código", "mun_cd_municipio"),
             Txt("UF", "UF", "mun_ds_uf", 2, kReq),
             Txt("NOME", "Nome", "mun_ds_municipio", 60, kReq),
             Txt("ESTADO", "Estado", "mun_ds_estado", 60),
         });
  // A nature of revenue belongs to one PIS/COFINS CST (its two-digit text) and has a three-digit
  // code of its own; the product pickers list only the natures of the product's exit CST.
  CodigoDescricao(t, "TNaturezareceita", "auxiliares.natureza_receita", "nre_cd_natureza_receita", "nre_ds_descricao",
                  500,
                  {Txt("CSTPISCOFINS", "CST PIS/COFINS", "nre_ds_cstpiscofins", 2),
                   Txt("NATUREZARECEITA", "Natureza Receita", "nre_ds_natureza_receita", 3)});
  Classe(t, "TUnidade", "auxiliares.unidade_medida",
         {
             Chave("CODIGO", "Código", "uni_cd_unidade"),
             Txt("UNIDADE", "Unidade", "uni_ds_unidade", 6, kReq),
             Txt("DESCRICAO", "Descrição", "uni_ds_descricao", 100),
             SimNao("FRACIONADA", "Fracionada", "uni_fl_fracionada"),
             Txt("UNIDADE_TRIBUTADA", "Unidade Tributada", "uni_ds_unidade_tributada", 6),
         });
  Classe(t, "TEstado", "auxiliares.estado",
         {
             Chave("CODIGO", "Código", "est_cd_est"),
             Txt("UF", "UF", "est_ds_uf", 2, kReq),
             Txt("NOME", "Nome", "est_ds_estado", 60, kReq),
         });
  CodigoDescricao(t, "TAnp", "auxiliares.anp", "anp_cd_anp", "anp_ds_descricao", 200,
                  {Txt("CODIGOANP", "Código ANP", "anp_ds_codigo", 9)});
  Classe(t, "TAjusteApuracao", "auxiliares.ajuste_apuracao",
         {
             Chave("CODIGO", "Código", "aap_cd_aap"),
             Txt("CODIGOAJUSTE", "Código Ajuste", "aap_ds_codigo", 9),
             Txt("DESCRICAO", "Descrição", "aap_ds_descricao", 200),
         });
  CodigoDescricao(t, "TProdutoTipo", "auxiliares.produto_tipo", "ptp_cd_produto_tipo", "ptp_ds_descricao", 60);
  CodigoDescricao(t, "TNaturezaoperacao", "auxiliares.natureza_operacao", "nop_cd_natureza_operacao",
                  "nop_ds_descricao", 100);
  CodigoDescricao(t, "TClasseRisco", "auxiliares.classe_risco", "clr_cd_classe_risco", "clr_ds_descricao", 200);
  CodigoDescricao(t, "TGrupoEmbalagem", "auxiliares.grupo_embalagem", "gem_cd_grupo_embalagem", "gem_ds_descricao",
                  200);
  CodigoDescricao(t, "TBandeiraTEF", "auxiliares.bandeira_tef", "btf_cd_bandeira_tef", "btf_ds_descricao", 60);
  Classe(t, "TTipoEixo", "auxiliares.tipo_eixo",
         {
             Chave("CODIGO", "Código", "tex_cd_tipo_eixo"),
             Txt("DESCRICAO", "Descrição", "tex_ds_descricao", 20, kReq),
             Int("QTDPNEUS", "Quantidade de Pneus", "tex_cd_qtd_pneus", kReq),
         });
  CodigoDescricao(t, "TCnaeTipo", "auxiliares.cnae_tipo", "can_cd_cnae", "can_ds_descricao", 150);
  CodigoDescricao(t, "TComissaoTipo", "auxiliares.comissao_tipo", "cti_cd_comissao_tipo", "cti_ds_descricao", 60);
  CodigoDescricao(t, "TAjusteApuracaoDiferencial", "auxiliares.ajuste_apuracao_diferencial", "aad_cd_aad",
                  "aad_ds_descricao", 200, {Txt("CODIGOAJUSTE", "Código Ajuste", "aad_ds_codigo", 10)});
  CodigoDescricao(t, "TPedidoStatusAndamento", "auxiliares.pedido_status_andamento", "psa_cd_pedido_status_andamento",
                  "psa_ds_descricao", 200);
  CodigoDescricao(t, "TTipoEmbarcacao", "auxiliares.tipo_embarcacao", "tem_cd_tipo_embarcacao", "tem_ds_descricao",
                  60);
}

}  // namespace qv::datamodel::blocos
