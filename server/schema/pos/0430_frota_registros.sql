-- The fleet's records: vehicles carried over from their first, smaller shape, the user codes of
-- the fleet's tables, the two views the vehicle joins, the references between the records, the
-- guard that keeps one CT-e per trip, and the axle kinds.

-- ---- vehicles written before the fleet register ----
-- The state was kept as its abbreviation and the ownership as "T" or anything else; the years and
-- the RENAVAM date had other columns. Rows had no company: the owner's, else the only company's.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'veiculo' AND column_name = 'vei_ds_uf') THEN
    UPDATE public.veiculo v SET vei_cd_uf = e.est_cd_est
      FROM auxiliares.estado e
     WHERE v.vei_cd_uf IS NULL AND e.est_ds_uf = upper(btrim(v.vei_ds_uf));
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'veiculo' AND column_name = 'vei_fl_proprio') THEN
    UPDATE public.veiculo SET vei_fl_tpprop = CASE WHEN upper(btrim(vei_fl_proprio)) = 'T' THEN 'T' ELSE 'P' END
     WHERE vei_fl_tpprop IS NULL;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'veiculo' AND column_name = 'vei_nr_ano_fabricacao') THEN
    UPDATE public.veiculo SET vei_cd_anofab = vei_nr_ano_fabricacao WHERE vei_cd_anofab IS NULL;
    UPDATE public.veiculo SET vei_cd_anomodelo = vei_nr_ano_modelo WHERE vei_cd_anomodelo IS NULL;
    UPDATE public.veiculo SET vei_dt_vencimentorenavam = vei_dt_vencimento_renavam
     WHERE vei_dt_vencimentorenavam IS NULL;
  END IF;
  UPDATE public.veiculo v
     SET vei_cd_empresa = COALESCE((SELECT p.pes_cd_empresa FROM public.pessoa p
                                     WHERE p.pes_cd_pessoa = v.vei_cd_proprietario),
                                   (SELECT min(emp_cd_empresa) FROM public.empresa HAVING count(*) = 1))
   WHERE v.vei_cd_empresa IS NULL;
  -- The CT-e's number, which the trips join, moves to the column the CT-e records use.
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'cte' AND column_name = 'cte_cd_numero') THEN
    UPDATE public.cte SET cte_cd_nct = cte_cd_numero WHERE cte_cd_nct IS NULL;
  END IF;
END
$$;

-- Carried vehicles without a user code get the next ones of their company, in key order.
UPDATE public.veiculo v SET vei_cd_codigo_externo = n.codigo
  FROM (SELECT vei_cd_veiculo,
               COALESCE((SELECT max(x.vei_cd_codigo_externo) FROM public.veiculo x
                          WHERE x.vei_cd_empresa IS NOT DISTINCT FROM y.vei_cd_empresa), 0)
                 + row_number() OVER (PARTITION BY vei_cd_empresa ORDER BY vei_cd_veiculo) AS codigo
          FROM public.veiculo y WHERE vei_cd_codigo_externo IS NULL) n
 WHERE v.vei_cd_veiculo = n.vei_cd_veiculo;

-- ---- user codes (CODIGOEXTERNO), per company, never reused ----
DO $$
DECLARE
  t record;
BEGIN
  FOR t IN SELECT * FROM (VALUES
      ('controleviagens', 'con_cd_codigo_externo', 'con_cd_empresa'),
      ('veiculo', 'vei_cd_codigo_externo', 'vei_cd_empresa'),
      ('tipo_veiculo', 'tpv_cd_codigo_externo', 'tpv_cd_empresa'),
      ('abastecimento', 'aba_cd_codigo_externo', 'aba_cd_empresa'),
      ('pedagio', 'pea_cd_codigo_externo', 'pea_cd_empresa')) AS v(tabela, coluna, escopo)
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

-- Tolls were keyed "highest plus one" before their sequence: it starts past what is there.
SELECT setval('public.pedagio_pea_cd_pea_seq', GREATEST((SELECT max(pea_cd_pea) FROM public.pedagio), 1),
              (SELECT max(pea_cd_pea) FROM public.pedagio) IS NOT NULL);

-- The plate look-ups of the CT-e, MDF-e and NF-e windows, within the logged company.
CREATE INDEX IF NOT EXISTS veiculo_empresa_placa_idx ON public.veiculo (vei_cd_empresa, vei_ds_placa);
CREATE INDEX IF NOT EXISTS abastecimento_veiculo_idx ON public.abastecimento (aba_cd_veiculo);
CREATE INDEX IF NOT EXISTS eixo_veiculo_tipo_idx ON public.eixo_veiculo (eix_cd_tipo_veiculo);
CREATE INDEX IF NOT EXISTS veiculo_vinculado_veiculo_idx ON public.veiculo_vinculado (vvi_cd_veiculo);

-- ---- the views the vehicle joins ----
-- The greatest reading any record gives the vehicle (an older reading recorded late never lowers it),
-- 0 without one. Written per row, not grouped, so a join reads only the vehicles it returns.
CREATE OR REPLACE VIEW public.veiculo_max_km AS
SELECT v.vei_cd_veiculo AS codigo_veiculo,
       COALESCE((SELECT max(a.aba_vl_kmveiculo) FROM public.abastecimento a
                  WHERE a.aba_cd_veiculo = v.vei_cd_veiculo), 0)::numeric AS km
  FROM public.veiculo v;

