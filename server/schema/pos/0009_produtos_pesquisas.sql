-- The searches of the product register and its small registers: products (search window and
-- register), the bulk-alteration lists, grids with their values, services, price tables,
-- promotions, MVA per NCM, and a product's last purchases. Columns are named as the program selects
-- them; callers filter on the extra columns.

-- ---- products ----
-- With a supplier's product code (and supplier), only products linked to it: the link is kept by
-- the inbound-invoice register, so until it is no product is linked.
DROP FUNCTION IF EXISTS public.pesquisaprodutos(integer, text, text);
CREATE FUNCTION public.pesquisaprodutos(p_empresa integer, p_codprodutofornecedor text DEFAULT NULL,
                                        p_codfornecedor text DEFAULT NULL)
RETURNS TABLE (codigo integer, codigoexterno integer, ativo varchar, descricao varchar, unidadesaida varchar,
               preco numeric, quantidadeatual numeric, grupo varchar, codempresa integer, codbarras varchar,
               referencia varchar, tipo varchar, codtipoproduto integer, custo numeric, percentualdespesa numeric,
               lucroliquido numeric, descricaomarca varchar, tags varchar, aplicacao varchar, rede integer)
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_produto, p.pro_cd_codigo_externo, p.pro_fl_ativo, p.pro_ds_nome, u.uni_ds_unidade, p.pro_vl_preco,
         public.estoque_produto_empresa(p.pro_cd_produto, p_empresa), g.gru_ds_grupo, p.pro_cd_empresa,
         p.pro_ds_codigobarras, p.pro_ds_referencia, t.ptp_ds_descricao, p.pro_cd_tipo, p.pro_vl_custo,
         (SELECT f.fed_vl_percent_despesa_mensal FROM public.fechamento_despesa f WHERE f.fed_cd_empresa = p_empresa
           ORDER BY f.fed_dt_fechamento_despesa DESC, f.fed_cd_fechamento_despesa DESC LIMIT 1),
         p.pro_vl_valorlucroliquido, m.mar_ds_marca, p.pro_ds_tag, p.pro_ds_aplicacao, p.pro_cd_rede
    FROM public.produto p
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida
    LEFT JOIN public.grupo g ON g.gru_cd_grupo = p.pro_cd_grupo
    LEFT JOIN auxiliares.produto_tipo t ON t.ptp_cd_produto_tipo = p.pro_cd_tipo
    LEFT JOIN public.marca m ON m.mar_cd_marca = p.pro_cd_marca
   WHERE p.pro_cd_rede = (SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = p_empresa)
     AND p_codprodutofornecedor IS NULL AND p_codfornecedor IS NULL
$$;

-- The bulk-alteration list: the fiscal, group, unit, NCM, CEST, subgroup and brand columns hold keys,
-- as the list's fields are.
CREATE OR REPLACE FUNCTION public.pesquisaprodutosalteracao(p_empresa integer)
RETURNS TABLE (codigo integer, codigoexterno integer, descricao varchar, cfopentrada integer,
               origemcstentrada integer, cstentrada integer, cfopsaida integer, origemcstsaida integer,
               cstsaida integer, aliquotaicms numeric, csosn integer, custo numeric, preco numeric, markup numeric,
               grupo integer, unidademedidaentrada integer, unidademedidasaida integer, codigobarras varchar,
               tipo integer, cstpisentrada integer, cstcofinsentrada integer, percentreducaobc numeric,
               cstpissaida integer, cstcofinssaida integer, ncm integer, ativo varchar, cest integer,
               referencia varchar, valorlucrobruto numeric, quantidadeatual numeric, localarmazenagem varchar,
               acrescimominimo numeric, descontomaximo numeric, aplicacao varchar, codnaturezareceita integer,
               subgrupo integer, quantidademinima numeric, marca integer, dadostags varchar, codsetor integer,
               balanca varchar, vendaonline varchar, cbenef varchar)
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_produto, p.pro_cd_codigo_externo, p.pro_ds_nome, p.pro_cd_cfopentrada, p.pro_cd_origemcstentrada,
         p.pro_cd_cstentrada, p.pro_cd_cfopsaida, p.pro_cd_origemcstsaida, p.pro_cd_cstsaida, p.pro_vl_aliquotaicms,
         p.pro_cd_csosn, p.pro_vl_custo, p.pro_vl_preco, p.pro_vl_markup, p.pro_cd_grupo,
         p.pro_cd_unidademedidaentrada, p.pro_cd_unidademedidasaida, p.pro_ds_codigobarras, p.pro_cd_tipo,
         p.pro_cd_cstpisentrada, p.pro_cd_cstcofinsentrada, p.pro_vl_percentreducaobc, p.pro_cd_cstpissaida,
         p.pro_cd_cstcofinssaida, p.pro_cd_ncm, p.pro_fl_ativo, p.pro_cd_cest, p.pro_ds_referencia,
         p.pro_vl_valorlucrobruto, public.estoque_produto_empresa(p.pro_cd_produto, p_empresa),
         p.pro_ds_localarmazenagem, p.pro_vl_percacrescimominimo, p.pro_vl_percdescontomaximo, p.pro_ds_aplicacao,
         p.pro_cd_codnaturezareceita, p.pro_cd_subgrupo, p.pro_vl_quantidademinima, p.pro_cd_marca, p.pro_ds_tag,
         (SELECT s.prs_cd_setor FROM public.produto_setor s
           WHERE s.prs_cd_produto = p.pro_cd_produto AND s.prs_cd_empresa = p_empresa
           ORDER BY s.prs_cd_produto_setor LIMIT 1),
         p.pro_fl_balanca, p.pro_fl_produto_venda_online, p.pro_ds_cod_benef_fiscal
    FROM public.produto p
   WHERE p.pro_cd_rede = (SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = p_empresa)
