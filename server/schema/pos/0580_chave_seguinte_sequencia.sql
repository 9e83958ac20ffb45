-- A table whose key takes its default from a sequence (its class numbers from it) gets its next key
-- from that sequence here too: the highest key plus one would be a number the sequence hands out later, and
-- the insert that draws it would then fail on a duplicate key.
CREATE OR REPLACE FUNCTION public.chave_seguinte(tabela regclass, coluna name) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  n bigint;
  sequencia text;
BEGIN
  IF NOT has_table_privilege(session_user, tabela, 'INSERT')
     OR NOT EXISTS (SELECT FROM pg_attribute WHERE attrelid = tabela AND attname = coluna AND attnum > 0
                      AND NOT attisdropped) THEN
    RAISE EXCEPTION 'sem acesso à chave %.%', tabela, coluna USING ERRCODE = 'insufficient_privilege';
  END IF;
  SELECT substring(pg_get_expr(d.adbin, d.adrelid) FROM '^nextval\(''([^'']+)''::regclass\)$') INTO sequencia
    FROM pg_attrdef d JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
   WHERE d.adrelid = tabela AND a.attname = coluna;
  IF sequencia IS NOT NULL THEN
    RETURN nextval(sequencia);
  END IF;
  PERFORM pg_advisory_xact_lock(715100, (tabela::oid::bigint % 2147483647)::integer);
  EXECUTE format('SELECT coalesce(max(%I::bigint), 0) + 1 FROM %s', coluna, tabela) INTO n;
  RETURN n;
END
$$;
