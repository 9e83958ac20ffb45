-- What the EFD ICMS/IPI reads beyond the documents' rows: the CF-e SAT item by item, from the XML the
-- point of sale stored (the program keeps no items of its own for them), and the day a CIAP entry
-- was recorded, so that the parcels of months whose file went out before the entry existed are
-- credited later as other credits (register G126).

-- One row per item of the period's CF-e, with its CF-e's identification and totals repeated. The
-- stored text is the XML itself or its Base64. Texts as the layouts write them: CST as origin and
-- situation ("000"), or the CSOSN; money as numbers.
CREATE OR REPLACE FUNCTION escrituracao.cfe_itens(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (cfe text, situacao text, numero bigint, nr_sat text, chave text, data_emissao date, cpf_cnpj text,
               vl_cfe numeric, vl_merc numeric, vl_desc numeric, vl_outro numeric, vl_icms numeric, vl_pis numeric,
               vl_cofins numeric, vl_pis_st numeric, vl_cofins_st numeric, item integer, cfop text, cst text,
               aliquota_icms numeric, valor numeric, icms numeric)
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
         coalesce((xpath('/det/imposto/ICMS/*/vICMS/text()', d.det))[1]::text::numeric, 0)
    FROM d;
END
$$;

-- The day each CIAP entry was recorded; entries of before this column are taken as recorded on
-- their movement's day, which credits them as they always were.
ALTER TABLE public.ciap ADD COLUMN IF NOT EXISTS cia_dt_inclusao date;
ALTER TABLE public.ciap ALTER COLUMN cia_dt_inclusao SET DEFAULT current_date;
UPDATE public.ciap SET cia_dt_inclusao = cia_dt_movimento::date WHERE cia_dt_inclusao IS NULL;
