-- What the program's role may call and draw beyond its tables' rights, given at every start after
-- the tables' (public.restringe_acesso_programa): no function that runs as its owner is executable
-- by PUBLIC, and each is granted to the roles whose requests need it; a sequence is drawn only by
-- the role that writes the table whose key it is. A lock or a counter a session takes is its own
-- company's, never one a parameter names.

-- A company and a network come to be only with a user who can log in (the named actions of the
-- server): a session changes them, it does not make or remove them.
ALTER TABLE public.tenancia_tabela DROP CONSTRAINT IF EXISTS tenancia_tabela_tet_fl_leitura_check;
ALTER TABLE public.tenancia_tabela DROP CONSTRAINT IF EXISTS tenancia_tabela_leitura;
ALTER TABLE public.tenancia_tabela ADD CONSTRAINT tenancia_tabela_leitura CHECK (tet_fl_leitura IN ('S', 'N', 'A'));
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_fl_leitura) VALUES
  ('public.empresa', 'R', 'emp_cd_rede', 'A'),
  ('public.rede', 'R', 'red_cd_rede', 'A')
ON CONFLICT (tet_ds_tabela) DO UPDATE SET tet_fl_leitura = 'A';

-- A session's advisory lock is its company's: the key is mixed with the session's company, so no
-- session holds up another company's saves whatever key it names, and a request before any login
-- (none runs statements now) would share company 0's keys only.
CREATE OR REPLACE FUNCTION public.trava_transacao(chave bigint) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT pg_advisory_xact_lock(hashint8extended(chave, coalesce(nullif(current_setting('quorvane.empresa', true), '')::bigint, 0)))
$$;
-- The pair form takes 64-bit halves, as a company's key now is: a pair of 32-bit ones goes in as it is.
DROP FUNCTION IF EXISTS public.trava_transacao(integer, integer);
CREATE OR REPLACE FUNCTION public.trava_transacao(chave1 bigint, chave2 bigint) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT pg_advisory_xact_lock(hashint8extended(hashint8extended(chave1, chave2),
                                                coalesce(nullif(current_setting('quorvane.empresa', true), '')::bigint, 0)))
$$;

-- The numbering triggers that run as the owner lock a pair of a table's hash and a company's key;
-- the company's key is 64-bit now, and PostgreSQL's pair is of 32-bit halves. A key within 32 bits
-- takes the lock it always took; a larger one its hash. The owner's alone (its own rights, so the
-- rewriting of the program's functions' locks at every start leaves it as it is).
CREATE OR REPLACE FUNCTION public.pg_advisory_xact_lock(chave1 integer, chave2 bigint) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT pg_catalog.pg_advisory_xact_lock(chave1, CASE WHEN chave2 BETWEEN -2147483648 AND 2147483647
                                                       THEN chave2::integer ELSE hashint8(chave2) END)
$$;
REVOKE ALL ON FUNCTION public.pg_advisory_xact_lock(integer, bigint) FROM PUBLIC;

-- A range of keys is drawn for one batch of rows, never more than a batch holds.
CREATE OR REPLACE FUNCTION public.set_range_generator(seq text, n integer)
 RETURNS TABLE(retorno text)
 LANGUAGE plpgsql
AS $function$
DECLARE
  v_valores bigint[];
  v_tentativa integer := 0;
BEGIN
  IF n IS NULL OR n < 1 THEN
    RETURN QUERY SELECT '[]'::text;
    RETURN;
  END IF;
  IF n > 100000 THEN
    RAISE EXCEPTION 'Uma faixa de chaves tem no máximo 100000 chaves; foram pedidas %.', n USING ERRCODE = '54000';
  END IF;
  LOOP
    v_tentativa := v_tentativa + 1;
    v_valores := ARRAY[]::bigint[];
    FOR i IN 1 .. n LOOP
      v_valores := v_valores || nextval(seq::regclass);
    END LOOP;
    EXIT WHEN v_valores[n] - v_valores[1] = n - 1 OR v_tentativa >= 5;
  END LOOP;
  RETURN QUERY SELECT array_to_json(v_valores)::text;
END
$function$;

-- The keys of tables without a sequence of their own (public.chave_seguinte) get theirs at the
-- server's start, past the highest key then, not at a session's first use: no session's call reads
-- every company's rows, and the first key it draws says no more than any sequence's.
CREATE OR REPLACE FUNCTION public.chaves_prepara() RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  t record;
  n bigint;
  sequencia text;
BEGIN
  FOR t IN SELECT c.oid::regclass AS tabela, a.attname, a.attnum,
                  a.atttypid IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype, 'numeric'::regtype) AS inteira
             FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid
             JOIN pg_namespace ns ON ns.oid = c.relnamespace
             JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = i.indkey[0]
            WHERE i.indisprimary AND i.indnkeyatts = 1 AND c.relkind = 'r'
              AND ns.nspname NOT LIKE 'pg\_%' AND ns.nspname NOT IN ('information_schema', 'sigilo', 'tenancia', 'chaves', 'auxiliares')
              AND NOT EXISTS (SELECT FROM pg_attrdef d WHERE d.adrelid = c.oid AND d.adnum = a.attnum)
              AND public.tenancia_classe(c.oid) IN ('E', 'R', 'P')
              AND a.atttypid IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype, 'numeric'::regtype,
                                 'varchar'::regtype, 'text'::regtype, 'bpchar'::regtype) LOOP
    sequencia := format('chaves.%I', 't' || t.tabela::oid || '_' || t.attnum);
    CONTINUE WHEN to_regclass(sequencia) IS NOT NULL;
    EXECUTE format(CASE WHEN t.inteira THEN 'SELECT coalesce(max(%I::bigint), 0) FROM %s'
                        ELSE 'SELECT coalesce(max(%I::bigint), 0) FROM %s WHERE %1$I ~ ''^[0-9]{1,18}$''' END,
                   t.attname, t.tabela) INTO n;
    EXECUTE format('CREATE SEQUENCE %s AS bigint MINVALUE 0 START %s', sequencia, n + 1);
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION public.chaves_prepara() FROM PUBLIC;

