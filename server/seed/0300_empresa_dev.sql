-- Development company 1 as the login reads it: its PIS/COFINS regime, its municipality and its kinds
-- (a back office shop, not a carrier nor a church).
INSERT INTO auxiliares.tributacaopiscofins
  (tri_cd_tributacaopiscofins, tri_vl_tributacaopis, tri_vl_tributacaocofins, tri_ds_tributacao)
VALUES (1, 0.65, 3.00, 'LUCRO PRESUMIDO'), (2, 1.65, 7.60, 'LUCRO REAL'), (3, 0, 0, 'SIMPLES NACIONAL'),
       (4, 0, 0, 'MEI'), (5, 0, 0, 'PRODUTOR RURAL'), (6, 0, 0, 'SIMPLES NACIONAL - EXCESSO DE SUBLIMITE')
ON CONFLICT DO NOTHING;
INSERT INTO auxiliares.municipio (mun_cd_municipio, mun_ds_uf, mun_ds_municipio, mun_ds_estado)
VALUES (3550308, 'SP', 'SAO PAULO', 'SAO PAULO')
ON CONFLICT DO NOTHING;
UPDATE public.empresa
   SET emp_cd_tipoimposto = 3, emp_cd_municipio = 3550308, emp_fl_retaguarda = 'S',
       emp_fl_transportadora = 'N', emp_fl_igreja = 'N', emp_cd_tipoempresa = 0
 WHERE emp_cd_empresa = 1;
