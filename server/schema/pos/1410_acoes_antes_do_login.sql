-- Before a login the server runs no statement of the program at all: every workstation of every
-- customer holds the server's credential, so what a workstation may do before a user logs in is a
-- short list of named actions, each one transaction of the functions below, which the server calls
-- itself with the values it checked. The pre-login role reaches these functions and the shared
-- reference tables, nothing else. A company never exists without a user who can log in: it is made
-- together with its first user and that user's password (or a code mailed to that user), by the
-- self-registration or by its network's administrator.
CREATE SCHEMA IF NOT EXISTS acesso;
REVOKE ALL ON SCHEMA acesso FROM PUBLIC;

-- How each company came to be, for the checks of a join and the limits per address: the server's
-- own (no session reads it).
CREATE TABLE IF NOT EXISTS sigilo.empresa_registro (
  emp_cd_empresa bigint PRIMARY KEY,
  red_cd_rede bigint NOT NULL,         -- the network it was made in
  usu_cd_usuario bigint NOT NULL,      -- its first user
  reg_fl_origem char(1) NOT NULL CHECK (reg_fl_origem IN ('A', 'F')),  -- A self-registered, F a branch
  reg_ds_endereco varchar(64),         -- the client address it came from
  reg_cd_usuario_autor bigint,         -- the administrator who made a branch
  reg_ts_registro timestamp NOT NULL DEFAULT LOCALTIMESTAMP
);
CREATE INDEX IF NOT EXISTS empresa_registro_endereco ON sigilo.empresa_registro (reg_ds_endereco, reg_ts_registro);

-- A request to join shows who filed it: the company's first user and the address it came from; it
-- names the network its company was registered in, which an acceptance checks again.
ALTER TABLE public.rede_adesao ADD COLUMN IF NOT EXISTS rad_ds_nome_usuario varchar(100),
  ADD COLUMN IF NOT EXISTS rad_ds_login varchar(50),
  ADD COLUMN IF NOT EXISTS rad_ds_endereco varchar(64),
  ADD COLUMN IF NOT EXISTS rad_cd_rede_origem bigint;
CREATE INDEX IF NOT EXISTS rede_adesao_pendentes ON public.rede_adesao (rad_cd_rede) WHERE rad_fl_situacao = 'P';
-- One pending request per company.
CREATE UNIQUE INDEX IF NOT EXISTS rede_adesao_uma_pendente ON public.rede_adesao (rad_cd_empresa) WHERE rad_fl_situacao = 'P';