CREATE OR REPLACE VIEW public.quantidade_eixos AS
SELECT v.vei_cd_veiculo AS codigo_veiculo,
       (SELECT count(*) FROM public.eixo_veiculo e WHERE e.eix_cd_tipo_veiculo = v.vei_cd_tipo_veiculo)::numeric
         AS quantidade_eixo
  FROM public.veiculo v;

-- ---- references ----
-- Detail rows go with their master; a vehicle, type, fuelling or toll a record points at cannot be
-- deleted. Rows written before are not checked again (NOT VALID): only what is written from now on.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES
      ('controleviagens_veiculo', 'cvv_cd_controleviagens', 'controleviagens', 'con_cd_controleviagens', 'CASCADE'),
      ('controleviagens_motorista', 'cvm_cd_controleviagens', 'controleviagens', 'con_cd_controleviagens', 'CASCADE'),
      ('controleviagens_abastecimento', 'cva_cd_controleviagens', 'controleviagens', 'con_cd_controleviagens',
       'CASCADE'),
      ('controleviagens_pedagio', 'cvp_cd_controleviagens', 'controleviagens', 'con_cd_controleviagens', 'CASCADE'),
      ('controleviagens_mercadoria', 'cme_cd_controleviagens', 'controleviagens', 'con_cd_controleviagens', 'CASCADE'),
      ('controleviagens_nf', 'vnf_cd_controleviagens', 'controleviagens', 'con_cd_controleviagens', 'CASCADE'),
      ('controleviagens_nfe', 'vfe_cd_controleviagens', 'controleviagens', 'con_cd_controleviagens', 'CASCADE'),
      ('controleviagens_nfoutros', 'vno_cd_controleviagens', 'controleviagens', 'con_cd_controleviagens', 'CASCADE'),
      ('veiculo_vinculado', 'vvi_cd_veiculo', 'veiculo', 'vei_cd_veiculo', 'CASCADE'),
      ('eixo_veiculo', 'eix_cd_tipo_veiculo', 'tipo_veiculo', 'tpv_cd_tipo_veiculo', 'CASCADE'),
      ('veiculo_vinculado', 'vvi_cd_veiculovinvulado', 'veiculo', 'vei_cd_veiculo', 'NO ACTION'),
      ('controleviagens_veiculo', 'cvv_cd_veiculo', 'veiculo', 'vei_cd_veiculo', 'NO ACTION'),
      ('controleviagens_abastecimento', 'cva_cd_abastecimento', 'abastecimento', 'aba_cd_abastecimento', 'NO ACTION'),
      ('controleviagens_pedagio', 'cvp_cd_pedagio', 'pedagio', 'pea_cd_pea', 'NO ACTION'),
      ('abastecimento', 'aba_cd_veiculo', 'veiculo', 'vei_cd_veiculo', 'NO ACTION'),
      ('pedagio', 'pea_cd_veiculo', 'veiculo', 'vei_cd_veiculo', 'NO ACTION'),
      ('veiculo', 'vei_cd_tipo_veiculo', 'tipo_veiculo', 'tpv_cd_tipo_veiculo', 'NO ACTION'))
      AS v(tabela, coluna, pai, chave, regra)
  LOOP
    CONTINUE WHEN EXISTS (SELECT 1 FROM pg_constraint WHERE conname = r.tabela || '_' || r.coluna || '_fk');
    EXECUTE format('ALTER TABLE public.%I ADD CONSTRAINT %I FOREIGN KEY (%I) REFERENCES public.%I (%I) '
                   'ON DELETE %s NOT VALID', r.tabela, r.tabela || '_' || r.coluna || '_fk', r.coluna, r.pai,
                   r.chave, r.regra);
  END LOOP;
END
$$;

-- ---- one CT-e per trip ----
-- A trip that holds a CT-e refuses another one: a second workstation preparing a CT-e from a stale
-- list would otherwise overwrite the link. Cancelling the CT-e writes 0, which is accepted; the row
-- lock of the update makes two workstations meet here one after the other.
CREATE OR REPLACE FUNCTION public.controleviagens_um_cte() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF COALESCE(OLD.con_cd_codigo_cte, 0) <> 0 AND COALESCE(NEW.con_cd_codigo_cte, 0) <> 0
     AND NEW.con_cd_codigo_cte <> OLD.con_cd_codigo_cte THEN
    RAISE EXCEPTION 'Este Controle de Viagens já possui um CT-e vinculado (código %).', OLD.con_cd_codigo_cte
      USING ERRCODE = 'P0001';
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS controleviagens_um_cte ON public.controleviagens;
CREATE TRIGGER controleviagens_um_cte BEFORE UPDATE OF con_cd_codigo_cte ON public.controleviagens
  FOR EACH ROW EXECUTE FUNCTION public.controleviagens_um_cte();

-- ---- axle kinds: single, double (dual wheels), spare-tyre carrier ----
INSERT INTO auxiliares.tipo_eixo (tex_cd_tipo_eixo, tex_ds_descricao, tex_cd_qtd_pneus) VALUES
  (1, 'SIMPLES', 2), (2, 'DUPLO', 4), (3, 'ESTEPE', 2)
ON CONFLICT (tex_cd_tipo_eixo) DO NOTHING;
