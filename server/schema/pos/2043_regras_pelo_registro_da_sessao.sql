-- Every rule takes whom it serves (the company, the network, the user) from the server's record of the
-- session (sigilo.sessao, found by the hash of the session's id, quorvane.sessao, which no other
-- session knows), as the key check does, never from a setting a statement could set: the row rules,
-- a save's record, a branch, an acceptance into a network, a numbering's and a generation's locks, the
-- searches that run as the owner, the company's clock, a view and a column's default. The program's
-- role straight on the database setting quorvane.empresa, quorvane.rede or quorvane.usuario itself
-- reached another company's rows, another network's saves and another network's branch; now those
-- settings are the server's words to the program's own statements and no rule reads them
-- (RedesApartadas.NoRuleReadsASettingThatDecides finds in the catalogue every function, rule, view,
-- default and check that reads one).

-- The session's company, network and user as the server recorded them; none for no session. Run as
-- their owner, who alone reads the record; called by the rules, which run as the program's role.
CREATE OR REPLACE FUNCTION public.sessao_empresa() RETURNS bigint
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT s.emp_cd_empresa FROM sigilo.sessao s WHERE s.ses_ds_hash = nullif(current_setting('quorvane.sessao', true), '')
$$;
CREATE OR REPLACE FUNCTION public.sessao_rede() RETURNS bigint
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT s.red_cd_rede FROM sigilo.sessao s WHERE s.ses_ds_hash = nullif(current_setting('quorvane.sessao', true), '')
$$;
CREATE OR REPLACE FUNCTION public.sessao_usuario() RETURNS bigint
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT s.usu_cd_usuario::bigint FROM sigilo.sessao s WHERE s.ses_ds_hash = nullif(current_setting('quorvane.sessao', true), '')
$$;
REVOKE ALL ON FUNCTION public.sessao_empresa(), public.sessao_rede(), public.sessao_usuario() FROM PUBLIC;
-- The rules' own: granted to the program's role at every start, named by none of its statements.
INSERT INTO sigilo.funcao_do_programa (fun_ds_esquema, fun_ds_nome, fun_fl_comando) VALUES
  ('public', 'sessao_empresa', 'N'), ('public', 'sessao_rede', 'N'), ('public', 'sessao_usuario', 'N')
ON CONFLICT (fun_ds_esquema, fun_ds_nome) DO UPDATE SET fun_fl_comando = EXCLUDED.fun_fl_comando;

