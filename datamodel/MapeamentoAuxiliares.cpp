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

// The last day a code of a national table was in force: empty while it is; the table's loader sets
// it for a code that left the table (or the day its official file gives). Documents keep the code,
// pickers no longer offer it.
void Vigencia(std::vector<TCampos>& t, std::string_view classe, std::string_view tabela, std::string_view coluna) {
  Classe(t, classe, tabela, {Data("FIMVIGENCIA", "Fim Vigência", coluna)});
}
// The first day in force, for a table whose official file dates each code's start: pickers offer a
// code from that day on.
void InicioVigencia(std::vector<TCampos>& t, std::string_view classe, std::string_view tabela, std::string_view coluna) {
  Classe(t, classe, tabela, {Data("INICIOVIGENCIA", "Início Vigência", coluna)});
}

}  // namespace auxiliares_detail

void MapeiaAuxiliares(std::vector<TCampos>& t) {
  using auxiliares_detail::CodigoDescricao;
  using auxiliares_detail::InicioVigencia;
  using auxiliares_detail::Vigencia;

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
  Vigencia(t, "TCfop", "auxiliares.cfop", "cfo_dt_fim_vigencia");
  Classe(t, "TCest", "auxiliares.cest",
         {
             Chave("CODIGO", "Código", "ces_cd_cest"),
             Txt("CEST", "CEST", "ces_ds_cest", 9, kReq),
             // The NCMs (or NCM prefixes) the CEST covers, comma-separated as the convênio's annex
             // lists them.
             Txt("NCM", "NCM", "ces_ds_ncm", 500),
             Txt("DESCRICAO", "Descrição", "ces_ds_descricao", 1000),
         });
  Vigencia(t, "TCest", "auxiliares.cest", "ces_dt_fim_vigencia");
  Classe(t, "TPais", "auxiliares.paises",
         {
             Chave("CODIGO", "Código", "pai_cd_pais"),
             Txt("NOME", "Nome", "pai_ds_nome", 60, kReq),
         });
  Vigencia(t, "TPais", "auxiliares.paises", "pai_dt_fim_vigencia");
  Classe(t, "TBanco", "auxiliares.banco",
         {
             Chave("CODIGO", "Código", "ban_cd_banco"),
             Txt("NUMERO", "Número", "ban_ds_numero", 5),
             Txt("NOME", "Nome", "ban_ds_nome", 100, kReq),
         });
  CodigoDescricao(t, "TCst", "auxiliares.cst", "cst_cd_cst", "cst_ds_descricao", 200,
                  {Txt("CST", "CST", "cst_ds_cst", 3)});
  Vigencia(t, "TCst", "auxiliares.cst", "cst_dt_fim_vigencia");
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
  Vigencia(t, "TNcm", "auxiliares.ncm", "ncm_dt_fim_vigencia");
  // The fuels a serviced vehicle runs on; seeded with the server's schema.
  CodigoDescricao(t, "TCombustivel", "auxiliares.combustivel", "cmb_cd_combustivel", "cmb_ds_descricao", 30);
  CodigoDescricao(t, "TCsosn", "auxiliares.csosn", "cso_cd_csosn", "cso_ds_descricao", 200,
                  {Txt("CSOSN", "CSOSN", "cso_ds_csosn", 3)});
  Vigencia(t, "TCsosn", "auxiliares.csosn", "cso_dt_fim_vigencia");
  // The IPI and PIS/COFINS situations say which way they go ("E" entries, "S" exits), so the
  // pickers of an entry and of an exit list only theirs.
  CodigoDescricao(t, "TCstIpi", "auxiliares.cstipi", "cip_cd_cstipi", "cip_ds_descricao", 200,
                  {Txt("CSTIPI", "CST IPI", "cip_ds_cstipi", 2), Txt("SAIDAENTRADA", "Entrada/Saída", "cip_fl_entrada_saida", 1)});
  Vigencia(t, "TCstIpi", "auxiliares.cstipi", "cip_dt_fim_vigencia");
  CodigoDescricao(t, "TCstOrigem", "auxiliares.cst_origem", "cor_cd_cst_origem", "cor_ds_descricao", 200,
                  {Txt("ORIGEM", "Origem", "cor_ds_origem", 1)});
  CodigoDescricao(t, "TCstCofins", "auxiliares.cstcofins", "cco_cd_cstcofins", "cco_ds_descricao", 200,
                  {Txt("CSTCOFINS", "CST COFINS", "cco_ds_cstcofins", 2),
                   Txt("ENTRADASAIDA", "Entrada/Saída", "cco_fl_entrada_saida", 1)});
  Vigencia(t, "TCstCofins", "auxiliares.cstcofins", "cco_dt_fim_vigencia");
  CodigoDescricao(t, "TCstPis", "auxiliares.cstpis", "cpi_cd_cstpis", "cpi_ds_descricao", 200,
                  {Txt("CSTPIS", "CST PIS", "cpi_ds_cstpis", 2), Txt("ENTRADASAIDA", "Entrada/Saída", "cpi_fl_entrada_saida", 1)});
  Vigencia(t, "TCstPis", "auxiliares.cstpis", "cpi_dt_fim_vigencia");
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
  Vigencia(t, "TNaturezareceita", "auxiliares.natureza_receita", "nre_dt_fim_vigencia");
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
  Vigencia(t, "TAnp", "auxiliares.anp", "anp_dt_fim_vigencia");
  Classe(t, "TAjusteApuracao", "auxiliares.ajuste_apuracao",
         {
             Chave("CODIGO", "Código", "aap_cd_aap"),
             Txt("CODIGOAJUSTE", "Código Ajuste", "aap_ds_codigo", 9),
             Txt("DESCRICAO", "Descrição", "aap_ds_descricao", 200),
         });
  Vigencia(t, "TAjusteApuracao", "auxiliares.ajuste_apuracao", "aap_dt_fim_vigencia");
  CodigoDescricao(t, "TProdutoTipo", "auxiliares.produto_tipo", "ptp_cd_produto_tipo", "ptp_ds_descricao", 60);
  CodigoDescricao(t, "TNaturezaoperacao", "auxiliares.natureza_operacao", "nop_cd_natureza_operacao",
                  "nop_ds_descricao", 100);
  Vigencia(t, "TNaturezaoperacao", "auxiliares.natureza_operacao", "nop_dt_fim_vigencia");
  CodigoDescricao(t, "TClasseRisco", "auxiliares.classe_risco", "clr_cd_classe_risco", "clr_ds_descricao", 200);
  Vigencia(t, "TClasseRisco", "auxiliares.classe_risco", "clr_dt_fim_vigencia");
  CodigoDescricao(t, "TGrupoEmbalagem", "auxiliares.grupo_embalagem", "gem_cd_grupo_embalagem", "gem_ds_descricao",
                  200);
  Vigencia(t, "TGrupoEmbalagem", "auxiliares.grupo_embalagem", "gem_dt_fim_vigencia");
  CodigoDescricao(t, "TBandeiraTEF", "auxiliares.bandeira_tef", "btf_cd_bandeira_tef", "btf_ds_descricao", 60);
  Vigencia(t, "TBandeiraTEF", "auxiliares.bandeira_tef", "btf_dt_fim_vigencia");
  Classe(t, "TTipoEixo", "auxiliares.tipo_eixo",
         {
             Chave("CODIGO", "Código", "tex_cd_tipo_eixo"),
             Txt("DESCRICAO", "Descrição", "tex_ds_descricao", 20, kReq),
             Int("QTDPNEUS", "Quantidade de Pneus", "tex_cd_qtd_pneus", kReq),
         });
  // The CNAE subclasses (the activities a company or a service names), keyed by their seven digits.
  CodigoDescricao(t, "TCnaeTipo", "auxiliares.cnae_tipo", "can_cd_cnae", "can_ds_descricao", 200);
  Vigencia(t, "TCnaeTipo", "auxiliares.cnae_tipo", "can_dt_fim_vigencia");
  CodigoDescricao(t, "TComissaoTipo", "auxiliares.comissao_tipo", "cti_cd_comissao_tipo", "cti_ds_descricao", 60);
  CodigoDescricao(t, "TAjusteApuracaoDiferencial", "auxiliares.ajuste_apuracao_diferencial", "aad_cd_aad",
                  "aad_ds_descricao", 200, {Txt("CODIGOAJUSTE", "Código Ajuste", "aad_ds_codigo", 10)});
  Vigencia(t, "TAjusteApuracaoDiferencial", "auxiliares.ajuste_apuracao_diferencial", "aad_dt_fim_vigencia");
  CodigoDescricao(t, "TPedidoStatusAndamento", "auxiliares.pedido_status_andamento", "psa_cd_pedido_status_andamento",
                  "psa_ds_descricao", 200);
  CodigoDescricao(t, "TTipoEmbarcacao", "auxiliares.tipo_embarcacao", "tem_cd_tipo_embarcacao", "tem_ds_descricao",
                  60);
  Vigencia(t, "TTipoEmbarcacao", "auxiliares.tipo_embarcacao", "tem_dt_fim_vigencia");
  // The Nomenclatura Brasileira de Serviços, keyed by the code's nine digits.
  Classe(t, "TNbs", "auxiliares.nbs",
         {
             Chave("CODIGO", "Código", "nbs_cd_nbs"),
             Txt("NBS", "NBS", "nbs_ds_nbs", 12, kReq),
             Txt("DESCRICAO", "Descrição", "nbs_ds_descricao", 300, kReq),
         });
  Vigencia(t, "TNbs", "auxiliares.nbs", "nbs_dt_fim_vigencia");

  // The consumption-tax reform's tables (Lei Complementar 214/2025), as the official table of the CST
  // and cClassTrib of the IBS and the CBS gives them. The situation codes, each saying which groups of
  // a document's IBS/CBS it asks for ("1") or forbids ("0"): the table's indicators ind_gIBSCBS,
  // ind_gRed, ind_gTransfCred, ind_gDif, ind_gIBSCBSMono, ind_gCredPresIBSZFM, ind_gAjusteCompet and
  // ind_RedutorBC, which the authorities' rules name; keyed by the code's number.
  Classe(t, "TCstIbsCbs", "auxiliares.cst_ibscbs",
         {
             Chave("CODIGO", "Código", "cib_cd_cst"),
             Txt("CST", "CST", "cib_ds_cst", 3, kReq),
             Txt("DESCRICAO", "Descrição", "cib_ds_descricao", 200, kReq),
             Txt("TRIBUTACAO", "Tributação", "cib_fl_tributacao", 1),
             Txt("REDUCAO", "Redução", "cib_fl_reducao", 1),
             Txt("TRANSFERENCIACREDITO", "Transferência de Crédito", "cib_fl_transferencia_credito", 1),
             Txt("DIFERIMENTO", "Diferimento", "cib_fl_diferimento", 1),
             Txt("MONOFASICA", "Monofásica", "cib_fl_monofasica", 1),
             Txt("CREDITOPRESUMIDOZFM", "Crédito Presumido ZFM", "cib_fl_credito_presumido_zfm", 1),
             Txt("AJUSTECREDITO", "Ajuste de Crédito", "cib_fl_ajuste_credito", 1),
             Txt("REDUTORBC", "Redutor da Base", "cib_fl_redutor_bc", 1),
         });
  Vigencia(t, "TCstIbsCbs", "auxiliares.cst_ibscbs", "cib_dt_fim_vigencia");
  // The tax classification (cClassTrib) as the official table of the CST and cClassTrib gives it: its
  // CST and that CST's wording within the table, its name and wording, the law's article, the kind of
  // rate, the reductions, the groups it asks for (regular taxation, the operation's presumed credit,
  // the single-phase kinds, the credit's reversal; '1'/'0', empty where the table leaves it blank), its
  // validity, the documents it may appear in (the table's per-document indicators, as a list of the
  // documents' names: NFe,NFCe,CTe,CTeOS,NFSe,...) and the annex of the law that lists its goods or
  // services (0: none). Keyed by the code's number.
  Classe(t, "TClassificacaoTributaria", "auxiliares.classificacao_tributaria",
         {
             Chave("CODIGO", "Código", "ctr_cd_classificacao"),
             Txt("CCLASSTRIB", "cClassTrib", "ctr_ds_cclasstrib", 6, kReq),
             Txt("CST", "CST", "ctr_ds_cst", 3, kReq),
             Txt("DESCRICAOCST", "Descrição do CST", "ctr_ds_descricao_cst", 200),
             Txt("NOME", "Nome", "ctr_ds_nome", 300),
             Memo("DESCRICAO", "Descrição", "ctr_ds_descricao", kReq),
             Txt("ARTIGO", "Artigo da LC 214/2025", "ctr_ds_artigo", 100),
             {"REDUCAOIBS", "Redução IBS", "ctr_pc_reducao_ibs", ftCurrency},
             {"REDUCAOCBS", "Redução CBS", "ctr_pc_reducao_cbs", ftCurrency},
             SimNao("TRIBUTACAOREGULAR", "Tributação Regular", "ctr_fl_tributacao_regular"),
             SimNao("CREDITOPRESUMIDO", "Crédito Presumido", "ctr_fl_credito_presumido"),
             SimNao("MONOPADRAO", "Monofásica Padrão", "ctr_fl_mono_padrao"),
             SimNao("MONORETENCAO", "Monofásica com Retenção", "ctr_fl_mono_retencao"),
             SimNao("MONORETIDO", "Monofásica Retida", "ctr_fl_mono_retido"),
             SimNao("MONODIFERIMENTO", "Monofásica Diferida", "ctr_fl_mono_diferimento"),
             SimNao("ESTORNOCREDITO", "Estorno de Crédito", "ctr_fl_estorno_credito"),
             Txt("TIPOALIQUOTA", "Tipo de Alíquota", "ctr_ds_tipo_aliquota", 60),
             Txt("DOCUMENTOS", "Documentos", "ctr_ds_documentos", 200),
             Int("ANEXO", "Anexo da LC 214/2025", "ctr_cd_anexo"),
         });
  InicioVigencia(t, "TClassificacaoTributaria", "auxiliares.classificacao_tributaria", "ctr_dt_inicio_vigencia");
  Vigencia(t, "TClassificacaoTributaria", "auxiliares.classificacao_tributaria", "ctr_dt_fim_vigencia");
  // The presumed credits (cCredPres) of the same official tables: wording, the law's article, whether
  // the credit is taken in the note or by event, whether it is deducted from the item's IBS and CBS
  // (ind_DeduzCredPres, rule UB54a-10), whether the IBS's and the CBS's groups may carry it, the kinds
  // and percentages of their rates as the table words them, the referenced note's classification, and
  // the validity of the code and of each tax's credit. Keyed by the code. Fields the table leaves blank
  // stay empty.
  Classe(t, "TCreditoPresumidoIbsCbs", "auxiliares.credito_presumido_ibscbs",
         {
             Chave("CODIGO", "Código", "cpr_cd_credito"),
             Memo("DESCRICAO", "Descrição", "cpr_ds_descricao", kReq),
             Memo("ARTIGO", "Artigo da LC 214/2025", "cpr_ds_artigo"),
             Txt("APROPRIANOTA", "Apropria na Nota", "cpr_fl_apropria_nota", 1),
             Txt("APROPRIAEVENTO", "Apropria por Evento", "cpr_fl_apropria_evento", 1),
             Txt("DEDUZ", "Deduz o Crédito", "cpr_fl_deduz", 1),
             Txt("CBS", "Crédito da CBS", "cpr_fl_cbs", 1),
             Txt("IBS", "Crédito do IBS", "cpr_fl_ibs", 1),
             Txt("TIPOALIQUOTACBS", "Alíquota da CBS", "cpr_ds_aliquota_cbs", 100),
             Txt("TIPOALIQUOTAIBS", "Alíquota do IBS", "cpr_ds_aliquota_ibs", 100),
             Memo("PERCENTUALCBS", "Percentual da CBS", "cpr_ds_percentual_cbs"),
             Memo("PERCENTUALIBS", "Percentual do IBS", "cpr_ds_percentual_ibs"),
             Txt("CLASSIFICACAOREFERENCIADA", "Classificação da Nota Referenciada", "cpr_ds_classificacao_referenciada", 100),
             Data("INICIOCBS", "Início da CBS", "cpr_dt_inicio_cbs"),
             Data("FIMCBS", "Fim da CBS", "cpr_dt_fim_cbs"),
             Data("INICIOIBS", "Início do IBS", "cpr_dt_inicio_ibs"),
             Data("FIMIBS", "Fim do IBS", "cpr_dt_fim_ibs"),
         });
  InicioVigencia(t, "TCreditoPresumidoIbsCbs", "auxiliares.credito_presumido_ibscbs", "cpr_dt_inicio_vigencia");
  Vigencia(t, "TCreditoPresumidoIbsCbs", "auxiliares.credito_presumido_ibscbs", "cpr_dt_fim_vigencia");
  // The rates of the IBS (of the state, of the municipality) and of the CBS, each valid from its
  // first day to its last (none: until another act), for every place or for one state or
  // municipality, with the act that sets it. Rows add up: a later act's file adds its year. A row
  // without a rate names the act that is still to fix it (the CBS's reference rate of a year before the
  // Senate's resolution): no note of its period goes, and the refusal names that act.
  Classe(t, "TAliquotaIbsCbs", "auxiliares.aliquota_ibscbs",
         {
             Chave("CODIGO", "Código", "aib_cd_aliquota"),
             Txt("TRIBUTO", "Tributo", "aib_ds_tributo", 6, kReq),
             Txt("UF", "UF", "aib_ds_uf", 2),
             Int("MUNICIPIO", "Município", "aib_cd_municipio"),
             Data("INICIO", "Início", "aib_dt_inicio", kReq),
             Data("FIM", "Fim", "aib_dt_fim"),
             {"ALIQUOTA", "Alíquota", "aib_pc_aliquota", ftCurrency},
             Txt("ATO", "Ato", "aib_ds_ato", 200),
         });
}

}  // namespace qv::datamodel::blocos