-- A document as the program keys it: letters and digits only, in capitals (the CNPJ may carry
-- letters).
CREATE OR REPLACE FUNCTION acesso.documento(texto text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
  SELECT upper(regexp_replace(coalesce(texto, ''), '[^0-9A-Za-z]', '', 'g'))
$$;

-- The login window's list: code, names, document and tenant of each company, nothing else.
-- Without a document, every company of this server (a workstation without its list); with one,
-- the companies of that document (and rural inscription, for a CPF), with their network's name,
-- which the window shows as the company joins the workstation's list.
CREATE OR REPLACE FUNCTION acesso.empresas(p_documento text, p_inscricao text)
RETURNS TABLE (codigo bigint, fantasia text, razao text, cnpj text, inscricao_rural text, tenante integer, rede text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
  SELECT e.emp_cd_empresa::bigint, e.emp_ds_fantasia::text, e.emp_ds_razao::text, e.emp_ds_cnpj::text,
         coalesce(e.emp_ds_inscricao_rural, '')::text, coalesce(e.emp_cd_grupo_tenante, 1)::integer,
         CASE WHEN p_documento IS NOT NULL THEN (SELECT r.red_ds_descricao::text FROM public.rede r
                                                  WHERE r.red_cd_rede = e.emp_cd_rede) END
    FROM public.empresa e
   WHERE p_documento IS NULL
      OR (acesso.documento(e.emp_ds_cnpj) = acesso.documento(p_documento)
          AND (coalesce(p_inscricao, '') = '' OR acesso.documento(e.emp_ds_inscricao_rural) = acesso.documento(p_inscricao)))
   ORDER BY e.emp_ds_razao, e.emp_cd_empresa
$$;

-- The records a company needs on its first day: chart of accounts, stock location, money account,
-- cost centre and payment terms. Their numbering triggers give each its code within the company.
CREATE OR REPLACE FUNCTION acesso.primeiros_registros(p_empresa bigint) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
BEGIN
  INSERT INTO public.plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_fl_tipo, plc_cd_nivel,
                                  plc_cd_plano_conta_pai, plc_fl_apura_dre, plc_fl_permite_excluir, plc_cd_empresa)
  SELECT codigo, descricao, tipo, nivel, pai, dre, 'N', p_empresa FROM (VALUES
    (1, '1', 'RECEBIMENTOS', 'E', 1, 0, 'N'),
    (2, '1.01', 'RECEITAS OPERACIONAIS', 'E', 2, 1, 'N'),
    (3, '1.01.001', 'VENDAS EM DINHEIRO', 'E', 3, 1, 'S'),
    (4, '1.01.002', 'VENDAS EM CARTÃO', 'E', 3, 1, 'S'),
    (5, '1.01.003', 'VENDAS EM CHEQUE', 'E', 3, 1, 'S'),
    (6, '1.01.004', 'VENDAS EM DUPLICATAS (NOTAS)', 'E', 3, 1, 'S'),
    (7, '1.02', 'OUTRAS RECEITAS', 'E', 2, 1, 'N'),
    (8, '1.02.001', 'JUROS RECEBIDOS', 'E', 3, 1, 'S'),
    (9, '2', 'PAGAMENTOS', 'S', 1, 0, 'N'),
    (10, '2.01', 'COMPRA DE MERCADORIAS PARA COMERCIALIZAÇÃO', 'S', 2, 2, 'N'),
    (11, '2.01.001', 'FORNECEDORES', 'S', 3, 2, 'S'),
    (12, '2.01.002', 'FRETES', 'S', 3, 2, 'S'),
    (13, '2.02', 'DESPESAS SOBRE VENDAS', 'S', 2, 2, 'N'),
    (14, '2.02.001', 'COMISSÕES', 'S', 3, 2, 'S'),
    (15, '2.03', 'IMPOSTOS', 'S', 2, 2, 'N'),
    (16, '2.03.001', 'SUPER SIMPLES', 'S', 3, 2, 'S'),
    (17, '2.04', 'CUSTOS FIXOS', 'S', 2, 2, 'N'),
    (18, '3', 'TRANSFERÊNCIA', 'T', 1, 0, 'N'),
    (19, '3.01', 'TRANSFERÊNCIA', 'T', 2, 3, 'N'),
    (20, '3.01.001', 'TRANSFERÊNCIA', 'T', 3, 3, 'N')
  ) AS p (ordem, codigo, descricao, tipo, nivel, pai, dre) ORDER BY ordem;
  INSERT INTO public.local_estoque (loe_ds_descricao, loe_fl_ativo, loe_fl_principal, loe_cd_empresa)
  VALUES ('LOJA', 'S', 'S', p_empresa);
  INSERT INTO public.conta (con_ds_conta, con_fl_ativo, con_vl_saldo_atual, con_fl_conta_bancaria, con_fl_gera_boleto,
                            con_cd_empresa)
  VALUES ('PRINCIPAL', 'S', 0, 'N', 'N', p_empresa);
  IF to_regclass('public.centro_custo') IS NOT NULL THEN
    INSERT INTO public.centro_custo (cec_ds_centro_custo, cec_fl_ativo, cec_fl_fixo, cec_cd_empresa)
    VALUES ('GERAL', 'S', 'N', p_empresa);
  END IF;
  INSERT INTO public.prazo (pra_ds_descricao, pra_cd_formapagamento, pra_cd_avistaaprazo, pra_cd_diasprazo,
                            pra_cd_parcelaspermitidas, pra_fl_padrao, pra_cd_empresa)
  SELECT descricao, forma, avista, dias, parcelas, 'S', p_empresa FROM (VALUES
    (1, 'DINHEIRO', 1, 0, NULL::integer, NULL::integer),
    (2, 'CARTÃO', 2, 0, NULL, NULL),
    (3, 'CHEQUE', 3, 1, 30, 1),
    (4, 'NOTAS', 4, 1, 30, 1)
  ) AS p (ordem, descricao, forma, avista, dias, parcelas) ORDER BY ordem;
END
$$;

-- A company's row from the fields the server took (column names as keys): its key, network and
-- registration day are the function's. Raises for a document this server already holds, so no
-- registration takes another company's name and document.
CREATE OR REPLACE FUNCTION acesso.nova_empresa(p_empresa jsonb, p_rede bigint) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  e public.empresa;
BEGIN
  e := jsonb_populate_record(NULL::public.empresa, coalesce(p_empresa, '{}'::jsonb));
  IF nullif(btrim(coalesce(e.emp_ds_razao, '')), '') IS NULL THEN
    RAISE EXCEPTION 'Informe a razão social da empresa.' USING ERRCODE = '23502', COLUMN = 'emp_ds_razao';
  END IF;
  IF acesso.documento(e.emp_ds_cnpj) = '' THEN
    RAISE EXCEPTION 'Informe o CNPJ ou o CPF da empresa.' USING ERRCODE = '23502', COLUMN = 'emp_ds_cnpj';
  END IF;
  -- Two registrations of one document take turns, so neither misses the other.
  PERFORM pg_advisory_xact_lock(hashtext('acesso.documento'), hashtext(acesso.documento(e.emp_ds_cnpj)));
  IF EXISTS (SELECT FROM public.empresa x WHERE acesso.documento(x.emp_ds_cnpj) = acesso.documento(e.emp_ds_cnpj)
                AND acesso.documento(x.emp_ds_inscricao_rural) = acesso.documento(e.emp_ds_inscricao_rural)) THEN
    RAISE EXCEPTION 'Já existe uma empresa com o documento % neste servidor; nada foi cadastrado.', e.emp_ds_cnpj
      USING ERRCODE = '23505';
  END IF;
  e.emp_cd_empresa := nextval('public.empresa_emp_cd_empresa_seq');
  e.emp_cd_rede := p_rede;
  e.emp_dt_datainclusao := current_date;
  INSERT INTO public.empresa SELECT e.*;
  RETURN e.emp_cd_empresa;
END
$$;

-- The first user of a company, with every grant of the catalogue (`p_permissoes`: window and action
-- pairs, one after the other) and either its password's hash or a recovery code's hash mailed to
-- its address (valid as every code: a quarter of an hour, five guesses).
CREATE OR REPLACE FUNCTION acesso.primeiro_usuario(p_empresa bigint, p_nome text, p_login text, p_email text,
                                                   p_hash text, p_codigo_hash text, p_permissoes integer[])
RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  v_usuario bigint;
BEGIN
  IF nullif(btrim(coalesce(p_login, '')), '') IS NULL THEN
    RAISE EXCEPTION 'Informe o usuário (login) do primeiro usuário.' USING ERRCODE = '23502', COLUMN = 'usu_ds_login';
  END IF;
  IF nullif(btrim(coalesce(p_nome, '')), '') IS NULL THEN
    RAISE EXCEPTION 'Informe o nome do primeiro usuário.' USING ERRCODE = '23502', COLUMN = 'usu_ds_nome';
  END IF;
  IF coalesce(p_hash, '') = '' AND (coalesce(p_codigo_hash, '') = '' OR coalesce(btrim(p_email), '') = '') THEN
    RAISE EXCEPTION 'O primeiro usuário precisa de uma senha, ou de um e-mail para receber o código de acesso.'
      USING ERRCODE = '23502';
  END IF;
  INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_ds_email, usu_cd_perfil, usu_cd_empresa, usu_fl_status,
                              usu_cd_nivel, usu_fl_implantacao, usu_fl_logado, usu_fl_excluido)
  VALUES (btrim(p_nome), btrim(p_login), nullif(lower(btrim(coalesce(p_email, ''))), ''), 1, p_empresa, 'S', 1, 'N', 'N', 'N')
  RETURNING usu_cd_usuario INTO v_usuario;
  INSERT INTO public.sistema_permissao (spe_cd_usuario, spe_cd_modulo, spe_cd_rotina, spe_fl_permissao)
  SELECT DISTINCT v_usuario, p_permissoes[i], p_permissoes[i + 1], 1
    FROM generate_series(1, coalesce(array_length(p_permissoes, 1), 0) - 1, 2) AS i;
  IF coalesce(p_hash, '') <> '' THEN
    INSERT INTO sigilo.usuario_credencial (usu_cd_usuario, cre_ds_hash, cre_dt_alteracao) VALUES (v_usuario, p_hash, now());
  ELSE
    INSERT INTO sigilo.usuario_recuperacao (usu_cd_usuario, rec_ds_hash, rec_dt_expira, rec_nr_tentativas)
    VALUES (v_usuario, p_codigo_hash, now() + interval '15 minutes', 0);
  END IF;
  RETURN v_usuario;