-- The row rules (see 1880), given again at every start: a row is the session's company's or network's
-- as its record holds it.
CREATE OR REPLACE FUNCTION public.concede_acesso_programa(papel text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  tabela regclass;
  classe char;
  coluna text;
  regra text;
  faltam text;
  s text;
BEGIN
  IF papel IS NULL OR NOT EXISTS (SELECT FROM pg_roles WHERE rolname = papel) THEN
    RAISE EXCEPTION 'papel % desconhecido', papel;
  END IF;
  IF papel = current_user
     OR EXISTS (SELECT FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member WHERE r.rolname = papel)
     OR EXISTS (SELECT FROM pg_roles WHERE rolname = papel AND (rolsuper OR rolcreaterole OR rolcreatedb OR rolbypassrls)) THEN
    RAISE EXCEPTION 'o papel do programa (%) não pode ser o dono do banco, pertencer a outro papel nem ter atributos de administração', papel;
  END IF;
  PERFORM public.tenancia_descobre();
  SELECT string_agg(x, ', ') INTO faltam FROM public.tenancia_nao_classificadas() x;
  IF faltam IS NOT NULL THEN
    RAISE EXCEPTION 'tabelas sem classificação de acesso: %', faltam
      USING HINT = 'dê a cada tabela uma coluna de empresa ou de rede, ou uma linha em public.tenancia_tabela '
                   '(filha, compartilhada ou do servidor): veja server/README.md';
  END IF;
  SELECT string_agg(tet_ds_tabela, ', ') INTO faltam FROM public.tenancia_tabela
   WHERE tet_fl_ativa <> 'S' AND tet_fl_escopo IN ('E', 'R', 'P') AND to_regclass(tet_ds_tabela) IS NOT NULL;
  IF faltam IS NOT NULL THEN
    RAISE EXCEPTION 'tabelas com a regra de linhas desligada: %', faltam;
  END IF;
  PERFORM public.tenancia_prepara_filhas();

  FOR s IN SELECT nspname FROM pg_namespace
            WHERE nspname NOT LIKE 'pg\_%' AND nspname <> 'information_schema'
              AND (nspowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) OR nspname = 'public') LOOP
    EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM %I', s, papel);
    EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM %I', s, papel);
    EXECUTE format('REVOKE ALL ON ALL FUNCTIONS IN SCHEMA %I FROM %I', s, papel);
    EXECUTE format('REVOKE ALL ON SCHEMA %I FROM %I', s, papel);
    CONTINUE WHEN s IN ('sigilo', 'tenancia');
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', s, papel);
  END LOOP;
  EXECUTE format('ALTER DEFAULT PRIVILEGES REVOKE ALL ON TABLES FROM %I', papel);
  EXECUTE format('ALTER DEFAULT PRIVILEGES REVOKE ALL ON SEQUENCES FROM %I', papel);
  EXECUTE format('ALTER DEFAULT PRIVILEGES REVOKE ALL ON FUNCTIONS FROM %I', papel);
  EXECUTE format('REVOKE CREATE ON SCHEMA public FROM %I, PUBLIC', papel);
  EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM %I, PUBLIC', current_database(), papel);
  DROP POLICY IF EXISTS empresa_da_sessao ON public.usuario;

  FOR tabela IN
    SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
     WHERE c.relkind IN ('r', 'p') AND NOT c.relispartition AND n.nspname NOT LIKE 'pg\_%'
       AND n.nspname <> 'information_schema' ORDER BY 1 LOOP
    classe := public.tenancia_classe(tabela);
    EXECUTE format('DROP POLICY IF EXISTS tenancia ON %s', tabela);
    CONTINUE WHEN classe = 'S';
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', tabela);
    EXECUTE format('ALTER TABLE %s FORCE ROW LEVEL SECURITY', tabela);
    EXECUTE format('DROP POLICY IF EXISTS acesso_comum ON %s', tabela);
    EXECUTE format('CREATE POLICY acesso_comum ON %s USING (true) WITH CHECK (true)', tabela);
    IF classe = 'C' THEN
      EXECUTE format('GRANT SELECT ON %s TO %I', tabela, papel);
      CONTINUE;
    END IF;
    SELECT tet_ds_tabela INTO s FROM public.tenancia_tabela WHERE to_regclass(tet_ds_tabela) = tabela;
    coluna := public.tenancia_coluna(s);
    -- The session's company or network as the server recorded it, read once per statement (the
    -- sub-select), not once per row.
    regra := format('%I = (SELECT public.%s())', coluna,
                    CASE public.tenancia_escopo_raiz(s) WHEN 'E' THEN 'sessao_empresa' ELSE 'sessao_rede' END);
    EXECUTE format('CREATE POLICY tenancia ON %s AS RESTRICTIVE TO %I USING (%s) WITH CHECK (%s)', tabela, papel,
                   regra, regra);
    IF (SELECT tet_fl_leitura FROM public.tenancia_tabela WHERE tet_ds_tabela = s) = 'S' THEN
      EXECUTE format('GRANT SELECT ON %s TO %I', tabela, papel);
    ELSE
      EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %s TO %I', tabela, papel);
    END IF;
    IF NOT EXISTS (SELECT FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0]
                    WHERE i.indrelid = tabela AND a.attname = coluna) THEN
      EXECUTE format('CREATE INDEX ON %s (%I)', tabela, coluna);
    END IF;
  END LOOP;

  FOR tabela IN
    SELECT v.oid FROM pg_class v JOIN pg_namespace n ON n.oid = v.relnamespace
     WHERE v.relkind = 'v' AND v.relowner = (SELECT oid FROM pg_roles WHERE rolname = current_user)
       AND n.nspname NOT IN ('pg_catalog', 'information_schema', 'sigilo', 'tenancia') LOOP
    IF NOT EXISTS (SELECT FROM pg_rewrite w JOIN pg_depend d ON d.classid = 'pg_rewrite'::regclass AND d.objid = w.oid
                     JOIN pg_class x ON x.oid = d.refobjid JOIN pg_namespace xn ON xn.oid = x.relnamespace
                    WHERE w.ev_class = tabela AND xn.nspname = 'sigilo') THEN
      EXECUTE format('ALTER VIEW %s SET (security_invoker = true)', tabela);
    END IF;
    EXECUTE format('GRANT SELECT ON %s TO %I', tabela, papel);
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION public.concede_acesso_programa(text) FROM PUBLIC;


