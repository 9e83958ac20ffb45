-- The Sintegra summary a bookkeeper checks before sending the month's file: the CFOPs used, the
-- totals per ICMS situation and rate, the stock by tax classification, the PIS/COFINS relation, the
-- monophasic products sold and the IPI totals. TTIPOEMISSAO (TIPOEMISSAO on the views) is 0 for an
-- inbound and 1 for an outbound document, so the dialog can keep one direction. Periods are days:
-- a note issued at any time of the last day is in.

-- One row per item of the company's NF-e (either direction, with the note's status letter) and of
-- its purchase notes (authorised, inbound, dated by their entry). VALOR is the item's net value;
-- VALORCONTABIL what the document charges for it (with freight, insurance, other costs, IPI and ST).
-- CST is the CSOSN where the item has one, else the ICMS CST; texts are codes.
CREATE OR REPLACE VIEW relatorio.sintegra_itens AS
  SELECT n.nfe_cd_empresa AS codempresa,
         n.nfe_dt_dhemi::timestamp AS datahoraemissao,
         coalesce(n.nfe_fl_status, '')::varchar(1) AS status,
         n.nfe_cd_tipooperacaonf AS tipoemissao,
         i.nit_cd_cfop AS codcfop,
         CASE WHEN coalesce(i.nit_cd_csosn, 0) > 0 THEN i.nit_cd_csosn END AS codcsosn,
         i.nit_cd_cst AS codcst,
         coalesce(i.nit_pc_aliquotaicms, 0) AS aliquota,
         coalesce(i.nit_vl_total, 0) - coalesce(i.nit_vl_valordesconto, 0) AS valor,
         coalesce(i.nit_vl_total, 0) - coalesce(i.nit_vl_valordesconto, 0) + coalesce(i.nit_vl_frete, 0)
           + coalesce(i.nit_vl_seguro, 0) + coalesce(i.nit_vl_outrasdespesas, 0) + coalesce(i.nit_vl_ipi, 0)
           + coalesce(i.nit_vl_icmsst, 0) AS valorcontabil,
         coalesce(i.nit_vl_icms, 0) AS icms,
         i.nit_cd_cstipi AS codcstipi,
         coalesce(i.nit_vl_ipi, 0) AS ipi,
         i.nit_cd_cstpis AS codcstpis,
         coalesce(i.nit_vl_bcpis, 0) AS bcpis,
         coalesce(i.nit_pc_aliquotapis, 0) AS aliquotapis,
         coalesce(i.nit_vl_pis, 0) AS pis,
         coalesce(i.nit_vl_bccofins, 0) AS bccofins,
         coalesce(i.nit_pc_aliquotacofins, 0) AS aliquotacofins,
         coalesce(i.nit_vl_cofins, 0) AS cofins
    FROM public.nfe n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
  UNION ALL
  SELECT ne.nen_cd_empresa, ne.nen_dt_entrada::timestamp, 'A', 0, i.nei_cd_cfop,
         CASE WHEN coalesce(i.nei_cd_csosn, 0) > 0 THEN i.nei_cd_csosn END, i.nei_cd_cst,
         coalesce(i.nei_pc_icms, 0), coalesce(i.nei_vl_totalliquido, 0),
         coalesce(i.nei_vl_totalliquido, 0) + coalesce(i.nei_vl_ipi, 0) + coalesce(i.nei_vl_icmsst, 0),
         coalesce(i.nei_vl_icms, 0), i.nei_cd_cstipi, coalesce(i.nei_vl_ipi, 0), i.nei_cd_cstpis,
         coalesce(i.nei_vl_bcpis, 0), coalesce(i.nei_pc_pis, 0), coalesce(i.nei_vl_pis, 0),
         coalesce(i.nei_vl_bccofins, 0), coalesce(i.nei_pc_cofins, 0), coalesce(i.nei_vl_cofins, 0)
    FROM public.nota_entrada ne
    JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = ne.nen_cd_nota_entrada;

CREATE INDEX IF NOT EXISTS nfe_empresa_emissao ON public.nfe (nfe_cd_empresa, nfe_dt_dhemi);
CREATE INDEX IF NOT EXISTS nota_entrada_empresa_entrada ON public.nota_entrada (nen_cd_empresa, nen_dt_entrada);
CREATE INDEX IF NOT EXISTS nfce_empresa_emissao ON public.nfce (nfc_cd_empresa, nfc_dh_emissao);

