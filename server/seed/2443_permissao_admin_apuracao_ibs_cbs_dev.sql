-- Development data: the seeded administrator also holds the month's apuração of the IBS and the CBS
-- (the fiscal reports' window 407, action 34), which the catalogue gained after the grants above.
INSERT INTO public.sistema_permissao (spe_cd_permissao, spe_cd_usuario, spe_cd_modulo, spe_cd_rotina, spe_fl_permissao)
SELECT nextval('public.sistema_permissao_spe_cd_permissao_seq'), 1, 407, 34, 1
 WHERE NOT EXISTS (SELECT 1 FROM public.sistema_permissao
                    WHERE spe_cd_usuario = 1 AND spe_cd_modulo = 407 AND spe_cd_rotina = 34);