-- After the tables' rights of public.concede_acesso_programa, at every start: the program's role
-- draws the key sequences of the tables it writes and no other; changes, and does not make or
-- remove, the tables listed with tet_fl_leitura 'A'; and runs, of the functions that run as their
-- owner, those its requests call. PUBLIC runs none of those.
CREATE OR REPLACE FUNCTION public.restringe_acesso_programa(papel text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  s text;
  f regprocedure;
  t record;
BEGIN
  IF papel IS NULL OR NOT EXISTS (SELECT FROM pg_roles WHERE rolname = papel) THEN
    RAISE EXCEPTION 'papel % desconhecido', papel;
  END IF;
  PERFORM public.chaves_prepara();
  FOR s IN SELECT format('%s', to_regclass(tet_ds_tabela)) FROM public.tenancia_tabela
            WHERE tet_fl_leitura = 'A' AND to_regclass(tet_ds_tabela) IS NOT NULL LOOP
    EXECUTE format('REVOKE INSERT, DELETE, TRUNCATE ON %s FROM %I', s, papel);
  END LOOP;

  FOR s IN SELECT nspname FROM pg_namespace
            WHERE nspname NOT LIKE 'pg\_%' AND nspname <> 'information_schema'
              AND (nspowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) OR nspname = 'public') LOOP
    EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM %I', s, papel);
  END LOOP;
  EXECUTE format('ALTER DEFAULT PRIVILEGES REVOKE ALL ON SEQUENCES FROM %I', papel);
  -- A key's sequence: the one its column's default draws, one owned by the column, or the one the
  -- mapping's rule names (table_column_seq) for a key the program draws before it inserts.
  FOR s IN
    WITH escritas AS (
      SELECT r.oid, r.relname, r.relnamespace FROM pg_class r
       WHERE r.relkind IN ('r', 'p') AND has_table_privilege(papel, r.oid, 'INSERT')),
    chaves AS (
      SELECT d.refobjid AS seq FROM pg_attrdef ad JOIN escritas e ON e.oid = ad.adrelid
        JOIN pg_depend d ON d.classid = 'pg_attrdef'::regclass AND d.objid = ad.oid AND d.refclassid = 'pg_class'::regclass
      UNION
      SELECT d.objid FROM pg_depend d JOIN escritas e ON e.oid = d.refobjid
       WHERE d.classid = 'pg_class'::regclass AND d.refclassid = 'pg_class'::regclass AND d.refobjsubid > 0
         AND d.deptype IN ('a', 'i')
      UNION
      SELECT q.oid FROM escritas e JOIN pg_attribute a ON a.attrelid = e.oid AND a.attnum > 0 AND NOT a.attisdropped
        JOIN pg_class q ON q.relkind = 'S' AND q.relnamespace = e.relnamespace AND q.relname = e.relname || '_' || a.attname || '_seq')
    SELECT DISTINCT q.oid::regclass::text FROM chaves k JOIN pg_class q ON q.oid = k.seq AND q.relkind = 'S'
     WHERE q.relnamespace NOT IN (SELECT oid FROM pg_namespace WHERE nspname IN ('chaves', 'sigilo', 'tenancia', 'acesso'))
  LOOP
    EXECUTE format('GRANT USAGE ON SEQUENCE %s TO %I', s, papel);
  END LOOP;

  -- The functions that run as their owner: none for PUBLIC, the triggers' for no one (a trigger
  -- fires whoever writes the row), and these for the program's role: the next key of a table, the
  -- transaction's lock, the server's check that a session still stands, the acceptance of a join,
  -- the tax files' generation lock and the branch of a network (called by the server's own action).
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE p.prosecdef AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
              AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC, %I', f, papel);
  END LOOP;
  EXECUTE format('GRANT USAGE ON SCHEMA acesso TO %I', papel);
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE (n.nspname, p.proname) IN (('public', 'chave_seguinte'), ('public', 'trava_transacao'),
                                             ('public', 'sessao_vigente'), ('public', 'aceita_adesao_rede'),
                                             ('public', 'trava_geracao'), ('public', 'solta_geracao'),
                                             ('acesso', 'cria_filial')) LOOP
    EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %I', f, papel);
  END LOOP;

  -- The row rules compare the 64-bit columns of companies and networks (and the children's) with the
  -- session's setting read as a 64-bit integer too.
  FOR t IN SELECT p.polrelid::regclass AS tabela, pg_get_expr(p.polqual, p.polrelid) AS uso,
                  pg_get_expr(p.polwithcheck, p.polrelid) AS grava
             FROM pg_policy p WHERE p.polname = 'tenancia' AND pg_get_expr(p.polqual, p.polrelid) LIKE '%)::integer%' LOOP
    EXECUTE format('ALTER POLICY tenancia ON %s USING (%s) WITH CHECK (%s)', t.tabela,
                   replace(t.uso, ')::integer', ')::bigint'), replace(t.grava, ')::integer', ')::bigint'));
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION public.restringe_acesso_programa(text) FROM PUBLIC;
