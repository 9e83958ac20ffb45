-- A trigger's statements are planned once per session and the plan is kept, for every row of a batch
-- that writes thousands in one transaction. A plan made while the planner's figures said a table was
-- empty (a fresh copy, or a table analysed or vacuumed right after its rows were deleted) read that
-- table whole for every row written: the guard of the CT-e's lines met an empty "cte" at the batch's
-- first line and then scanned every CT-e the batch had written so far, calling the status check on
-- each, once per line (6,000 lines of 1,000 CT-e passed the server's 120 s; 5.8 s with the figures
-- taken). A table's figures are those of its last analysis, which nothing guarantees to be recent
-- inside one transaction, so these plans must not depend on them:
--   - every trigger function of the schema, and every function of PL/pgSQL one calls (whose plans are
--     kept as well), plans with sequential scans off, as public.numera_codigo_externo already did: a
--     look-up by key takes its index whatever the figures say. A scan with no index to take is then
--     costed past the compiler's threshold, so these functions compile nothing either (jit off: a
--     compilation is made again at every run of a plan, a row each). It is set again at every start,
--     after the children's tenancy triggers are made again, and on the functions the migrations add;
--   - the guards of the lines reach each line's document by its key, one look-up a line, in a
--     subquery the planner cannot merge into a join: with the table taken as empty, a join of the lines
--     to the documents read the whole index of the documents, as it would have read the table.

CREATE OR REPLACE FUNCTION public.gatilhos_pelo_indice() RETURNS integer
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
  f regprocedure;
  n integer := 0;
BEGIN
  FOR f IN
    WITH RECURSIVE proprias AS (
      SELECT p.oid, p.prosrc, p.prorettype, p.proconfig, p.proname
        FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace
       WHERE p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) AND p.prokind = 'f'
         AND p.prolang = (SELECT oid FROM pg_language WHERE lanname = 'plpgsql')
         AND s.nspname NOT LIKE 'pg\_%' AND s.nspname <> 'information_schema'),
    -- A call is found by the callee's name before its parenthesis: a longer name that ends the same
    -- takes the setting too, which costs it nothing but a look-up by index.
    alcance (oid) AS (
      SELECT oid FROM proprias WHERE prorettype = 'trigger'::regtype
      UNION
      SELECT c.oid FROM alcance a JOIN proprias q ON q.oid = a.oid
        JOIN proprias c ON c.prorettype <> 'trigger'::regtype
         AND (strpos(q.prosrc, c.proname || '(') > 0 OR strpos(q.prosrc, c.proname || ' (') > 0))
    SELECT p.oid::regprocedure FROM alcance a JOIN proprias p ON p.oid = a.oid
     WHERE NOT coalesce(p.proconfig @> ARRAY['enable_seqscan=off', 'jit=off'], false)
  LOOP
    EXECUTE format('ALTER FUNCTION %s SET enable_seqscan = off', f);
    EXECUTE format('ALTER FUNCTION %s SET jit = off', f);
    n := n + 1;
  END LOOP;
  RETURN n;
END
$$;
REVOKE ALL ON FUNCTION public.gatilhos_pelo_indice() FROM PUBLIC;

CREATE OR REPLACE FUNCTION public.concede_acesso_programa(papel text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
BEGIN
  FOR tentativa IN 1..5 LOOP
    BEGIN
      PERFORM sigilo.guarda_chaves_das_tabelas();
      EXIT;
    EXCEPTION WHEN OTHERS THEN
      IF tentativa = 5 THEN
        RAISE;
      END IF;
    END;
  END LOOP;
  PERFORM public.concede_direitos_programa(papel);
  PERFORM public.gatilhos_pelo_indice();
END
$$;
REVOKE ALL ON FUNCTION public.concede_acesso_programa(text) FROM PUBLIC;

-- The guard of a table's lines as before, each table above the line reached by its key in a subquery
-- of its own (OFFSET 0 keeps it one).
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
    juncoes := juncoes || format(' CROSS JOIN LATERAL (SELECT * FROM public.%I x WHERE x.%I = %s.%I OFFSET 0) d%s',
                                 caminho[i], caminho[i + 1], acima, coluna, n);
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
SECURITY DEFINER SET search_path = pg_catalog, public SET enable_seqscan = off SET jit = off AS $corpo$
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

-- The guards made before: their joins written again as the generator above writes them (the way up
-- each was made with is in its joins alone).
DO $$
DECLARE
  s text;
BEGIN
  FOR s IN SELECT regexp_replace(pg_get_functiondef(p.oid),
                                 ' JOIN public\.(\w+) (d\d+) ON \2\.(\w+) = (\w+)\.(\w+)',
                                 ' CROSS JOIN LATERAL (SELECT * FROM public.\1 x WHERE x.\3 = \4.\5 OFFSET 0) \2', 'g')
             FROM pg_proc p
            WHERE p.pronamespace = 'public'::regnamespace AND p.proname LIKE 'documento\_fiscal\_linhas\_%'
              AND p.prorettype = 'trigger'::regtype LOOP
    EXECUTE s;
  END LOOP;
END
$$;

SELECT public.gatilhos_pelo_indice();
