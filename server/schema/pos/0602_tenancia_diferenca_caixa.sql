-- A shift's cash differences come under the row rules with their shift: the column named after the
-- conference holds the shift's code (caixa.caixa), so a difference is reached, written or moved
-- only where its shift is the session's company's. A company column of its own would only repeat
-- the shift's, and could say otherwise.
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai) VALUES
  ('caixa.diferenca_caixa', 'P', 'dfc_cd_conferencia', 'caixa.caixa', 'cai_cd_caixa')
ON CONFLICT (tet_ds_tabela) DO NOTHING;