-- The CFOPs of a period's authorised documents, per CFOP, situation and rate, inbound first.
DROP FUNCTION IF EXISTS relatorio.relacaoresumosintegra(integer, date, date);
CREATE FUNCTION relatorio.relacaoresumosintegra(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (ccfop varchar, ccst varchar, aaliquota numeric, ddescricao varchar, ttipo varchar,
               vvalortotal numeric, vvalorfinanc numeric, ttipoemissao integer)
LANGUAGE sql STABLE AS $$
  SELECT coalesce(c.cfo_ds_cfop, '')::varchar(5),
         coalesce(CASE WHEN l.codcsosn IS NOT NULL THEN s.cso_ds_csosn ELSE t.cst_ds_cst END, '')::varchar(20),
         l.aliquota, coalesce(c.cfo_ds_descricao, '')::varchar(80),
         (CASE l.tipoemissao WHEN 0 THEN 'ENTRADAS' ELSE 'SAÍDAS' END)::varchar(20),
         sum(l.valor), sum(l.valorcontabil), l.tipoemissao
    FROM relatorio.sintegra_itens l
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = l.codcfop
    LEFT JOIN auxiliares.cst t ON t.cst_cd_cst = l.codcst
    LEFT JOIN auxiliares.csosn s ON s.cso_cd_csosn = l.codcsosn
   WHERE l.codempresa = p_empresa AND l.status = 'A'
     AND l.datahoraemissao >= p_inicio AND l.datahoraemissao < p_fim + 1
   GROUP BY 1, 2, 3, 4, 5, 8
   ORDER BY 8, 1, 2, 3
$$;

-- Output and input values and ICMS per situation and rate of a period's authorised documents, one
-- row per direction.
DROP FUNCTION IF EXISTS relatorio.total_nf_entrada_saida(integer, date, date);
CREATE FUNCTION relatorio.total_nf_entrada_saida(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (ccst varchar, aaliquota numeric, vvaloricmssaida numeric, vvaloricmsentrada numeric,
               vvalorsaida numeric, vvalorentrada numeric, ttipoemissao integer)
LANGUAGE sql STABLE AS $$
  SELECT coalesce(CASE WHEN l.codcsosn IS NOT NULL THEN s.cso_ds_csosn ELSE t.cst_ds_cst END, '')::varchar(20),
         l.aliquota,
         coalesce(sum(l.icms) FILTER (WHERE l.tipoemissao = 1), 0),
         coalesce(sum(l.icms) FILTER (WHERE l.tipoemissao = 0), 0),
         coalesce(sum(l.valorcontabil) FILTER (WHERE l.tipoemissao = 1), 0),
         coalesce(sum(l.valorcontabil) FILTER (WHERE l.tipoemissao = 0), 0),
         l.tipoemissao
    FROM relatorio.sintegra_itens l
    LEFT JOIN auxiliares.cst t ON t.cst_cd_cst = l.codcst
    LEFT JOIN auxiliares.csosn s ON s.cso_cd_csosn = l.codcsosn
   WHERE l.codempresa = p_empresa AND l.status = 'A'
     AND l.datahoraemissao >= p_inicio AND l.datahoraemissao < p_fim + 1
   GROUP BY 1, 2, 7
   ORDER BY 1, 2, 7 DESC
$$;

-- The company's stock on hand (its locations' balances) per output PIS/COFINS situation and ICMS
-- situation (CSOSN where the product has one), at cost and at sale price. The stock is today's: the
-- period is not read.
DROP FUNCTION IF EXISTS relatorio.icms_piscofins_no_inventario(integer, date, date);
CREATE FUNCTION relatorio.icms_piscofins_no_inventario(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (piscofins varchar, icms varchar, quantidade numeric, valorcusto numeric, valorvenda numeric)
LANGUAGE sql STABLE AS $$
  WITH saldos AS (
    SELECT e.est_cd_produto AS produto, sum(e.est_vl_quantidade) AS quantidade
      FROM public.estoque e
      JOIN public.local_estoque l ON l.loe_cd_local_estoque = e.est_cd_local_estoque
     WHERE l.loe_cd_empresa = p_empresa
     GROUP BY 1
  )
  SELECT coalesce(pc.cpi_ds_cstpis, '')::varchar(20),
         coalesce(CASE WHEN coalesce(p.pro_cd_csosn, 0) > 0 THEN s.cso_ds_csosn ELSE t.cst_ds_cst END, '')::varchar(20),
         sum(e.quantidade),
         sum(round(e.quantidade * coalesce(p.pro_vl_custo, 0), 2)),
         sum(round(e.quantidade * coalesce(p.pro_vl_preco, 0), 2))
    FROM saldos e
    JOIN public.produto p ON p.pro_cd_produto = e.produto
    LEFT JOIN auxiliares.cstpis pc ON pc.cpi_cd_cstpis = p.pro_cd_cstpissaida
    LEFT JOIN auxiliares.cst t ON t.cst_cd_cst = p.pro_cd_cstsaida
    LEFT JOIN auxiliares.csosn s ON s.cso_cd_csosn = p.pro_cd_csosn
   WHERE e.quantidade > 0
   GROUP BY 1, 2
   ORDER BY 1, 2
$$;

-- The products sold in a period's authorised outbound NF-e and NFC-e under one PIS situation (its
-- number: 4 is "04"), with the items' net total per product.
DROP FUNCTION IF EXISTS relatorio.saidaprodutospiscofins(integer, integer, date, date);
CREATE FUNCTION relatorio.saidaprodutospiscofins(p_empresa integer, p_cst integer, p_inicio date, p_fim date)
RETURNS TABLE (codproduto integer, nomeproduto varchar, cstpis varchar, ncm varchar, total numeric)
LANGUAGE sql STABLE AS $$
  WITH vendas AS (
    SELECT i.nit_cd_produto AS produto, i.nit_cd_cstpis AS cstpis,
           coalesce(i.nit_vl_total, 0) - coalesce(i.nit_vl_valordesconto, 0) AS valor
      FROM public.nfe n
      JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
     WHERE n.nfe_cd_empresa = p_empresa AND n.nfe_fl_status = 'A' AND n.nfe_cd_tipooperacaonf = 1
       AND n.nfe_dt_dhemi >= p_inicio AND n.nfe_dt_dhemi < p_fim + 1
    UNION ALL
    SELECT i.nci_cd_produto, i.nci_cd_cstpis, coalesce(i.nci_vl_total, 0) - coalesce(i.nci_vl_desconto, 0)
      FROM public.nfce n
      JOIN public.nfce_item i ON i.nci_cd_nfce = n.nfc_cd_nfce
     WHERE n.nfc_cd_empresa = p_empresa AND n.nfc_fl_status = 'A'
       AND n.nfc_dh_emissao >= p_inicio AND n.nfc_dh_emissao < p_fim + 1
  )
  SELECT pr.pro_cd_codigo_externo::integer, pr.pro_ds_nome::varchar(120), pc.cpi_ds_cstpis::varchar(2),
         coalesce(nc.ncm_ds_ncm, '')::varchar(12), sum(v.valor)
    FROM vendas v
    JOIN auxiliares.cstpis pc ON pc.cpi_cd_cstpis = v.cstpis AND pc.cpi_ds_cstpis = lpad(p_cst::text, 2, '0')
    JOIN public.produto pr ON pr.pro_cd_produto = v.produto
    LEFT JOIN auxiliares.ncm nc ON nc.ncm_cd_ncm = pr.pro_cd_ncm
   GROUP BY 1, 2, 3, 4
   ORDER BY 2, 1
$$;

-- PIS and COFINS per situation and rates of a period's authorised documents, one row per
-- direction: bases, values, and the items' output and input values.
DROP FUNCTION IF EXISTS relatorio.relacao_piscofins_entrada_saida(integer, date, date);
CREATE FUNCTION relatorio.relacao_piscofins_entrada_saida(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (ccstpiscofins varchar, aaliquotapis numeric, aaliquotacofins numeric, bbcpis numeric,
               bbccofins numeric, vvalorpis numeric, vvalorcofins numeric, vvalorsaida numeric,
               vvalorentrada numeric, ttipoemissao integer)
LANGUAGE sql STABLE AS $$
  SELECT coalesce(pc.cpi_ds_cstpis || ' - ' || pc.cpi_ds_descricao, 'SEM CST PIS/COFINS')::varchar(200),
         l.aliquotapis, l.aliquotacofins, sum(l.bcpis), sum(l.bccofins), sum(l.pis), sum(l.cofins),
         coalesce(sum(l.valor) FILTER (WHERE l.tipoemissao = 1), 0),
         coalesce(sum(l.valor) FILTER (WHERE l.tipoemissao = 0), 0),
         l.tipoemissao
    FROM relatorio.sintegra_itens l
    LEFT JOIN auxiliares.cstpis pc ON pc.cpi_cd_cstpis = l.codcstpis
   WHERE l.codempresa = p_empresa AND l.status = 'A'
     AND l.datahoraemissao >= p_inicio AND l.datahoraemissao < p_fim + 1
   GROUP BY 1, 2, 3, 10
   ORDER BY 1, 2, 3, 10 DESC
$$;

-- The IPI of every item that has an IPI situation or value, by day of issue, with the document's
-- status and direction.
CREATE OR REPLACE VIEW relatorio.total_entradasaida_ipi AS
  SELECT coalesce(c.cip_ds_cstipi, '')::varchar(2) AS cstipi,
         coalesce(c.cip_ds_descricao, 'SEM CST IPI')::varchar(200) AS dsipi,
         l.ipi AS valoripi,
         l.codempresa,
         l.datahoraemissao::date AS datahoraemissao,
         l.status,
         l.tipoemissao
    FROM relatorio.sintegra_itens l
    LEFT JOIN auxiliares.cstipi c ON c.cip_cd_cstipi = l.codcstipi
   WHERE l.codcstipi IS NOT NULL OR l.ipi <> 0;

-- The listing of a period's NF-e filters its notes by direction too.
CREATE OR REPLACE VIEW relatorio.relacao_nfe_sintetico AS
  SELECT n.nfe_cd_modelo AS modelo,
         n.nfe_cd_serie AS serie,
         n.nfe_cd_numeronfe AS numero,
         n.nfe_dt_dhemi AS datahoraemissao,
         n.nfe_dt_dhsaient AS datahorasaida,
         n.nfe_ds_chaveacesso AS chaveacesso,
         n.nfe_ds_protocolo AS protocolo,
         coalesce(n.nfe_vl_totalnota, 0) AS valor,
         coalesce(n.nfe_fl_status, '')::varchar(1) AS status,
         n.nfe_cd_destinatario AS codcliente,
         p.pes_ds_nome AS nomecliente,
         c.cfo_ds_cfop AS cfop,
         n.nfe_cd_empresa AS codempresa,
         n.nfe_fl_ambiente AS ambiente,
         n.nfe_cd_tipooperacaonf AS tipooperacao,
         n.nfe_cd_tipooperacaonf AS tipoemissao
    FROM public.nfe n
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfe_cd_destinatario
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = n.nfe_cd_cfop;

-- The issued service notes carry their situation (0 not sent … 4 issued on the municipality's site).
CREATE OR REPLACE VIEW relatorio.relacao_nfs_emissao AS
SELECT n.nfs_cd_numero AS numeronfse,
       CASE WHEN n.nfs_cd_serie ~ '^[0-9]{1,9}$' THEN n.nfs_cd_serie::integer END AS serienfse,
       n.nfs_dt_emissao::date AS dataemissao, n.nfs_cd_tomador AS codtomador, p.pes_cd_codigo_externo AS codextomador,
       p.pes_ds_nome::varchar(60) AS nometomador, coalesce(n.nfs_vl_servico, 0)::float8 AS valortotal,
       coalesce(n.nfs_vl_deducao, 0)::float8 AS valordeducao,
       coalesce(n.nfs_vl_servico_liquido, 0)::float8 AS valorliquido, n.nfs_cd_empresa AS codempresa,
       n.nfs_cd_situacao AS status
  FROM public.nfs n
  LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfs_cd_tomador;

-- Output and input per PIS/COFINS situation and ICMS classification, one row per direction, so a
-- reader can keep one; the compare-report sums the two back into one row.
DROP FUNCTION IF EXISTS relatorio.relacao_compra_venda_piscofins_icms(integer, date, date);
CREATE FUNCTION relatorio.relacao_compra_venda_piscofins_icms(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (cstpiscofins varchar, classificacao varchar, valorsaida numeric, valorentrada numeric,
               ttipoemissao integer)
LANGUAGE sql STABLE AS $$
  WITH linhas AS (
    SELECT i.nit_cd_cstpis AS cstpis, i.nit_cd_cst AS cst, i.nit_cd_csosn AS csosn,
           coalesce(i.nit_vl_total, 0) - coalesce(i.nit_vl_valordesconto, 0) AS saida, 0::numeric AS entrada,
           1 AS tipo
      FROM public.nfe n
      JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
     WHERE n.nfe_cd_empresa = p_empresa AND n.nfe_fl_status = 'A' AND n.nfe_cd_tipooperacaonf = 1
       AND n.nfe_dt_dhemi::date BETWEEN p_inicio AND p_fim
    UNION ALL
    SELECT i.nei_cd_cstpis, i.nei_cd_cst, i.nei_cd_csosn, 0, coalesce(i.nei_vl_totalliquido, 0), 0
      FROM public.nota_entrada ne
      JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = ne.nen_cd_nota_entrada
     WHERE ne.nen_cd_empresa = p_empresa AND ne.nen_dt_entrada::date BETWEEN p_inicio AND p_fim
  )
  SELECT coalesce(p.cpi_ds_cstpis || ' - ' || p.cpi_ds_descricao, 'SEM CST PIS/COFINS')::varchar(200),
         coalesce(CASE WHEN coalesce(l.csosn, 0) > 0 THEN s.cso_ds_csosn || ' - ' || s.cso_ds_descricao
                       ELSE c.cst_ds_cst || ' - ' || c.cst_ds_descricao END, 'SEM CLASSIFICAÇÃO')::varchar(200),
         sum(l.saida), sum(l.entrada), l.tipo
    FROM linhas l
    LEFT JOIN auxiliares.cstpis p ON p.cpi_cd_cstpis = l.cstpis
    LEFT JOIN auxiliares.cst c ON c.cst_cd_cst = l.cst
    LEFT JOIN auxiliares.csosn s ON s.cso_cd_csosn = l.csosn
   GROUP BY 1, 2, 5
   ORDER BY 1, 2, 5 DESC
$$;