END
$$;

-- The self-registration: a new network with its first company, the company's first-day records and
-- its first user with that user's password, in one transaction. At most `p_por_hora` registrations
-- an hour come from one address. With `p_adesao`, the company asks to join the network of its
-- group (a company of the same CNPJ root whose users log in): the request names this company,
-- registered by this same call, and that network holds at most `p_pendentes` pending requests.
CREATE OR REPLACE FUNCTION acesso.registra_rede(p_empresa jsonb, p_rede text, p_nome text, p_login text, p_email text,
                                                p_hash text, p_permissoes integer[], p_adesao boolean, p_endereco text,
                                                p_por_hora integer, p_pendentes integer)
RETURNS TABLE (empresa bigint, rede bigint, usuario bigint, adesao bigint)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
#variable_conflict use_column
DECLARE
  v_rede bigint;
  v_empresa bigint;
  v_usuario bigint;
  v_adesao bigint;
  v_grupo bigint;
  v_raiz text;
  v_doc text;
BEGIN
  IF nullif(btrim(coalesce(p_rede, '')), '') IS NULL THEN
    RAISE EXCEPTION 'Informe o nome da rede.' USING ERRCODE = '23502', COLUMN = 'red_ds_descricao';
  END IF;
  IF coalesce(p_hash, '') = '' THEN
    RAISE EXCEPTION 'Informe a senha do primeiro usuário.' USING ERRCODE = '23502';
  END IF;
  -- The registrations of one address take turns, so the count below holds for each.
  PERFORM pg_advisory_xact_lock(hashtext('acesso.registro'), hashtext(coalesce(p_endereco, '')));
  IF (SELECT count(*) FROM sigilo.empresa_registro WHERE reg_fl_origem = 'A' AND reg_ds_endereco = p_endereco
         AND reg_ts_registro > LOCALTIMESTAMP - interval '1 hour') >= p_por_hora THEN
    RAISE EXCEPTION 'Este endereço já cadastrou % empresas na última hora; tente de novo mais tarde. Nada foi cadastrado.',
      p_por_hora USING ERRCODE = 'QV429';
  END IF;
  INSERT INTO public.rede (red_ds_descricao) VALUES (btrim(p_rede)) RETURNING red_cd_rede INTO v_rede;
  v_empresa := acesso.nova_empresa(p_empresa, v_rede);
  PERFORM acesso.primeiros_registros(v_empresa);
  v_usuario := acesso.primeiro_usuario(v_empresa, p_nome, p_login, p_email, p_hash, NULL, p_permissoes);
  INSERT INTO sigilo.empresa_registro (emp_cd_empresa, red_cd_rede, usu_cd_usuario, reg_fl_origem, reg_ds_endereco)
  VALUES (v_empresa, v_rede, v_usuario, 'A', p_endereco);
  IF p_adesao THEN
    SELECT emp_ds_cnpj INTO v_doc FROM public.empresa WHERE emp_cd_empresa = v_empresa;
    v_raiz := left(acesso.documento(v_doc), CASE WHEN length(acesso.documento(v_doc)) = 14 THEN 8 ELSE 11 END);
    SELECT x.emp_cd_rede INTO v_grupo FROM public.empresa x
     WHERE x.emp_cd_empresa <> v_empresa AND x.emp_cd_rede IS NOT NULL AND x.emp_cd_rede <> v_rede
       AND left(acesso.documento(x.emp_ds_cnpj), length(v_raiz)) = v_raiz
       AND EXISTS (SELECT FROM public.usuario u JOIN sigilo.usuario_credencial c ON c.usu_cd_usuario = u.usu_cd_usuario
                    WHERE u.usu_cd_empresa = x.emp_cd_empresa AND coalesce(u.usu_fl_excluido, 'N') <> 'S')
     ORDER BY x.emp_cd_empresa LIMIT 1;
    IF v_grupo IS NOT NULL THEN
      PERFORM pg_advisory_xact_lock(hashtext('acesso.adesao'), hashtext(v_grupo::text));
      IF (SELECT count(*) FROM public.rede_adesao WHERE rad_cd_rede = v_grupo AND rad_fl_situacao = 'P') >= p_pendentes THEN
        RAISE EXCEPTION 'A rede do seu grupo já tem % pedidos de adesão à espera; peça ao administrador dela que os '
                        'responda e tente de novo. Nada foi cadastrado.', p_pendentes USING ERRCODE = 'QV429';
      END IF;
      INSERT INTO public.rede_adesao (rad_cd_empresa, rad_cd_rede, rad_ds_razao, rad_ds_documento, rad_ds_nome_usuario,
                                      rad_ds_login, rad_ds_endereco, rad_cd_rede_origem)
      SELECT v_empresa, v_grupo, e.emp_ds_razao, e.emp_ds_cnpj, left(btrim(p_nome), 100), left(btrim(p_login), 50),
             left(p_endereco, 64), v_rede
        FROM public.empresa e WHERE e.emp_cd_empresa = v_empresa
      RETURNING rad_cd_adesao INTO v_adesao;
    END IF;
  END IF;
  RETURN QUERY SELECT v_empresa, v_rede, v_usuario, v_adesao;
