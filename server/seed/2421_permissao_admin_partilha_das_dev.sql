-- Development data: the seeded administrator also holds the Simples Nacional's DAS shares window
-- (window 640: see, add, change and delete), which the catalogue gained after the grants above.
INSERT INTO public.sistema_permissao (spe_cd_permissao, spe_cd_usuario, spe_cd_modulo, spe_cd_rotina, spe_fl_permissao)
SELECT nextval('public.sistema_permissao_spe_cd_permissao_seq'), 1, 640, r.rotina, 1
  FROM (VALUES (1), (2), (3), (4)) AS r (rotina)
 WHERE NOT EXISTS (SELECT 1 FROM public.sistema_permissao
                    WHERE spe_cd_usuario = 1 AND spe_cd_modulo = 640 AND spe_cd_rotina = r.rotina);
