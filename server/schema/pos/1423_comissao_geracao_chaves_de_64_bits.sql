-- The commission generation gathers the period's orders (or rentals) by their keys before it records
-- them, and it kept those keys in a 32-bit array: past 2^31 generating any period failed with
-- "integer out of range" and recorded nothing. The arrays are 64-bit, as the arguments already are;
-- the rest of each function is left as it was.
DO $migracao$
DECLARE
  f record;
  definicao text;
  nova text;
BEGIN
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE n.nspname = 'public' AND p.proname IN ('inserecomissao', 'inserecomissaoconsignacaoaluguel') LOOP
    definicao := pg_get_functiondef(f.oid);
    nova := regexp_replace(definicao, '\m(pedidos|documentos) integer\[\];', '\1 bigint[];', 'g');
    IF nova <> definicao THEN
      EXECUTE nova;
    END IF;
  END LOOP;
END
$migracao$;
