-- The month's reading of the reform's document lines (relatorio.ibscbs_documentos) takes the national
-- NFS-e's IBS and CBS too, so "Apuração do IBS e da CBS" sums the service notes beside the NF-e, the
-- NFC-e and the suppliers' notes. The NFS-e's key is 50 digits against the other documents' 44, so the
-- key column widens, which a view cannot do in place: it is made again, its other branches as they were.
DROP VIEW relatorio.ibscbs_documentos;

CREATE VIEW relatorio.ibscbs_documentos WITH (security_invoker = true) AS
  -- The NF-e and NFC-e the company issued through its NF-e window, line by line.
  SELECT n.nfe_cd_empresa::bigint AS codempresa,
         coalesce(n.nfe_fl_ambiente, 2)::integer AS ambiente,
         (CASE WHEN n.nfe_cd_modelo = 65 THEN 'NFC-e' ELSE 'NF-e' END)::varchar(20) AS origem,
         coalesce(n.nfe_cd_modelo, 55)::integer AS modelo,
         coalesce(n.nfe_cd_serie, 0)::integer AS serie,
         coalesce(n.nfe_cd_numeronfe, 0)::bigint AS numero,
         n.nfe_ds_chaveacesso::varchar(50) AS chave,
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
         coalesce(c.nfc_cd_serie, 0)::integer, coalesce(c.nfc_cd_numero, 0)::bigint, c.nfc_ds_chaveacesso::varchar(50),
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
         coalesce(n.nen_cd_serie, 0)::integer, coalesce(n.nen_cd_numero, 0)::bigint, n.nen_ds_chave::varchar(50),
         n.nen_dt_entrada::date, (CASE WHEN n.nen_cd_finalidade = 5 THEN 'D' ELSE 'C' END)::varchar(1),
         me.mun_ds_uf::varchar(2), me.mun_cd_municipio::integer, me.mun_ds_municipio::varchar(60),
         coalesce(i.nei_vl_bcibscbs, 0)::numeric, coalesce(i.nei_vl_ibsuf, 0)::numeric,
         coalesce(i.nei_vl_ibsmun, 0)::numeric, coalesce(i.nei_vl_cbs, 0)::numeric
    FROM public.nota_entrada n
    JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = n.nen_cd_nota_entrada
    LEFT JOIN public.empresa e ON e.emp_cd_empresa = n.nen_cd_empresa
    LEFT JOIN auxiliares.municipio me ON me.mun_cd_municipio = e.emp_cd_municipio
   WHERE coalesce(i.nei_vl_bcibscbs, 0) <> 0 OR coalesce(i.nei_vl_ibsuf, 0) <> 0 OR coalesce(i.nei_vl_ibsmun, 0) <> 0
      OR coalesce(i.nei_vl_cbs, 0) <> 0
  UNION ALL
  -- The company's service notes of the national standard, one row a note, at the place the platform
  -- named (relatorio.ibscbs_nfse).
  SELECT s.codempresa, s.ambiente, s.origem, s.modelo, s.serie, s.numero, s.chave, s.data, s.sentido, s.uf,
         s.codmunicipio, s.municipio, s.valorbc, s.valoribsuf, s.valoribsmun, s.valorcbs
    FROM relatorio.ibscbs_nfse s;
