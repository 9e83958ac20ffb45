-- An agency's check digit is a character: some banks' is "X", which a number cannot hold.
ALTER TABLE public.conta ALTER COLUMN con_cd_digito_agencia TYPE varchar(2) USING con_cd_digito_agencia::text;
