-- Stock places and account movements come under the row rules: each is its company's.
UPDATE public.tenancia_tabela SET tet_fl_ativa = 'S'
 WHERE tet_ds_tabela IN ('public.local_estoque', 'public.conta_movimento');
