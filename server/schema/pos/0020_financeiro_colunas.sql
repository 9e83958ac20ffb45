-- Account movements and receivable titles take the column names of their records; rows written
-- under the earlier names keep their values. Each earlier column is copied into its successor
-- (created just before from the mapping) and dropped; a fresh database has none of them.
DO $$
DECLARE
  par text[];
  pares text[][] := ARRAY[
    ['conta_movimento', 'com_ds_descricao', 'com_ds_conta_movimento', 'left(%s, 60)'],
    ['conta_movimento', 'com_dt_movimento', 'com_dt_conta_movimento', '%s'],
    ['conta_movimento', 'com_vl_valor', 'com_vl_conta_movimento', '%s'],
    ['conta_movimento', 'com_cd_plano_conta', 'com_cd_plano_contas', '%s'],
    ['titulo_receber', 'tre_vl_valor', 'tre_vl_titulo_receber', '%s']];
BEGIN
  FOREACH par SLICE 1 IN ARRAY pares LOOP
    IF EXISTS (SELECT 1 FROM information_schema.columns
                WHERE table_schema = 'public' AND table_name = par[1] AND column_name = par[2]) THEN
      EXECUTE format('UPDATE public.%I SET %I = ' || format(par[4], quote_ident(par[2])) || ' WHERE %I IS NULL',
                     par[1], par[3], par[3]);
      EXECUTE format('ALTER TABLE public.%I DROP COLUMN %I', par[1], par[2]);
    END IF;
  END LOOP;
END
$$;

-- Account names grew to 120 characters.
ALTER TABLE public.conta ALTER COLUMN con_ds_conta TYPE varchar(120);
