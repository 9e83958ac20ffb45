-- The month's IBS and CBS of the consumption-tax reform (LC 214/2025): every document line that
-- carries them, one row each, as a debit or a credit of the company, at the place the tax is owed.
--
-- relatorio.ibscbs_documentos is the one reading the report "Apuração do IBS e da CBS" sums (debits,
-- credits and balance by state and municipality). Each source of lines is one branch of its UNION
-- ALL, with the same columns in the same order:
--   codempresa, ambiente (the document's environment, 1 production or 2 homologation; NULL for a
--     note received, which has none of the company's), origem ('NF-e', 'NFC-e', 'Entrada', ...),
--   modelo, serie, numero, chave, data (the day the line counts in the month),
--   sentido ('D' debit: the tax the company charged; 'C' credit: the tax charged to it),
--   uf, codmunicipio, municipio (where the IBS is owed), and the line's valorbc, valoribsuf,
--   valoribsmun, valorcbs.
-- Another source (the national NFS-e's lines, for one) joins by a later migration that makes the view
-- again with one more branch; the report reads nothing else.
--
-- Which side a line takes: a note the company issues is a debit when it leaves (tpNF 1: a sale, a debit
-- note, a return of a purchase) and a credit when it comes in (tpNF 0: a customer's return, a credit
-- note over its own sale); a supplier's note received is a credit, but a supplier's credit note (finNFe
-- 5), which lowers what the buyer paid, gives back the credit it lowers. Only authorised notes count
-- (status A, or X, an annulled one that stays authorised); an inbound invoice counts from its entry.
-- The place: an NF-e's recipient's main address (LC 214/2025, art. 11: the IBS goes to the place of
-- delivery or of the buyer), else the company's town; a consumer's receipt (NFC-e) and a purchase, the
-- company's own town.

-- The IBS/CBS totals an NFC-e's stored XML (Base64 of its UTF-8 text) carries, read as the point of
-- sale wrote them (IBSCBSTot); zeros for a receipt without the group or one whose text is unreadable,
-- which the report then counts as carrying none.
CREATE OR REPLACE FUNCTION relatorio.ibscbs_da_nfce(p_xml text,
                                                    OUT valorbc numeric, OUT valoribsuf numeric,
                                                    OUT valoribsmun numeric, OUT valorcbs numeric)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  v_doc xml;
  v_ns text[] := ARRAY[ARRAY['n', 'http://www.portalfiscal.inf.br/nfe']];
  v_texto text;
BEGIN
  valorbc := 0; valoribsuf := 0; valoribsmun := 0; valorcbs := 0;
  IF p_xml IS NULL OR p_xml = '' THEN RETURN; END IF;
  BEGIN
    v_texto := convert_from(decode(p_xml, 'base64'), 'UTF8');
  EXCEPTION WHEN OTHERS THEN
    v_texto := p_xml;
  END;
  IF NOT xml_is_well_formed_document(v_texto) THEN RETURN; END IF;
  v_doc := v_texto::xml;
  valorbc := coalesce((xpath('//n:IBSCBSTot/n:vBCIBSCBS/text()', v_doc, v_ns))[1]::text::numeric, 0);
  valoribsuf := coalesce((xpath('//n:IBSCBSTot/n:gIBS/n:gIBSUF/n:vIBSUF/text()', v_doc, v_ns))[1]::text::numeric, 0);
  valoribsmun := coalesce((xpath('//n:IBSCBSTot/n:gIBS/n:gIBSMun/n:vIBSMun/text()', v_doc, v_ns))[1]::text::numeric, 0);
  valorcbs := coalesce((xpath('//n:IBSCBSTot/n:gCBS/n:vCBS/text()', v_doc, v_ns))[1]::text::numeric, 0);
EXCEPTION WHEN OTHERS THEN
  valorbc := 0; valoribsuf := 0; valoribsmun := 0; valorcbs := 0;
END
$$;

CREATE OR REPLACE VIEW relatorio.ibscbs_documentos WITH (security_invoker = true) AS
  -- The NF-e and NFC-e the company issued through its NF-e window, line by line.
  SELECT n.nfe_cd_empresa::bigint AS codempresa,
         coalesce(n.nfe_fl_ambiente, 2)::integer AS ambiente,
         (CASE WHEN n.nfe_cd_modelo = 65 THEN 'NFC-e' ELSE 'NF-e' END)::varchar(20) AS origem,
         coalesce(n.nfe_cd_modelo, 55)::integer AS modelo,
         coalesce(n.nfe_cd_serie, 0)::integer AS serie,
         coalesce(n.nfe_cd_numeronfe, 0)::bigint AS numero,
         n.nfe_ds_chaveacesso::varchar(44) AS chave,
         n.nfe_dt_dhemi::date AS data,
         (CASE WHEN coalesce(n.nfe_cd_tipooperacaonf, 1) = 1 THEN 'D' ELSE 'C' END)::varchar(1) AS sentido,
         coalesce(CASE WHEN n.nfe_cd_modelo <> 65 THEN md.mun_ds_uf END, me.mun_ds_uf)::varchar(2) AS uf,
         coalesce(CASE WHEN n.nfe_cd_modelo <> 65 THEN md.mun_cd_municipio END, me.mun_cd_municipio)::integer
           AS codmunicipio,
         coalesce(CASE WHEN n.nfe_cd_modelo <> 65 THEN md.mun_ds_municipio END, me.mun_ds_municipio)::varchar(60)
           AS municipio,
         coalesce(i.nit_vl_bcibscbs, 0)::numeric AS valorbc,
         coalesce(i.nit_vl_ibsuf, 0)::numeric AS valoribsuf,
         coalesce(i.nit_vl_ibsmun, 0)::numeric AS valoribsmun,
         coalesce(i.nit_vl_cbs, 0)::numeric AS valorcbs
    FROM public.nfe n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
    LEFT JOIN public.empresa e ON e.emp_cd_empresa = n.nfe_cd_empresa
    LEFT JOIN auxiliares.municipio me ON me.mun_cd_municipio = e.emp_cd_municipio
    LEFT JOIN public.pessoaenderecoprincipal d ON d.codigopessoa = n.nfe_cd_destinatario
    LEFT JOIN auxiliares.municipio md ON md.mun_cd_municipio = d.codmunicipio
   WHERE upper(n.nfe_fl_status) IN ('A', 'X')
     AND (coalesce(i.nit_vl_bcibscbs, 0) <> 0 OR coalesce(i.nit_vl_ibsuf, 0) <> 0 OR coalesce(i.nit_vl_ibsmun, 0) <> 0
          OR coalesce(i.nit_vl_cbs, 0) <> 0)
  UNION ALL
  -- The point of sale's receipts, by the totals each one's XML carries.
  SELECT c.nfc_cd_empresa::bigint, coalesce(c.nfc_cd_ambiente, 2)::integer, 'NFC-e'::varchar(20), 65,
         coalesce(c.nfc_cd_serie, 0)::integer, coalesce(c.nfc_cd_numero, 0)::bigint, c.nfc_ds_chaveacesso::varchar(44),
         c.nfc_dh_emissao::date, 'D'::varchar(1), me.mun_ds_uf::varchar(2), me.mun_cd_municipio::integer,
         me.mun_ds_municipio::varchar(60), t.valorbc, t.valoribsuf, t.valoribsmun, t.valorcbs
    FROM public.nfce c
    CROSS JOIN LATERAL relatorio.ibscbs_da_nfce(c.nfc_tx_xml) t
    LEFT JOIN public.empresa e ON e.emp_cd_empresa = c.nfc_cd_empresa
    LEFT JOIN auxiliares.municipio me ON me.mun_cd_municipio = e.emp_cd_municipio
   WHERE upper(c.nfc_fl_status) IN ('A', 'X')
     AND (t.valorbc <> 0 OR t.valoribsuf <> 0 OR t.valoribsmun <> 0 OR t.valorcbs <> 0)
  UNION ALL
  -- The suppliers' notes the company entered, line by line.
  SELECT n.nen_cd_empresa::bigint, NULL::integer, 'Entrada'::varchar(20), coalesce(n.nen_cd_modelo, 55)::integer,
         coalesce(n.nen_cd_serie, 0)::integer, coalesce(n.nen_cd_numero, 0)::bigint, n.nen_ds_chave::varchar(44),
         n.nen_dt_entrada::date, (CASE WHEN n.nen_cd_finalidade = 5 THEN 'D' ELSE 'C' END)::varchar(1),
         me.mun_ds_uf::varchar(2), me.mun_cd_municipio::integer, me.mun_ds_municipio::varchar(60),
         coalesce(i.nei_vl_bcibscbs, 0)::numeric, coalesce(i.nei_vl_ibsuf, 0)::numeric,
         coalesce(i.nei_vl_ibsmun, 0)::numeric, coalesce(i.nei_vl_cbs, 0)::numeric
    FROM public.nota_entrada n
    JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = n.nen_cd_nota_entrada
    LEFT JOIN public.empresa e ON e.emp_cd_empresa = n.nen_cd_empresa
    LEFT JOIN auxiliares.municipio me ON me.mun_cd_municipio = e.emp_cd_municipio
   WHERE coalesce(i.nei_vl_bcibscbs, 0) <> 0 OR coalesce(i.nei_vl_ibsuf, 0) <> 0 OR coalesce(i.nei_vl_ibsmun, 0) <> 0
      OR coalesce(i.nei_vl_cbs, 0) <> 0;
