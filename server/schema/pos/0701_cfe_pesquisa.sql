-- The back office's list of the CF-e the point-of-sale program stored, one company at a time, in the
-- order they were stored. Its XML is handed out as text, Base64 ("PD94...") decoded first. A CF-e
-- without a registered recipient has no name.
CREATE INDEX IF NOT EXISTS sat_empresa_emissao ON public.sat (sat_cd_empresa, sat_dh_emissao);

DROP FUNCTION IF EXISTS public.pesquisa_cfe(integer);
CREATE FUNCTION public.pesquisa_cfe(p_empresa integer)
RETURNS TABLE (codigo varchar, numero integer, serienota integer, nomedestinatario varchar, datahoraemissao date,
               totalnota numeric, status varchar, chaveacesso varchar, xmlnota text, pdv integer,
               codempresa integer, emissao timestamp)
LANGUAGE sql STABLE AS $$
  SELECT s.sat_cd_sat::varchar, s.sat_cd_numero, s.sat_cd_serie, p.pes_ds_nome::varchar, s.sat_dh_emissao::date,
         s.sat_vl_totalnota::numeric, s.sat_fl_status::varchar, s.sat_ds_chaveacesso::varchar,
         CASE WHEN s.sat_tx_xml LIKE 'PD94%'
              THEN convert_from(decode(regexp_replace(s.sat_tx_xml, '\s', '', 'g'), 'base64'), 'UTF8')
              ELSE s.sat_tx_xml END,
         s.sat_cd_pdv, s.sat_cd_empresa, s.sat_dh_emissao::timestamp
    FROM public.sat s
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = s.sat_cd_destinatario AND s.sat_cd_destinatario > 0
   WHERE s.sat_cd_empresa = p_empresa
   ORDER BY s.sat_dh_emissao, s.sat_cd_sat
$$;