$$;

-- Each product of the list in each location of the company, with its quantity there (what the user
-- edits starts equal to it).
CREATE OR REPLACE FUNCTION public.pesquisa_alteracao_estoque(p_empresa integer, p_produtos integer[])
RETURNS TABLE (codproduto integer, codexproduto integer, nomeproduto varchar, codlocalestoque integer,
               nomelocalestoque varchar, quantidadeatual numeric, quantidadeeditada numeric)
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_produto, p.pro_cd_codigo_externo, p.pro_ds_nome, l.loe_cd_local_estoque, l.loe_ds_descricao, q.q, q.q
    FROM public.produto p
    JOIN public.local_estoque l ON l.loe_cd_empresa = p_empresa
    CROSS JOIN LATERAL (SELECT COALESCE(SUM(e.est_vl_quantidade), 0) AS q FROM public.estoque e
                         WHERE e.est_cd_produto = p.pro_cd_produto
                           AND e.est_cd_local_estoque = l.loe_cd_local_estoque) q
   WHERE p.pro_cd_produto = ANY (p_produtos)
   ORDER BY p.pro_cd_codigo_externo, l.loe_cd_local_estoque
$$;

-- ---- small registers ----
CREATE OR REPLACE VIEW public.pesquisagrade AS
SELECT g.gra_cd_gra AS codigo, g.gra_ds_grade AS descricao,
       COALESCE((SELECT string_agg(i.gri_ds_descricao, ', ' ORDER BY i.gri_cd_gri) FROM public.grade_item i
                  WHERE i.gri_cd_grade = g.gra_cd_gra), '') AS valores,
       g.gra_cd_rede AS codigorede
  FROM public.grade g;

CREATE OR REPLACE VIEW public.pesquisaservico AS
SELECT s.tse_cd_servico AS codigo, s.tse_cd_codigo_externo AS codexservico, s.tse_ds_descricao AS descricao,
       c.cae_cd_cnaetipo AS cnaeservico, ct.can_ds_descricao AS descricaocnae, st.sev_ds_numero AS codservicofederal,
       st.sev_ds_descricao AS descricaoservicofederal, s.tse_ds_municipal AS codmunicipal,
       s.tse_vl_valor AS valorservico, s.tse_cd_empresa AS codempresa
  FROM public.servico s
  LEFT JOIN public.cnae c ON c.cae_cd_cnae = s.tse_cd_cnae
  LEFT JOIN auxiliares.cnae_tipo ct ON ct.can_cd_cnae = c.cae_cd_cnaetipo
  LEFT JOIN auxiliares.servico_tipo st ON st.sev_cd_servicotipo = s.tse_cd_servicotipo;

CREATE OR REPLACE VIEW public.pesquisaprodutopreco AS
SELECT t.prp_cd_produto_preco AS codigo, t.prp_cd_codigo_externo AS codexprodutopreco, t.prp_ds_descricao AS descricao,
       t.prp_cd_empresa AS codempresa
  FROM public.produto_preco t;

CREATE OR REPLACE VIEW public.pesquisa_cadastro_preco_promocional AS
SELECT pp.prp_cd_precopromocional AS codigo, pp.prp_cd_produto AS codproduto, p.pro_cd_codigo_externo AS codexproduto,
       p.pro_ds_nome AS descricaoproduto, p.pro_vl_preco AS valoratual, pp.prp_dt_iniciopromocao AS datainiciopromo,
       pp.prp_dt_finalpromocao AS datafimpromo, pp.prp_tm_horainiciopromocao AS horainiciopromo,
       pp.prp_tm_horafinalpromocao AS horafimpromo, pp.prp_vl_valor AS valorpromocional,
       pp.prp_fl_descpercentpromocional AS descontpercent, pp.ppr_cd_rede AS codrede
  FROM public.produto_precopromocional pp
  JOIN public.produto p ON p.pro_cd_produto = pp.prp_cd_produto;

-- One row per national NCM, with the network's MVA where it has one (key 0 otherwise).
CREATE OR REPLACE FUNCTION public.pesquisancmmva(p_rede integer)
RETURNS TABLE (codigo integer, codncm integer, ncm varchar, descricao text, valormva numeric)
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(m.ncv_cd_ncm_mva, 0), n.ncm_cd_ncm, n.ncm_ds_ncm, n.ncm_tx_descricao, COALESCE(m.ncv_vl_mva, 0)
    FROM auxiliares.ncm n
    LEFT JOIN LATERAL (SELECT x.ncv_cd_ncm_mva, x.ncv_vl_mva FROM public.ncm_mva x
                        WHERE x.ncv_cd_ncm = n.ncm_cd_ncm AND x.ncv_cd_rede = p_rede
                        ORDER BY x.ncv_cd_ncm_mva LIMIT 1) m ON true
   ORDER BY n.ncm_ds_ncm
$$;

-- A product's last purchases: the inbound invoices' items are kept by their own register; until
-- then there are none.
CREATE SCHEMA IF NOT EXISTS relatorio;
CREATE OR REPLACE VIEW relatorio.relacao_ultimas_compras_produto AS
SELECT n.nen_cd_nota_entrada AS codigo, NULL::date AS dataemissao, n.nen_dt_entrada AS dataentrada,
       n.nen_cd_numero AS numeronota, ''::varchar AS nomefornecedor, 0::numeric AS valorunitario,
       0::numeric AS quantidade, 0::numeric AS valortotal, ''::varchar AS codprodutofornecedor,
       n.nen_cd_empresa AS codempresa, n.nen_cd_fornecedor AS codfornecedor, 0 AS codproduto
  FROM public.notaentrada n
 WHERE false;
