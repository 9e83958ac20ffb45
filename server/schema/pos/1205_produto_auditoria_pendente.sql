-- A product the tax audit sent and the service did not answer is pending once per company: a second
-- miss keeps the first row and its date, so two workstations auditing the same product at once
-- cannot leave it twice in the panel.
CREATE UNIQUE INDEX IF NOT EXISTS produto_auditoria_pendente_unico
  ON public.produto_auditoria_pendente (pap_cd_empresa, pap_cd_produto);

-- The products of a tax-simulator preview, with their codes as text (the simulator reads codes, not
-- keys): the Simples Nacional company (regime 3) sends its CSOSN, the others origin and CST.
CREATE OR REPLACE FUNCTION public.pesquisadadossimuladorimendes(p_empresa integer)
RETURNS TABLE (ean varchar, codigo integer, codigoexterno integer, descricao varchar, vvenda numeric,
               cstcsosn varchar, pericms numeric, predbcicms numeric, pmvast numeric, vpautast numeric,
               codigoncm varchar, pipi numeric, cstpiscofinsentrada varchar, cstpiscofinssaida varchar,
               naturezaop varchar)
LANGUAGE sql STABLE AS $$
  SELECT p.pro_ds_codigobarras, p.pro_cd_produto, p.pro_cd_codigo_externo, p.pro_ds_nome, p.pro_vl_preco,
         (CASE WHEN e.emp_cd_tipoimposto = 3 THEN cso.cso_ds_csosn
               ELSE COALESCE(o.cor_ds_origem, '') || COALESCE(c.cst_ds_cst, '') END)::varchar,
         p.pro_vl_aliquotaicms, p.pro_vl_percentreducaobc, COALESCE(mva.valor_mva, 0), 0::numeric,
         n.ncm_ds_ncm, COALESCE(p.pro_vl_valoripisaida, 0), pe.cpi_ds_cstpis, ps.cpi_ds_cstpis,
         nr.nre_ds_natureza_receita
    FROM public.produto p
    JOIN public.empresa e ON e.emp_cd_empresa = p_empresa
    LEFT JOIN auxiliares.csosn cso ON cso.cso_cd_csosn = p.pro_cd_csosn
    LEFT JOIN auxiliares.cst c ON c.cst_cd_cst = p.pro_cd_cstsaida
    LEFT JOIN auxiliares.cst_origem o ON o.cor_cd_cst_origem = p.pro_cd_origemcstsaida
    LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm
    LEFT JOIN auxiliares.cstpis pe ON pe.cpi_cd_cstpis = p.pro_cd_cstpisentrada
    LEFT JOIN auxiliares.cstpis ps ON ps.cpi_cd_cstpis = p.pro_cd_cstpissaida
    LEFT JOIN auxiliares.natureza_receita nr ON nr.nre_cd_natureza_receita = p.pro_cd_codnaturezareceita
    LEFT JOIN LATERAL (SELECT m.valor_mva FROM public.produto_mva m WHERE m.codigo_produto = p.pro_cd_produto
                        LIMIT 1) mva ON true
   WHERE p.pro_cd_rede = e.emp_cd_rede
$$;
