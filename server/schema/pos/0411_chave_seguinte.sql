-- The next key of a table whose class has no sequence of its own: the highest key plus one over all
-- of the table's rows. The program computes it inside its INSERT; under the row rules the
-- statement itself reads only its own company's rows, and would take a key another company's row
-- holds. Run as the owner, for the tables the calling role may insert into; it tells no more than
-- that highest key. Two transactions taking keys of one table take turns until the first ends, and
-- the second then reads the first's rows: both would otherwise take the same key, and the second
-- fail on it.
CREATE OR REPLACE FUNCTION public.chave_seguinte(tabela regclass, coluna name) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  n bigint;
BEGIN
  IF NOT has_table_privilege(session_user, tabela, 'INSERT')
     OR NOT EXISTS (SELECT FROM pg_attribute WHERE attrelid = tabela AND attname = coluna AND attnum > 0
                      AND NOT attisdropped) THEN
    RAISE EXCEPTION 'sem acesso à chave %.%', tabela, coluna USING ERRCODE = 'insufficient_privilege';
  END IF;
  PERFORM pg_advisory_xact_lock(715100, (tabela::oid::bigint % 2147483647)::integer);
  EXECUTE format('SELECT coalesce(max(%I::bigint), 0) + 1 FROM %s', coluna, tabela) INTO n;
  RETURN n;
END
$$;
