-- The items of a generation's documents table were read through a CTE of the table's rows, which a
-- statement that names it four times (one branch per kind of document) keeps in memory: planned
-- without the table's statistics (500 rows for 100,000), each branch walked the items' index once
-- per document, and the month's items took over a second. Read from a table, each branch now joins
-- the table itself, filtered on its own kind, and is planned on its counts (a hash join); read from
-- the month's function, the rows are still computed once, through the CTE.
CREATE OR REPLACE FUNCTION escrituracao.itens_consulta(p_documentos text, p_tabela boolean) RETURNS text
LANGUAGE sql IMMUTABLE AS $f$
  SELECT CASE WHEN p_tabela THEN '' ELSE 'WITH d AS (SELECT x.tipo, x.documento FROM ' || p_documentos || ' x '
                'WHERE x.tipo IN (''NFE'', ''ENTRADA'', ''NFCE'', ''NFSE_ENTRADA'')) ' END || replace($q$
  SELECT d.tipo, d.documento, coalesce(i.nit_cd_controleitem, 0)::integer, i.nit_cd_produto::bigint,
         coalesce(pr.pro_cd_codigo_externo::text, i.nit_cd_produto::text, ''), replace(coalesce(cf.cfo_ds_cfop, ''), '.', ''),
         CASE WHEN coalesce(i.nit_cd_csosn, 0) > 0 THEN coalesce(so.cso_ds_csosn, '')
              ELSE coalesce(o.cor_ds_origem, '0') || coalesce(ct.cst_ds_cst, '') END::text,
         coalesce(u.uni_ds_unidade, '')::text, coalesce(i.nit_qt_quantidade, 0)::numeric, coalesce(i.nit_vl_total, 0)::numeric,
         coalesce(i.nit_vl_valordesconto, 0)::numeric, coalesce(i.nit_vl_frete, 0)::numeric,
         coalesce(i.nit_vl_seguro, 0)::numeric, coalesce(i.nit_vl_outrasdespesas, 0)::numeric,
         coalesce(i.nit_vl_bcicms, 0)::numeric, coalesce(i.nit_pc_aliquotaicms, 0)::numeric, coalesce(i.nit_vl_icms, 0)::numeric,
         coalesce(i.nit_pc_redbc, 0)::numeric, coalesce(i.nit_vl_isento, 0)::numeric, coalesce(i.nit_vl_outros, 0)::numeric,
         coalesce(i.nit_vl_bcicmsst, 0)::numeric, coalesce(i.nit_vl_icmsst, 0)::numeric, coalesce(i.nit_vl_valoripi, 0)::numeric,
         (CASE WHEN i.nit_fl_ipipercentual = 'S' THEN coalesce(i.nit_vl_ipi, 0) ELSE 0 END)::numeric,
         coalesce(cp.cpi_ds_cstpis, '')::text, coalesce(i.nit_vl_bcpis, 0)::numeric, coalesce(i.nit_pc_aliquotapis, 0)::numeric,
         coalesce(i.nit_vl_pis, 0)::numeric, coalesce(cc.cco_ds_cstcofins, '')::text, coalesce(i.nit_vl_bccofins, 0)::numeric,
         coalesce(i.nit_pc_aliquotacofins, 0)::numeric, coalesce(i.nit_vl_cofins, 0)::numeric
    FROM {documentos} d
    JOIN public.nfe_item i ON d.tipo = 'NFE' AND i.nit_cd_nfe = d.documento
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.nit_cd_produto
    LEFT JOIN auxiliares.cfop cf ON cf.cfo_cd_cfop = i.nit_cd_cfop
    LEFT JOIN auxiliares.cst ct ON ct.cst_cd_cst = i.nit_cd_cst
    LEFT JOIN auxiliares.cst_origem o ON o.cor_cd_cst_origem = i.nit_cd_cstorigem
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = i.nit_cd_csosn
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = i.nit_cd_unidade
    LEFT JOIN auxiliares.cstpis cp ON cp.cpi_cd_cstpis = i.nit_cd_cstpis
    LEFT JOIN auxiliares.cstcofins cc ON cc.cco_cd_cstcofins = i.nit_cd_cstcofins
  UNION ALL
  SELECT d.tipo, d.documento, coalesce(i.nei_cd_controleitem, 0)::integer, i.nei_cd_produto::bigint,
         coalesce(pr.pro_cd_codigo_externo::text, i.nei_cd_produto::text, ''), replace(coalesce(cf.cfo_ds_cfop, ''), '.', ''),
         CASE WHEN coalesce(i.nei_cd_csosn, 0) > 0 THEN coalesce(so.cso_ds_csosn, '')
              ELSE coalesce(o.cor_ds_origem, '0') || coalesce(ct.cst_ds_cst, '') END::text,
         coalesce(u.uni_ds_unidade, '')::text, coalesce(i.nei_qt_quantidade, 0)::numeric,
         round(coalesce(i.nei_qt_quantidade, 0) * coalesce(i.nei_vl_unitario, 0), 2)::numeric,
         coalesce(i.nei_vl_desconto, 0)::numeric, coalesce(i.nei_vl_frete, 0)::numeric, coalesce(i.nei_vl_seguro, 0)::numeric,
         coalesce(i.nei_vl_outrasdespesas, 0)::numeric, coalesce(i.nei_vl_bcicms, 0)::numeric,
         coalesce(i.nei_pc_icms, 0)::numeric, coalesce(i.nei_vl_icms, 0)::numeric, coalesce(i.nei_pc_redbc, 0)::numeric,
         coalesce(i.nei_vl_isento, 0)::numeric, coalesce(i.nei_vl_outros, 0)::numeric,
         coalesce(i.nei_vl_bcicmsst, 0)::numeric, coalesce(i.nei_vl_icmsst, 0)::numeric, coalesce(i.nei_vl_ipi, 0)::numeric,
         (CASE WHEN i.nei_fl_ipipercentual = 'S' THEN coalesce(i.nei_vl_ipi_informado, 0) ELSE 0 END)::numeric,
         coalesce(cp.cpi_ds_cstpis, '')::text, coalesce(i.nei_vl_bcpis, 0)::numeric, coalesce(i.nei_pc_pis, 0)::numeric,
         coalesce(i.nei_vl_pis, 0)::numeric, coalesce(cc.cco_ds_cstcofins, '')::text, coalesce(i.nei_vl_bccofins, 0)::numeric,
         coalesce(i.nei_pc_cofins, 0)::numeric, coalesce(i.nei_vl_cofins, 0)::numeric
    FROM {documentos} d
    JOIN public.notaentrada_item i ON d.tipo = 'ENTRADA' AND i.nei_cd_nota_entrada = d.documento
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.nei_cd_produto
    LEFT JOIN auxiliares.cfop cf ON cf.cfo_cd_cfop = i.nei_cd_cfop
    LEFT JOIN auxiliares.cst ct ON ct.cst_cd_cst = i.nei_cd_cst
    LEFT JOIN auxiliares.cst_origem o ON o.cor_cd_cst_origem = i.nei_cd_cstorigem
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = i.nei_cd_csosn
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = i.nei_cd_unidade
    LEFT JOIN auxiliares.cstpis cp ON cp.cpi_cd_cstpis = i.nei_cd_cstpis
    LEFT JOIN auxiliares.cstcofins cc ON cc.cco_cd_cstcofins = i.nei_cd_cstcofins
  UNION ALL
  SELECT d.tipo, d.documento, (row_number() OVER (PARTITION BY i.nci_cd_nfce ORDER BY i.nci_cd_nfce_item))::integer,
         i.nci_cd_produto::bigint, coalesce(pr.pro_cd_codigo_externo::text, i.nci_cd_produto::text, ''),
         replace(coalesce(cf.cfo_ds_cfop, ''), '.', ''),
         CASE WHEN coalesce(i.nci_cd_csosn, 0) > 0 THEN coalesce(so.cso_ds_csosn, '')
              ELSE coalesce(o.cor_ds_origem, '0') || coalesce(ct.cst_ds_cst, '') END::text,
         coalesce(u.uni_ds_unidade, '')::text, coalesce(i.nci_qt_quantidade, 0)::numeric, coalesce(i.nci_vl_total, 0)::numeric,
         coalesce(i.nci_vl_desconto, 0)::numeric, 0::numeric, 0::numeric, coalesce(i.nci_vl_outrasdespesas, 0)::numeric,
         coalesce(i.nci_vl_bcicms, 0)::numeric, coalesce(i.nci_pc_icms, 0)::numeric, coalesce(i.nci_vl_icms, 0)::numeric,
         coalesce(i.nci_pc_redbc, 0)::numeric, coalesce(i.nci_vl_isento, 0)::numeric, coalesce(i.nci_vl_outros, 0)::numeric,
         coalesce(i.nci_vl_bcicmsst, 0)::numeric, coalesce(i.nci_vl_icmsst, 0)::numeric, coalesce(i.nci_vl_ipi, 0)::numeric,
         0::numeric, coalesce(cp.cpi_ds_cstpis, '')::text, coalesce(i.nci_vl_bcpis, 0)::numeric,
         coalesce(i.nci_pc_pis, 0)::numeric, coalesce(i.nci_vl_pis, 0)::numeric, coalesce(cc.cco_ds_cstcofins, '')::text,
         coalesce(i.nci_vl_bccofins, 0)::numeric, coalesce(i.nci_pc_cofins, 0)::numeric, coalesce(i.nci_vl_cofins, 0)::numeric
    FROM {documentos} d
    JOIN public.nfce_item i ON d.tipo = 'NFCE' AND i.nci_cd_nfce = d.documento
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.nci_cd_produto
    LEFT JOIN auxiliares.cfop cf ON cf.cfo_cd_cfop = i.nci_cd_cfop
    LEFT JOIN auxiliares.cst ct ON ct.cst_cd_cst = i.nci_cd_cst
    LEFT JOIN auxiliares.cst_origem o ON o.cor_cd_cst_origem = i.nci_cd_cstorigem
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = i.nci_cd_csosn
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = i.nci_cd_unidade
    LEFT JOIN auxiliares.cstpis cp ON cp.cpi_cd_cstpis = i.nci_cd_cstpis
    LEFT JOIN auxiliares.cstcofins cc ON cc.cco_cd_cstcofins = i.nci_cd_cstcofins
  UNION ALL
  SELECT d.tipo, d.documento, coalesce(i.nsi_cd_controle, 0)::integer, NULL::bigint, ''::text,
         replace(coalesce(cf.cfo_ds_cfop, ''), '.', ''), (coalesce(o.cor_ds_origem, '0') || coalesce(ct.cst_ds_cst, ''))::text,
         'UN'::text, 1::numeric, coalesce(i.nsi_vl_valorbruto, 0)::numeric, coalesce(i.nsi_vl_desconto, 0)::numeric,
         coalesce(i.nsi_vl_valorfrete, 0)::numeric, 0::numeric, coalesce(i.nsi_vl_outrosvalores, 0)::numeric,
         coalesce(i.nsi_vl_bcicms, 0)::numeric, coalesce(i.nsi_vl_aliquotaicms, 0)::numeric, coalesce(i.nsi_vl_icms, 0)::numeric,
         0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric,
         coalesce(cp.cpi_ds_cstpis, '')::text, coalesce(i.nsi_vl_bcpis, 0)::numeric, coalesce(i.nsi_vl_aliquotapis, 0)::numeric,
         coalesce(i.nsi_vl_pis, 0)::numeric, coalesce(cc.cco_ds_cstcofins, '')::text, coalesce(i.nsi_vl_bccofins, 0)::numeric,
         coalesce(i.nsi_vl_aliquotacofins, 0)::numeric, coalesce(i.nsi_vl_cofins, 0)::numeric
    FROM {documentos} d
    JOIN public.nfsentrada_item i ON d.tipo = 'NFSE_ENTRADA' AND i.nsi_cd_nse = d.documento
    LEFT JOIN auxiliares.cfop cf ON cf.cfo_cd_cfop = i.nsi_cd_cfop
    LEFT JOIN auxiliares.cst ct ON ct.cst_cd_cst = i.nsi_cd_csticms
    LEFT JOIN auxiliares.cst_origem o ON o.cor_cd_cst_origem = i.nsi_cd_cstorigem
    LEFT JOIN auxiliares.cstpis cp ON cp.cpi_cd_cstpis = i.nsi_cd_cstpis
    LEFT JOIN auxiliares.cstcofins cc ON cc.cco_cd_cstcofins = i.nsi_cd_cstcofins
  $q$, '{documentos}', CASE WHEN p_tabela THEN p_documentos ELSE 'd' END)
$f$;

CREATE OR REPLACE FUNCTION escrituracao.itens_consulta(p_documentos text) RETURNS text
LANGUAGE sql IMMUTABLE AS $f$
  SELECT escrituracao.itens_consulta(p_documentos, false)
$f$;

CREATE OR REPLACE FUNCTION escrituracao.itens_de(p_documentos regclass)
RETURNS TABLE (tipo text, documento bigint, item integer, produto bigint, codigo_produto text, cfop text, cst text,
               unidade text,
               quantidade numeric, valor numeric, desconto numeric, frete numeric, seguro numeric, outras numeric,
               bc_icms numeric, aliquota_icms numeric, icms numeric, reducao_bc numeric, isento numeric, outros numeric,
               bc_st numeric, st numeric, ipi numeric, aliquota_ipi numeric, cst_pis text, bc_pis numeric,
               aliquota_pis numeric, pis numeric, cst_cofins text, bc_cofins numeric, aliquota_cofins numeric,
               cofins numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY EXECUTE escrituracao.itens_consulta(p_documentos::text, true);
END
$$;
