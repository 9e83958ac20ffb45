-- An order names the fiscal document it was billed into (`ped_cd_coddocumento`, an NF-e's or an
-- NFC-e's key), and those keys are 64-bit: past 2^31 the billing of every order failed with "integer
-- out of range". The column kept 32 bits because its read-only alias `ped_cd_documento` is generated
-- from it and would have to be made again; nothing else hangs on the alias, so it is dropped, the
-- column converted with the views that read it, and the alias made again as a 64-bit one. (The order's
-- and the quote's own numbers are counted per company, not drawn from a key, and keep theirs.)
DO $$
BEGIN
  IF EXISTS (SELECT FROM pg_attribute WHERE attrelid = 'public.pedido'::regclass AND attname = 'ped_cd_documento'
                AND atttypid = 'int4'::regtype AND attgenerated <> '' AND NOT attisdropped) THEN
    ALTER TABLE public.pedido DROP COLUMN ped_cd_documento;
  END IF;
END
$$;
SELECT public.chaves_de_64_bits();
ALTER TABLE public.pedido ADD COLUMN IF NOT EXISTS ped_cd_documento bigint GENERATED ALWAYS AS (ped_cd_coddocumento) STORED;
