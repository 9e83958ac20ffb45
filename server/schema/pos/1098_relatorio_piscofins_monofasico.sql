-- PIS/COFINS listings of a company's documents: what it bought and sold under each PIS/COFINS
-- situation and ICMS classification, and its sales split into monophasic and other PIS/COFINS.

-- Per PIS/COFINS situation and ICMS classification (CST, or CSOSN under the simple regime) in a
-- period: the authorised outbound NF-e and NFC-e items as output, the purchase-note items as input,
-- each as its line's net value. Texts are "code - description".
CREATE OR REPLACE FUNCTION relatorio.relacao_compra_venda_piscofins_icms(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (cstpiscofins varchar, classificacao varchar, valorsaida numeric, valorentrada numeric)
LANGUAGE sql STABLE AS $$
  WITH linhas AS (
    SELECT i.nit_cd_cstpis AS cstpis, i.nit_cd_cst AS cst, i.nit_cd_csosn AS csosn,
           coalesce(i.nit_vl_total, 0) - coalesce(i.nit_vl_valordesconto, 0) AS saida, 0::numeric AS entrada
      FROM public.nfe n
      JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
     WHERE n.nfe_cd_empresa = p_empresa AND n.nfe_fl_status = 'A' AND n.nfe_cd_tipooperacaonf = 1
       AND n.nfe_dt_dhemi::date BETWEEN p_inicio AND p_fim
    UNION ALL
    SELECT i.nei_cd_cstpis, i.nei_cd_cst, i.nei_cd_csosn, 0, coalesce(i.nei_vl_totalliquido, 0)
      FROM public.nota_entrada ne
      JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = ne.nen_cd_nota_entrada
     WHERE ne.nen_cd_empresa = p_empresa AND ne.nen_dt_entrada::date BETWEEN p_inicio AND p_fim
  )
  SELECT coalesce(p.cpi_ds_cstpis || ' - ' || p.cpi_ds_descricao, 'SEM CST PIS/COFINS')::varchar(200),
         coalesce(CASE WHEN coalesce(l.csosn, 0) > 0 THEN s.cso_ds_csosn || ' - ' || s.cso_ds_descricao
                       ELSE c.cst_ds_cst || ' - ' || c.cst_ds_descricao END, 'SEM CLASSIFICAÇÃO')::varchar(200),
         sum(l.saida), sum(l.entrada)
    FROM linhas l
    LEFT JOIN auxiliares.cstpis p ON p.cpi_cd_cstpis = l.cstpis
    LEFT JOIN auxiliares.cst c ON c.cst_cd_cst = l.cst
    LEFT JOIN auxiliares.csosn s ON s.cso_cd_csosn = l.csosn
   GROUP BY 1, 2
   ORDER BY 1, 2
$$;

-- One row per authorised outbound NF-e (TIPODOCUMENTO 2) or NFC-e (1) item: its note's nature of
-- operation, monophasic (1) under PIS CST 02, 03 or 04 and non-monophasic (2) otherwise, its PIS
-- situation as the classification, and its net value. DATAEMISSAO is a day.
CREATE OR REPLACE VIEW relatorio.relacao_vendas_monofasico_naomonofasico AS
  SELECT coalesce(n.nfe_ds_naturezaoperacao, '')::varchar(120) AS operacao,
         CASE WHEN p.cpi_ds_cstpis IN ('02', '03', '04') THEN 1 ELSE 2 END AS monofasiconaomonofasico,
         coalesce(p.cpi_ds_cstpis || ' - ' || p.cpi_ds_descricao, 'SEM CST PIS/COFINS')::varchar(60) AS classificacao,
         coalesce(i.nit_vl_total, 0) - coalesce(i.nit_vl_valordesconto, 0) AS valor,
         n.nfe_dt_dhemi::date AS dataemissao,
         CASE WHEN n.nfe_cd_modelo::text = '65' THEN 1 ELSE 2 END AS tipodocumento,
         n.nfe_cd_empresa AS codempresa
    FROM public.nfe n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
    LEFT JOIN auxiliares.cstpis p ON p.cpi_cd_cstpis = i.nit_cd_cstpis
   WHERE n.nfe_fl_status = 'A' AND n.nfe_cd_tipooperacaonf = 1;
