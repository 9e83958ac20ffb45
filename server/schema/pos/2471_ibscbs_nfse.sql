-- The IBS and the CBS of the company's service notes of the national standard (LC 214/2025), one row a
-- note, as the month's reading of the reform's document lines reads them: codempresa, ambiente, origem
-- ('NFS-e'), modelo (none: the NFS-e has no model number), serie, numero (the platform's number), chave
-- (the note's 50-digit key), data (its issue), sentido ('D': the tax the company charged), uf,
-- codmunicipio and municipio (where the platform placed the operation, its IBS's place), valorbc,
-- valoribsuf, valoribsmun, valorcbs (what the platform computed and the record keeps). Only authorised
-- notes count (situation 2); a cancelled one (3) owes nothing.
CREATE OR REPLACE VIEW relatorio.ibscbs_nfse WITH (security_invoker = true) AS
  SELECT n.nfs_cd_empresa::bigint AS codempresa,
         coalesce(n.nfs_fl_ambiente, 2)::integer AS ambiente,
         'NFS-e'::varchar(20) AS origem,
         NULL::integer AS modelo,
         (CASE WHEN n.nfs_cd_serie ~ '^[0-9]{1,9}$' THEN n.nfs_cd_serie::integer ELSE 0 END) AS serie,
         (CASE WHEN n.nfs_ds_numero_nfs ~ '^[0-9]{1,18}$' THEN n.nfs_ds_numero_nfs::bigint
               ELSE coalesce(n.nfs_cd_numero, 0)::bigint END) AS numero,
         (CASE WHEN n.nfs_ds_protocolo ~ '^[0-9]{50}$' THEN n.nfs_ds_protocolo END)::varchar(50) AS chave,
         n.nfs_dt_emissao::date AS data,
         'D'::varchar(1) AS sentido,
         coalesce(n.nfs_ds_uf_incidencia_ibscbs, m.mun_ds_uf)::varchar(2) AS uf,
         n.nfs_cd_local_incidencia_ibscbs::integer AS codmunicipio,
         coalesce(m.mun_ds_municipio, n.nfs_ds_local_incidencia_ibscbs)::varchar(60) AS municipio,
         coalesce(n.nfs_vl_base_ibscbs, 0)::numeric AS valorbc,
         coalesce(n.nfs_vl_ibsuf, 0)::numeric AS valoribsuf,
         coalesce(n.nfs_vl_ibsmun, 0)::numeric AS valoribsmun,
         coalesce(n.nfs_vl_cbs, 0)::numeric AS valorcbs
    FROM public.nfs n
    LEFT JOIN auxiliares.municipio m ON m.mun_cd_municipio = n.nfs_cd_local_incidencia_ibscbs
   WHERE n.nfs_cd_situacao = 2
     AND (coalesce(n.nfs_vl_base_ibscbs, 0) <> 0 OR coalesce(n.nfs_vl_ibsuf, 0) <> 0 OR coalesce(n.nfs_vl_ibsmun, 0) <> 0
          OR coalesce(n.nfs_vl_cbs, 0) <> 0);
