-- The next key of a table whose class has no sequence of its own comes from a sequence of the key's
-- own, made at its first use past the highest key the table holds then, and kept by the owner (the
-- schema `chaves`, which no other role reaches): a key tells nothing of another company's rows, as
-- the highest key plus one did. A key a row already holds (written with its number by other means)
-- moves the sequence past it. A column whose default draws from a sequence gets that sequence's next
-- value, as before.
CREATE SCHEMA IF NOT EXISTS chaves;
REVOKE ALL ON SCHEMA chaves FROM PUBLIC;

CREATE OR REPLACE FUNCTION public.chave_seguinte(tabela regclass, coluna name) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  n bigint;
  sequencia text;
  numero smallint;
  inteira boolean;
  ocupada boolean;
BEGIN
  SELECT attnum, atttypid IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype, 'numeric'::regtype) INTO numero, inteira
    FROM pg_attribute WHERE attrelid = tabela AND attname = coluna AND attnum > 0 AND NOT attisdropped;
  IF NOT has_table_privilege(session_user, tabela, 'INSERT') OR numero IS NULL THEN
    RAISE EXCEPTION 'sem acesso à chave %.%', tabela, coluna USING ERRCODE = 'insufficient_privilege';
  END IF;
  SELECT substring(pg_get_expr(d.adbin, d.adrelid) FROM '^nextval\(''([^'']+)''::regclass\)$') INTO sequencia
    FROM pg_attrdef d WHERE d.adrelid = tabela AND d.adnum = numero;
  IF sequencia IS NOT NULL THEN
    RETURN nextval(sequencia);
  END IF;
  sequencia := format('chaves.%I', 't' || tabela::oid || '_' || numero);
  IF to_regclass(sequencia) IS NULL THEN
    -- Two transactions making the same sequence take turns; the second finds the first's.
    PERFORM pg_advisory_xact_lock(715100, (tabela::oid::bigint % 2147483647)::integer);
    IF to_regclass(sequencia) IS NULL THEN
      EXECUTE format('SELECT coalesce(max(%I::bigint), 0) FROM %s WHERE %I::text ~ ''^[0-9]+$''', coluna, tabela, coluna) INTO n;
      EXECUTE format('CREATE SEQUENCE %s AS bigint MINVALUE 0 START %s', sequencia, n + 1);
    END IF;
  END IF;
  LOOP
    n := nextval(sequencia);
    -- A number column is compared as it is, on its index; a text key (zero-padded) by its number.
    EXECUTE format(CASE WHEN inteira THEN 'SELECT EXISTS (SELECT FROM %s WHERE %I = $1)'
                        ELSE 'SELECT EXISTS (SELECT FROM %s WHERE %I ~ ''^[0-9]+$'' AND %I::bigint = $1)' END,
                   tabela, coluna, coluna) INTO ocupada USING n;
    EXIT WHEN NOT ocupada;
    EXECUTE format('SELECT setval(%L, greatest(nextval(%L), (SELECT max(%I::bigint) FROM %s WHERE %I::text ~ ''^[0-9]+$'')))',
                   sequencia, sequencia, coluna, tabela, coluna);
  END LOOP;
  RETURN n;
END
$$;
