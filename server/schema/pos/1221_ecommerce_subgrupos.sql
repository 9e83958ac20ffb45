-- The subgroups as the integration window reads them: those already published as sub-categories,
-- with their platform ids, and those of a group still to be published. Both were empty stand-ins.
CREATE OR REPLACE VIEW public.pesquisasubgrupotray WITH (security_invoker = true) AS
SELECT s.sub_cd_subgrupo AS codigo, s.sub_ds_descricao AS descricao, s.sub_cd_grupo AS codigogrupo,
       s.sub_cd_codigo_externo AS codigoexterno
  FROM public.subgrupo s
 WHERE NOT EXISTS (SELECT FROM public.subgrupo_tray t WHERE t.sut_cd_subgrupo = s.sub_cd_subgrupo);

CREATE OR REPLACE VIEW public.pesquisasubgrupotrayintegrados WITH (security_invoker = true) AS
SELECT s.sub_cd_subgrupo AS codigo, s.sub_ds_descricao AS descricao, s.sub_cd_grupo AS codigogrupo,
       t.sut_cd_idtray AS idtray, t.sut_cd_parent_id_tray AS parentidtray, s.sub_cd_codigo_externo AS codigoexterno
  FROM public.subgrupo s
  JOIN public.subgrupo_tray t ON t.sut_cd_subgrupo = s.sub_cd_subgrupo;
