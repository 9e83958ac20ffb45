-- The functions the program's role may call, beyond what its tables give it, are rows of a table
-- rather than a list written inside restringe_acesso_programa: a migration that adds one inserts its
-- row, and the function that takes the role's rights from nothing at every start grants what the
-- table holds, so no server's start leaves another's calls a moment without them.
CREATE TABLE IF NOT EXISTS sigilo.funcao_do_programa (
  fun_ds_esquema text NOT NULL,
  fun_ds_nome text NOT NULL,
  PRIMARY KEY (fun_ds_esquema, fun_ds_nome)
);
-- The next key of a table, the transaction's lock, the server's check that a session still stands,
-- the company's clock the server sets with every request's settings, the searches of the network's
-- persons and products by a text they contain, the acceptance of a join, the tax files' generation
-- lock, the branch of a network (called by the server's own action) and a save's identity.
INSERT INTO sigilo.funcao_do_programa (fun_ds_esquema, fun_ds_nome) VALUES
  ('public', 'chave_seguinte'), ('public', 'trava_transacao'), ('public', 'sessao_vigente'),
  ('public', 'usa_relogio_da_empresa'), ('public', 'pessoas_contendo'), ('public', 'produtos_contendo'),
  ('public', 'aceita_adesao_rede'), ('public', 'trava_geracao'), ('public', 'solta_geracao'),
  ('acesso', 'cria_filial'), ('public', 'pedido_gravado'), ('public', 'grava_pedido')
ON CONFLICT DO NOTHING;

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
  -- A file before this one's number makes the clock's earlier form (a company as its argument) on a
  -- new database: it goes, at every start, before the program's role is granted the clock by name.
  DROP FUNCTION IF EXISTS public.usa_relogio_da_empresa(bigint, boolean);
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
  -- fires whoever writes the row), and for the program's role those sigilo.funcao_do_programa lists.
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE p.prosecdef AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
              AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC, %I', f, papel);
  END LOOP;
  EXECUTE format('GRANT USAGE ON SCHEMA acesso TO %I', papel);
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
             JOIN sigilo.funcao_do_programa l ON l.fun_ds_esquema = n.nspname AND l.fun_ds_nome = p.proname LOOP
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
