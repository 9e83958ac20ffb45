-- A vehicle's RENAVAM has eleven digits since the older nine-digit ones took two leading zeros; the
-- column was nine wide, so the register cut every current number. Widening keeps what is stored.
ALTER TABLE public.veiculo ALTER COLUMN vei_ds_renavam TYPE varchar(11);
