-- The rows under a company or network the database did not hold before the benchmarks ran
-- (:'empresas' and :'redes', arrays of their keys), one line per table: "schema.table|rows".
CREATE FUNCTION pg_temp.sobras(empresas bigint[], redes bigint[]) RETURNS TABLE(tabela text, linhas bigint)
LANGUAGE plpgsql AS $$
DECLARE
  t record;
  n bigint;
BEGIN
  FOR t IN SELECT c.table_schema AS esquema, c.table_name AS nome, c.column_name AS coluna,
                  c.column_name LIKE '%\_cd\_rede' OR c.column_name = 'tenancia_rede' AS de_rede
             FROM information_schema.columns c
             JOIN information_schema.tables b ON b.table_schema = c.table_schema AND b.table_name = c.table_name
            WHERE b.table_type = 'BASE TABLE' AND c.table_schema NOT LIKE 'pg\_%'
              AND c.table_schema NOT IN ('information_schema', 'auxiliares')
              AND c.data_type IN ('integer', 'bigint', 'smallint')
              AND (c.column_name LIKE '%\_cd\_empresa' OR c.column_name LIKE '%\_cd\_codempresa'
                   OR c.column_name IN ('empresa', 'tenancia_empresa')
                   OR c.column_name LIKE '%\_cd\_rede' OR c.column_name = 'tenancia_rede')
            ORDER BY 1, 2, 3 LOOP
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
