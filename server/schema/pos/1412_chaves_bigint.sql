-- The keys of networks, companies and users have no bound but their columns': a session draws users'
-- keys (the user register) and may draw them for nothing (a statement over generate_series, batches
-- rolled back), and 32 bits end after some two thousand million for every company alike. Those keys,
-- the columns that keep them (`*_cd_empresa`, `*_cd_rede`, `*_cd_usuario` by the house's rule, and
-- the row rules' columns of the children) and every sequence become 64-bit; the schema's functions
-- take a company, network or user as a 64-bit integer (a 32-bit value still goes in as it is). Views,
-- policies and triggers that depend on those columns are made again as they were; the server's
-- start gives their rights again.
-- A function's definition with a company, network or user argument as a 64-bit integer; one of the
-- generation's or the transaction's locks as it is (an advisory lock takes 32-bit pairs).
CREATE FUNCTION pg_temp.definicao_bigint(f oid) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
  argumentos text := pg_get_function_arguments(f);
  definicao text := pg_get_functiondef(f);
  cabecalho text := substr(pg_get_functiondef(f), 1, strpos(pg_get_functiondef(f), E'\n'));
BEGIN
  IF (SELECT proname FROM pg_proc WHERE oid = f) IN ('trava_geracao', 'solta_geracao', 'trava_transacao')
     OR 'b' = ANY ((SELECT proargmodes FROM pg_proc WHERE oid = f)::text[])
     OR argumentos !~ '(^|[ _])(empresa|codempresa|rede|usuario) integer'
     OR strpos(cabecalho, '(' || argumentos || ')') = 0 THEN
    RETURN definicao;
  END IF;
  RETURN replace(cabecalho, '(' || argumentos || ')',
                 '(' || regexp_replace(argumentos, '(^|[ _])(empresa|codempresa|rede|usuario) integer', '\1\2 bigint', 'g') || ')')
         || substr(definicao, length(cabecalho) + 1);
END
$$;

DO $migracao$
DECLARE
  dono oid := (SELECT oid FROM pg_roles WHERE rolname = current_user);
  v record;
  t record;
  f record;
  s text;
  definicao text;
  visoes text[] := ARRAY[]::text[];
  opcoes text[] := ARRAY[]::text[];
  nomes text[] := ARRAY[]::text[];
  gatilhos text[] := ARRAY[]::text[];
  politicas text[] := ARRAY[]::text[];
  i integer;
BEGIN
  -- Functions are made again while the views they read are away (made again after the columns).
  PERFORM set_config('check_function_bodies', 'off', true);
  -- The children's columns of the row rules, made now on a new database (the server's start makes
  -- them otherwise), so they are 64-bit too.
  PERFORM public.tenancia_descobre();
  PERFORM public.tenancia_prepara_filhas();
  CREATE TEMPORARY TABLE chaves_bigint ON COMMIT DROP AS
  SELECT c.oid AS tabela, a.attname AS coluna
    FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace
   WHERE c.relkind IN ('r', 'p') AND NOT c.relispartition AND a.attnum > 0 AND NOT a.attisdropped
     AND a.atttypid = 'int4'::regtype AND a.attgenerated = ''
     AND n.nspname NOT LIKE 'pg\_%' AND n.nspname NOT IN ('information_schema', 'auxiliares')
     AND (n.nspowner = dono OR n.nspname = 'public') AND c.relowner = dono
     AND (a.attname ~ '_cd_(empresa|codempresa|rede|usuario)$'
          OR a.attname IN ('empresa', 'rede', 'usuario', 'tenancia_empresa', 'tenancia_rede'))
     AND c.oid::regclass::text NOT IN ('public.tenancia_documento')
     -- A column a generated column is made of keeps its type with it.
     AND NOT EXISTS (SELECT FROM pg_depend d JOIN pg_attribute g ON g.attrelid = d.objid AND g.attnum = d.objsubid
                      WHERE d.classid = 'pg_class'::regclass AND d.refobjid = c.oid AND d.refobjsubid = a.attnum
                        AND d.objid = c.oid AND g.attgenerated <> '');

  -- The views and the functions that answer a view's rows, in the order they were made (each after
  -- what it reads), to be made again: a view goes with the functions of its rows.
  FOR v IN SELECT x.oid, x.visao, x.nome, x.reloptions FROM (
             SELECT c.oid, true AS visao, c.oid::regclass::text AS nome, c.reloptions
               FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE c.relkind = 'v' AND c.relowner = dono AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
             UNION
             SELECT p.oid, false, p.oid::regprocedure::text, NULL FROM pg_proc p
               JOIN pg_depend d ON d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.refclassid = 'pg_type'::regclass
               JOIN pg_class w ON w.reltype = d.refobjid AND w.relkind = 'v' AND w.relowner = dono) x
            ORDER BY x.oid LOOP
    nomes := nomes || v.nome;
    visoes := visoes || CASE WHEN v.visao THEN pg_get_viewdef(v.oid) ELSE pg_temp.definicao_bigint(v.oid) END;
    opcoes := opcoes || CASE WHEN v.visao THEN coalesce(array_to_string(v.reloptions, ', '), '') ELSE '-' END;
  END LOOP;
  FOR i IN REVERSE coalesce(array_length(nomes, 1), 0) .. 1 LOOP
    IF opcoes[i] <> '-' THEN
      EXECUTE format('DROP VIEW IF EXISTS %s CASCADE', nomes[i]);
    END IF;
  END LOOP;

  -- Triggers and policies that name the columns: the row rules' own are made again at every start;
  -- the others here.
  FOR t IN SELECT DISTINCT g.oid, g.tgname, g.tgrelid::regclass::text AS tabela FROM pg_trigger g
             JOIN pg_depend d ON d.classid = 'pg_trigger'::regclass AND d.objid = g.oid AND d.refobjid = g.tgrelid
             JOIN pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid
             JOIN chaves_bigint k ON k.tabela = g.tgrelid AND k.coluna = a.attname
            WHERE NOT g.tgisinternal LOOP
    IF t.tgname NOT IN ('tenancia_preenche', 'tenancia_propaga') THEN
      gatilhos := gatilhos || pg_get_triggerdef(t.oid);
    END IF;
    EXECUTE format('DROP TRIGGER %I ON %s', t.tgname, t.tabela);
  END LOOP;
  FOR t IN SELECT DISTINCT p.oid, p.polname, p.polrelid::regclass::text AS tabela, p.polpermissive, p.polcmd, p.polroles,
                  pg_get_expr(p.polqual, p.polrelid) AS uso, pg_get_expr(p.polwithcheck, p.polrelid) AS grava
             FROM pg_policy p
             JOIN pg_depend d ON d.classid = 'pg_policy'::regclass AND d.objid = p.oid AND d.refobjid = p.polrelid
             JOIN pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid
             JOIN chaves_bigint k ON k.tabela = p.polrelid AND k.coluna = a.attname LOOP
    politicas := politicas || format('CREATE POLICY %I ON %s AS %s FOR %s TO %s%s%s', t.polname, t.tabela,
      CASE WHEN t.polpermissive THEN 'PERMISSIVE' ELSE 'RESTRICTIVE' END,
      CASE t.polcmd WHEN 'r' THEN 'SELECT' WHEN 'a' THEN 'INSERT' WHEN 'w' THEN 'UPDATE' WHEN 'd' THEN 'DELETE' ELSE 'ALL' END,
      CASE WHEN t.polroles = '{0}' THEN 'PUBLIC'
           ELSE (SELECT string_agg(quote_ident(rolname), ', ') FROM pg_roles WHERE oid = ANY (t.polroles)) END,
      CASE WHEN t.uso IS NULL THEN '' ELSE ' USING (' || replace(t.uso, ')::integer', ')::bigint') || ')' END,
      CASE WHEN t.grava IS NULL THEN '' ELSE ' WITH CHECK (' || replace(t.grava, ')::integer', ')::bigint') || ')' END);
    EXECUTE format('DROP POLICY %I ON %s', t.polname, t.tabela);
  END LOOP;

  -- The schema's functions take a company, network or user (an argument of that name) as a 64-bit
  -- integer; one an index or a default still depends on keeps its own, and so do the generation's
  -- and the transaction's locks (an advisory lock takes 32-bit pairs).
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE p.proowner = dono AND p.prokind = 'f' AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
              AND 'int4'::regtype = ANY (p.proargtypes::oid[])
              AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e') LOOP
    definicao := pg_temp.definicao_bigint(f.oid);
    CONTINUE WHEN definicao = pg_get_functiondef(f.oid);
    BEGIN
      EXECUTE format('DROP FUNCTION %s', f.oid::regprocedure);
      EXECUTE definicao;
    EXCEPTION WHEN dependent_objects_still_exist THEN
      NULL;
    END;
  END LOOP;

  FOR t IN SELECT tabela, string_agg(format('ALTER COLUMN %I TYPE bigint', coluna), ', ') AS alteracoes
             FROM chaves_bigint GROUP BY tabela LOOP
    EXECUTE format('ALTER TABLE %s %s', t.tabela::regclass, t.alteracoes);
  END LOOP;
  FOR s IN SELECT q.seqrelid::regclass::text FROM pg_sequence q JOIN pg_class c ON c.oid = q.seqrelid
            WHERE q.seqtypid <> 'int8'::regtype AND c.relowner = dono LOOP
    EXECUTE format('ALTER SEQUENCE %s AS bigint', s);
  END LOOP;

  FOR i IN 1 .. coalesce(array_length(nomes, 1), 0) LOOP
    BEGIN
      IF opcoes[i] = '-' THEN
        EXECUTE visoes[i];
      ELSE
        EXECUTE format('CREATE VIEW %s%s AS %s', nomes[i],
                       CASE WHEN opcoes[i] = '' THEN '' ELSE ' WITH (' || opcoes[i] || ')' END, visoes[i]);
      END IF;
    EXCEPTION WHEN OTHERS THEN
      RAISE EXCEPTION '% não pôde ser feita de novo com as chaves de 64 bits: %', nomes[i], SQLERRM;
    END;
  END LOOP;
  FOR i IN 1 .. coalesce(array_length(gatilhos, 1), 0) LOOP
    EXECUTE gatilhos[i];
  END LOOP;
  FOR i IN 1 .. coalesce(array_length(politicas, 1), 0) LOOP
    EXECUTE politicas[i];
  END LOOP;
END
$migracao$;