-- The named actions, the saves' records, the locks, the searches and the clock (see 1410, 1411, 1701,
-- 1880, 1890, 1416, 1490): whom they serve is the session's record.
CREATE OR REPLACE FUNCTION public.aceita_adesao_rede(adesao bigint) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  p record;
  r record;
  v_rede bigint := public.sessao_rede();
  v_usuario bigint := public.sessao_usuario();
  v_empresa_rede bigint;
BEGIN
  SELECT * INTO p FROM public.rede_adesao WHERE rad_cd_adesao = adesao AND rad_fl_situacao = 'P' FOR UPDATE;
  IF NOT FOUND OR p.rad_cd_rede IS DISTINCT FROM v_rede THEN
    RAISE EXCEPTION 'Pedido de adesão % não encontrado entre os pedidos pendentes desta rede.', adesao
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF NOT EXISTS (SELECT FROM public.usuario u JOIN public.empresa e ON e.emp_cd_empresa = u.usu_cd_empresa
                   JOIN public.sistema_permissao s ON s.spe_cd_usuario = u.usu_cd_usuario
                  WHERE u.usu_cd_usuario = v_usuario AND e.emp_cd_rede = v_rede AND coalesce(u.usu_fl_excluido, 'N') <> 'S'
                    AND s.spe_cd_modulo = 603 AND s.spe_cd_rotina = 3 AND s.spe_fl_permissao = 1) THEN
    RAISE EXCEPTION 'O usuário não tem permissão para aceitar empresas na rede.' USING ERRCODE = 'insufficient_privilege';
  END IF;
  SELECT emp_cd_rede INTO v_empresa_rede FROM public.empresa WHERE emp_cd_empresa = p.rad_cd_empresa FOR UPDATE;
  SELECT * INTO r FROM sigilo.empresa_registro WHERE emp_cd_empresa = p.rad_cd_empresa;
  IF NOT FOUND OR r.reg_fl_origem <> 'A' OR p.rad_cd_rede_origem IS NULL OR r.red_cd_rede <> p.rad_cd_rede_origem THEN
    RAISE EXCEPTION 'O pedido de adesão % não pode ser aceito: a empresa não foi cadastrada pelo próprio pedido.', adesao
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF v_empresa_rede IS DISTINCT FROM r.red_cd_rede
     OR EXISTS (SELECT FROM public.empresa x WHERE x.emp_cd_rede = r.red_cd_rede AND x.emp_cd_empresa <> p.rad_cd_empresa) THEN
    RAISE EXCEPTION 'O pedido de adesão % não pode ser aceito: a empresa já não está sozinha na rede em que foi cadastrada.',
      adesao USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF EXISTS (SELECT FROM public.usuario u WHERE u.usu_cd_empresa = p.rad_cd_empresa AND u.usu_cd_usuario <> r.usu_cd_usuario) THEN
    RAISE EXCEPTION 'O pedido de adesão % não pode ser aceito: a empresa já tem outros usuários além do primeiro.', adesao
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  UPDATE public.empresa SET emp_cd_rede = v_rede WHERE emp_cd_empresa = p.rad_cd_empresa;
  UPDATE public.rede_adesao SET rad_fl_situacao = 'A', rad_cd_usuario_aceite = v_usuario, rad_dt_aceite = LOCALTIMESTAMP
   WHERE rad_cd_adesao = adesao;
  RETURN 1;
END
$$;

CREATE OR REPLACE FUNCTION acesso.cria_filial(p_empresa jsonb, p_nome text, p_login text, p_email text, p_hash text, p_codigo_hash text, p_permissoes bigint[]) RETURNS TABLE(empresa bigint, usuario bigint)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
#variable_conflict use_column
DECLARE
  v_rede bigint := public.sessao_rede();
  v_autor bigint := public.sessao_usuario();
  v_empresa bigint;
  v_usuario bigint;
