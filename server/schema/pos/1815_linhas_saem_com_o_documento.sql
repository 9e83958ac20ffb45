-- A record's lines go with it. Every child table the tenancy classes name (its column of the parent's
-- key, its parent and that key) is tied to its parent here, so deleting a document or a register
-- removes its lines, and theirs, by whichever path the delete comes: a draft manifest took only its
-- header and left its drivers, vehicles, insurance and towns pointing at nothing.
-- A link the house already made stays as it is (a vehicle with oil changes is not deleted at all).
-- What must not go stays: the stock ledger's entries, which are never deleted, are not tied (a place
-- with entries keeps them as history); a line's own delete guard (a processed NF-e's rows) fires on
-- the cascade too, and so rolls back the parent's delete.
-- Rows written before the links existed are not checked again; a new line is checked when its batch
-- commits, so a batch may write a line before its parent.
DO $$
DECLARE
  f record;
  nome text;
BEGIN
  FOR f IN
    SELECT t.tet_ds_tabela AS filho, t.tet_ds_coluna AS coluna, t.tet_ds_pai AS pai, t.tet_ds_chave_pai AS chave
      FROM public.tenancia_tabela t
     WHERE t.tet_fl_escopo = 'P'
       AND to_regclass(t.tet_ds_tabela) IS NOT NULL AND to_regclass(t.tet_ds_pai) IS NOT NULL
       AND NOT EXISTS (
         SELECT 1 FROM pg_constraint c JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]
          WHERE c.contype = 'f' AND c.conrelid = to_regclass(t.tet_ds_tabela) AND a.attname = t.tet_ds_coluna)
       -- A ledger whose rows are never deleted keeps them: they are the history, not lines to go.
       AND NOT EXISTS (SELECT 1 FROM pg_trigger g WHERE g.tgrelid = to_regclass(t.tet_ds_tabela) AND NOT g.tgisinternal
                          AND g.tgname LIKE '%imutavel%')
     ORDER BY 1
  LOOP
    nome := left(split_part(f.filho, '.', 2) || '_' || f.coluna || '_pai', 63);
    EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I FOREIGN KEY (%I) REFERENCES %s (%I) ON DELETE CASCADE '
                   'DEFERRABLE INITIALLY DEFERRED NOT VALID',
                   f.filho, nome, f.coluna, f.pai, f.chave);
    -- The cascade finds the lines by this column.
    IF NOT EXISTS (
        SELECT 1 FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0]
         WHERE i.indrelid = to_regclass(f.filho) AND a.attname = f.coluna) THEN
      EXECUTE format('CREATE INDEX %I ON %s (%I)', left(split_part(f.filho, '.', 2) || '_' || f.coluna || '_idx', 63),
                     f.filho, f.coluna);
    END IF;
  END LOOP;
END
$$;
