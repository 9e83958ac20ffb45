-- The accountant's columns take the names of its register; rows written under the earlier names keep
-- their values. Each earlier column is copied into its successor (created just before from the
-- mapping) and dropped; the municipality's name is read from the municipality table and no longer
-- kept in the row. A fresh database has none of the earlier columns.
DO $$
DECLARE
  par text[];
  pares text[][] := ARRAY[
    ['con_ds_complemento', 'con_ds_complementologradouro'],
    ['con_cd_conta_analitica', 'con_cd_contaanalitica'],
    ['con_ds_chave_ident_cliente', 'con_ds_chave_identificacao_cliente'],
    ['con_ds_municipio', '']];
BEGIN
  FOREACH par SLICE 1 IN ARRAY pares LOOP
    IF EXISTS (SELECT 1 FROM information_schema.columns
                WHERE table_schema = 'public' AND table_name = 'contador' AND column_name = par[1]) THEN
      IF par[2] <> '' THEN
        EXECUTE format('UPDATE public.contador SET %I = %I WHERE %I IS NULL', par[2], par[1], par[2]);
      END IF;
      EXECUTE format('ALTER TABLE public.contador DROP COLUMN %I', par[1]);
    END IF;
  END LOOP;
END
$$;

-- One accountant per company: the company reads it as a single record, and the tax files' accountant
-- registers and the domain integration must not find two.
CREATE UNIQUE INDEX IF NOT EXISTS contador_con_cd_empresa_key ON public.contador (con_cd_empresa);
