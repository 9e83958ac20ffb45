-- User codes are numbered through the index of (scope, code): "IS NOT DISTINCT FROM" matched no
-- index, so every numbered row read its whole table and a bulk insert of new products grew with the
-- square of its size (5,000 rows reached the statement time-out).
-- The index is taken whatever the table's statistics say: a table never analysed (the first import
-- into a new installation) would otherwise be read whole for every row while it grows.
CREATE OR REPLACE FUNCTION public.numera_codigo_externo() RETURNS trigger
LANGUAGE plpgsql SET enable_seqscan = off AS $$
DECLARE
  coluna text := TG_ARGV[0];
  escopo text := TG_ARGV[1];
  linha jsonb := to_jsonb(NEW);
  valor integer := (linha ->> escopo)::integer;
  proximo bigint;
BEGIN
  IF linha ->> coluna IS NOT NULL THEN
    RETURN NEW;
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext(TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME), COALESCE(valor, 0));
  -- The highest code as the index's last entry of the scope: one entry read, not the scope's rows.
  EXECUTE format('SELECT %1$I FROM %2$I.%3$I WHERE %4$s AND %1$I IS NOT NULL ORDER BY %1$I DESC LIMIT 1',
                 coluna, TG_TABLE_SCHEMA, TG_TABLE_NAME,
                 CASE WHEN valor IS NULL THEN format('%I IS NULL', escopo) ELSE format('%I = $1', escopo) END)
     INTO proximo USING valor;
  RETURN jsonb_populate_record(NEW, jsonb_build_object(coluna, COALESCE(proximo, 0) + 1));
END
$$;

-- The index each numbered table needs, from the triggers themselves (arguments: code, scope); a
-- table that has one on (scope, code) already keeps it alone.
DO $$
DECLARE
  t record;
  args text[];
BEGIN
  FOR t IN SELECT c.oid AS tabela_oid, c.relname AS tabela, encode(g.tgargs, 'escape') AS argumentos
             FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE g.tgfoid = 'public.numera_codigo_externo'::regproc AND n.nspname = 'public'
  LOOP
    args := string_to_array(t.argumentos, '\000');
    IF NOT EXISTS (
        SELECT 1 FROM pg_index i
         WHERE i.indrelid = t.tabela_oid AND i.indpred IS NULL
           AND i.indkey[0] = (SELECT attnum FROM pg_attribute WHERE attrelid = t.tabela_oid AND attname = args[2])
           AND i.indkey[1] = (SELECT attnum FROM pg_attribute WHERE attrelid = t.tabela_oid AND attname = args[1])) THEN
      EXECUTE format('CREATE INDEX %I ON public.%I (%I, %I)',
                     t.tabela || '_codigo_externo_idx', t.tabela, args[2], args[1]);
    END IF;
  END LOOP;
END
$$;
