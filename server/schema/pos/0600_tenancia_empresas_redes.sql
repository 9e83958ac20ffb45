-- Companies and networks come under the row rules: a company is seen and written by the companies
-- of its network only, a network by its own companies. A session registers no company in another
-- network, nor another network: a new company's registration runs before its login, as the login
-- window's.
UPDATE public.tenancia_tabela SET tet_fl_ativa = 'S' WHERE tet_ds_tabela IN ('public.empresa', 'public.rede');
