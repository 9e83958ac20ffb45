-- A child row (a note's item, a title's instalment) is reached by its parent's key, and under the
-- row rule by its company too: the rule adds `tenancia_empresa = <the session's company>` to every
-- read. With one index for each, a planner that has no figures for the table yet (a database just
-- restored, a month just written and not yet analysed) takes the two conditions for alike and ANDs
-- the two indexes for every parent it reads: Relação NF-e's 20,000 notes each rebuilt the bitmap of
-- the company's 200,000 items, 51 s where the report takes under one. Here each child table's index
-- by its parent's key carries the company after it, so one index answers both conditions whatever
-- the planner knows; the index by the parent's key alone goes, as the new one serves every read
-- and every foreign key check the old one did.
DO $filhas$
DECLARE
  f record;
  i record;
BEGIN
  FOR f IN
    SELECT t.tet_ds_tabela AS filho, t.tet_ds_coluna AS coluna
      FROM public.tenancia_tabela t
     WHERE t.tet_fl_escopo = 'P' AND to_regclass(t.tet_ds_tabela) IS NOT NULL
       AND EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = to_regclass(t.tet_ds_tabela)
                                                AND a.attname = 'tenancia_empresa' AND NOT a.attisdropped)
       AND EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = to_regclass(t.tet_ds_tabela)
                                                AND a.attname = t.tet_ds_coluna AND NOT a.attisdropped)
     ORDER BY 1
  LOOP
    EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON %s (%I, tenancia_empresa)',
                   left(split_part(f.filho, '.', 2) || '_' || f.coluna, 58) || '_emp', f.filho, f.coluna);
    FOR i IN
      SELECT x.indexrelid::regclass AS indice
        FROM pg_index x JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = x.indkey[0]
       WHERE x.indrelid = to_regclass(f.filho) AND x.indnatts = 1 AND x.indexprs IS NULL AND x.indpred IS NULL
         AND NOT x.indisunique AND a.attname = f.coluna
         AND NOT EXISTS (SELECT FROM pg_constraint k WHERE k.conindid = x.indexrelid)
    LOOP
      EXECUTE format('DROP INDEX %s', i.indice);
    END LOOP;
  END LOOP;
END
$filhas$;
