-- A short code (a user's, held in 32-bit columns: the one count every network shares) is drawn by a
-- network at most 2,000 a day: past that its draw is refused (54000), its own bound alone. Writing and
-- deleting users ran the count down at 288,152 codes a minute from one network (the keys' bounds, a
-- million a minute, were the only ones), which would have spent all 2^31 of them within five days; at
-- 2,000 a day one network takes some three thousand years. Counted on a row per drawer and day, taken by
-- a lock that never waits, as the keys' counts are.
-- Every code the program's role writes is one its network drew in a transaction that committed (a key
-- step's, or the server's before a save for the rows the save writes without one): a save's own draw
-- was spent whether it committed or not, so a save made to fail after writing its users spent codes
-- without a bound.

CREATE TABLE IF NOT EXISTS sigilo.codigo_curto_contagem (
  red_cd_rede bigint NOT NULL,
  ccc_dt_dia date NOT NULL,
  ccc_nr_faixa integer NOT NULL,
  ccc_qt_codigos bigint NOT NULL,
  PRIMARY KEY (red_cd_rede, ccc_dt_dia, ccc_nr_faixa)
);
REVOKE ALL ON sigilo.codigo_curto_contagem FROM PUBLIC;

-- A code drawn for the rows a save writes without one (true), apart from a key step's, which the chain
-- binds itself.
ALTER TABLE sigilo.codigo_curto_tirado ADD COLUMN IF NOT EXISTS cct_fl_padrao boolean NOT NULL DEFAULT false;

CREATE OR REPLACE FUNCTION sigilo.conta_codigos_curtos(rede bigint, quantas bigint) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog SET enable_seqscan = off SET jit = off AS $$
DECLARE
  faixa integer := 0;
  dia date := current_date;
  total bigint;
BEGIN
  WHILE NOT pg_try_advisory_xact_lock(hashtextextended('codigos:' || rede || ':' || faixa, 0)) LOOP
    faixa := faixa + 1;
  END LOOP;
  INSERT INTO sigilo.codigo_curto_contagem AS c (red_cd_rede, ccc_dt_dia, ccc_nr_faixa, ccc_qt_codigos)
  VALUES (rede, dia, faixa, quantas)
  ON CONFLICT (red_cd_rede, ccc_dt_dia, ccc_nr_faixa) DO UPDATE SET ccc_qt_codigos = c.ccc_qt_codigos + EXCLUDED.ccc_qt_codigos;
  total := (SELECT sum(c.ccc_qt_codigos) FROM sigilo.codigo_curto_contagem c WHERE c.red_cd_rede = rede AND c.ccc_dt_dia = dia);
  IF total > 2000 THEN
    RAISE EXCEPTION 'a rede já tirou % códigos de usuário hoje; o limite é de 2000 por dia', total - quantas
      USING ERRCODE = '54000';
  END IF;
  -- The days before are done with.
  DELETE FROM sigilo.codigo_curto_contagem c
   WHERE c.ctid = ANY (ARRAY(SELECT v.ctid FROM sigilo.codigo_curto_contagem v WHERE v.red_cd_rede = rede AND v.ccc_dt_dia < dia
                              FOR UPDATE SKIP LOCKED));
END
$$;
REVOKE ALL ON FUNCTION sigilo.conta_codigos_curtos(bigint, bigint) FROM PUBLIC;

DROP FUNCTION IF EXISTS sigilo.tira_codigos(bigint, regclass, regclass, bigint);
CREATE OR REPLACE FUNCTION sigilo.tira_codigos(rede bigint, alvo regclass, sequencia regclass, quantas bigint,
                                               padrao boolean DEFAULT false) RETURNS bigint[]
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  chaves bigint[];
  pendentes bigint;
