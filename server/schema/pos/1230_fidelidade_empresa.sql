-- The company's loyalty rules: one row per company (rows naming a customer or an order are
-- another's matter), so two workstations saving the first rules at once cannot leave two. The row
-- is its company's, though the table also names a network.
CREATE UNIQUE INDEX IF NOT EXISTS fidelidade_regras_empresa ON public.fidelidade (fid_cd_empresa)
  WHERE fid_cd_pessoa IS NULL AND fid_cd_pedido IS NULL;
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna) VALUES
  ('public.fidelidade', 'E', 'fid_cd_empresa')
ON CONFLICT (tet_ds_tabela) DO UPDATE SET tet_fl_escopo = 'E', tet_ds_coluna = 'fid_cd_empresa', tet_fl_ativa = 'S';
