-- People and products come under the row rules: each is its network's register, read and written
-- by the companies of that network only.
UPDATE public.tenancia_tabela SET tet_fl_ativa = 'S' WHERE tet_ds_tabela IN ('public.pessoa', 'public.produto');
