-- A short code (a user's, held in 32-bit columns: the one count the networks share) drawn by a
-- network is that network's until it writes it or lets it go: the draw records it with the network
-- (sigilo.codigo_curto_tirado), a row the program's role writes with its code takes that record of its
-- session's network (as the server recorded the session, never a setting), and a code drawn by
-- another network, or by none, is refused as a key of another network's space is (42501). So no network
-- writes a code another drew first, nor learns by a write which codes others used. A network holds at
-- most 1000 codes drawn and not written, each for a day: past a day the draw lets it go (a code no
-- one writes then); past 1000 its next draw is refused (54000), its own bound, so no network runs the
-- shared sequence down. A draw of the schema's own (its owner's, a named action's) needs no record.

CREATE TABLE IF NOT EXISTS sigilo.codigo_curto_tirado (
  cct_cd_tabela oid NOT NULL,
  cct_nr_codigo bigint NOT NULL,
  red_cd_rede bigint NOT NULL,
  cct_ts_tirado timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (cct_cd_tabela, cct_nr_codigo)
);
CREATE INDEX IF NOT EXISTS codigo_curto_tirado_rede ON sigilo.codigo_curto_tirado (red_cd_rede, cct_ts_tirado);
REVOKE ALL ON sigilo.codigo_curto_tirado FROM PUBLIC;

-- `quantas` next values of `sequencia`, the key of table `alvo`, for network `rede`: recorded as the
-- network's when the table's code stays short (its trigger then takes them back as they are written).
CREATE OR REPLACE FUNCTION sigilo.tira_codigos(rede bigint, alvo regclass, sequencia regclass, quantas bigint) RETURNS bigint[]
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  chaves bigint[];
  pendentes bigint;
BEGIN
  IF NOT EXISTS (SELECT FROM sigilo.chave_de_tabela k WHERE k.cht_cd_tabela = alvo AND k.cht_fl_curta) THEN
    RETURN ARRAY(SELECT nextval(sequencia) FROM generate_series(1, quantas));
  END IF;
  DELETE FROM sigilo.codigo_curto_tirado t WHERE t.red_cd_rede = rede AND t.cct_ts_tirado < now() - interval '1 day';
  pendentes := (SELECT count(*) FROM sigilo.codigo_curto_tirado t WHERE t.red_cd_rede = rede);
  IF pendentes + quantas > 1000 THEN
    RAISE EXCEPTION 'a rede já tirou % códigos de %.% que não gravou (até 1000 esperam, cada um por um dia); grave-os ou espere',
      pendentes, (SELECT n.nspname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = alvo),
      (SELECT c.relname FROM pg_class c WHERE c.oid = alvo) USING ERRCODE = '54000';
  END IF;
  chaves := ARRAY(SELECT nextval(sequencia) FROM generate_series(1, quantas));
  INSERT INTO sigilo.codigo_curto_tirado (cct_cd_tabela, cct_nr_codigo, red_cd_rede) SELECT alvo, c, rede FROM unnest(chaves) c;
  RETURN chaves;
END
$$;
REVOKE ALL ON FUNCTION sigilo.tira_codigos(bigint, regclass, regclass, bigint) FROM PUBLIC;

CREATE OR REPLACE FUNCTION sigilo.chave_da_rede() RETURNS trigger
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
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
      PERFORM sigilo.conta_chaves(rede, 1);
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
      chave := sigilo.tira_chaves(rede, TG_RELID, tamanho);
      ultima := chave + tamanho - 1;
      salva := false;
    END IF;
    PERFORM set_config(nome, (chave + 1) || ':' || ultima || ':' || tamanho || CASE WHEN salva THEN ':p' ELSE '' END, NOT salva);
  END IF;
  RETURN jsonb_populate_record(NEW, jsonb_build_object(coluna, chave));
END
$$;
REVOKE ALL ON FUNCTION sigilo.chave_da_rede() FROM PUBLIC;

-- A key step (see 1880): a short code's draw recorded as its network's.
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
    alvo := (SELECT k.cht_cd_tabela::regclass FROM sigilo.chave_de_tabela k
              WHERE k.cht_cd_tabela = to_regclass(tabela) AND NOT k.cht_fl_curta);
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
    sequencia := sigilo.sequencia_da_tabela(alvo);
  END IF;
  IF sequencia IS NOT NULL THEN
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
REVOKE ALL ON FUNCTION public.passo_de_chaves(text, bigint, boolean) FROM PUBLIC;

-- The next key of a table (see 1880): a short code's draw recorded as its network's.
CREATE OR REPLACE FUNCTION public.chave_seguinte(tabela regclass, coluna name) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  rede bigint := (sigilo.rede_da_sessao()).rede;
  alvo regclass := sigilo.tabela_das_chaves(tabela::text, session_user);
  sequencia regclass;
  n bigint;
BEGIN
  IF NOT EXISTS (SELECT FROM pg_attribute WHERE attrelid = tabela AND attname = coluna AND attnum > 0 AND NOT attisdropped)
     OR (rede IS NULL AND NOT pg_has_role(session_user, (SELECT relowner FROM pg_class WHERE oid = tabela), 'MEMBER'))
     OR (rede IS NOT NULL AND alvo IS DISTINCT FROM tabela) THEN
    RAISE EXCEPTION 'sem acesso à chave %.%', tabela, coluna USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF rede IS NOT NULL THEN
    sequencia := sigilo.sequencia_da_tabela(alvo);
    IF sequencia IS NOT NULL THEN
      RETURN (sigilo.tira_codigos(rede, alvo, sequencia, 1))[1];
    END IF;
    RETURN sigilo.tira_chaves(rede, alvo::oid, 1);
  END IF;
  sequencia := coalesce(
    (SELECT k.cht_cd_sequencia::regclass FROM sigilo.chave_de_tabela k WHERE k.cht_cd_tabela = tabela AND k.cht_ds_coluna = coluna),
    (SELECT to_regclass(substring(pg_get_expr(d.adbin, d.adrelid) FROM '^nextval\(''([^'']+)''::regclass\)$'))
       FROM pg_attrdef d JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
      WHERE d.adrelid = tabela AND a.attname = coluna));
  IF sequencia IS NOT NULL THEN
    RETURN nextval(sequencia);
  END IF;
  EXECUTE format('SELECT coalesce(max(%I::bigint), 0) + 1 FROM %s WHERE %I::text ~ ''^[0-9]{1,18}$'' AND %I::bigint < 8589934592',
                 coluna, tabela, coluna, coluna) INTO n;
  RETURN n;
END
$$;
REVOKE ALL ON FUNCTION public.chave_seguinte(regclass, name) FROM PUBLIC;
