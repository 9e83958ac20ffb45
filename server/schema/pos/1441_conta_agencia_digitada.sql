-- A bank account's agency is kept as typed: its leading zeros are part of the number the bank gave
-- ("0057"), and the slip and the remittance print it so. Agencies kept as numbers come back with their
-- digits only.
ALTER TABLE public.conta ALTER COLUMN con_cd_agencia TYPE varchar(10) USING con_cd_agencia::text;
