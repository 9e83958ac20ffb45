-- The rows under a company or network the database did not hold before the benchmarks ran
-- (:'empresas' and :'redes', arrays of their keys), one line per table: "schema.table|rows".
\ir bench_colunas.sql
CREATE FUNCTION pg_temp.sobras(empresas bigint[], redes bigint[]) RETURNS TABLE(tabela text, linhas bigint)
LANGUAGE plpgsql AS $$
DECLARE
  t record;
  n bigint;
BEGIN
  FOR t IN SELECT * FROM colunas_de_empresa ORDER BY 1, 2, 3 LOOP
    EXECUTE format('SELECT count(*) FROM %I.%I WHERE %I <> ALL ($1) AND %I > 0', t.esquema, t.nome, t.coluna, t.coluna)
      INTO n USING CASE WHEN t.de_rede THEN redes ELSE empresas END;
    IF n > 0 THEN
      tabela := t.esquema || '.' || t.nome || '.' || t.coluna;
      linhas := n;
      RETURN NEXT;
    END IF;
  END LOOP;
END
$$;
SELECT tabela, linhas FROM pg_temp.sobras(:'empresas'::bigint[], :'redes'::bigint[]);
