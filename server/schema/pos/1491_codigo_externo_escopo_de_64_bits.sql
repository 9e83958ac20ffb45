-- The next external code of a row is numbered within its network or company, read from the row as
-- a 32-bit integer: a network or company whose key passed 2^31 could insert no product, group or
-- brand ("out of range for type integer"). The scope is read as a 64-bit key; the lock that keeps
-- two inserts of one scope in turn takes a 32-bit pair, so the scope is folded into it.
DO $$
DECLARE
  definicao text := pg_get_functiondef('public.numera_codigo_externo()'::regprocedure);
  nova text;
BEGIN
  nova := replace(replace(definicao, 'valor integer := (linha ->> escopo)::integer;', 'valor bigint := (linha ->> escopo)::bigint;'),
                  'COALESCE(valor, 0));', '(COALESCE(valor, 0) % 2147483647)::integer);');
  IF nova = definicao OR strpos(nova, 'valor bigint') = 0 OR strpos(nova, '% 2147483647') = 0 THEN
    RAISE EXCEPTION 'numera_codigo_externo não está como se esperava';
  END IF;
  EXECUTE nova;
END
$$;
