-- The agency's check digit is a character, "X" at some banks, as the account's own digit is: an
-- integer column could not hold it. Digits kept are kept as their text.
DO $$
BEGIN
  IF (SELECT data_type FROM information_schema.columns
      WHERE table_schema = 'public' AND table_name = 'conta' AND column_name = 'con_cd_digito_agencia') <> 'character varying' THEN
    ALTER TABLE public.conta ALTER COLUMN con_cd_digito_agencia TYPE varchar(2) USING con_cd_digito_agencia::text;
  END IF;
END $$;
