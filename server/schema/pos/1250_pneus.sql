-- Tyres, their movements, their maintenance and the per-vehicle tyre entries: user codes per
-- company, defaults, the references between them, the entry items walled off through their entry,
-- the vehicle's greatest reading counting tyre movements, and the entries' search list.

-- ---- user codes (CODIGOEXTERNO), per company, never reused ----
DO $$
DECLARE
  t record;
BEGIN
  FOR t IN SELECT * FROM (VALUES
      ('pneu', 'pne_cd_codigo_externo', 'pne_cd_empresa'),
      ('movimentacao_pneu', 'mvp_cd_codigo_externo', 'mvp_cd_empresa'),
      ('manutencao_pneu', 'mnp_cd_codigo_externo', 'mnp_cd_empresa'),
      ('manutencao_pneu_veiculo', 'mpv_cd_codigo_externo', 'mpv_cd_empresa')) AS v(tabela, coluna, escopo)
  LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON public.%I', t.tabela || '_codigo_externo', t.tabela);
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT ON public.%I FOR EACH ROW '
                   'EXECUTE FUNCTION public.numera_codigo_externo(%L, %L)',
                   t.tabela || '_codigo_externo', t.tabela, t.coluna, t.escopo);
    EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON public.%I (%I, %I)',
                   t.tabela || '_codigo_externo_idx', t.tabela, t.escopo, t.coluna);
  END LOOP;
END
$$;

-- A new tyre has run nothing; a maintenance is open until its return is recorded.
ALTER TABLE public.pneu ALTER COLUMN pne_vl_km_pneu SET DEFAULT 0;
UPDATE public.pneu SET pne_vl_km_pneu = 0 WHERE pne_vl_km_pneu IS NULL;
ALTER TABLE public.manutencao_pneu ALTER COLUMN mnp_fl_entregue SET DEFAULT 'N';

CREATE INDEX IF NOT EXISTS pneu_veiculo_idx ON public.pneu (pne_cd_veiculo);
CREATE INDEX IF NOT EXISTS movimentacao_pneu_pneu_idx ON public.movimentacao_pneu (mvp_cd_pneu);
CREATE INDEX IF NOT EXISTS movimentacao_pneu_veiculo_idx ON public.movimentacao_pneu (mvp_cd_veiculo);
CREATE INDEX IF NOT EXISTS manutencao_pneu_pneu_idx ON public.manutencao_pneu (mnp_cd_pneu);
CREATE INDEX IF NOT EXISTS manutencao_pneu_veiculo_item_pneu_idx ON public.manutencao_pneu_veiculo_item (mpi_cd_pneu);

-- ---- references ----
-- An entry's items go with it; a tyre a movement, maintenance or entry names cannot be deleted, nor a
-- vehicle a tyre is fitted on or an entry names. A movement off any vehicle carries vehicle 0, so the
-- movement's vehicle has no reference.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES
      ('manutencao_pneu_veiculo_item', 'mpi_cd_manutencao_pneu_veiculo', 'manutencao_pneu_veiculo',
       'mpv_cd_manutencao_pneu_veiculo', 'CASCADE'),
      ('manutencao_pneu_veiculo_item', 'mpi_cd_pneu', 'pneu', 'pne_cd_pneu', 'NO ACTION'),
      ('movimentacao_pneu', 'mvp_cd_pneu', 'pneu', 'pne_cd_pneu', 'NO ACTION'),
      ('manutencao_pneu', 'mnp_cd_pneu', 'pneu', 'pne_cd_pneu', 'NO ACTION'),
      ('pneu', 'pne_cd_veiculo', 'veiculo', 'vei_cd_veiculo', 'NO ACTION'),
      ('manutencao_pneu_veiculo', 'mpv_cd_veiculo', 'veiculo', 'vei_cd_veiculo', 'NO ACTION'))
      AS v(tabela, coluna, pai, chave, regra)
  LOOP
    CONTINUE WHEN EXISTS (SELECT 1 FROM pg_constraint WHERE conname = r.tabela || '_' || r.coluna || '_fk');
    EXECUTE format('ALTER TABLE public.%I ADD CONSTRAINT %I FOREIGN KEY (%I) REFERENCES public.%I (%I) '
                   'ON DELETE %s NOT VALID', r.tabela, r.tabela || '_' || r.coluna || '_fk', r.coluna, r.pai,
                   r.chave, r.regra);
  END LOOP;
END
$$;

-- ---- company walls ----
-- Each of these tables holds one company's rows (the entry's items follow their entry, listed with
-- the children): every session reaches its own company's only.
SELECT public.tenancia_descobre();
UPDATE public.tenancia_tabela SET tet_fl_ativa = 'S'
 WHERE tet_ds_tabela IN ('public.pneu', 'public.movimentacao_pneu', 'public.manutencao_pneu',
                         'public.manutencao_pneu_veiculo', 'public.manutencao_pneu_veiculo_item');

-- ---- the vehicle's greatest reading ----
-- Besides fuellings, expenses and entries, a tyre movement on the vehicle records its reading (the
-- maintenance movements carry vehicle 0 and no reading).
CREATE OR REPLACE VIEW public.veiculo_max_km AS
SELECT v.vei_cd_veiculo AS codigo_veiculo,
       GREATEST(COALESCE((SELECT max(a.aba_vl_kmveiculo) FROM public.abastecimento a
                           WHERE a.aba_cd_veiculo = v.vei_cd_veiculo), 0),
                COALESCE((SELECT max(d.ved_vl_km) FROM public.veiculo_despesa d
                           WHERE d.ved_cd_veiculo = v.vei_cd_veiculo), 0),
                COALESCE((SELECT max(m.mpv_vl_km_atual_veiculo) FROM public.manutencao_pneu_veiculo m
                           WHERE m.mpv_cd_veiculo = v.vei_cd_veiculo), 0),
                COALESCE((SELECT max(p.mvp_vl_km_veiculo) FROM public.movimentacao_pneu p
                           WHERE p.mvp_cd_veiculo = v.vei_cd_veiculo), 0))::numeric AS km
  FROM public.veiculo v;

-- ---- the entries' search list ----
-- In the order the window reads it, with the company, vehicle and driver to filter on.
CREATE OR REPLACE VIEW public.pesquisa_manutencao_pneu_veiculo AS
SELECT m.mpv_cd_manutencao_pneu_veiculo AS codigo, m.mpv_cd_codigo_externo AS codexterno,
       m.mpv_dt_lancamento AS datalancamento, m.mpv_dt_movimento AS datamovimento,
       v.vei_ds_placa::varchar(10) AS placaveiculo, v.vei_ds_descricao::varchar(50) AS descricaoveiculo,
       COALESCE(m.mpv_vl_km_atual_veiculo, 0) AS kmveiculo, COALESCE(m.mpv_vl_valor_total, 0) AS valortotal,
       m.mpv_cd_empresa AS codempresa, m.mpv_cd_veiculo AS codveiculo, m.mpv_cd_motorista AS codmotorista
  FROM public.manutencao_pneu_veiculo m
  LEFT JOIN public.veiculo v ON v.vei_cd_veiculo = m.mpv_cd_veiculo;
