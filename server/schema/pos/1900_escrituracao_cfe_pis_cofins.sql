-- The CF-e SAT item by item with the PIS and COFINS each item carries, for the EFD-Contribuições
-- (C800 and its C810/C820): one reading of the stored XML serves it and the ICMS/IPI file's items.
-- The CF-e's rates are fractions ("0.0165"); they come here as the percentages the EFD writes (1.65).
-- An item taxed by quantity (the PISQtde and COFINSQtde groups) carries its base in units and the
-- amount per unit instead of a base and a rate.
CREATE OR REPLACE FUNCTION escrituracao.cfe_itens_tributos(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (cfe text, situacao text, numero bigint, nr_sat text, chave text, data_emissao date, cpf_cnpj text,
               vl_cfe numeric, vl_merc numeric, vl_desc numeric, vl_outro numeric, vl_icms numeric, vl_pis numeric,
               vl_cofins numeric, vl_pis_st numeric, vl_cofins_st numeric, item integer, cfop text, cst text,
               aliquota_icms numeric, valor numeric, icms numeric, desconto numeric, cst_pis text, bc_pis numeric,
               aliquota_pis numeric, quant_bc_pis numeric, aliquota_pis_quant numeric, pis numeric, cst_cofins text,
               bc_cofins numeric, aliquota_cofins numeric, quant_bc_cofins numeric, aliquota_cofins_quant numeric,
               cofins numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  WITH c AS (
    SELECT s.sat_cd_sat::text AS cfe, s.sat_fl_status::text AS situacao, coalesce(s.sat_cd_numero, 0)::bigint AS numero,
           coalesce(s.sat_cd_serie, 0)::text AS serie, coalesce(s.sat_ds_chaveacesso, '')::text AS chave,
           s.sat_dh_emissao::date AS data_emissao, coalesce(s.sat_vl_totalnota, 0)::numeric AS total,
           (CASE WHEN ltrim(coalesce(s.sat_tx_xml, '')) LIKE '<%' THEN s.sat_tx_xml
                 WHEN coalesce(s.sat_tx_xml, '') = '' THEN NULL
                 ELSE convert_from(decode(s.sat_tx_xml, 'base64'), 'UTF8') END)::xml AS x
      FROM public.sat s
     WHERE s.sat_cd_empresa = p_empresa AND s.sat_fl_status IN ('A', 'C')
       AND s.sat_dh_emissao >= p_inicio AND s.sat_dh_emissao < p_fim + 1
  ), n AS (
    SELECT c.*, (xpath('/CFe/infCFe/total', c.x))[1] AS t, (xpath('/CFe/infCFe/ide/nserieSAT/text()', c.x))[1]::text AS sat,
           coalesce((xpath('/CFe/infCFe/dest/CNPJ/text()', c.x))[1]::text, (xpath('/CFe/infCFe/dest/CPF/text()', c.x))[1]::text, '') AS doc
      FROM c
  ), d AS (
    SELECT n.*, unnest(coalesce(xpath('/CFe/infCFe/det', n.x), ARRAY[NULL::xml])) AS det FROM n
  )
  SELECT d.cfe, d.situacao, d.numero, coalesce(d.sat, d.serie), d.chave, d.data_emissao, d.doc,
         coalesce((xpath('/total/vCFe/text()', d.t))[1]::text::numeric, d.total),
         coalesce((xpath('/total/ICMSTot/vProd/text()', d.t))[1]::text::numeric, 0),
         coalesce((xpath('/total/ICMSTot/vDesc/text()', d.t))[1]::text::numeric, 0),
         coalesce((xpath('/total/ICMSTot/vOutro/text()', d.t))[1]::text::numeric, 0),
         coalesce((xpath('/total/ICMSTot/vICMS/text()', d.t))[1]::text::numeric, 0),
         coalesce((xpath('/total/ICMSTot/vPIS/text()', d.t))[1]::text::numeric, 0),
         coalesce((xpath('/total/ICMSTot/vCOFINS/text()', d.t))[1]::text::numeric, 0),
         coalesce((xpath('/total/ICMSTot/vPISST/text()', d.t))[1]::text::numeric, 0),
         coalesce((xpath('/total/ICMSTot/vCOFINSST/text()', d.t))[1]::text::numeric, 0),
         coalesce((xpath('/det/@nItem', d.det))[1]::text::integer, 0),
         coalesce((xpath('/det/prod/CFOP/text()', d.det))[1]::text, ''),
         coalesce((xpath('/det/imposto/ICMS/*/CSOSN/text()', d.det))[1]::text,
                  coalesce((xpath('/det/imposto/ICMS/*/Orig/text()', d.det))[1]::text, '0') ||
                  coalesce((xpath('/det/imposto/ICMS/*/CST/text()', d.det))[1]::text, '')),
         coalesce((xpath('/det/imposto/ICMS/*/pICMS/text()', d.det))[1]::text::numeric, 0),
         coalesce((xpath('/det/prod/vItem/text()', d.det))[1]::text::numeric, 0),
         coalesce((xpath('/det/imposto/ICMS/*/vICMS/text()', d.det))[1]::text::numeric, 0),
         coalesce((xpath('/det/prod/vDesc/text()', d.det))[1]::text::numeric, 0),
         coalesce((xpath('/det/imposto/PIS/*/CST/text()', d.det))[1]::text, ''),
         coalesce((xpath('/det/imposto/PIS/*/vBC/text()', d.det))[1]::text::numeric, 0),
         coalesce((xpath('/det/imposto/PIS/*/pPIS/text()', d.det))[1]::text::numeric * 100, 0),
         (xpath('/det/imposto/PIS/*/qBCProd/text()', d.det))[1]::text::numeric,
         (xpath('/det/imposto/PIS/*/vAliqProd/text()', d.det))[1]::text::numeric,
         coalesce((xpath('/det/imposto/PIS/*/vPIS/text()', d.det))[1]::text::numeric, 0),
         coalesce((xpath('/det/imposto/COFINS/*/CST/text()', d.det))[1]::text, ''),
         coalesce((xpath('/det/imposto/COFINS/*/vBC/text()', d.det))[1]::text::numeric, 0),
         coalesce((xpath('/det/imposto/COFINS/*/pCOFINS/text()', d.det))[1]::text::numeric * 100, 0),
         (xpath('/det/imposto/COFINS/*/qBCProd/text()', d.det))[1]::text::numeric,
         (xpath('/det/imposto/COFINS/*/vAliqProd/text()', d.det))[1]::text::numeric,
         coalesce((xpath('/det/imposto/COFINS/*/vCOFINS/text()', d.det))[1]::text::numeric, 0)
    FROM d;
END
$$;

-- The ICMS/IPI file's reading, from the same items.
CREATE OR REPLACE FUNCTION escrituracao.cfe_itens(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (cfe text, situacao text, numero bigint, nr_sat text, chave text, data_emissao date, cpf_cnpj text,
               vl_cfe numeric, vl_merc numeric, vl_desc numeric, vl_outro numeric, vl_icms numeric, vl_pis numeric,
               vl_cofins numeric, vl_pis_st numeric, vl_cofins_st numeric, item integer, cfop text, cst text,
               aliquota_icms numeric, valor numeric, icms numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT t.cfe, t.situacao, t.numero, t.nr_sat, t.chave, t.data_emissao, t.cpf_cnpj, t.vl_cfe, t.vl_merc, t.vl_desc,
         t.vl_outro, t.vl_icms, t.vl_pis, t.vl_cofins, t.vl_pis_st, t.vl_cofins_st, t.item, t.cfop, t.cst,
         t.aliquota_icms, t.valor, t.icms
    FROM escrituracao.cfe_itens_tributos(p_empresa, p_inicio, p_fim) t;
END
$$;