BEGIN
  IF NOT EXISTS (SELECT FROM sigilo.chave_de_tabela k WHERE k.cht_cd_tabela = alvo AND k.cht_fl_curta) THEN
    RETURN ARRAY(SELECT nextval(sequencia) FROM generate_series(1, quantas));
  END IF;
  PERFORM sigilo.conta_codigos_curtos(rede, quantas);
  DELETE FROM sigilo.codigo_curto_tirado t WHERE t.red_cd_rede = rede AND t.cct_ts_tirado < now() - interval '1 day';
  pendentes := (SELECT count(*) FROM sigilo.codigo_curto_tirado t WHERE t.red_cd_rede = rede);
  IF pendentes + quantas > 1000 THEN
    RAISE EXCEPTION 'a rede já tirou % códigos de %.% que não gravou (até 1000 esperam, cada um por um dia); grave-os ou espere',
      pendentes, (SELECT n.nspname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = alvo),
      (SELECT c.relname FROM pg_class c WHERE c.oid = alvo) USING ERRCODE = '54000';
  END IF;
  chaves := ARRAY(SELECT nextval(sequencia) FROM generate_series(1, quantas));
  INSERT INTO sigilo.codigo_curto_tirado (cct_cd_tabela, cct_nr_codigo, red_cd_rede, cct_fl_padrao)
  SELECT alvo, c, rede, padrao FROM unnest(chaves) c;
  RETURN chaves;
END
$$;
REVOKE ALL ON FUNCTION sigilo.tira_codigos(bigint, regclass, regclass, bigint, boolean) FROM PUBLIC;

CREATE OR REPLACE FUNCTION sigilo.chave_da_rede() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'pg_catalog', 'public'
    AS $$
DECLARE
  coluna text := TG_ARGV[0];
  novo jsonb := to_jsonb(NEW);
  chave bigint := (novo ->> coluna)::bigint;
  propria boolean;
  rede bigint;
  espaco bigint;
  nome text;
  lote text[];
  ultima bigint;
  tamanho bigint;
  salva boolean;
