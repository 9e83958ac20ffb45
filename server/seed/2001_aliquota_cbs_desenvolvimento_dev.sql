-- Development data: no act has fixed the CBS's reference rate of 2027 yet (Lei Complementar 214/2025,
-- art. 349: a resolution of the Senate each year), and the program ships none. The development
-- installation and the test fixture hold one of their own, so that their notes dated in 2027 can be
-- issued; a real installation loads its year's rate from the act in Utilitários › Tabelas Oficiais.
INSERT INTO auxiliares.aliquota_ibscbs (aib_cd_aliquota, aib_ds_tributo, aib_ds_uf, aib_cd_municipio, aib_dt_inicio,
                                        aib_dt_fim, aib_pc_aliquota, aib_ds_ato)
SELECT coalesce((SELECT max(aib_cd_aliquota) FROM auxiliares.aliquota_ibscbs), 0) + 1, 'CBS', NULL, NULL, DATE '2027-01-01',
       DATE '2027-12-31', 8.8, 'Alíquota de desenvolvimento, de nenhum ato: carregue a do ato em Tabelas Oficiais'
 WHERE NOT EXISTS (SELECT FROM auxiliares.aliquota_ibscbs WHERE aib_ds_tributo = 'CBS' AND aib_dt_inicio = DATE '2027-01-01');
UPDATE auxiliares.versao_auxiliares SET vxa_cd_aliquotaibscbs = coalesce(vxa_cd_aliquotaibscbs, 0) + 1;
