-- Oil changes: walled off through their vehicle (the table has no company column), their vehicle
-- kept while one names it, and their reading counted in the vehicle's greatest reading.

INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai) VALUES
  ('public.troca_oleo', 'P', 'tro_cd_veiculo', 'public.veiculo', 'vei_cd_veiculo')
ON CONFLICT (tet_ds_tabela) DO NOTHING;
UPDATE public.tenancia_tabela SET tet_fl_ativa = 'S' WHERE tet_ds_tabela = 'public.troca_oleo';

CREATE INDEX IF NOT EXISTS troca_oleo_veiculo_idx ON public.troca_oleo (tro_cd_veiculo);

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'troca_oleo_tro_cd_veiculo_fk') THEN
    ALTER TABLE public.troca_oleo ADD CONSTRAINT troca_oleo_tro_cd_veiculo_fk FOREIGN KEY (tro_cd_veiculo)
      REFERENCES public.veiculo (vei_cd_veiculo) ON DELETE NO ACTION NOT VALID;
  END IF;
END
$$;

-- ---- the vehicle's greatest reading ----
-- Fuellings, expenses, tyre entries, tyre movements on the vehicle and now oil changes.
CREATE OR REPLACE VIEW public.veiculo_max_km AS
SELECT v.vei_cd_veiculo AS codigo_veiculo,
       GREATEST(COALESCE((SELECT max(a.aba_vl_kmveiculo) FROM public.abastecimento a
                           WHERE a.aba_cd_veiculo = v.vei_cd_veiculo), 0),
                COALESCE((SELECT max(d.ved_vl_km) FROM public.veiculo_despesa d
                           WHERE d.ved_cd_veiculo = v.vei_cd_veiculo), 0),
                COALESCE((SELECT max(m.mpv_vl_km_atual_veiculo) FROM public.manutencao_pneu_veiculo m
                           WHERE m.mpv_cd_veiculo = v.vei_cd_veiculo), 0),
                COALESCE((SELECT max(p.mvp_vl_km_veiculo) FROM public.movimentacao_pneu p
                           WHERE p.mvp_cd_veiculo = v.vei_cd_veiculo), 0),
                COALESCE((SELECT max(o.tro_vl_kmveiculo) FROM public.troca_oleo o
                           WHERE o.tro_cd_veiculo = v.vei_cd_veiculo), 0))::numeric AS km
  FROM public.veiculo v;