BEGIN
  IF v_rede IS NULL OR v_autor IS NULL OR NOT EXISTS (
      SELECT FROM public.usuario u JOIN public.empresa e ON e.emp_cd_empresa = u.usu_cd_empresa
        JOIN public.sistema_permissao s ON s.spe_cd_usuario = u.usu_cd_usuario
       WHERE u.usu_cd_usuario = v_autor AND e.emp_cd_rede = v_rede AND coalesce(u.usu_fl_excluido, 'N') <> 'S'
         AND coalesce(u.usu_fl_status, 'S') <> 'N'
         AND s.spe_cd_modulo = 603 AND s.spe_cd_rotina = 3 AND s.spe_fl_permissao = 1) THEN
    RAISE EXCEPTION 'Só um usuário da rede com permissão para alterar usuários cadastra uma filial; nada foi cadastrado.'
      USING ERRCODE = '42501';
  END IF;
  v_empresa := acesso.nova_empresa(p_empresa, v_rede);
  PERFORM acesso.primeiros_registros(v_empresa);
  v_usuario := acesso.primeiro_usuario(v_empresa, p_nome, p_login, p_email, p_hash, p_codigo_hash, p_permissoes);
  INSERT INTO sigilo.empresa_registro (emp_cd_empresa, red_cd_rede, usu_cd_usuario, reg_fl_origem, reg_cd_usuario_autor)
  VALUES (v_empresa, v_rede, v_usuario, 'F', v_autor);
  RETURN QUERY SELECT v_empresa, v_usuario;
END
$$;

CREATE OR REPLACE FUNCTION public.pessoas_contendo(coluna text, padrao text) RETURNS SETOF bigint
LANGUAGE plpgsql STABLE SECURITY DEFINER ROWS 100 SET search_path = pg_catalog, public AS $$
DECLARE
  rede bigint := public.sessao_rede();
