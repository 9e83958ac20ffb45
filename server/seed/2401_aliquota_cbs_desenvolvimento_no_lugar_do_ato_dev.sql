-- Development data: the program ships the CBS's reference rate of 2027 as the act still to fix it (a row
-- of its period with no rate, naming the Senate's resolution), and a real installation issues no note of
-- that year until its operator loads the act's rate in Utilitários › Tabelas Oficiais. The development
-- installation and the test fixture take a rate of their own in its place, so that their 2027 notes can
-- be issued; it says it is of no act.
UPDATE auxiliares.aliquota_ibscbs
   SET aib_pc_aliquota = 8.8,
       aib_ds_ato = 'Alíquota de desenvolvimento, de nenhum ato: carregue a do ato em Tabelas Oficiais'
 WHERE aib_ds_tributo = 'CBS' AND aib_ds_uf IS NULL AND aib_cd_municipio IS NULL
   AND aib_dt_inicio = DATE '2027-01-01' AND aib_pc_aliquota IS NULL;
UPDATE auxiliares.versao_auxiliares SET vxa_cd_aliquotaibscbs = coalesce(vxa_cd_aliquotaibscbs, 0) + 1;
