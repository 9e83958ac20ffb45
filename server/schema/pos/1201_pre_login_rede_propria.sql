-- A company registered before any login goes into a network of its own: the pre-login role inserts
-- a company only into a network none of whose companies is in use (one just registered, with no
-- user holding a password), so the workstations' credential alone joins no existing network, and
-- gets no user, password or session there. The pre-login role reaches no counter either: the
-- numbering triggers run as the owner.
CREATE OR REPLACE FUNCTION public.rede_em_cadastro(codigo_rede integer) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
  SELECT EXISTS (SELECT FROM public.rede WHERE red_cd_rede = codigo_rede)
     AND NOT EXISTS (SELECT FROM public.empresa e WHERE e.emp_cd_rede = codigo_rede
                      AND NOT public.empresa_em_cadastro(e.emp_cd_empresa))
$$;
REVOKE ALL ON FUNCTION public.rede_em_cadastro(integer) FROM PUBLIC;

CREATE OR REPLACE FUNCTION public.concede_acesso_pre_login(papel text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  -- Read by the opening and the login window.
  leitura text[] := ARRAY['public.empresa', 'public.rede', 'public.versaoauxiliares_empresa',
                          'public.servidor_aplicacao'];
  -- Written by the self-registration, one insert per row; read back by the triggers that number
  -- the company's codes (the highest code of the table within its company).
  cadastro text[] := ARRAY['public.rede', 'public.empresa', 'public.plano_conta', 'public.local_estoque',
                           'public.conta', 'public.centro_custo', 'public.prazo', 'public.usuario',
                           'public.sistema_permissao', 'public.rede_adesao'];
  numerados text[] := ARRAY['public.local_estoque', 'public.conta', 'public.centro_custo', 'public.prazo'];
  t text;
  s text;
BEGIN
  IF papel IS NULL OR NOT EXISTS (SELECT FROM pg_roles WHERE rolname = papel) THEN
    RAISE EXCEPTION 'papel % desconhecido', papel;
  END IF;
  -- A role it belongs to could be taken inside a statement (set_config('role', ...)): it belongs to none.
  IF papel = current_user
     OR EXISTS (SELECT FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member WHERE r.rolname = papel)
     OR EXISTS (SELECT FROM pg_roles WHERE rolname = papel AND (rolsuper OR rolcreaterole OR rolcreatedb OR rolbypassrls)) THEN
    RAISE EXCEPTION 'o papel das sessões antes do login (%) não pode ser o dono do banco, pertencer a outro papel nem ter atributos de administração', papel;
  END IF;
  -- From nothing, so a table taken off the lists is taken away too.
  FOR s IN SELECT nspname FROM pg_namespace
            WHERE nspname NOT LIKE 'pg\_%' AND nspname <> 'information_schema'
              AND (nspowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) OR nspname = 'public') LOOP
    EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM %I', s, papel);
    EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM %I', s, papel);
    EXECUTE format('REVOKE ALL ON SCHEMA %I FROM %I', s, papel);
  END LOOP;
  EXECUTE format('REVOKE CREATE ON SCHEMA public FROM %I, PUBLIC', papel);
  EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM %I, PUBLIC', current_database(), papel);

  EXECUTE format('GRANT USAGE ON SCHEMA public, auxiliares TO %I', papel);
  EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA auxiliares TO %I', papel);
  EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA auxiliares GRANT SELECT ON TABLES TO %I', papel);
  FOREACH t IN ARRAY leitura LOOP
    IF to_regclass(t) IS NOT NULL THEN
      EXECUTE format('GRANT SELECT ON %s TO %I', to_regclass(t), papel);
    END IF;
  END LOOP;
  FOREACH t IN ARRAY cadastro LOOP
    IF to_regclass(t) IS NOT NULL THEN
      EXECUTE format('GRANT INSERT ON %s TO %I', to_regclass(t), papel);
      -- The keys: the sequences of the table's columns, owned by them or named after them
      -- (table_column_seq) as the mapping creates them.
      FOR s IN SELECT d.objid::regclass::text FROM pg_depend d JOIN pg_class c ON c.oid = d.objid
                WHERE d.refobjid = to_regclass(t) AND d.classid = 'pg_class'::regclass AND c.relkind = 'S'
               UNION
               SELECT q.oid::regclass::text FROM pg_class r
                 JOIN pg_attribute a ON a.attrelid = r.oid AND a.attnum > 0 AND NOT a.attisdropped
                 JOIN pg_class q ON q.relnamespace = r.relnamespace AND q.relkind = 'S'
                                AND q.relname = r.relname || '_' || a.attname || '_seq'
                WHERE r.oid = to_regclass(t) LOOP
        EXECUTE format('GRANT USAGE ON SEQUENCE %s TO %I', s, papel);
      END LOOP;
    END IF;
  END LOOP;
  FOREACH t IN ARRAY numerados LOOP
    IF to_regclass(t) IS NOT NULL THEN
      EXECUTE format('GRANT SELECT ON %s TO %I', to_regclass(t), papel);
    END IF;
  END LOOP;
  -- Rows: the role writes, and its triggers read, only the rows of a company still being
  -- registered, so the workstations' credential alone adds no account, user or grant to a company
  -- in use, nor reads one; and a company it registers goes into a network of its own, not into one
  -- whose companies are in use. Every other role keeps every row (the common rule).
  EXECUTE format('GRANT EXECUTE ON FUNCTION public.empresa_em_cadastro(integer), public.usuario_em_cadastro(integer), '
                 'public.rede_em_cadastro(integer) TO %I', papel);
  FOR t, s IN SELECT * FROM unnest(
      ARRAY['public.plano_conta', 'public.local_estoque', 'public.conta', 'public.centro_custo', 'public.prazo',
            'public.usuario', 'public.sistema_permissao', 'public.empresa', 'public.rede_adesao'],
      ARRAY['public.empresa_em_cadastro(plc_cd_empresa)', 'public.empresa_em_cadastro(loe_cd_empresa)',
            'public.empresa_em_cadastro(con_cd_empresa)', 'public.empresa_em_cadastro(cec_cd_empresa)',
            'public.empresa_em_cadastro(pra_cd_empresa)', 'public.empresa_em_cadastro(usu_cd_empresa)',
            'public.usuario_em_cadastro(spe_cd_usuario)', 'public.rede_em_cadastro(emp_cd_rede)',
            'public.empresa_em_cadastro(rad_cd_empresa) AND rad_fl_situacao = ''P''']) LOOP
    CONTINUE WHEN to_regclass(t) IS NULL;
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', to_regclass(t));
    EXECUTE format('DROP POLICY IF EXISTS acesso_comum ON %s', to_regclass(t));
    EXECUTE format('CREATE POLICY acesso_comum ON %s USING (true) WITH CHECK (true)', to_regclass(t));
    EXECUTE format('DROP POLICY IF EXISTS pre_login_insere ON %s', to_regclass(t));
    EXECUTE format('CREATE POLICY pre_login_insere ON %s AS RESTRICTIVE FOR INSERT TO %I WITH CHECK (%s)',
                   to_regclass(t), papel, s);
    EXECUTE format('DROP POLICY IF EXISTS pre_login_le ON %s', to_regclass(t));
    -- The login window lists every company; what it reads of the others is their names.
    CONTINUE WHEN t = 'public.empresa';
    EXECUTE format('CREATE POLICY pre_login_le ON %s AS RESTRICTIVE FOR SELECT TO %I USING (%s)', to_regclass(t), papel, s);
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION public.concede_acesso_pre_login(text) FROM PUBLIC;
