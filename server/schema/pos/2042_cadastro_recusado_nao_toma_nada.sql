-- A self-registration refused spends nothing of the installation's (see 2040: its network's code
-- and space are its transaction's), and the refusals a registrant's own fields bring (its company's
-- document held by another company, a field its row refuses) come before the network is drawn, so a
-- flood of them never waits for, nor holds up, the registrations that are made. Each refused one counts
-- against its address's own bound (the server's, past which its address is answered 429).

-- The company's row from the fields the server took (column names as keys), checked as
-- acesso.nova_empresa writes it: its name, its document, which no company of this server holds (the
-- document's turn taken to the end of the transaction, so two registrations of one document never both
-- pass). Raises for the first fault.
CREATE OR REPLACE FUNCTION acesso.empresa_conferida(p_empresa jsonb) RETURNS public.empresa
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  e public.empresa;
  v_doc text;
  v_cpf boolean;
BEGIN
  e := jsonb_populate_record(NULL::public.empresa, coalesce(p_empresa, '{}'::jsonb));
  IF nullif(btrim(coalesce(e.emp_ds_razao, '')), '') IS NULL THEN
    RAISE EXCEPTION 'Informe a razão social da empresa.' USING ERRCODE = '23502', COLUMN = 'emp_ds_razao';
  END IF;
  v_doc := acesso.documento(e.emp_ds_cnpj);
  IF v_doc = '' THEN
    RAISE EXCEPTION 'Informe o CNPJ ou o CPF da empresa.' USING ERRCODE = '23502', COLUMN = 'emp_ds_cnpj';
  END IF;
  v_cpf := length(v_doc) = 11;
  -- Two registrations of one document take turns, so neither misses the other.
  PERFORM pg_advisory_xact_lock(hashtext('acesso.documento'), hashtext(v_doc));
  IF EXISTS (SELECT FROM public.empresa x WHERE acesso.documento(x.emp_ds_cnpj) = v_doc
                AND (NOT v_cpf OR acesso.documento(x.emp_ds_inscricao_rural) = acesso.documento(e.emp_ds_inscricao_rural))) THEN
    RAISE EXCEPTION 'Já existe uma empresa com o documento % neste servidor; nada foi cadastrado.', e.emp_ds_cnpj
      USING ERRCODE = '23505';
  END IF;
  RETURN e;
END
$$;
REVOKE ALL ON FUNCTION acesso.empresa_conferida(jsonb) FROM PUBLIC;

-- A company's row (see 1570), checked by acesso.empresa_conferida: its key, network and registration day
-- are the function's.
CREATE OR REPLACE FUNCTION acesso.nova_empresa(p_empresa jsonb, p_rede bigint) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  e public.empresa := acesso.empresa_conferida(p_empresa);
BEGIN
  e.emp_cd_empresa := nextval('public.empresa_emp_cd_empresa_seq');
  e.emp_cd_rede := p_rede;
  e.emp_dt_datainclusao := current_date;
  INSERT INTO public.empresa SELECT e.*;
  RETURN e.emp_cd_empresa;
END
$$;

-- The self-registration (see 1410 and 1701), its company checked before its network is drawn.
CREATE OR REPLACE FUNCTION acesso.registra_rede(p_empresa jsonb, p_rede text, p_nome text, p_login text, p_email text, p_hash text, p_permissoes bigint[], p_adesao boolean, p_endereco text, p_por_hora bigint, p_pendentes bigint) RETURNS TABLE(empresa bigint, rede bigint, usuario bigint, adesao bigint)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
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
  -- The company's row as it would be written, its document free, before the network is drawn: a
  -- registration refused for them waits for no other's draw and holds none up.
  PERFORM acesso.empresa_conferida(p_empresa);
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
