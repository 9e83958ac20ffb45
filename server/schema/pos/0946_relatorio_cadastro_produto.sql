-- The product lists of the network: register data, stock and tax codes, and the detailed tax
-- codes, each code written as the user knows it (CST "00", CFOP "5.102").

-- One row per product of the company's network. The quantity is the product's balance over the
-- company's stock locations; the status is "SIM" for an active product and "NÃO" for an inactive
-- one. The keys and flags after the printed columns are there for the filters.
CREATE OR REPLACE FUNCTION relatorio.relacao_cadastro_produto(p_empresa integer)
RETURNS TABLE (codigoexterno integer, referencia varchar, descricao varchar, quantidadeatual numeric, status varchar,
               custo numeric, preco numeric, codbarras varchar, unidademedidasaida varchar, nomegrupo varchar,
               datacadastro date, motivoultinativacao varchar, codcest varchar, codcfop varchar, codcst varchar,
               codcsosn varchar, aliquotaicms numeric, codncm varchar, codrede integer, codgrupo integer,
               codsubgrupo integer, codmarca integer, codfabricante integer, balanca varchar, tipoproduto integer,
               tag varchar, codproduto integer)
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_codigo_externo, p.pro_ds_referencia::varchar, p.pro_ds_nome::varchar, coalesce(s.quantidade, 0),
         CASE WHEN p.pro_fl_ativo = 'S' THEN 'SIM' ELSE 'NÃO' END::varchar,
         coalesce(p.pro_vl_custo, 0), coalesce(p.pro_vl_preco, 0), p.pro_ds_codigobarras::varchar,
         u.uni_ds_unidade::varchar, g.gru_ds_grupo::varchar, p.pro_dt_cadastro::date,
         p.pro_ds_motivoultimainativacao::varchar, ce.ces_ds_cest::varchar, cf.cfo_ds_cfop::varchar,
         c.cst_ds_cst::varchar, cs.cso_ds_csosn::varchar, coalesce(p.pro_vl_aliquotaicms, 0), n.ncm_ds_ncm::varchar,
         p.pro_cd_rede, p.pro_cd_grupo, p.pro_cd_subgrupo, p.pro_cd_marca, p.pro_cd_fabricante,
         coalesce(p.pro_fl_balanca, 'N')::varchar, p.pro_cd_tipo, p.pro_ds_tag::varchar, p.pro_cd_produto
    FROM public.produto p
    LEFT JOIN public.grupo g ON g.gru_cd_grupo = p.pro_cd_grupo
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida
    LEFT JOIN auxiliares.cest ce ON ce.ces_cd_cest = p.pro_cd_cest
    LEFT JOIN auxiliares.cfop cf ON cf.cfo_cd_cfop = p.pro_cd_cfopsaida
    LEFT JOIN auxiliares.cst c ON c.cst_cd_cst = p.pro_cd_cstsaida
    LEFT JOIN auxiliares.csosn cs ON cs.cso_cd_csosn = p.pro_cd_csosn
    LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm
    LEFT JOIN (SELECT e.est_cd_produto, sum(e.est_vl_quantidade) AS quantidade
                 FROM public.estoque e
                 JOIN public.local_estoque l ON l.loe_cd_local_estoque = e.est_cd_local_estoque
                WHERE l.loe_cd_empresa = p_empresa
                GROUP BY e.est_cd_produto) s ON s.est_cd_produto = p.pro_cd_produto
   WHERE p.pro_cd_rede = (SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = p_empresa)
$$;

-- The network's products with their entry and exit tax codes. The function scopes the network
-- itself, so the list asks no network filter.
CREATE OR REPLACE FUNCTION relatorio.relacao_cadastro_produto_informacoes_tributacao_detalhado(p_empresa integer)
RETURNS TABLE (codigo integer, referencia varchar, nome varchar, ncm varchar, exncm varchar, cstpissaida varchar,
               cstcofinssaida varchar, cstpisentrada varchar, cstcofinsentrada varchar, naturezareceita varchar,
               cstsaida varchar, cstentrada varchar, cfopsaida varchar, cfopentrada varchar, aliquota numeric,
               csosn varchar, cest varchar, datacadastro date, status varchar, custo numeric, preco numeric,
               codgrupo integer, codsubgrupo integer, codmarca integer, codfabricante integer, balanca varchar,
               tipoproduto integer, tag varchar, descricao varchar, codigoexterno integer)
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_codigo_externo, p.pro_ds_referencia::varchar, p.pro_ds_nome::varchar, n.ncm_ds_ncm::varchar,
         n.ncm_ds_exncm::varchar, ps.cpi_ds_cstpis::varchar, cs.cco_ds_cstcofins::varchar, pe.cpi_ds_cstpis::varchar,
         ce.cco_ds_cstcofins::varchar, p.pro_cd_codnaturezareceita::varchar,
         coalesce(os.cor_ds_origem, '') || coalesce(ts.cst_ds_cst, ''),
         coalesce(oe.cor_ds_origem, '') || coalesce(te.cst_ds_cst, ''),
         fs.cfo_ds_cfop::varchar, fe.cfo_ds_cfop::varchar, coalesce(p.pro_vl_aliquotaicms, 0),
         so.cso_ds_csosn::varchar, ct.ces_ds_cest::varchar, p.pro_dt_cadastro::date,
         CASE WHEN p.pro_fl_ativo = 'S' THEN 'SIM' ELSE 'NÃO' END::varchar,
         coalesce(p.pro_vl_custo, 0), coalesce(p.pro_vl_preco, 0), p.pro_cd_grupo, p.pro_cd_subgrupo, p.pro_cd_marca,
         p.pro_cd_fabricante, coalesce(p.pro_fl_balanca, 'N')::varchar, p.pro_cd_tipo, p.pro_ds_tag::varchar,
         p.pro_ds_nome::varchar, p.pro_cd_codigo_externo
    FROM public.produto p
    LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm
    LEFT JOIN auxiliares.cstpis ps ON ps.cpi_cd_cstpis = p.pro_cd_cstpissaida
    LEFT JOIN auxiliares.cstpis pe ON pe.cpi_cd_cstpis = p.pro_cd_cstpisentrada
    LEFT JOIN auxiliares.cstcofins cs ON cs.cco_cd_cstcofins = p.pro_cd_cstcofinssaida
    LEFT JOIN auxiliares.cstcofins ce ON ce.cco_cd_cstcofins = p.pro_cd_cstcofinsentrada
    LEFT JOIN auxiliares.cst ts ON ts.cst_cd_cst = p.pro_cd_cstsaida
    LEFT JOIN auxiliares.cst te ON te.cst_cd_cst = p.pro_cd_cstentrada
    LEFT JOIN auxiliares.cst_origem os ON os.cor_cd_cst_origem = p.pro_cd_origemcstsaida
    LEFT JOIN auxiliares.cst_origem oe ON oe.cor_cd_cst_origem = p.pro_cd_origemcstentrada
    LEFT JOIN auxiliares.cfop fs ON fs.cfo_cd_cfop = p.pro_cd_cfopsaida
    LEFT JOIN auxiliares.cfop fe ON fe.cfo_cd_cfop = p.pro_cd_cfopentrada
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = p.pro_cd_csosn
    LEFT JOIN auxiliares.cest ct ON ct.ces_cd_cest = p.pro_cd_cest
   WHERE p.pro_cd_rede = (SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = p_empresa)
$$;