END
$$;

-- A branch, made by its network's administrator: the session's network and user (the server's own
-- settings for the transaction, never a parameter), who must hold the right to change users (window
-- 603, action 3) in a company of that network. The branch comes with its first-day records and its
-- first user, whose password (or mailed code) is set in the same transaction.
CREATE OR REPLACE FUNCTION acesso.cria_filial(p_empresa jsonb, p_nome text, p_login text, p_email text, p_hash text,
                                              p_codigo_hash text, p_permissoes integer[])
RETURNS TABLE (empresa bigint, usuario bigint)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
#variable_conflict use_column
DECLARE
  v_rede bigint := nullif(current_setting('quorvane.rede', true), '')::bigint;
  v_autor bigint := nullif(current_setting('quorvane.usuario', true), '')::bigint;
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

-- Accepts a pending request to the session's network. Everything is checked again here, inside the
-- accepting transaction, with the request and its company locked: the session's user is of that
-- network and holds the right to change users; the company was registered by the request's own
-- registration, is still alone in the network it was registered in and has no user but its first.
-- A refusal raises 42501 and changes nothing.
CREATE OR REPLACE FUNCTION public.aceita_adesao_rede(adesao integer) RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  p record;
  r record;
  v_rede bigint := nullif(current_setting('quorvane.rede', true), '')::bigint;
  v_usuario bigint := nullif(current_setting('quorvane.usuario', true), '')::bigint;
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

