-- Sectors and their products come under the row rules: a sector is its company's.
UPDATE public.tenancia_tabela SET tet_fl_ativa = 'S' WHERE tet_ds_tabela IN ('public.setor', 'public.produto_setor');
