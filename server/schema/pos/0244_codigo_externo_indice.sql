-- User codes are numbered through the index of (scope, code): "IS NOT DISTINCT FROM" matched no
-- index, so every numbered row read its whole table and a bulk insert of new products grew with the
-- square of its size (5,000 rows reached the statement time-out).
CREATE OR REPLACE FUNCTION public.numera_codigo_externo() RETURNS trigger
LANGUAGE plpgsql AS $$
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
  IF valor IS NULL THEN
    EXECUTE format('SELECT COALESCE(MAX(%I), 0) + 1 FROM %I.%I WHERE %I IS NULL',
                   coluna, TG_TABLE_SCHEMA, TG_TABLE_NAME, escopo) INTO proximo;
  ELSE
    EXECUTE format('SELECT COALESCE(MAX(%I), 0) + 1 FROM %I.%I WHERE %I = $1',
                   coluna, TG_TABLE_SCHEMA, TG_TABLE_NAME, escopo) INTO proximo USING valor;
  END IF;
  RETURN jsonb_populate_record(NEW, jsonb_build_object(coluna, proximo));
END
$$;

-- The index each numbered table needs, from the triggers themselves (arguments: code, scope).
DO $$
DECLARE
  t record;
  args text[];
BEGIN
  FOR t IN SELECT c.relname AS tabela, encode(g.tgargs, 'escape') AS argumentos
             FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE g.tgfoid = 'public.numera_codigo_externo'::regproc AND n.nspname = 'public'
  LOOP
    args := string_to_array(t.argumentos, '\000');
    EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON public.%I (%I, %I)',
                   t.tabela || '_codigo_externo_idx', t.tabela, args[2], args[1]);
  END LOOP;
END
$$;
