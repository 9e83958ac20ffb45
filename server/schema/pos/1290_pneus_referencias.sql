-- A company's tyre rows point only at its own tyres and vehicles. The foreign keys are checked
-- over every company's rows, so without this a session could fit a tyre on another company's
-- vehicle, or write a movement, a maintenance or an entry item for another company's tyre: rows
-- that then keep that company from deleting its own. The check reads the parent through the
-- session's own rules, which show it only its company's rows; a vehicle 0 (a maintenance
-- movement) or none points at nothing.
DO $$
DECLARE
  t record;
BEGIN
  FOR t IN SELECT tabela, string_agg(format('(%1$I IS NULL OR %1$I = 0 OR EXISTS (SELECT FROM public.%2$I p '
                                             'WHERE p.%3$I = %1$I))', coluna, pai, chave), ' AND ') AS regra
             FROM (VALUES
                 ('pneu', 'pne_cd_veiculo', 'veiculo', 'vei_cd_veiculo'),
                 ('movimentacao_pneu', 'mvp_cd_pneu', 'pneu', 'pne_cd_pneu'),
                 ('movimentacao_pneu', 'mvp_cd_veiculo', 'veiculo', 'vei_cd_veiculo'),
                 ('manutencao_pneu', 'mnp_cd_pneu', 'pneu', 'pne_cd_pneu'),
                 ('manutencao_pneu_veiculo', 'mpv_cd_veiculo', 'veiculo', 'vei_cd_veiculo'),
                 ('manutencao_pneu_veiculo_item', 'mpi_cd_pneu', 'pneu', 'pne_cd_pneu'))
               AS v(tabela, coluna, pai, chave)
            GROUP BY tabela
  LOOP
    EXECUTE format('DROP POLICY IF EXISTS referencias_da_empresa ON public.%I', t.tabela);
    EXECUTE format('CREATE POLICY referencias_da_empresa ON public.%I AS RESTRICTIVE USING (true) WITH CHECK (%s)',
                   t.tabela, t.regra);
  END LOOP;
END
$$;
