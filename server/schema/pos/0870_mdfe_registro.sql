-- The manifest record in its whole shape. Rows written in its first, smaller shape keep their key,
-- company, environment, status, series, number and XML, which move to the columns the record uses
-- now; the key moves with them, and the sequence goes on after the highest key carried over.
DO $$
DECLARE
  pk text;
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'mdfe' AND column_name = 'mdfe_cd_mdfe') THEN
    UPDATE public.mdfe SET mdf_cd_mdf = mdfe_cd_mdfe WHERE mdf_cd_mdf IS NULL;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint c JOIN pg_attribute a
                     ON a.attrelid = c.conrelid AND a.attnum = ANY (c.conkey)
                    WHERE c.conrelid = 'public.mdfe'::regclass AND c.contype = 'p' AND a.attname = 'mdf_cd_mdf') THEN
      SELECT c.conname INTO pk FROM pg_constraint c WHERE c.conrelid = 'public.mdfe'::regclass AND c.contype = 'p';
      IF pk IS NOT NULL THEN
        EXECUTE format('ALTER TABLE public.mdfe DROP CONSTRAINT %I', pk);
      END IF;
      ALTER TABLE public.mdfe ADD PRIMARY KEY (mdf_cd_mdf);
    END IF;
    ALTER TABLE public.mdfe ALTER COLUMN mdfe_cd_mdfe DROP NOT NULL;
    ALTER TABLE public.mdfe ALTER COLUMN mdfe_cd_mdfe DROP DEFAULT;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'mdfe' AND column_name = 'mdfe_cd_empresa') THEN
    UPDATE public.mdfe SET mdf_cd_empresa = mdfe_cd_empresa WHERE mdf_cd_empresa IS NULL;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'mdfe' AND column_name = 'mdfe_cd_ambiente') THEN
    UPDATE public.mdfe SET mdf_fl_ambiente = mdfe_cd_ambiente WHERE mdf_fl_ambiente IS NULL;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'mdfe' AND column_name = 'mdfe_fl_status') THEN
    UPDATE public.mdfe SET mdf_fl_status = mdfe_fl_status WHERE mdf_fl_status IS NULL;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'mdfe' AND column_name = 'mdfe_cd_serie') THEN
    UPDATE public.mdfe SET mdf_cd_serie = mdfe_cd_serie WHERE mdf_cd_serie IS NULL;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'mdfe' AND column_name = 'mdfe_cd_numero') THEN
    UPDATE public.mdfe SET mdf_cd_nmdfe = mdfe_cd_numero WHERE mdf_cd_nmdfe IS NULL;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'mdfe' AND column_name = 'mdfe_tx_xml') THEN
    UPDATE public.mdfe SET mdf_tx_xml = mdfe_tx_xml WHERE mdf_tx_xml IS NULL;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'mdfe' AND column_name = 'mdfe_tx_xml_evento') THEN
    UPDATE public.mdfe SET mdf_tx_xmlevento = mdfe_tx_xml_evento WHERE mdf_tx_xmlevento IS NULL;
  END IF;
END
$$;
UPDATE public.mdfe SET mdf_cd_modelo = 58 WHERE mdf_cd_modelo IS NULL;
-- Only forward: a key another workstation already drew stays its own.
SELECT setval('public.mdfe_mdfe_cd_mdfe_seq', m)
  FROM (SELECT max(mdf_cd_mdf) AS m FROM public.mdfe) x
 WHERE m > (SELECT last_value FROM public.mdfe_mdfe_cd_mdfe_seq);
