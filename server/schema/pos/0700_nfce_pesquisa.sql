-- The back office's list of the receipts the point-of-sale program stored, one company at a time.
-- The program files some XML as Base64 of its UTF-8 text ("PD94" is "<?x" encoded); the list hands
-- every receipt's XML out as text. A receipt without a registered recipient has no name.
CREATE INDEX IF NOT EXISTS nfce_empresa_emissao ON public.nfce (nfc_cd_empresa, nfc_dh_emissao);

DROP FUNCTION IF EXISTS public.pesquisanfce_002(integer);
CREATE FUNCTION public.pesquisanfce_002(p_empresa integer)
RETURNS TABLE (codigo integer, numero integer, serienota integer, nomedestinatario varchar,
               datahoraemissao timestamp, totalnota numeric, tipoemissao integer, status varchar,
               chaveacesso varchar, xmlnota text, pdv integer, codempresa integer)
LANGUAGE sql STABLE AS $$
  SELECT n.nfc_cd_nfce, n.nfc_cd_numero, n.nfc_cd_serie, p.pes_ds_nome::varchar, n.nfc_dh_emissao::timestamp,
         n.nfc_vl_totalnota::numeric, n.nfc_cd_tipoemissao, n.nfc_fl_status::varchar, n.nfc_ds_chaveacesso::varchar,
         CASE WHEN n.nfc_tx_xml LIKE 'PD94%'
              THEN convert_from(decode(regexp_replace(n.nfc_tx_xml, '\s', '', 'g'), 'base64'), 'UTF8')
              ELSE n.nfc_tx_xml END,
         n.nfc_cd_pdv, n.nfc_cd_empresa
    FROM public.nfce n
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfc_cd_destinatario AND n.nfc_cd_destinatario > 0
   WHERE n.nfc_cd_empresa = p_empresa
$$;
