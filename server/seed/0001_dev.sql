-- Development data: one server row, one network, one company and one user. The user's password is
-- not here: it is set by whoever runs the program (scripts/run), never built in.
INSERT INTO public.servidor_aplicacao (codigo, ip, nome_exibicao, porta, codigo_tenante)
VALUES (1, '127.0.0.1', 'Servidor local', 9030, 1);
INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (1, 'REDE PADRAO');
INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede)
VALUES (1, 'EMPRESA TESTE LTDA', 'EMPRESA TESTE', '11.222.333/0001-81', 1);
INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa)
VALUES (1, 'ADMINISTRADOR', 'ADMIN', 1);
SELECT setval('public.rede_red_cd_rede_seq', 1);
SELECT setval('public.empresa_emp_cd_empresa_seq', 1);
SELECT setval('public.usuario_usu_cd_usuario_seq', 1);
