-- Counts, monthly closings and the inventory book take the columns of their records; rows written
-- under the earlier names keep their values (each earlier column is copied into its successor,
-- created just before from the mapping, and dropped). A fresh database has none of them.
DO $$
DECLARE
  par text[];
  pares text[][] := ARRAY[
    ['contagem_estoque', 'cte_cd_contagem_estoque', 'con_cd_contagem_estoque'],
    ['contagem_estoque', 'cte_cd_empresa', 'con_cd_empresa'],
    ['contagem_estoque', 'cte_fl_status', 'con_fl_status'],
    ['estoque_fechamento', 'est_cd_estoque_fechamento', 'esf_cd_estoque_fechamento'],
    ['estoque_fechamento', 'est_cd_empresa', 'esf_cd_empresa'],
    ['estoque_fechamento', 'est_dt_fechamento', 'esf_dt_data']];
BEGIN
  FOREACH par SLICE 1 IN ARRAY pares LOOP
    IF EXISTS (SELECT 1 FROM information_schema.columns
                WHERE table_schema = 'public' AND table_name = par[1] AND column_name = par[2]) THEN
      EXECUTE format('UPDATE public.%I SET %I = %I WHERE %I IS NULL', par[1], par[3], par[2], par[3]);
      EXECUTE format('ALTER TABLE public.%I DROP COLUMN %I CASCADE', par[1], par[2]);
    END IF;
  END LOOP;
  -- The old key column was the primary key; the successor takes that place.
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conrelid = 'public.contagem_estoque'::regclass AND contype = 'p') THEN
    ALTER TABLE public.contagem_estoque ADD PRIMARY KEY (con_cd_contagem_estoque);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conrelid = 'public.estoque_fechamento'::regclass AND contype = 'p') THEN
    ALTER TABLE public.estoque_fechamento ADD PRIMARY KEY (esf_cd_estoque_fechamento);
  END IF;
  -- The inventory book lived in a table of its own name.
  IF to_regclass('public.fechamento_inventario') IS NOT NULL THEN
    INSERT INTO public.estoque_inventario (esi_cd_estoque_inventario, esi_cd_empresa, esi_dt_data, esi_dt_inclusao,
                                           esi_vl_custototal)
    SELECT fei_cd_fechamento_inventario, fei_cd_empresa, fei_dt_fechamento, coalesce(fei_dt_fechamento, current_date), 0
      FROM public.fechamento_inventario
    ON CONFLICT DO NOTHING;
    PERFORM setval('public.estoque_inventario_esi_cd_estoque_inventario_seq',
                   greatest((SELECT coalesce(max(esi_cd_estoque_inventario), 0) FROM public.estoque_inventario), 1));
    DROP TABLE public.fechamento_inventario;
  END IF;
END
$$;

-- A count's and a closing's items go with them; an edited inventory replaces its lines in the same
-- batch as its header.
CREATE INDEX IF NOT EXISTS contagem_estoque_item_contagem_idx ON public.contagem_estoque_item (coi_cd_contagem_estoque);
CREATE INDEX IF NOT EXISTS estoque_fechamento_item_fechamento_idx
  ON public.estoque_fechamento_item (esf_cd_estoque_fechamento);
CREATE INDEX IF NOT EXISTS estoque_inventario_item_inventario_idx
  ON public.estoque_inventario_item (efi_cd_estoque_inventario);
CREATE INDEX IF NOT EXISTS producao_produto_producao_idx ON public.producao_produto (prp_cd_producao);
CREATE INDEX IF NOT EXISTS producao_produto_insumo_linha_idx ON public.producao_produto_insumo (ppi_cd_producaoproduto);
CREATE INDEX IF NOT EXISTS controleusoconsumo_produto_controle_idx
  ON public.controleusoconsumo_produto (cop_cd_controleusoconsumo);
