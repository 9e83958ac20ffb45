-- The operation code (CIOT) has twelve digits, more than an integer column holds: it is kept as text.
-- A zero stood for no code and becomes none.
DO $$
BEGIN
  IF (SELECT data_type FROM information_schema.columns
      WHERE table_schema = 'public' AND table_name = 'mdfe' AND column_name = 'mdf_cd_ciot') <> 'character varying' THEN
    ALTER TABLE public.mdfe ALTER COLUMN mdf_cd_ciot TYPE varchar(12) USING NULLIF(mdf_cd_ciot, 0)::text;
  END IF;
END $$;
