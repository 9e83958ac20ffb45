-- The columns that name a company or a network, one row each (esquema, nome, coluna, de_rede): what
-- the benchmarks' rows are counted and told apart by (bench_sobras.sql, bench_chaves.sql).
CREATE TEMP VIEW colunas_de_empresa AS
SELECT c.table_schema::text AS esquema, c.table_name::text AS nome, c.column_name::text AS coluna,
       c.column_name LIKE '%\_cd\_rede' OR c.column_name = 'tenancia_rede' AS de_rede
  FROM information_schema.columns c
  JOIN information_schema.tables b ON b.table_schema = c.table_schema AND b.table_name = c.table_name
 WHERE b.table_type = 'BASE TABLE' AND c.table_schema NOT LIKE 'pg\_%'
   AND c.table_schema NOT IN ('information_schema', 'auxiliares')
   AND c.data_type IN ('integer', 'bigint', 'smallint')
   AND (c.column_name LIKE '%\_cd\_empresa' OR c.column_name LIKE '%\_cd\_codempresa'
        OR c.column_name IN ('empresa', 'tenancia_empresa')
        OR c.column_name LIKE '%\_cd\_rede' OR c.column_name = 'tenancia_rede');
