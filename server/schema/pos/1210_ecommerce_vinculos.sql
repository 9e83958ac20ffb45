-- The links between a company's groups, subgroups and products and the e-commerce platform's ids.
-- A group or product is published once per company: a second link would publish it twice. A
-- subgroup's link carries no company of its own and follows its subgroup's row rule.
CREATE UNIQUE INDEX IF NOT EXISTS grupo_tray_empresa_grupo ON public.grupo_tray (grt_cd_empresa, grt_cd_grupo);
CREATE UNIQUE INDEX IF NOT EXISTS produto_tray_empresa_produto ON public.produto_tray (prt_cd_empresa, prt_cd_produto);
CREATE INDEX IF NOT EXISTS grupo_tray_idtray ON public.grupo_tray (grt_cd_idtray);
CREATE INDEX IF NOT EXISTS subgrupo_tray_idtray ON public.subgrupo_tray (sut_cd_idtray);
CREATE INDEX IF NOT EXISTS produto_tray_idtray ON public.produto_tray (prt_cd_idtray);
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai) VALUES
  ('public.subgrupo_tray', 'P', 'sut_cd_subgrupo', 'public.subgrupo', 'sub_cd_subgrupo')
ON CONFLICT (tet_ds_tabela) DO NOTHING;
