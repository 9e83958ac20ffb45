-- The guards of the fiscal documents cost a bulk write its time row by row. The guard of the lines
-- ran a statement of its own, planned anew, up to the document for every line written (a month's
-- 300,000 items: 28 s of 34), and the document's guard turned every row it met into JSON, a document
-- still being typed too (a month's 100,000 notes authorised at once: 6 s of 8). The lines are now
-- checked once per statement, all its lines in one query up to their documents, a query of each line
-- table's own whose plan the session keeps (a window's save writes its lines one statement each);
-- and the document's guard is called only for a row already processed, which the trigger's condition
-- tells from the row's status. The query reads the documents as the schema's owner: the program's
-- roles see them through their companies' row security, whose conditions a plan kept for every
-- statement cannot use, and read them all once per line written (a request of 6,000 statements past
-- its 120 s); the lines themselves passed those conditions as they were written.

-- The refusal of a statement's lines whose document `documento` ({status, number}) of table `tabela`
-- is processed.
CREATE OR REPLACE FUNCTION public.documento_fiscal_recusa_linhas(tabela text, documento jsonb, linhas text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION '%: as linhas do documento (%) não podem ser alteradas.', public.documento_fiscal_rotulo(tabela, documento),
    linhas USING ERRCODE = 'check_violation';
END
$$;

-- Gives line table `linhas` the guard of its lines: a function of its own over the statement's lines
-- (the transition tables "novas" and "velhas") and its three triggers. `caminho` is the way up, as the
-- row guard's arguments were: the line's column of its parent's key, then for each table above it its
-- name and key column, and (but for the document itself) its own column of the next parent's key. A
-- line whose document is not there (a batch writing lines before their document, a cascade after it)
-- passes.
CREATE OR REPLACE FUNCTION public.documento_fiscal_guarda_linhas(linhas regclass, caminho text[]) RETURNS void
LANGUAGE plpgsql AS $guarda$
DECLARE
  ultimo constant integer := array_length(caminho, 1);
  documento constant text := caminho[ultimo - 1];
  funcao constant text := 'documento_fiscal_linhas_' || (SELECT relname FROM pg_class WHERE oid = linhas);
  r record;
  juncoes text := '';
  acima text := 'l';
  coluna text := caminho[1];
  i integer := 2;
  n integer := 0;
  consulta text;
BEGIN
  SELECT * INTO r FROM public.documento_fiscal_regra(documento);
  LOOP
    n := n + 1;
    juncoes := juncoes || format(' JOIN public.%I d%s ON d%s.%I = %s.%I', caminho[i], n, n, caminho[i + 1], acima, coluna);
    acima := 'd' || n;
    EXIT WHEN i + 1 >= ultimo;
    coluna := caminho[i + 2];
    i := i + 3;
  END LOOP;
  -- Only its status and number: the document's XML stays where it is.
  consulta := format('SELECT jsonb_build_object(%L, %s.%I, %L, %s.%I) INTO documento FROM %%s l%s WHERE NOT '
                     'public.documento_fiscal_editavel(%L, %s.%I::text) LIMIT 1', r.status, acima, r.status, r.numero,
                     acima, r.numero, juncoes, documento, acima, r.status);
  EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I() RETURNS trigger LANGUAGE plpgsql
SECURITY DEFINER SET search_path = pg_catalog, public AS $corpo$
DECLARE
  documento jsonb;
BEGIN
  IF TG_OP <> 'INSERT' THEN
    %s;
    IF documento IS NOT NULL THEN
      PERFORM public.documento_fiscal_recusa_linhas(%L, documento, TG_TABLE_NAME);
    END IF;
  END IF;
  IF TG_OP <> 'DELETE' THEN
    %s;
    IF documento IS NOT NULL THEN
      PERFORM public.documento_fiscal_recusa_linhas(%L, documento, TG_TABLE_NAME);
    END IF;
  END IF;
  RETURN NULL;
END
$corpo$$f$, funcao, format(consulta, 'velhas'), documento, format(consulta, 'novas'), documento);
  EXECUTE format('REVOKE ALL ON FUNCTION public.%I() FROM PUBLIC', funcao);
  EXECUTE format('DROP TRIGGER IF EXISTS documento_fiscal_protege_linha ON %s', linhas);
  EXECUTE format('DROP TRIGGER IF EXISTS documento_fiscal_protege_linhas_inclusao ON %s', linhas);
  EXECUTE format('DROP TRIGGER IF EXISTS documento_fiscal_protege_linhas_alteracao ON %s', linhas);
  EXECUTE format('DROP TRIGGER IF EXISTS documento_fiscal_protege_linhas_exclusao ON %s', linhas);
  EXECUTE format('CREATE TRIGGER documento_fiscal_protege_linhas_inclusao AFTER INSERT ON %s REFERENCING NEW TABLE '
                 'AS novas FOR EACH STATEMENT EXECUTE FUNCTION public.%I()', linhas, funcao);
  EXECUTE format('CREATE TRIGGER documento_fiscal_protege_linhas_alteracao AFTER UPDATE ON %s REFERENCING OLD TABLE '
                 'AS velhas NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION public.%I()', linhas, funcao);
  EXECUTE format('CREATE TRIGGER documento_fiscal_protege_linhas_exclusao AFTER DELETE ON %s REFERENCING OLD TABLE '
                 'AS velhas FOR EACH STATEMENT EXECUTE FUNCTION public.%I()', linhas, funcao);
END
$guarda$;

DO $$
DECLARE
  t record;
  r record;
BEGIN
  -- Every table holding the row guard of its lines gets the statement guard, with the same way up.
  FOR t IN SELECT g.tgrelid::regclass AS tabela,
                  array_remove(string_to_array(encode(g.tgargs, 'escape'), '\000'), '') AS caminho
             FROM pg_trigger g
            WHERE g.tgname = 'documento_fiscal_protege_linha' AND NOT g.tgisinternal LOOP
    PERFORM public.documento_fiscal_guarda_linhas(t.tabela, t.caminho);
  END LOOP;
  -- Every document table's guard runs for a processed row alone: an empty status or one of the
  -- editable ones is a document still being typed, which the guard lets through whole.
  FOR t IN SELECT g.tgrelid::regclass AS tabela, c.relname
             FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid
            WHERE g.tgname = 'documento_fiscal_protege' AND NOT g.tgisinternal LOOP
    SELECT * INTO r FROM public.documento_fiscal_regra(t.relname);
    EXECUTE format('DROP TRIGGER documento_fiscal_protege ON %s', t.tabela);
    EXECUTE format('CREATE TRIGGER documento_fiscal_protege BEFORE UPDATE OR DELETE ON %s FOR EACH ROW '
                   'WHEN (coalesce(OLD.%I::text, '''') <> ALL (%L::text[])) EXECUTE FUNCTION public.documento_fiscal_protege()',
                   t.tabela, r.status, array_append(r.editaveis, ''));
  END LOOP;
END
$$;
