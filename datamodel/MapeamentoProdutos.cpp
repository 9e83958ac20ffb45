// Mapping blocks of the product register: the product with its child lists (stock per location,
// variants with their items and stock, FCP per state, complements, composition, sectors, nutrition
// facts, online-sale texts, images, promotional prices and price-table rows), the classification
// registers (group, subgroup, brand, manufacturer, grids, complementary information) and the fiscal
// and stock registers (MVA per NCM, services, FCP on freight, the stock balances the product reads).

#include "datamodel/Blocos.h"

namespace qv::datamodel::blocos {

namespace produtos_detail {

// A display column of the product a child row points to.
Def DoProduto(Def d, std::string_view fk) { return Ligado(d, "produto", fk, "pro_cd_produto"); }

// Fills a Def by position: the three texts, ftTime, a 0 in the size place because a time has no
// length, then the flags. The order of the values has to follow the order of Def's members, so a
// member inserted there shifts what these values mean. With flags left at 0 the column is
// optional; HORAINICIO and HORAFIM of the promotional price both pass kReq.
Def Hora(std::string_view prop, std::string_view desc, std::string_view col, unsigned flags = 0) {
  return {prop, desc, col, ftTime, 0, flags};
}

// Stops after the type, so size and flags stay at their defaults, and with no flags parameter a
// column built here can't be marked kReq. It stands beside SimNao rather than replacing it:
// TProdutoPrecoPromocional declares DESC_CONDICIONAL with this helper and APLICAUMAVEZ with
// SimNao, though both columns have "fl" in their names. The column name therefore doesn't tell
// which helper a flag needs.
Def Logico(std::string_view prop, std::string_view desc, std::string_view col) {
  return {prop, desc, col, ftBoolean};
}

}  // namespace produtos_detail

// Hands the caller's vector to one Classe call per block, with the class name, its table and the
// column list, which starts with the Chave entry. A plain entry names a column of the block's own
// table. Ligado wraps an entry whose column lives elsewhere, and its last three arguments are the
// other table, the own column that points to it and that table's key. For NOMEGRUPO, a product
// with pro_cd_grupo 5 shows gru_ds_grupo of the grupo row whose gru_cd_grupo is 5. A renamed
// column has to be followed through all the Ligado entries that repeat it.
void MapeiaProdutos(std::vector<TCampos>& t) {
  using namespace produtos_detail;

  // Many references appear twice: as the stored code and as the text or external code it leads to,
  // as with CODMARCA, CODMARCAEXTERNO and NOMEMARCA. The same foreign column can serve two
  // properties, so the own column tells them apart: with pro_cd_cfopentrada 3 and pro_cd_cfopsaida
  // 7, CFOPENTRADA shows cfo_ds_cfop of row 3 and CFOPSAIDA that of row 7. MVA runs the other way:
  // it starts from the product's own key and looks for it in codigo_produto of produto_mva.
  // UNIDADESAIDAPRODUTO comes early in the list, but its code is CODUNIDADESAIDA, further down.
  Classe(t, "TProduto", "produto",
         {
             Chave("CODIGO", "Código interno", "pro_cd_produto"),
             Int("CODIGOEXTERNO", "Código", "pro_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "pro_ds_nome", 120, kReq),
             Ligado(Txt("UNIDADESAIDAPRODUTO", "UN", "uni_ds_unidade", 6), "auxiliares.unidade_medida",
                    "pro_cd_unidademedidasaida", "uni_cd_unidade"),
             Ligado(Txt("NOMEGRUPO", "Grupo", "gru_ds_grupo", 50), "grupo", "pro_cd_grupo", "gru_cd_grupo"),
             Txt("REFERENCIA", "Referência", "pro_ds_referencia", 20),
             Txt("CODIGOBARRAS", "Cód. Barras", "pro_ds_codigobarras", 15),
             Num("PRECO", "Preço", "pro_vl_preco", kReq, teDinheiro),
             Ligado(Txt("NCM", "NCM", "ncm_ds_ncm", 12), "auxiliares.ncm", "pro_cd_ncm", "ncm_cd_ncm"),
             Num("QUANTIDADEATUAL", "Quantidade Atual", "pro_vl_quantidadeatual", 0, teFloat03),
             SimNao("ATIVO", "Ativo", "pro_fl_ativo", kReq),
             Num("CUSTO", "Custo", "pro_vl_custo", kReq, teDinheiro),
             Data("DATACADASTRO", "Data Cadastro", "pro_dt_cadastro", kReq),
             Int("CODUNIDADEENTRADA", "Uni. Medida Entrada", "pro_cd_unidademedidaentrada", kReq),
             Int("CODUNIDADESAIDA", "Uni. Medida Saída", "pro_cd_unidademedidasaida", kReq),
             Int("CODGRUPO", "Cód. Grupo", "pro_cd_grupo", kReq),
             Ligado(Int("CODGRUPOEXTERNO", "Código do Grupo", "gru_cd_codigo_externo"), "grupo", "pro_cd_grupo",
                    "gru_cd_grupo"),
             Num("FATOR", "Fator Entrada", "pro_vl_fator", kReq),
             Int("CODCFOPENTRADA", "Cód. CFOP Entrada", "pro_cd_cfopentrada", kReq),
             Ligado(Txt("CFOPENTRADA", "Cfop Entrada", "cfo_ds_cfop", 5), "auxiliares.cfop", "pro_cd_cfopentrada",
                    "cfo_cd_cfop"),
             Int("CODCFOPSAIDA", "Cód. CFOP Saída", "pro_cd_cfopsaida", kReq),
             Ligado(Txt("CFOPSAIDA", "CFOP Saída", "cfo_ds_cfop", 5), "auxiliares.cfop", "pro_cd_cfopsaida",
                    "cfo_cd_cfop"),
             Int("CODORIGEMCSTENTRADA", "Cód. Origem CST Entrada", "pro_cd_origemcstentrada", kReq),
             Int("CODORIGEMCSTSAIDA", "Cód. Origem CST Saída", "pro_cd_origemcstsaida", kReq),
             Int("CODCSTENTRADA", "Cód. CST Entrada", "pro_cd_cstentrada", kReq),
             Int("CODCSTSAIDA", "Cód. CST Saída", "pro_cd_cstsaida"),
             Num("ALIQUOTAICMS", "Alíquota de ICMS", "pro_vl_aliquotaicms", kReq, tefloat02),
             Int("CODCSTPISENTRADA", "Cód. CST PIS Entrada", "pro_cd_cstpisentrada"),
             Int("CODCSTPISSAIDA", "Cód. CST PIS Saída", "pro_cd_cstpissaida"),
             Int("CODCSTCOFINSENTRADA", "Cód. CST COFINS Entrada", "pro_cd_cstcofinsentrada"),
             Int("CODCSTCOFINSSAIDA", "Cód. CST COFINS Saída", "pro_cd_cstcofinssaida"),
             Int("CODNATUREZARECEITA", "Cód. Natureza Receita", "pro_cd_codnaturezareceita"),
             Num("MARKUP", "Markup", "pro_vl_markup", 0, tefloat02),
             Num("QUANTIDADEMINIMA", "Quantidade Mínima", "pro_vl_quantidademinima", 0, teFloat03),
             Num("VALORLUCROBRUTO", "Valor Lucro Bruto", "pro_vl_valorlucrobruto", 0, teDinheiro),
             Num("VALORVENDAANTERIOR", "Valor Venda Anterior", "pro_vl_valorvendaanterior", 0, teDinheiro),
             Memo("OBSERVACAO", "Observação", "pro_tx_observacao"),
             Memo("INFADICIONALPRODUTO", "Inf. Adicional do Produto", "pro_tx_infadicionalproduto"),
             Int("CODCSOSN", "Cód. CSOSN", "pro_cd_csosn"),
             Int("CODNCM", "Cód. NCM", "pro_cd_ncm", kReq),
             Int("CODCEST", "Cód. Cest", "pro_cd_cest"),
             Ligado(Num("IMPOSTOFEDERAL", "Imposto Federal", "ncm_vl_impnacionalfederal"), "auxiliares.ncm",
                    "pro_cd_ncm", "ncm_cd_ncm"),
             Ligado(Num("IMPOSTOESTADUAL", "Imposto Estadual", "ncm_vl_impestadual"), "auxiliares.ncm", "pro_cd_ncm",
                    "ncm_cd_ncm"),
             Ligado(Num("IMPOSTOMUNICIPAL", "Imposto Municipal", "ncm_vl_impmunicipal"), "auxiliares.ncm",
                    "pro_cd_ncm", "ncm_cd_ncm"),
             Ligado(Txt("CEST", "CEST", "ces_ds_cest", 9), "auxiliares.cest", "pro_cd_cest", "ces_cd_cest"),
             Int("ANP", "Código interno", "pro_cd_anp"),
             Ligado(Txt("CODIGOANP", "Código ANP", "anp_ds_codigo", 9), "auxiliares.anp", "pro_cd_anp", "anp_cd_anp"),
             Ligado(Txt("DESCRICAOANP", "Descrição ANP", "anp_ds_descricao", 200), "auxiliares.anp", "pro_cd_anp",
                    "anp_cd_anp"),
             Int("REDE", "Cód. Rede", "pro_cd_rede", kReq),
             Int("CODEMPRESA", "Cód. empresa", "pro_cd_empresa", kReq),
             Num("PESO", "Peso", "pro_vl_peso"),
             Txt("MOTIVOULTINATIVACAO", "Motivo Ult Inativação", "pro_ds_motivoultimainativacao", 200),
             Num("FATORDIVISOR", "Fator Divisor", "pro_vl_fatordivisor"),
             Int("DIASVALIDADE", "Dias Validade", "pro_cd_diasvalidade"),
             SimNao("BALANCA", "Balança", "pro_fl_balanca"),
             Txt("FATORMULTDIV", "Fator Multiplicador/Divisor", "pro_fl_fatormultdiv", 1, kReq),
             Data("DATACUSTO", "Data Custo", "pro_dt_custo"),
             Num("PERCDESCMXM", "Percentual Desconto Máximo", "pro_vl_percdescontomaximo"),
             Num("PERCACRECMXM", "Percentual Acréscimo Máximo", "pro_vl_percacrescimominimo"),
             Num("PERCENTUALREDBC", "Percentual Red Base Calc Icms", "pro_vl_percentreducaobc", kReq, tefloat02),
             Int("TIPO", "Cód. Tipo de produto", "pro_cd_tipo", kReq),
             SimNao("GERAPRODUCAOAUTOMATICA", "Gera Produção automática", "pro_fl_producaoautomatica", kReq),
             SimNao("PERREDUCAOZERADA", "Percentual base redução zerada", "pro_fl_perredbczerada"),
             Num("PERIRPRODUTO", "Percentual IR do Produto", "pro_vl_percentirproduto"),
             Num("PERCSLLPRODUTO", "Percentual CSLL do Produto", "pro_vl_percentcsllproduto"),
             Memo("INGREDIENTE", "Ingredientes Produto", "pro_tx_ingrediente"),
             Memo("RECEITA", "Receita Produto", "pro_tx_receita"),
             SimNao("GRADE", "Grade", "pro_fl_grade"),
             SimNao("ALTERADADOSENTRADA", "Altera Dados Entrada", "pro_fl_alteracstentrada"),
             Memo("INFNUTRICIONAL", "Informação Nutricional", "pro_tx_infnutricional"),
             Txt("LOCALIZACAO", "local de armazenamento", "pro_ds_localarmazenagem", 40),
             SimNao("CONTROLAESTOQUEUSOCONSUMO", "Controla Estoque Uso Consumo", "pro_fl_controlaestoqueusoconsumo"),
             Ligado(Num("MVA", "mva", "valor_mva"), "produto_mva", "pro_cd_produto", "codigo_produto"),
             SimNao("CONTROLALOTE", "Controla Lote", "pro_fl_controlaestoquelote"),
             Txt("CODIGOANVISA", "Código ANVISA", "pro_ds_codigoanvisa", 13),
             Num("PRECOMAXIMO", "Preço máximo venda medicamento", "pro_vl_precomaximo", 0, teDinheiro),
             Int("CODSUBGRUPO", "Cód. Sub Grupo", "pro_cd_subgrupo"),
             Ligado(Int("CODSUBGRUPOEXTERNO", "Código do Sub Grupo", "sub_cd_codigo_externo"), "subgrupo",
                    "pro_cd_subgrupo", "sub_cd_subgrupo"),
             Ligado(Txt("NOMESUBGRUPO", "Sub Grupo", "sub_ds_descricao", 60), "subgrupo", "pro_cd_subgrupo",
                    "sub_cd_subgrupo"),
             Int("CODUNIDADETRIBUTADA", "Código Unidade Medida Tributada", "pro_cd_unidadetributada"),
             Ligado(Txt("UNIDADETRIBUTADA", "Unidade Medida Tributada", "uni_ds_descricao", 100),
                    "auxiliares.unidade_medida", "pro_cd_unidadetributada", "uni_cd_unidade"),
             Num("QUANTIDADETRIBUTADA", "Quantidade Venda Tributada", "pro_vl_quantidadetributada", 0, teFloat04),
             Num("VALORLUCROLIQUIDO", "Valor Lucro Líquido", "pro_vl_valorlucroliquido", 0, teDinheiro),
             Txt("APLICACAO", "Aplicação", "pro_ds_aplicacao", 200),
             SimNao("VENDAFRACIONADO", "Venda Fracionado", "pro_fl_venda_fracionada"),
             Int("FRACAOMINIMA", "Fração Mínima", "pro_cd_fracao_minima"),
             Int("FRACAOMAXIMA", "Fração Máxima", "pro_cd_fracao_maxima"),
             Int("FRACAOTIPOCOBRANCA", "Tipo Cobrança", "pro_cd_tipo_cobranca_fracao"),
             SimNao("VENDAONLINE", "Venda Online", "pro_fl_produto_venda_online"),
             SimNao("PRODUTOCONSIGNACAO", "Produto Consignação", "pro_fl_consignacao"),
             Int("CODMARCA", "Cód. Marca", "pro_cd_marca"),
             Ligado(Int("CODMARCAEXTERNO", "Código da Marca", "mar_cd_codigo_externo"), "marca", "pro_cd_marca",
                    "mar_cd_marca"),
             Ligado(Txt("NOMEMARCA", "Marca", "mar_ds_marca", 60), "marca", "pro_cd_marca", "mar_cd_marca"),
             Int("CODFABRICANTE", "Cód. Fabricante", "pro_cd_fabricante"),
             Ligado(Int("CODFABRICANTEEXTERNO", "Código do Fabricante", "fab_cd_codigo_externo"), "fabricante",
                    "pro_cd_fabricante", "fab_cd_fabricante"),
             Ligado(Txt("NOMEFABRICANTE", "Fabricante", "fab_ds_fabricante", 60), "fabricante", "pro_cd_fabricante",
                    "fab_cd_fabricante"),
             SimNao("IMPRIMEFICHA", "Imprime Ficha", "pro_fl_imprime_ficha"),
             Num("ALIQUOTAISS", "Alíquota de ISS", "pro_vl_aliquotaissqn", 0, tefloat02),
             Int("CODIGOSERVICO", "Código do tipo de serviço", "pro_cd_servico_tipo"),
             Num("PERCENTGLP", "Percentual GLP", "pro_vl_percentglp"),
             Num("PERCENTGNN", "Percentual GNN", "pro_vl_percentgnn"),
             Num("PERCENTGNI", "Percentual GNI", "pro_vl_percentgni"),
             Int("CODCSTIPISAIDA", "Cst Ipi Saída", "pro_cd_cstipisaida"),
             Num("VALORIPISAIDA", "Valor Ipi Saída", "pro_vl_valoripisaida", 0, teDinheiro),
             SimNao("IPISAIDAPERCENT", "Ipi Saída Percentual", "pro_fl_ipisaidapercentual"),
             Txt("TAG", "Tag", "pro_ds_tag", 200),
             Int("CODUSUARIO", "Usuário que Cadastrou", "pro_cd_usuario_cadastrou"),
             Num("ALIQUOTAADREM", "Alíquota Ad Rem", "pro_vl_aliquota_adrem"),
             Txt("UFORIGEM", "UF Origem do Produtor", "pro_ds_uf_orig", 2),
             Num("PERCENTORIGEM", "Percent. Originário da UF", "pro_vl_percent_origem"),
             Num("PERCENTBIO", "Percent. Biodiesel", "pro_vl_percent_bio"),
             Num("ALIQUOTAICMSST", "Alíquota Icms St", "pro_vl_aliquotaicmsst"),
             Num("ALIQUOTAINTERESTADUAL", "Alíquota Interestadual", "pro_vl_aliquota_interestadual"),
             Int("GERAPONTOS", "Gera Pontos", "pro_vl_gera_pontos"),
             Num("PONTOSPARARESGATE", "Pontos para Resgate", "pro_vl_pontuacao_resgate"),
             Txt("CODBENEFFISCAL", "Código de Benefício Fiscal", "pro_ds_cod_benef_fiscal", 10),
             // The consumption-tax reform (LC 214/2025): the CST of the IBS/CBS and the classification
             // (cClassTrib) of the product's sales; the selective tax's CST, classification and rate
             // where the law lists the product; a single-phase fuel's IBS and CBS per unit.
             Txt("CSTIBSCBS", "CST IBS/CBS", "pro_ds_cst_ibscbs", 3),
             Txt("CCLASSTRIB", "Classificação Tributária", "pro_ds_cclasstrib", 6),
             Txt("CSTIS", "CST IS", "pro_ds_cst_is", 3),
             Txt("CCLASSTRIBIS", "Classificação IS", "pro_ds_cclasstrib_is", 6),
             Num("ALIQUOTAIS", "Alíquota IS", "pro_pc_aliquota_is"),
             Dinheiro("ADREMIBS", "IBS por Unidade", "pro_vl_adrem_ibs"),
             Dinheiro("ADREMCBS", "CBS por Unidade", "pro_vl_adrem_cbs"),
             // A Simples Nacional company's activity of the product's sales in the Simples' annexes
             // (cAtivSN: 01 to 04, 90 for revenue outside it), whose month's DAS shares its notes take.
             Txt("CATIVSN", "Atividade no Simples Nacional", "pro_ds_cativsn", 2),
         });

  // ---- the product's child rows ----
  Classe(t, "TProdutoGrade", "produto_grade",
         {
             Chave("CODIGO", "Código", "pgr_cd_grd"),
             Int("CODPRODUTO", "Produto", "pgr_cd_produto", kReq),
             Num("CUSTO", "Custo", "pgr_vl_custo", kReq, teDinheiro),
             Num("PRECO", "Preço", "pgr_vl_preco", kReq, teDinheiro),
             Txt("DESCRICAO", "Descrição", "pgr_ds_descricao", 30),
             Txt("REFERENCIA", "Referência", "pgr_ds_referencia", 30),
             SimNao("ATIVO", "Ativo", "pgr_fl_ativo", kReq),
             SimNao("USADO", "Usado", "pgr_fl_usado"),
             Ligado(Num("QUANTIDADE", "Quantidade", "quantidade"), "estoquegrade", "pgr_cd_grd", "codprodutograde"),
             SimNao("EXCLUIDO", "Excluído", "pgr_fl_excluido"),
             Txt("DESCRICAOGRADE", "Grade", "pgr_ds_descricao_grade", 30),
         });
  // Ties a variant (produto_grade) to one value of a grid (grade_item), so a variant made of
  // several values takes several rows. If variant 10 combines item 3 of grid 1 with item 8 of grid
  // 2, it has two rows here, and CODGRADE reads 1 for the first and 2 for the second. The grid
  // isn't stored in the row: it follows from the item through gri_cd_grade, so changing
  // CODGRADEITEM can change the grid too.
  Classe(t, "TProdutoGradeItem", "produto_grade_item",
         {
             Chave("CODIGO", "Código", "pgt_cd_pgt"),
             Int("CODPRODUTOGRADE", "Grade do Produto", "pgt_cd_produto_grade", kReq),
             Int("CODGRADEITEM", "Item da Grade", "pgt_cd_grade_item", kReq),
             Ligado(Int("CODGRADE", "Grade", "gri_cd_grade"), "grade_item", "pgt_cd_grade_item", "gri_cd_gri"),
         });
  // Holds the balance of one variant at one location. It names the variant and not the product,
  // which is reached through CODPRODUTOGRADE and then CODPRODUTO of TProdutoGrade. The company
  // isn't stored either: it belongs to the location, so a filter by company has to go through
  // local_estoque. The QUANTIDADE shown in TProdutoGrade is mapped to estoquegrade and its column
  // codprodutograde, names other than the ones used here, so a rename in this block doesn't carry
  // over to that one.
  Classe(t, "TEstoqueGrade", "estoque_grade",
         {
             Chave("CODIGO", "Código", "esg_cd_estoque"),
             Int("CODPRODUTOGRADE", "Grade do Produto", "esg_cd_produto_grade", kReq),
             Int("CODLOCALESTOQUE", "Local de Estoque", "esg_cd_local_estoque", kReq),
             Ligado(Txt("NOMELOCALESTOQUE", "Local de Estoque", "loe_ds_descricao", 20), "local_estoque",
                    "esg_cd_local_estoque", "loe_cd_local_estoque"),
             Ligado(Int("CODEMPRESA", "Empresa", "loe_cd_empresa"), "local_estoque", "esg_cd_local_estoque",
                    "loe_cd_local_estoque"),
             Num("QUANTIDADE", "Quantidade", "esg_vl_quantidade", kReq, teFloat03),
         });
  // Stock of a product per location; the stock ledger's own work extends these blocks.
  Classe(t, "TEstoque", "estoque",
         {
             Chave("CODIGO", "Código", "est_cd_estoque"),
             Int("CODPRODUTO", "Produto", "est_cd_produto", kReq),
             Int("CODLOCALESTOQUE", "Local de Estoque", "est_cd_local_estoque", kReq),
             Ligado(Txt("NOMELOCALESTOQUE", "Local de Estoque", "loe_ds_descricao", 20), "local_estoque",
                    "est_cd_local_estoque", "loe_cd_local_estoque"),
             Ligado(Int("CODEMPRESA", "Empresa", "loe_cd_empresa"), "local_estoque", "est_cd_local_estoque",
                    "loe_cd_local_estoque"),
             Num("QUANTIDADE", "Quantidade", "est_vl_quantidade", kReq, teFloat03),
         });
  // Stock promised to open orders, per product and location.
  Classe(t, "TEstoqueReserva", "estoque_reserva",
         {
             Chave("CODIGO", "Código", "esr_cd_estoque_reserva"),
             Int("CODPRODUTO", "Produto", "esr_cd_produto", kReq),
             Int("CODLOCALESTOQUE", "Local de Estoque", "esr_cd_local_estoque", kReq),
             Ligado(Int("CODEMPRESA", "Empresa", "loe_cd_empresa"), "local_estoque", "esr_cd_local_estoque",
                    "loe_cd_local_estoque"),
             Num("QUANTIDADE", "Quantidade", "esr_vl_quantidade", kReq, teFloat03),
             Int("TIPO", "Tipo", "esr_cd_tipo"),
         });
  // Gives a product its own FCP percentage for a state, one row per state, so a product sold under
  // FCP in three states has three rows. The row stores the state's code; UF and DESCRICAOUF are
  // both read from the auxiliares.estado row that prf_cd_codestado points to, so they can't
  // disagree with each other. To move a row to another state, CODUF is the column to change. The
  // percentage is kReq, so a row isn't meant to exist without a value.
  Classe(t, "TProdutoFCP", "produto_fcp",
         {
             Chave("CODIGO", "Código", "prf_cd_produto_fcp"),
             Int("CODPRODUTO", "Produto", "prf_cd_produto", kReq),
             Int("CODUF", "Código UF", "prf_cd_codestado", kReq),
             Ligado(Txt("UF", "UF", "est_ds_uf", 2), "auxiliares.estado", "prf_cd_codestado", "est_cd_est"),
             Ligado(Txt("DESCRICAOUF", "Estado", "est_ds_estado", 60), "auxiliares.estado", "prf_cd_codestado",
                    "est_cd_est"),
             Num("PERCENTFCP", "Percentual FCP", "prf_vl_percentfcp", kReq, tefloat02),
         });
  // Two products meet in this row: CODPRODUTO is the one that offers the complement, and
  // CODPRODUTOINSUMO, stored as com_cd_codigo, is the one it may be made of. The name and external
  // code shown come from the second: with com_cd_produto 10 and com_cd_codigo 25 they are those of
  // product 25. That reference isn't kReq, while DESCRICAO and PRECO are, so a complement with no
  // product behind it still has its own text and price. PRECO is the row's own value, and a new
  // price in the product doesn't change it.
  Classe(t, "TProdutoComplemento", "complementos",
         {
             Chave("CODIGO", "Código", "com_cd_complemento"),
             Int("CODPRODUTO", "Produto", "com_cd_produto", kReq),
             Int("CODPRODUTOINSUMO", "Produto Insumo", "com_cd_codigo"),
             Txt("DESCRICAO", "Descrição", "com_ds_descricao", 100, kReq),
             SimNao("ALTERAESTOQUE", "Altera Estoque", "com_fl_estoque", kReq),
             Txt("TIPO", "Tipo", "com_fl_tipo", 1, kReq),
             Num("QUANTIDADE", "Quantidade", "com_vl_quantidade", 0, teFloat03),
             Num("PRECO", "Preço", "com_vl_preco", kReq, teDinheiro),
             Logico("MARCADO", "Marcado", "marcado"),
             DoProduto(Txt("NOMEPRODUTOINSUMO", "Produto Insumo", "pro_ds_nome", 120), "com_cd_codigo"),
             DoProduto(Int("CODEXTPRODUTOINSUMO", "Cód. Produto Insumo", "pro_cd_codigo_externo"), "com_cd_codigo"),
             Int("CODEMPRESA", "Empresa", "com_cd_empresa", kReq),
             Int("CODGRUPOCOMPLEMENTO", "Grupo Complemento", "com_cd_grupo"),
             SimNao("EXCLUIDO", "Excluído", "com_fl_excluido"),
         });
  // Gathers complements under a limit: MAXIMOITENS is the count, CODTIPOCOBRANCA selects how items
  // above it are charged, and VALOREXCEDENTE is the amount, optional because it isn't kReq. With a
  // maximum of 3 and 5 items chosen, 2 are in excess. A group belongs to one product, so the same
  // choice offered by two products takes two groups. Complements point here through com_cd_grupo
  // and also carry their own CODPRODUTO, so moving a group to another product leaves its
  // complements' product as it was.
  Classe(t, "TGrupoComplemento", "grupo_complemento",
         {
             Chave("CODIGO", "Código", "gco_cd_grupo_complemento"),
             Txt("DESCRICAOGRUPOCOMPLEMENTO", "Descrição", "gco_ds_descricao", 50, kReq),
             Int("MAXIMOITENS", "Máximo de Itens", "gco_cd_max_itens", kReq),
             Int("CODTIPOCOBRANCA", "Cobrança do Excedente", "gco_cd_tipo_cobranca_excedente", kReq),
             Num("VALOREXCEDENTE", "Valor Excedente", "gco_vl_valor_excedente", 0, teDinheiro),
             Int("CODPRODUTO", "Produto", "gco_cd_produto", kReq),
             SimNao("EXCLUIDO", "Excluído", "gco_fl_excluido"),
         });
  // Both ends of a composition line are products, and the display columns all follow
  // pin_cd_produto_insumo. CODIGOEXTERNOPRODUTO and NOMEPRODUTO therefore describe the ingredient,
  // not the composed product, despite their general names. PRECO and CUSTO are the ingredient's
  // present values in the product register and aren't multiplied by QUANTIDADE: for 0.250 of an
  // ingredient costing 8.00, CUSTO reads 8.00 and the line's share is 2.00. UNIDADE is the code of
  // the unit, not its text, because the text would need a second step to
  // auxiliares.unidade_medida.
  Classe(t, "TProdutoInsumo", "produto_insumo",
         {
             Chave("CODIGO", "Código", "pin_cd_pri"),
             Int("CODPRODUTO", "Produto", "pin_cd_produto_composto", kReq),
             Int("CODPRODUTOINSUMO", "Produto Insumo", "pin_cd_produto_insumo", kReq),
             DoProduto(Int("CODIGOEXTERNOPRODUTO", "Código", "pro_cd_codigo_externo"), "pin_cd_produto_insumo"),
             DoProduto(Txt("NOMEPRODUTO", "Produto", "pro_ds_nome", 120), "pin_cd_produto_insumo"),
             DoProduto(Int("UNIDADE", "Unidade", "pro_cd_unidademedidasaida"), "pin_cd_produto_insumo"),
             DoProduto(Num("PRECO", "Preço", "pro_vl_preco", 0, teDinheiro), "pin_cd_produto_insumo"),
             DoProduto(Int("TIPO", "Tipo", "pro_cd_tipo"), "pin_cd_produto_insumo"),
             Num("QUANTIDADE", "Quantidade", "pin_vl_quantidade", kReq, teFloat03),
             SimNao("PERMITEALTERAR", "Permite Alterar", "pin_fl_alteraquantidade", kReq),
             DoProduto(Num("CUSTO", "Custo", "pro_vl_custo", 0, teDinheiro), "pin_cd_produto_insumo"),
         });
  // Assigns a product to a sector, and one product can have several rows. CODSETOR holds the
  // sector's internal key, while CODIGOEXSETOR shows set_cd_codigo_externo, the register's
  // separate external code; the two numbers can differ, so only CODSETOR may be used to link.
  // Unlike the stock blocks, which take the company from the location, this row stores CODEMPRESA
  // itself, and it has to be filled in along with the product and the sector.
  Classe(t, "TProdutoSetor", "produto_setor",
         {
             Chave("CODIGO", "Código", "prs_cd_produto_setor"),
             Int("CODPRODUTO", "Produto", "prs_cd_produto", kReq),
             Int("CODSETOR", "Setor", "prs_cd_setor", kReq),
             Ligado(Int("CODIGOEXSETOR", "Código Setor", "set_cd_codigo_externo"), "setor", "prs_cd_setor",
                    "set_cd_setor"),
             Ligado(Txt("DESCRICAOSETOR", "Setor", "set_ds_nome", 12), "setor", "prs_cd_setor", "set_cd_setor"),
             Int("CODEMPRESA", "Empresa", "prs_cd_empresa", kReq),
         });
  // Each row is one line of the nutrition table. The amount is text, so it can carry its unit, as
  // in "120 mg", and can't be added up or compared as a number; the share of the daily value is a
  // separate numeric column. A line could read "Sódio", "120 mg" and 5. The free text in
  // INFNUTRICIONAL of TProduto is stored apart, so a change to these rows doesn't reach it.
  Classe(t, "TProdutoTabelaNutricional", "produto_tabela_nutricional",
         {
             Chave("CODIGO", "Código", "ptn_cd_produto_tabela_nutricional"),
             Int("CODPRODUTO", "Produto", "ptn_cd_produto", kReq),
             Txt("DESCRICAO", "Descrição", "ptn_ds_descricao", 60, kReq),
             Txt("VALORNUTRICIONAL", "Valor", "ptn_ds_valor_nutricional", 60),
             Num("VALORPERCENTNUTRICIONAL", "% VD", "ptn_vl_percentual_nutricional", 0, tefloat02),
         });
  // Keeps the texts for online sale apart from the register's own name. DESCRICAOVENDA is sized 60
  // while DESCRICAO of the product is sized 120, so a product name of 75 characters doesn't fit
  // here as it stands and needs a shorter form; the long text goes to the memo, which is optional.
  // Whether the product is sold online is the VENDAONLINE flag of TProduto, so a row here doesn't
  // by itself put it on sale.
  Classe(t, "TProdutoVendaOnline", "produto_venda_online",
         {
             Chave("CODIGO", "Código", "pvo_cd_produto_venda_online"),
             Int("CODPRODUTO", "Produto", "pvo_cd_produto", kReq),
             Txt("DESCRICAOVENDA", "Descrição", "pvo_ds_descricao", 60, kReq),
             Memo("DESCRICAOVENDACOMPLETA", "Descrição Completa", "pvo_tx_descricao_completa"),
         });
  // Stores the address of an image and not its content; a memo is used, so no length is declared
  // for it. A product can have several rows, and no column gives their order or marks a main
  // image. The prefix pri_ is shared with produto_preco_item, and both tables have a column
  // pri_cd_produto, so a query that uses the two together has to qualify the name with its table.
  Classe(t, "TProdutoImagem", "produto_imagem",
         {
             Chave("CODIGO", "Código", "pri_cd_produto_imagem"),
             Int("CODPRODUTO", "Produto", "pri_cd_produto", kReq),
             Memo("URL", "Endereço", "pri_ds_url", kReq),
         });

  // ---- prices ----
  Classe(t, "TProdutoPrecoItem", "produto_preco_item",
         {
             Chave("CODIGO", "Código", "pri_cd_produto_preco_item"),
             Int("CODIGOPRODUTOPRECO", "Tabela de Preço", "pri_cd_produto_preco", kReq),
             Int("CODPRODUTO", "Produto", "pri_cd_produto", kReq),
             DoProduto(Int("CODIGOEXTERNOPRODUTO", "Código", "pro_cd_codigo_externo"), "pri_cd_produto"),
             DoProduto(Txt("NOMEPRODUTO", "Produto", "pro_ds_nome", 120), "pri_cd_produto"),
             Num("VALORAVISTA", "Valor à Vista", "pri_vl_valoravista", kReq, teDinheiro),
             Num("VALORAPRAZO", "Valor a Prazo", "pri_vl_valoraprazo", kReq, teDinheiro),
             DoProduto(Num("VALORATUAL", "Preço Atual", "pro_vl_preco", 0, teDinheiro), "pri_cd_produto"),
             DoProduto(Num("CUSTOATUAL", "Custo Atual", "pro_vl_custo", 0, teDinheiro), "pri_cd_produto"),
             Num("PERCAPLICADO", "Ajuste Aplicado", "pri_vl_percaplicado", 0, tefloat02),
             Int("TIPOAJUSTE", "Tipo de Ajuste", "pri_cd_tipoajusteaplicado"),
             Num("PERCAPLICADOANTERIOR", "Ajuste Anterior", "pri_vl_percaplicadoanteriormente", 0, tefloat02),
             Int("TIPOAJUSTEANTERIOR", "Tipo de Ajuste Anterior", "pri_cd_tipoajusteaplicadoanterior"),
         });
  // The period is split over four kReq columns, two dates and two times. From 1 March to 5 March
  // with 18:00 and 22:00 may mean one unbroken span or those hours on each day; the columns alone
  // don't settle it, so code reading them has to combine them in one agreed way. DESC_CONDICIONAL
  // and DESCONTOCONDICIONAL are easily mixed up: the first is the boolean that marks a conditional
  // discount, the second a one-character type. VALORATUAL is the product's present price, read for
  // comparison and not kept as it was when the promotion was made.
  Classe(t, "TProdutoPrecoPromocional", "produto_precopromocional",
         {
             Chave("CODIGO", "Código", "prp_cd_precopromocional"),
             Int("CODPRODUTO", "Produto", "prp_cd_produto", kReq),
             Data("DATAINICIO", "Início", "prp_dt_iniciopromocao", kReq),
             Data("DATAFINAL", "Fim", "prp_dt_finalpromocao", kReq),
             Num("VALORPROMOCIONAL", "Valor Promocional", "prp_vl_valor", kReq, teDinheiro),
             SimNao("DESCPERCENTPROMOCIONAL", "Desc. Per. Promocional", "prp_fl_descpercentpromocional", kReq),
             Hora("HORAINICIO", "Hora Início", "prp_tm_horainiciopromocao", kReq),
             Hora("HORAFIM", "Hora Fim", "prp_tm_horafinalpromocao", kReq),
             Logico("DESC_CONDICIONAL", "Desconto Condicional", "prp_fl_desc_condicional"),
             Num("QUANT_DESC_CONDICIONAL", "Qtde. Desconto Condicional", "prp_vl_quant_desc_condicional"),
             DoProduto(Int("CODIGOEXTERNOPRODUTO", "Código", "pro_cd_codigo_externo"), "prp_cd_produto"),
             DoProduto(Txt("NOMEPRODUTO", "Produto", "pro_ds_nome", 120), "prp_cd_produto"),
             DoProduto(Num("VALORATUAL", "Preço Atual", "pro_vl_preco", 0, teDinheiro), "prp_cd_produto"),
             Txt("DESCONTOCONDICIONAL", "Tipo Desconto Condicional", "prp_fl_tipo_desc_cond_aplicado", 1),
             SimNao("APLICAUMAVEZ", "Aplica uma Vez", "prp_fl_aplica_uma_vez"),
             Int("CODEMPRESA", "Empresa", "prp_cd_empresa"),
             Int("REDE", "Rede", "ppr_cd_rede"),
         });

  // ---- classification ----
  Classe(t, "TGrupo", "grupo",
         {
             Chave("CODIGO", "Código interno", "gru_cd_grupo"),
             Txt("DESCRICAO", "Descrição", "gru_ds_grupo", 50, kReq),
             Int("CODIGOEXTERNO", "Código", "gru_cd_codigo_externo"),
             Int("CODEMPRESA", "Cód. Empresa", "gru_cd_empresa"),
             Int("REDE", "Rede", "gru_cd_rede", kReq),
             Int("PORTADISPARO", "Porta de Disparo", "gru_cd_porta_disparo"),
             SimNao("DISPARAKDS", "Disparo KDS", "gru_fl_dispara_kds"),
             Int("PRIORIDADEKDS", "Prioridade KDS", "gru_cd_prioridade_kds"),
             Int("TEMPOPREPAROKDS", "Tempo Disparo KDS", "gru_cd_tempo_preparo_kds"),
         });
  // A subgroup belongs to one group, but TProduto stores its group and its subgroup in separate
  // columns. If subgroup 12 moves from group 3 to group 4, a product with pro_cd_grupo 3 and
  // pro_cd_subgrupo 12 still shows group 3 until its own row is changed too. The external code is
  // named CODEXSUBGRUPO here, where TGrupo calls it CODIGOEXTERNO, so code that handles both
  // registers can't rely on one property name.
  Classe(t, "TSubGrupo", "subgrupo",
         {
             Chave("CODIGO", "Código", "sub_cd_subgrupo"),
             Txt("DESCRICAO", "Descrição", "sub_ds_descricao", 60, kReq),
             Int("CODEXSUBGRUPO", "Código", "sub_cd_codigo_externo"),
             Int("CODGRUPO", "Código Grupo", "sub_cd_grupo", kReq),
             Ligado(Int("CODGRUPOEXTERNO", "Código do Grupo", "gru_cd_codigo_externo"), "grupo", "sub_cd_grupo",
                    "gru_cd_grupo"),
             Ligado(Txt("NOMEGRUPO", "Grupo", "gru_ds_grupo", 50), "grupo", "sub_cd_grupo", "gru_cd_grupo"),
             Int("CODEMPRESA", "Código Empresa", "sub_cd_empresa", kReq),
         });
  // Brands belong to a network through CODREDE and have no company column, so a filter by company
  // finds nothing to work on here. Products link by CODIGO, the internal key, and show
  // CODIGOEXTERNO as CODMARCAEXTERNO. The length 60 of mar_ds_marca is repeated in NOMEMARCA of
  // TProduto, so a longer name has to be allowed in both places.
  Classe(t, "TMarca", "marca",
         {
             Chave("CODIGO", "Código interno", "mar_cd_marca"),
             Txt("DESCRICAO", "Descrição", "mar_ds_marca", 60, kReq),
             Int("CODIGOEXTERNO", "Código", "mar_cd_codigo_externo"),
             Int("CODREDE", "Cód. Rede", "mar_cd_rede", kReq),
         });
  // Scoped to the network in the same way as the brand. The CNPJ is text, which keeps leading
  // zeros, and its size of 20 holds both the 14 bare characters and the 18 of the punctuated form.
  // The 0 before teCNPJ is the empty flags value, needed to reach the type argument, so the CNPJ
  // is optional. Only the name, the network and the key are mandatory or identifying; the
  // remaining columns may stay empty.
  Classe(t, "TFabricante", "fabricante",
         {
             Chave("CODIGO", "Código", "fab_cd_fabricante"),
             Txt("DESCRICAO", "Descrição", "fab_ds_fabricante", 60, kReq),
             Int("CODIGOEXTERNO", "Código", "fab_cd_codigo_externo"),
             Int("CODREDE", "Código Rede", "fab_cd_rede", kReq),
             Txt("RAZAOSOCIAL", "Razão Social", "fab_ds_razao_social", 60),
             Txt("CNPJ", "Cnpj", "fab_ds_cnpj", 20, 0, teCNPJ),
             Txt("EMAIL", "Email", "fab_ds_email", 60),
             Txt("SITE", "Site", "fab_ds_site", 60),
         });
  // Names a kind of variation, such as a size, whose values are the TGradeItem rows. A product
  // doesn't point here directly: its GRADE property is only a yes/no flag. The path runs from
  // produto to produto_grade, on to produto_grade_item, then to grade_item, and reaches this table
  // through gri_cd_grade. Renaming a grid therefore shows in TIPO of its items at once, since they
  // read gra_ds_grade by the link.
  Classe(t, "TGrade", "grade",
         {
             Chave("CODIGO", "Código interno", "gra_cd_gra"),
             Txt("DESCRICAO", "Descrição", "gra_ds_grade", 50, kReq),
             Int("REDE", "rede", "gra_cd_rede", kReq),
         });
  // One value of a grid, with a full name and a mandatory abbreviation of up to three characters:
  // a grid "Tamanho" could have "Grande" with "G". TIPO isn't a type code but the description of
  // the grid, read through CODGRADE. TProdutoGradeItem also takes its grid from gri_cd_grade, so
  // moving an item to another grid changes the grid seen by the variants that already use that
  // item.
  Classe(t, "TGradeItem", "grade_item",
         {
             Chave("CODIGO", "Código interno", "gri_cd_gri"),
             Txt("DESCRICAO", "Descrição", "gri_ds_descricao", 30, kReq),
             Txt("SIGLA", "Sigla", "gri_ds_sigla", 3, kReq),
             Int("CODGRADE", "grade", "gri_cd_grade", kReq),
             Ligado(Txt("TIPO", "Tipo", "gra_ds_grade", 50), "grade", "gri_cd_grade", "gra_cd_gra"),
         });
  // A titled text kept for reuse: DESCRICAO is the short title by which it is chosen, and
  // INFCOMPLEMENTAR the text itself, both kReq, so a title without a text isn't a complete row.
  // CODEMPRESA isn't kReq here, unlike in TSubGrupo, so code that filters by company has to allow
  // for rows where it is empty.
  Classe(t, "TInformacaoComplementar", "informacao_complementar",
         {
             Chave("CODIGO", "Código interno", "inf_cd_informacao_complementar"),
             Txt("DESCRICAO", "Descrição(Título)", "inf_ds_descricao", 60, kReq),
             Int("CODIGOEXTERNO", "Código", "inf_cd_codigo_externo"),
             Int("CODEMPRESA", "Código Empresa", "inf_cd_empresa"),
             Memo("INFCOMPLEMENTAR", "Informação Complementar", "inf_tx_informacao_complementar", kReq),
         });

  // ---- fiscal registers ----
  Classe(t, "TNcmMva", "ncm_mva",
         {
             Chave("CODIGO", "Código", "ncv_cd_ncm_mva"),
             Int("CODNCM", "Código do NCM", "ncv_cd_ncm"),
             Ligado(Txt("NCM", "NCM", "ncm_ds_ncm", 12), "auxiliares.ncm", "ncv_cd_ncm", "ncm_cd_ncm"),
             Ligado(Txt("EXNCM", "EX TIPI", "ncm_ds_exncm", 3), "auxiliares.ncm", "ncv_cd_ncm", "ncm_cd_ncm"),
             Ligado(Memo("DESCRICAO", "Descrição do NCM", "ncm_tx_descricao"), "auxiliares.ncm", "ncv_cd_ncm",
                    "ncm_cd_ncm"),
             Num("VALORMVA", "Valor do MVA", "ncv_vl_mva", 0, tefloat02),
             Int("REDE", "Código rede", "ncv_cd_rede", kReq),
             Int("CODEMPRESA", "Código Empresa", "ncv_cd_empresa", kReq),
         });
  // A lookup table of service types that TServico reads twice through tse_cd_servicotipo: NUMERO
  // appears there as CODFEDERAL and DESCRICAO as NOMESERVICO. Their sizes, 5 and 500, are repeated
  // in that block and have to be changed together. The number is text because it is a code and not
  // a quantity: "14.01" takes all five characters, and "1.10" must stay distinct from "1.1".
  Classe(t, "TServicoTipo", "auxiliares.servico_tipo",
         {
             Chave("CODIGO", "Código", "sev_cd_servicotipo"),
             Txt("NUMERO", "Número", "sev_ds_numero", 5),
             Txt("DESCRICAO", "Descrição", "sev_ds_descricao", 500),
         });
  // CODSERVICO holds the key of the service type, not of the service, which is CODIGO.
  // CNAEDESCRICAO needs two steps, hence Ligado2: with tse_cd_cnae 4, the cnae row whose
  // cae_cd_cnae is 4 gives cae_cd_cnaetipo, say 90, and the text comes from the
  // auxiliares.cnae_tipo row whose can_cd_cnae is 90. CNAETIPO stops after the first step and
  // shows that 90. The PIS and COFINS rates and CSTs are optional, while ISSRETIDO is kReq, so
  // whether the ISS is withheld has to be answered for each service.
  Classe(t, "TServico", "servico",
         {
             Chave("CODIGO", "Código", "tse_cd_servico"),
             Int("CODIGOEXTERNO", "Código Externo", "tse_cd_codigo_externo"),
             Txt("DESCRICAO", "Descrição", "tse_ds_descricao", 60, kReq),
             Num("VALOR", "Valor", "tse_vl_valor", 0, teDinheiro),
             Num("ALIQUOTAISS", "Alíquota de ISS", "tse_vl_aliquota_iss", 0, tefloat02),
             Txt("CODMUNICIPAL", "Cód. Municipal", "tse_ds_municipal", 7),
             Ligado(Txt("NOMESERVICO", "Nome Serviço", "sev_ds_descricao", 500), "auxiliares.servico_tipo",
                    "tse_cd_servicotipo", "sev_cd_servicotipo"),
             Int("CODSERVICO", "Cód. Serviço", "tse_cd_servicotipo"),
             Ligado(Txt("CODFEDERAL", "Cód. Federal", "sev_ds_numero", 5), "auxiliares.servico_tipo",
                    "tse_cd_servicotipo", "sev_cd_servicotipo"),
             Int("CODEMPRESA", "Cód. da Empresa", "tse_cd_empresa", kReq),
             Int("CNAE", "Cód. Cnae", "tse_cd_cnae"),
             Ligado(Int("CNAETIPO", "Cód. Tipo CNAE", "cae_cd_cnaetipo"), "cnae", "tse_cd_cnae", "cae_cd_cnae"),
             Ligado2(Txt("CNAEDESCRICAO", "Nome Cnae", "can_ds_descricao", 150), "cnae", "tse_cd_cnae", "cae_cd_cnae",
                     "auxiliares.cnae_tipo", "cae_cd_cnaetipo", "can_cd_cnae"),
             // The service's code of the Nomenclatura Brasileira de Serviços (its nine digits), which the NFS-e
             // of the national standard carries.
             Int("NBS", "NBS", "tse_cd_nbs"),
             Ligado(Txt("NBSDESCRICAO", "Descrição NBS", "nbs_ds_descricao", 300), "auxiliares.nbs", "tse_cd_nbs",
                    "nbs_cd_nbs"),
             Num("ALIQUOTAPIS", "Alíquota de Pis", "tse_vl_aliquota_pis", 0, tefloat02),
             Num("ALIQUOTACOFINS", "Alíquota de Cofins", "tse_vl_aliquota_cofins", 0, tefloat02),
             Int("CSTPIS", "CST de Pis", "tse_cd_cstpis"),
             Int("CSTCOFINS", "CST de Cofins", "tse_cd_cstcofins"),
             SimNao("ISSRETIDO", "ISS Retido", "tse_fl_issretido", kReq),
             // The service's CST of the IBS/CBS and its classification (LC 214/2025), which the documents
             // that bill it (NF-e, NFS-e, CT-e) take.
             Txt("CSTIBSCBS", "CST IBS/CBS", "tse_ds_cst_ibscbs", 3),
             Txt("CCLASSTRIB", "Classificação Tributária", "tse_ds_cclasstrib", 6),
         });
  // Has the same shape as TProdutoFCP, but the row belongs to a company instead of a product: the
  // percentage depends on the company and the state, whatever goods are carried. CODUF is the
  // stored reference, and UF and DESCRICAOUF are both read through it even though they come first
  // in the list. A company with freight under FCP in two states has two rows, and the same state
  // for a second company is a row of its own.
  Classe(t, "TFcpTransporte", "fcp_transporte",
         {
             Chave("CODIGO", "Código", "fcp_cd_fcp_transporte"),
             Ligado(Txt("UF", "UF do fcp", "est_ds_uf", 2), "auxiliares.estado", "fcp_cd_codestado", "est_cd_est"),
             Ligado(Txt("DESCRICAOUF", "Descrição UF fcp", "est_ds_estado", 60), "auxiliares.estado",
                    "fcp_cd_codestado", "est_cd_est"),
             Int("CODUF", "Código UF", "fcp_cd_codestado", kReq),
             Int("CODEMPRESA", "Cód. Empresa", "fcp_cd_empresa", kReq),
             Num("PERCENTFCP", "Percentual FCP", "fcp_vl_percentfcp", kReq, tefloat02),
         });
}

}  // namespace qv::datamodel::blocos
