-- The companies and the networks the database holds rows of (their own rows, or any row naming
-- them), as two arrays: "{companies}|{networks}". Taken of the run's template, they tell a row a
-- benchmark program left in its copy (bench_sobras.sql) from one of the template's shapes.
\ir bench_colunas.sql
CREATE FUNCTION pg_temp.chaves(de_rede boolean) RETURNS bigint[]
LANGUAGE plpgsql AS $$
DECLARE
  t record;
  ks bigint[];
  todas bigint[] := CASE WHEN de_rede THEN ARRAY(SELECT red_cd_rede::bigint FROM public.rede)
                         ELSE ARRAY(SELECT emp_cd_empresa::bigint FROM public.empresa) END;
BEGIN
  FOR t IN SELECT * FROM colunas_de_empresa c WHERE c.de_rede = chaves.de_rede LOOP
    EXECUTE format('SELECT array_agg(DISTINCT %I::bigint) FROM %I.%I WHERE %I > 0', t.coluna, t.esquema, t.nome, t.coluna)
      INTO ks;
    todas := todas || coalesce(ks, '{}');
  END LOOP;
  RETURN ARRAY(SELECT DISTINCT unnest(todas) ORDER BY 1);
END
$$;
SELECT pg_temp.chaves(false), pg_temp.chaves(true);