BEGIN
  propria := pg_has_role(session_user, (SELECT relowner FROM pg_class WHERE oid = TG_RELID), 'MEMBER')
             OR NOT has_table_privilege(session_user, TG_RELID, 'INSERT');
  IF TG_OP = 'UPDATE' THEN
    IF propria OR (to_jsonb(OLD) -> coluna) IS NOT DISTINCT FROM (novo -> coluna) THEN
      RETURN NEW;
    END IF;
    RAISE EXCEPTION 'a chave % da tabela %.% não pode ser alterada', coluna, TG_TABLE_SCHEMA, TG_TABLE_NAME
      USING ERRCODE = '42501';
  END IF;
  IF TG_NARGS > 3 THEN
    -- A code that stays short (a user's): the next of its sequence, a key of the session's network's
    -- count for the program's role; one the role gives is one its session's network drew and has not
    -- written yet, taken now (sigilo.codigo_curto_tirado: a write rolled back gives it back).
    IF chave IS NOT NULL AND NOT propria THEN
      DELETE FROM sigilo.codigo_curto_tirado t
       WHERE t.cct_cd_tabela = TG_RELID AND t.cct_nr_codigo = chave
         AND t.red_cd_rede = (SELECT s.red_cd_rede FROM sigilo.sessao s
                               WHERE s.ses_ds_hash = nullif(current_setting('quorvane.sessao', true), ''));
      IF NOT FOUND THEN
        RAISE EXCEPTION 'a chave % da coluna % da tabela %.% não foi tirada pela rede desta sessão (uma chave vem do passo de chaves da cadeia, ou do valor padrão da coluna)',
          chave, coluna, TG_TABLE_SCHEMA, TG_TABLE_NAME USING ERRCODE = '42501';
      END IF;
    END IF;
    IF chave IS NOT NULL THEN
      RETURN NEW;
    END IF;
    IF NOT propria THEN
      rede := (SELECT s.red_cd_rede FROM sigilo.sessao s WHERE s.ses_ds_hash = nullif(current_setting('quorvane.sessao', true), ''));
      IF rede IS NULL THEN
        RAISE EXCEPTION 'a tabela %.% recebe chaves só de uma sessão de uma rede (esta sessão não está no servidor)',
          TG_TABLE_SCHEMA, TG_TABLE_NAME USING ERRCODE = '42501';
      END IF;
      -- A code its network drew before the save, the lowest no other open write takes (the server draws
      -- one for each row a save writes without its code): drawn, and counted, in a transaction that
      -- committed, so a write rolled back hands it again and spends nothing of the count all share.
      DELETE FROM sigilo.codigo_curto_tirado t
       WHERE t.ctid = (SELECT v.ctid FROM sigilo.codigo_curto_tirado v WHERE v.cct_cd_tabela = TG_RELID AND v.red_cd_rede = rede
                          AND v.cct_fl_padrao ORDER BY v.cct_nr_codigo LIMIT 1 FOR UPDATE SKIP LOCKED)
      RETURNING t.cct_nr_codigo INTO chave;
      IF chave IS NULL THEN
        RAISE EXCEPTION 'a rede desta sessão não tirou os códigos de %.% que grava: o servidor os tira antes da gravação, uma para cada linha que escreve sem o seu',
          TG_TABLE_SCHEMA, TG_TABLE_NAME USING ERRCODE = '54000';
      END IF;
      RETURN jsonb_populate_record(NEW, jsonb_build_object(coluna, chave));
    END IF;
    RETURN jsonb_populate_record(NEW, jsonb_build_object(coluna, nextval(TG_ARGV[3]::regclass)));
  END IF;
  IF propria THEN
    IF chave IS NOT NULL THEN
      RETURN NEW;
    END IF;
    rede := CASE TG_ARGV[1]
              WHEN 'R' THEN (novo ->> TG_ARGV[2])::bigint
              WHEN 'E' THEN (SELECT e.emp_cd_rede FROM public.empresa e WHERE e.emp_cd_empresa = (novo ->> TG_ARGV[2])::bigint)
            END;
    -- A company the database holds no row of (one being registered, or one gone): the network its
    -- sessions work in, so that its rows' keys follow those its sessions write.
    IF rede IS NULL AND TG_ARGV[1] = 'E' THEN
      rede := (SELECT s.red_cd_rede FROM sigilo.sessao s WHERE s.emp_cd_empresa = (novo ->> TG_ARGV[2])::bigint
                ORDER BY s.ses_ts_uso DESC LIMIT 1);
    END IF;
    espaco := (SELECT e.esc_nr_espaco FROM sigilo.espaco_de_chaves e WHERE e.red_cd_rede = rede);
  ELSE
    -- sigilo.rede_da_sessao, written out: a call costs on every row written.
    SELECT s.red_cd_rede, e.esc_nr_espaco INTO rede, espaco
      FROM sigilo.sessao s LEFT JOIN sigilo.espaco_de_chaves e ON e.red_cd_rede = s.red_cd_rede
     WHERE s.ses_ds_hash = nullif(current_setting('quorvane.sessao', true), '');
  END IF;
  IF chave IS NOT NULL THEN
    IF espaco IS NULL OR chave >> 32 <> espaco THEN
      RAISE EXCEPTION 'a chave % da coluna % da tabela %.% não é do espaço de chaves da rede desta sessão (uma chave vem do passo de chaves da cadeia, ou do valor padrão da coluna)',
        chave, coluna, TG_TABLE_SCHEMA, TG_TABLE_NAME USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END IF;
  IF espaco IS NULL THEN
    IF NOT propria THEN
      RAISE EXCEPTION 'a tabela %.% recebe chaves só de uma sessão de uma rede (esta sessão não está no servidor, ou a sua empresa não está numa rede)',
        TG_TABLE_SCHEMA, TG_TABLE_NAME USING ERRCODE = '42501';
    END IF;
    chave := nextval((SELECT k.cht_cd_sequencia::regclass FROM sigilo.chave_de_tabela k WHERE k.cht_cd_tabela = TG_RELID));
  ELSE
    nome := 'quorvane_chave.t' || TG_RELID;
    -- A run set by a statement (a text that is no run fails the row, its writer's own) serves only
    -- within this network's space.
    lote := string_to_array(nullif(current_setting(nome, true), ''), ':');
    IF lote IS NOT NULL AND lote[1]::bigint >> 32 = espaco AND lote[2]::bigint >> 32 = espaco
       AND lote[1]::bigint <= lote[2]::bigint THEN
      chave := lote[1]::bigint;
      ultima := lote[2]::bigint;
      tamanho := lote[3]::bigint;
      salva := lote[4] IS NOT DISTINCT FROM 'p';
    ELSE
      tamanho := least(greatest(coalesce(lote[3]::bigint, 0) * 2, 1), 1024);
      chave := sigilo.tira_chaves_sem_espera(rede, TG_RELID, tamanho);
      ultima := chave + tamanho - 1;
      salva := false;
    END IF;
    PERFORM set_config(nome, (chave + 1) || ':' || ultima || ':' || tamanho || CASE WHEN salva THEN ':p' ELSE '' END, NOT salva);
  END IF;
  RETURN jsonb_populate_record(NEW, jsonb_build_object(coluna, chave));
END
$$;


CREATE OR REPLACE FUNCTION public.passo_de_chaves(tabela text, quantas bigint, do_padrao boolean DEFAULT false) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  rede bigint := (sigilo.rede_da_sessao()).rede;
  alvo regclass;
  sequencia regclass;
  primeira bigint;
  chaves bigint[];
BEGIN
  IF do_padrao THEN
    -- A table of the list is one the program's role may be given keys of, as the list was made.
    alvo := (SELECT k.cht_cd_tabela::regclass FROM sigilo.chave_de_tabela k WHERE k.cht_cd_tabela = to_regclass(tabela));
    IF alvo IS NULL OR NOT has_table_privilege(session_user, alvo, 'INSERT') THEN
      RETURN NULL;
    END IF;
  ELSE
    alvo := sigilo.tabela_das_chaves(tabela, session_user);
  END IF;
  IF rede IS NULL THEN
    RAISE EXCEPTION 'um passo de chaves pede uma sessão que o servidor guarde' USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF alvo IS NULL THEN
    RAISE EXCEPTION 'esta sessão não recebe chaves da tabela %', tabela USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF quantas IS NULL OR quantas < 1 OR quantas > 100000 THEN
    RAISE EXCEPTION 'um passo de chaves tira de 1 a 100000 chaves; foram pedidas %', quantas USING ERRCODE = '54000';
  END IF;
  IF NOT do_padrao THEN
    PERFORM sigilo.conta_chaves(rede, quantas);
  END IF;
  sequencia := sigilo.sequencia_da_tabela(alvo);
  IF sequencia IS NOT NULL THEN
    -- The codes of the rows a save writes without one: its network's, for their trigger to take; those a
    -- save that failed left are taken again first, and only the rest drawn.
    IF do_padrao THEN
      primeira := quantas - (SELECT count(*) FROM sigilo.codigo_curto_tirado t
                              WHERE t.cct_cd_tabela = alvo AND t.red_cd_rede = rede AND t.cct_fl_padrao);
      IF primeira > 0 THEN
        PERFORM sigilo.tira_codigos(rede, alvo, sequencia, primeira, true);
      END IF;
      RETURN NULL;
    END IF;
    chaves := sigilo.tira_codigos(rede, alvo, sequencia, quantas);
    IF chaves[quantas] - chaves[1] = quantas - 1 THEN
      RETURN chaves[1]::text;
    END IF;
    RETURN array_to_string(chaves, ',');
  END IF;
  primeira := sigilo.tira_chaves(rede, alvo::oid, quantas);
  IF do_padrao THEN
    PERFORM set_config('quorvane_chave.t' || alvo::oid, primeira || ':' || (primeira + quantas - 1) || ':' || quantas || ':p', false);
  END IF;
  RETURN primeira::text;
END
$$;


-- A branch's first user, made by its network's administrator on the program's role: its code drawn as
-- the network's, as any user that role writes; the registration of a network (the pre-login role, which
-- writes no user itself) takes the next of the sequence.
CREATE OR REPLACE FUNCTION acesso.primeiro_usuario(p_empresa bigint, p_nome text, p_login text, p_email text, p_hash text,
                                                   p_codigo_hash text, p_permissoes bigint[]) RETURNS bigint
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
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
  IF has_table_privilege(session_user, 'public.usuario', 'INSERT') THEN
    v_usuario := (sigilo.tira_codigos((SELECT e.emp_cd_rede FROM public.empresa e WHERE e.emp_cd_empresa = p_empresa),
                                      'public.usuario'::regclass, 'public.usuario_usu_cd_usuario_seq'::regclass, 1))[1];
  END IF;
  INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_ds_email, usu_cd_perfil, usu_cd_empresa, usu_fl_status,
                              usu_cd_nivel, usu_fl_implantacao, usu_fl_logado, usu_fl_excluido)
  VALUES (v_usuario, btrim(p_nome), btrim(p_login), nullif(lower(btrim(coalesce(p_email, ''))), ''), 1, p_empresa, 'S', 1, 'N', 'N', 'N')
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