BEGIN
  IF rede IS NULL OR NOT has_table_privilege(session_user, 'public.pessoa', 'SELECT') THEN
    RETURN;
  END IF;
  CASE upper(coluna)
    WHEN 'NOMES' THEN
      RETURN QUERY EXECUTE
        'SELECT pes_cd_pessoa FROM public.pessoa WHERE pes_cd_rede = $1 AND '
        'upper(public.sem_acentos(COALESCE(pes_ds_nome, '''') || '' '' || COALESCE(pes_ds_fantasia_pesquisa, '''') || '
        ''' '' || COALESCE(pes_ds_razao_pesquisa, ''''))) LIKE $2' USING rede, padrao;
    WHEN 'TELEFONES' THEN
      RETURN QUERY EXECUTE
        'SELECT pes_cd_pessoa FROM public.pessoa WHERE pes_cd_rede = $1 AND '
        'upper(replace(COALESCE(pes_ds_telefone1, '''') || COALESCE(pes_ds_telefone2, '''') || '
        'COALESCE(pes_ds_celular1, '''') || COALESCE(pes_ds_celular2, ''''), '' '', '''')) LIKE $2' USING rede, padrao;
    ELSE
      RAISE EXCEPTION 'pesquisa de pessoa por % não existe', coluna USING ERRCODE = 'invalid_parameter_value';
  END CASE;
END
$$;

CREATE OR REPLACE FUNCTION public.produtos_contendo(coluna text, padrao text) RETURNS SETOF bigint
LANGUAGE plpgsql STABLE SECURITY DEFINER ROWS 100 SET search_path = pg_catalog, public AS $$
DECLARE
  rede bigint := public.sessao_rede();
BEGIN
  IF rede IS NULL OR NOT has_table_privilege(session_user, 'public.produto', 'SELECT') THEN
    RETURN;
  END IF;
  CASE upper(coluna)
    WHEN 'DESCRICAO' THEN
      RETURN QUERY EXECUTE 'SELECT pro_cd_produto FROM public.produto WHERE pro_cd_rede = $1 AND '
                           'upper(public.sem_acentos(pro_ds_nome)) LIKE $2' USING rede, padrao;
    WHEN 'CODBARRAS' THEN
      RETURN QUERY EXECUTE 'SELECT pro_cd_produto FROM public.produto WHERE pro_cd_rede = $1 AND '
                           'upper(pro_ds_codigobarras) LIKE $2' USING rede, padrao;
    WHEN 'REFERENCIA' THEN
      RETURN QUERY EXECUTE 'SELECT pro_cd_produto FROM public.produto WHERE pro_cd_rede = $1 AND '
                           'upper(pro_ds_referencia) LIKE $2' USING rede, padrao;
    ELSE
      RAISE EXCEPTION 'pesquisa de produto por % não existe', coluna USING ERRCODE = 'invalid_parameter_value';
  END CASE;
END
$$;

CREATE OR REPLACE FUNCTION public.trava_geracao(classe integer, empresa bigint) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  IF empresa IS DISTINCT FROM public.sessao_empresa() THEN
    RAISE EXCEPTION 'A geração só pode travar a empresa da sessão.' USING ERRCODE = '42501';
  END IF;
  IF empresa BETWEEN -2147483648 AND 2147483647 THEN
    PERFORM pg_advisory_lock(classe, empresa::integer);
  ELSE
    PERFORM pg_advisory_lock(hashint8extended(empresa, classe));
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION public.solta_geracao(classe integer, empresa bigint) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  IF empresa IS DISTINCT FROM public.sessao_empresa() THEN
    RAISE EXCEPTION 'A geração só pode soltar a empresa da sessão.' USING ERRCODE = '42501';
  END IF;
  IF empresa BETWEEN -2147483648 AND 2147483647 THEN
    RETURN pg_advisory_unlock(classe, empresa::integer);
  END IF;
  RETURN pg_advisory_unlock(hashint8extended(empresa, classe));
END
$$;

CREATE OR REPLACE FUNCTION public.trava_numeracao(numeracao text) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT pg_advisory_xact_lock(hashtextextended('numeracao:' || coalesce(numeracao, ''),
                                                coalesce(public.sessao_empresa(), 0)))
$$;

CREATE OR REPLACE FUNCTION public.pedido_gravado(pedido text, resumo bytea) RETURNS TABLE(codificacao smallint, resposta bytea, outro boolean)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT g.ped_nr_codificacao, g.ped_bl_resposta, g.ped_bl_resumo IS DISTINCT FROM resumo AND g.ped_bl_resumo IS NOT NULL
    FROM sigilo.pedido_gravado g
   WHERE g.red_cd_rede = public.sessao_rede()
     AND g.usu_cd_usuario = public.sessao_usuario()
     AND g.ped_ds_pedido = pedido
$$;

CREATE OR REPLACE FUNCTION public.grava_pedido(pedido text, resumo bytea, codificacao smallint, resposta bytea) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  rede bigint := public.sessao_rede();
  usuario bigint := public.sessao_usuario();
  limite constant integer := 16384;
BEGIN
  IF rede IS NULL OR usuario IS NULL THEN
    RAISE EXCEPTION 'uma gravação com identidade pede uma sessão' USING ERRCODE = '42501';
  END IF;
  IF pedido IS NULL OR pedido !~ '^[0-9A-Za-z-]{16,64}$' THEN
    RAISE EXCEPTION 'identidade da gravação inválida' USING ERRCODE = '22023';
  END IF;
  IF resumo IS NULL OR octet_length(resumo) <> 32 THEN
    RAISE EXCEPTION 'resumo da gravação inválido' USING ERRCODE = '22023';
  END IF;
  INSERT INTO sigilo.pedido_gravado (red_cd_rede, usu_cd_usuario, ped_ds_pedido, ped_bl_resumo, ped_nr_codificacao,
                                     ped_bl_resposta)
  VALUES (rede, usuario, pedido, resumo, codificacao, CASE WHEN octet_length(resposta) <= limite THEN resposta END);
  DELETE FROM sigilo.pedido_gravado g
   WHERE g.ctid = ANY (ARRAY(SELECT v.ctid FROM sigilo.pedido_gravado v
                              WHERE v.red_cd_rede = rede AND v.ped_ts_gravado < now() - interval '1 day' LIMIT 100));
END
$$;

CREATE OR REPLACE FUNCTION public.usa_relogio_da_empresa(local boolean) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  zona text := public.fuso_da_empresa(public.sessao_empresa());
BEGIN
  IF zona IS NOT NULL THEN
    PERFORM pg_catalog.set_config('TimeZone', zona, local);
  END IF;
  RETURN true;
END
$$;

-- The company's clock for a connection of no session (the server's own, its owner's): the company
-- the server names, a parameter, never a setting. Under the row rules (the program's role) only the
-- session's own company has a zone.
CREATE OR REPLACE FUNCTION public.usa_relogio_da_empresa(local boolean, empresa bigint) RETURNS boolean
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
  zona text := public.fuso_da_empresa(empresa);
BEGIN
  IF zona IS NOT NULL THEN
    PERFORM pg_catalog.set_config('TimeZone', zona, local);
  END IF;
  RETURN true;
END
$$;
REVOKE ALL ON FUNCTION public.usa_relogio_da_empresa(boolean, bigint) FROM PUBLIC;

-- The statuses the logged company still has to send to the platform (see 0260): its session's company.
CREATE OR REPLACE VIEW public.pesquisapedidostatusandamentoinserir AS
SELECT s.psa_cd_pedido_status_andamento AS codigo, s.psa_ds_descricao AS descricao
  FROM auxiliares.pedido_status_andamento s
 WHERE NOT EXISTS (SELECT 1 FROM auxiliares.pedido_status_andamento_tray t
                    WHERE t.pst_cd_status_andamento = s.psa_cd_pedido_status_andamento
                      AND t.pst_cd_empresa = public.sessao_empresa())
 ORDER BY 1;

-- A receipt's record carries its session's company (see 1200).
ALTER TABLE public.documento_recebimento_registro ALTER COLUMN drr_cd_empresa SET DEFAULT public.sessao_empresa();

-- A receivable title's number (see 0026): a transaction's run of its company's numbers, kept in a
-- setting between its rows, is taken only from the company's counter up (held by the transaction
-- from its first row), so a run a statement set itself numbers nothing below it; and the counters
-- written back at the statement's end are those of the companies the session may write (the
-- program's role: its session's company), each only raised.
CREATE OR REPLACE FUNCTION public.titulo_receber_codigo_externo() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  v_empresa bigint := coalesce(NEW.tre_cd_empresa, 0);
  chave text := 'quorvane.tre_numero_' || CASE WHEN coalesce(NEW.tre_cd_empresa, 0) < 0 THEN 'n' ELSE '' END ||
                abs(coalesce(NEW.tre_cd_empresa, 0));
  atual text;
  v_ultimo integer;
BEGIN
  IF coalesce(NEW.tre_cd_codigo_externo, 0) > 0 THEN
    RETURN NEW;
  END IF;
  atual := nullif(current_setting(chave, true), '');
  IF atual IS NULL THEN
    SELECT n.ultimo INTO v_ultimo FROM public.numero_externo n
     WHERE n.tabela = 'titulo_receber' AND n.empresa = v_empresa FOR UPDATE;
    IF NOT FOUND THEN
      PERFORM pg_advisory_xact_lock(hashtext('titulo_receber'), v_empresa);
      INSERT INTO public.numero_externo (tabela, empresa, ultimo)
      SELECT 'titulo_receber', v_empresa, coalesce(max(t.tre_cd_codigo_externo), 0) FROM public.titulo_receber t
       WHERE t.tre_cd_empresa IS NOT DISTINCT FROM NEW.tre_cd_empresa
      ON CONFLICT (tabela, empresa) DO UPDATE SET ultimo = public.numero_externo.ultimo
      RETURNING public.numero_externo.ultimo INTO v_ultimo;
    END IF;
    PERFORM set_config('quorvane.tre_numero_pendentes',
                       coalesce(current_setting('quorvane.tre_numero_pendentes', true), '') || v_empresa || ',', true);
  ELSE
    SELECT greatest(n.ultimo, atual::integer) INTO v_ultimo FROM public.numero_externo n
     WHERE n.tabela = 'titulo_receber' AND n.empresa = v_empresa FOR UPDATE;
    v_ultimo := coalesce(v_ultimo, atual::integer);
  END IF;
  NEW.tre_cd_codigo_externo := v_ultimo + 1;
  PERFORM set_config(chave, (v_ultimo + 1)::text, true);
  RETURN NEW;
END
$$;

CREATE OR REPLACE FUNCTION public.titulo_receber_codigo_externo_grava() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  e text;
  chave text;
BEGIN
  FOREACH e IN ARRAY string_to_array(coalesce(current_setting('quorvane.tre_numero_pendentes', true), ''), ',') LOOP
    CONTINUE WHEN e = '';
    chave := 'quorvane.tre_numero_' || CASE WHEN e::bigint < 0 THEN 'n' ELSE '' END || abs(e::bigint);
    UPDATE public.numero_externo SET ultimo = greatest(ultimo, current_setting(chave)::integer)
     WHERE tabela = 'titulo_receber' AND empresa = e::bigint
       AND (pg_has_role(session_user, (SELECT relowner FROM pg_class WHERE oid = 'public.numero_externo'::regclass), 'MEMBER')
            OR empresa = public.sessao_empresa());
    PERFORM set_config(chave, '', true);
  END LOOP;
  PERFORM set_config('quorvane.tre_numero_pendentes', '', true);
  RETURN NULL;
END
$$;
