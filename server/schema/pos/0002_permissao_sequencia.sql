-- Permission keys come from the table's sequence from now on; rows written before took "highest key
-- plus one", so the sequence starts past them.
SELECT setval('public.sistema_permissao_spe_cd_permissao_seq',
              GREATEST(COALESCE((SELECT MAX(spe_cd_permissao) FROM public.sistema_permissao), 0), 1),
              (SELECT MAX(spe_cd_permissao) FROM public.sistema_permissao) IS NOT NULL);