-- What the pre-login role may do, given at every start from nothing: read the shared reference
-- tables (the opening's cache of code lists) and call the named actions' functions. No other table,
-- no sequence, no row rule of its own.
CREATE OR REPLACE FUNCTION public.concede_acesso_pre_login(papel text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  s text;
  t regclass;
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
  FOR s IN SELECT nspname FROM pg_namespace
            WHERE nspname NOT LIKE 'pg\_%' AND nspname <> 'information_schema'
              AND (nspowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) OR nspname = 'public') LOOP
    EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM %I', s, papel);
    EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM %I', s, papel);
    EXECUTE format('REVOKE ALL ON ALL FUNCTIONS IN SCHEMA %I FROM %I', s, papel);
    EXECUTE format('REVOKE ALL ON SCHEMA %I FROM %I', s, papel);
  END LOOP;
  EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA auxiliares REVOKE ALL ON TABLES FROM %I', papel);
  EXECUTE format('REVOKE CREATE ON SCHEMA public FROM %I, PUBLIC', papel);
  EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM %I, PUBLIC', current_database(), papel);
  -- The row rules of the self-registration by statements, gone with it.
  FOR t, s IN SELECT p.polrelid::regclass, p.polname FROM pg_policy p WHERE p.polname IN ('pre_login_insere', 'pre_login_le') LOOP
    EXECUTE format('DROP POLICY %I ON %s', s, t);
  END LOOP;

  EXECUTE format('GRANT USAGE ON SCHEMA auxiliares, acesso TO %I', papel);
  EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA auxiliares TO %I', papel);
  FOR s IN SELECT p.oid::regprocedure::text FROM pg_proc p
            WHERE p.pronamespace = 'acesso'::regnamespace AND p.proname IN ('empresas', 'registra_rede') LOOP
    EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %I', s, papel);
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION public.concede_acesso_pre_login(text) FROM PUBLIC;
