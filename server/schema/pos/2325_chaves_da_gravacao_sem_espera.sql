-- Keys drawn inside a save's own transaction (a row a trigger writes, a column's default, the next
-- key a statement asks for) never wait for another open transaction of the same network. Such a draw used to
-- update the network's count row of the table and hold its lock until the save committed, so two
-- saves of one network writing rows of one table took turns, each waiting for the other's commit
-- (the WAL flush, the synchronous standby). PostgreSQL has no transaction of its own inside another,
-- and a row a transaction writes is locked and unseen by the others until it ends: no table row can
-- hand a block to two open transactions without one waiting. What an open transaction holds and the
-- others see at once is an advisory lock; so a table's count is cut into slots of 4096 counts, and a
-- slot is handed to the transaction that holds its lock (taken with pg_try_advisory_xact_lock, which
-- never waits: a slot held is passed over) and that finds it past every count already handed. The
-- count row's own draws (public.bloco_de_chaves, one short transaction of the server's) take the
-- locks of the slots they hand as well, so a slot is one drawer's, whichever took it first.
--
-- A transaction keeps the rest of its slot in a stripe (sigilo.faixa_de_chaves), a row per
-- (network, table, stripe) of which it holds the stripe's advisory lock, never waiting for one either:
-- the next transaction that takes the stripe hands on from where it stopped. A transaction that rolls
-- back leaves its stripe and its slot as they were: their keys were written nowhere, so handing them
-- again hands no key twice. Gaps are fine.
--
-- The failover fence holds for stripes as for counts: a stripe or a count last written on another
-- timeline counts as a whole part (2^25) past where it stood, or at least at the new timeline's part,
-- so a slot handed by a lost primary unseen by its standby is never handed again.
--
-- Under REPEATABLE READ or SERIALIZABLE a transaction sees no count handed after its snapshot; the
-- saves run READ COMMITTED, where every query of these functions sees what was committed before it.

CREATE TABLE IF NOT EXISTS sigilo.faixa_de_chaves (
  red_cd_rede bigint NOT NULL,
  fdc_cd_tabela oid NOT NULL,
  fdc_nr_faixa integer NOT NULL,
  fdc_nr_proxima bigint NOT NULL,  -- the stripe's next count to hand
  fdc_nr_ultima bigint NOT NULL,   -- the last count of its slot
  fdc_nr_linha bigint NOT NULL,    -- the timeline it was drawn on
  PRIMARY KEY (red_cd_rede, fdc_cd_tabela, fdc_nr_faixa)
);
REVOKE ALL ON sigilo.faixa_de_chaves FROM PUBLIC;

-- Every slot handed, one row each, by whom (the count's row or a stripe): the proof that outlives the
-- advisory lock. A drawer whose snapshot is older than a slot's commit (a transaction of REPEATABLE
-- READ) meets the slot's row when it writes its own and fails (40001) rather than hand it again.
CREATE TABLE IF NOT EXISTS sigilo.fatia_de_chaves (
  red_cd_rede bigint NOT NULL,
  fac_cd_tabela oid NOT NULL,
  fac_nr_fatia bigint NOT NULL,
  fac_fl_contagem boolean NOT NULL,  -- handed by the count's row (whose next blocks go on in it)
  PRIMARY KEY (red_cd_rede, fac_cd_tabela, fac_nr_fatia)
);
REVOKE ALL ON sigilo.fatia_de_chaves FROM PUBLIC;

-- The slots' size (a trigger's run is at most 1024 keys; a key step's run of more takes consecutive slots).
CREATE OR REPLACE FUNCTION sigilo.tamanho_da_fatia() RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$ SELECT 4096::bigint $$;
REVOKE ALL ON FUNCTION sigilo.tamanho_da_fatia() FROM PUBLIC;

-- Slot `fatia` of network `rede`'s count of `tabela` for this transaction, for the count's row
-- (`contagem`) or a stripe: false, at once, when another open transaction holds it or another drawer
-- handed it (the count's row goes on in a slot it handed before).
CREATE OR REPLACE FUNCTION sigilo.toma_fatia(rede bigint, tabela oid, fatia bigint, contagem boolean) RETURNS boolean
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
BEGIN
  IF NOT pg_try_advisory_xact_lock(hashtextextended('chave:' || rede || ':' || tabela || ':' || fatia, 0)) THEN
    RETURN false;
  END IF;
  INSERT INTO sigilo.fatia_de_chaves (red_cd_rede, fac_cd_tabela, fac_nr_fatia, fac_fl_contagem)
  VALUES (rede, tabela, fatia, contagem) ON CONFLICT DO NOTHING;
  RETURN FOUND OR (contagem AND EXISTS (SELECT FROM sigilo.fatia_de_chaves f WHERE f.red_cd_rede = rede
                                          AND f.fac_cd_tabela = tabela AND f.fac_nr_fatia = fatia AND f.fac_fl_contagem));
END
$$;
REVOKE ALL ON FUNCTION sigilo.toma_fatia(bigint, oid, bigint, boolean) FROM PUBLIC;

-- The highest count of network `rede`'s `tabela` handed as committed (by its count row or its
-- stripes), fenced for timeline `linha`: a row of another timeline stands a whole part past its count,
-- at least at `inicio`, the timeline's own part.
CREATE OR REPLACE FUNCTION sigilo.alto_das_chaves(rede bigint, tabela oid, linha bigint, inicio bigint, parte bigint,
                                                  com_contagem boolean) RETURNS bigint
LANGUAGE sql VOLATILE SET search_path = pg_catalog AS $$
  SELECT greatest(alto_das_chaves.inicio,
    (SELECT CASE WHEN c.cdc_nr_linha = alto_das_chaves.linha THEN c.cdc_nr_contagem
                 ELSE greatest(alto_das_chaves.inicio, c.cdc_nr_contagem + (1::bigint << alto_das_chaves.parte::integer)) END
       FROM sigilo.contagem_de_chaves c WHERE alto_das_chaves.com_contagem AND c.red_cd_rede = alto_das_chaves.rede AND c.cdc_cd_tabela = alto_das_chaves.tabela),
    (SELECT max(CASE WHEN f.fdc_nr_linha = alto_das_chaves.linha THEN f.fdc_nr_ultima
                     ELSE greatest(alto_das_chaves.inicio, f.fdc_nr_ultima + (1::bigint << alto_das_chaves.parte::integer)) END)
       FROM sigilo.faixa_de_chaves f WHERE f.red_cd_rede = alto_das_chaves.rede AND f.fdc_cd_tabela = alto_das_chaves.tabela))
$$;
REVOKE ALL ON FUNCTION sigilo.alto_das_chaves(bigint, oid, bigint, bigint, bigint, boolean) FROM PUBLIC;

-- `quantas` keys of network `rede` for table `tabela`, drawn inside a transaction that may stay open
-- long (a save's): the first of the run (the others follow it), from a stripe or slots no other open
-- transaction holds, never waiting for one.
CREATE OR REPLACE FUNCTION sigilo.tira_chaves_sem_espera(rede bigint, tabela oid, quantas bigint) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  espaco bigint := (SELECT e.esc_nr_espaco FROM sigilo.espaco_de_chaves e WHERE e.red_cd_rede = rede);
  bits integer := (sigilo.leiaute_das_chaves()).bits_da_contagem;
  linhas integer := (sigilo.leiaute_das_chaves()).bits_da_linha;
  parte integer := bits - linhas;
  linha bigint := sigilo.linha_do_tempo();
  inicio bigint := ((linha - 1) % (1::bigint << linhas)) << parte;
  w bigint := sigilo.tamanho_da_fatia();
  fatias bigint;
  faixa integer := 0;
  f sigilo.faixa_de_chaves;
  s bigint;
  k bigint;
  livre boolean;
BEGIN
  IF espaco IS NULL THEN
    RAISE EXCEPTION 'a rede % não tem espaço de chaves (a empresa desta sessão não está numa rede)', rede
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF quantas IS NULL OR quantas < 1 OR quantas > 100000 THEN
    RAISE EXCEPTION 'um passo de chaves tira de 1 a 100000 chaves; foram pedidas %', quantas USING ERRCODE = '54000';
  END IF;
  fatias := (quantas + w - 1) / w;
  IF fatias = 1 THEN
    -- The first stripe no other open transaction holds (this one's own, when it drew before).
    WHILE NOT pg_try_advisory_xact_lock(hashtextextended('faixa:' || rede || ':' || tabela || ':' || faixa, 0)) LOOP
      faixa := faixa + 1;
    END LOOP;
    SELECT * INTO f FROM sigilo.faixa_de_chaves x
     WHERE x.red_cd_rede = rede AND x.fdc_cd_tabela = tabela AND x.fdc_nr_faixa = faixa;
    IF FOUND AND f.fdc_nr_linha = linha AND f.fdc_nr_ultima - f.fdc_nr_proxima + 1 >= quantas THEN
      UPDATE sigilo.faixa_de_chaves x SET fdc_nr_proxima = f.fdc_nr_proxima + quantas
       WHERE x.red_cd_rede = rede AND x.fdc_cd_tabela = tabela AND x.fdc_nr_faixa = faixa;
      RETURN (espaco << bits) | f.fdc_nr_proxima;
    END IF;
  END IF;
  -- The first run of `fatias` slots past every count handed that no other open transaction holds;
  -- slot s holds the counts s·w + 1 .. (s + 1)·w.
  s := (sigilo.alto_das_chaves(rede, tabela, linha, inicio, parte, true) + w - 1) / w;
  LOOP
    IF (s + fatias) * w > (1::bigint << bits) - 1 THEN
      RAISE EXCEPTION 'a rede tirou todas as chaves da tabela %', tabela::regclass USING ERRCODE = '54000';
    END IF;
    livre := true;
    FOR k IN s .. s + fatias - 1 LOOP
      IF NOT sigilo.toma_fatia(rede, tabela, k, false) THEN
        livre := false;
        s := k + 1;
        EXIT;
      END IF;
    END LOOP;
    IF livre THEN
      -- Held now: past what was committed meanwhile as well (a drawer that held them has ended)?
      k := sigilo.alto_das_chaves(rede, tabela, linha, inicio, parte, true);
      EXIT WHEN s * w >= k;
      s := (k + w - 1) / w;
    END IF;
  END LOOP;
  IF fatias = 1 THEN
    INSERT INTO sigilo.faixa_de_chaves AS x (red_cd_rede, fdc_cd_tabela, fdc_nr_faixa, fdc_nr_proxima, fdc_nr_ultima, fdc_nr_linha)
    VALUES (rede, tabela, faixa, s * w + 1 + quantas, (s + 1) * w, linha)
    ON CONFLICT (red_cd_rede, fdc_cd_tabela, fdc_nr_faixa) DO UPDATE SET
      fdc_nr_proxima = EXCLUDED.fdc_nr_proxima, fdc_nr_ultima = EXCLUDED.fdc_nr_ultima, fdc_nr_linha = EXCLUDED.fdc_nr_linha;
  ELSE
    -- A long run is the transaction's alone; what it leaves of its last slot is a gap. Its stripe
    -- row keeps it past the count once it commits.
    WHILE NOT pg_try_advisory_xact_lock(hashtextextended('faixa:' || rede || ':' || tabela || ':' || faixa, 0)) LOOP
      faixa := faixa + 1;
    END LOOP;
    INSERT INTO sigilo.faixa_de_chaves AS x (red_cd_rede, fdc_cd_tabela, fdc_nr_faixa, fdc_nr_proxima, fdc_nr_ultima, fdc_nr_linha)
    VALUES (rede, tabela, faixa, (s + fatias) * w + 1, (s + fatias) * w, linha)
    ON CONFLICT (red_cd_rede, fdc_cd_tabela, fdc_nr_faixa) DO UPDATE SET
      fdc_nr_proxima = EXCLUDED.fdc_nr_proxima, fdc_nr_ultima = EXCLUDED.fdc_nr_ultima, fdc_nr_linha = EXCLUDED.fdc_nr_linha;
  END IF;
  RETURN (espaco << bits) | (s * w + 1);
END
$$;
REVOKE ALL ON FUNCTION sigilo.tira_chaves_sem_espera(bigint, oid, bigint) FROM PUBLIC;

-- The count row's draw (a block the server draws in a short transaction of its own): as before, and
-- past the slots the stripes took, committed or held by a transaction still open; the slots it hands
-- it holds until it commits, so that no stripe takes them meanwhile.
CREATE OR REPLACE FUNCTION sigilo.tira_chaves(rede bigint, tabela oid, quantas bigint) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  espaco bigint := (SELECT e.esc_nr_espaco FROM sigilo.espaco_de_chaves e WHERE e.red_cd_rede = rede);
  bits integer := (sigilo.leiaute_das_chaves()).bits_da_contagem;
  linhas integer := (sigilo.leiaute_das_chaves()).bits_da_linha;
  parte integer := bits - linhas;  -- a part holds 2^parte keys
  linha bigint := sigilo.linha_do_tempo();
  inicio bigint := ((linha - 1) % (1::bigint << linhas)) << parte;
  w bigint := sigilo.tamanho_da_fatia();
  contagem bigint;
  passa bigint;
  k bigint;
BEGIN
  IF espaco IS NULL THEN
    RAISE EXCEPTION 'a rede % não tem espaço de chaves (a empresa desta sessão não está numa rede)', rede
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF quantas IS NULL OR quantas < 1 OR quantas > 100000 THEN
    RAISE EXCEPTION 'um passo de chaves tira de 1 a 100000 chaves; foram pedidas %', quantas USING ERRCODE = '54000';
  END IF;
  INSERT INTO sigilo.contagem_de_chaves AS c (red_cd_rede, cdc_cd_tabela, cdc_nr_contagem, cdc_nr_linha)
  VALUES (rede, tabela, inicio + quantas, linha)
  ON CONFLICT (red_cd_rede, cdc_cd_tabela) DO UPDATE SET
    cdc_nr_contagem = CASE
      WHEN c.cdc_nr_linha = EXCLUDED.cdc_nr_linha THEN c.cdc_nr_contagem
      ELSE greatest(inicio, c.cdc_nr_contagem + (1::bigint << parte))
    END + quantas,
    cdc_nr_linha = EXCLUDED.cdc_nr_linha
  RETURNING c.cdc_nr_contagem INTO contagem;
  LOOP
    IF contagem >= (1::bigint << bits) THEN
      RAISE EXCEPTION 'a rede tirou todas as chaves da tabela %', tabela::regclass USING ERRCODE = '54000';
    END IF;
    passa := NULL;
    k := sigilo.alto_das_chaves(rede, tabela, linha, inicio, parte, false);
    IF contagem - quantas + 1 <= k THEN
      passa := k;
    ELSE
      FOR k IN (contagem - quantas) / w .. (contagem - 1) / w LOOP
        IF NOT sigilo.toma_fatia(rede, tabela, k, true) THEN
          passa := (k + 1) * w;
          EXIT;
        END IF;
      END LOOP;
    END IF;
    EXIT WHEN passa IS NULL;
    UPDATE sigilo.contagem_de_chaves c SET cdc_nr_contagem = passa + quantas
     WHERE c.red_cd_rede = rede AND c.cdc_cd_tabela = tabela
    RETURNING c.cdc_nr_contagem INTO contagem;
  END LOOP;
  RETURN (espaco << bits) | (contagem - quantas + 1);
END
$$;
REVOKE ALL ON FUNCTION sigilo.tira_chaves(bigint, oid, bigint) FROM PUBLIC;

-- The draws inside a save's transaction take stripes and slots: the trigger that gives a row its
-- network's key, and the next key a statement asks for. A key step's run (public.passo_de_chaves,
-- up to 100,000 keys, exactly as many as asked, in one run) stays on the count's row.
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
      chave := sigilo.tira_chaves_sem_espera(rede, TG_RELID, tamanho);
      ultima := chave + tamanho - 1;
      salva := false;
    END IF;
    PERFORM set_config(nome, (chave + 1) || ':' || ultima || ':' || tamanho || CASE WHEN salva THEN ':p' ELSE '' END, NOT salva);
  END IF;
  RETURN jsonb_populate_record(NEW, jsonb_build_object(coluna, chave));
END
$$;

CREATE OR REPLACE FUNCTION public.chave_seguinte(tabela regclass, coluna name) RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'pg_catalog', 'public'
    AS $_$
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
    RETURN sigilo.tira_chaves_sem_espera(rede, alvo::oid, 1);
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
$_$;
-- A network's keys counted against its bounds (a million a minute, ten million an hour) on a row of
-- the minute and one of the hour per open transaction that draws: a draw inside a save updated the
-- network's one row of the minute and held it until the save committed, so the network's other saves
-- and the server's blocks waited for it. A drawer takes a row whose advisory lock no other open
-- transaction holds (never waiting) and the bound is the sum of the rows; what transactions still open
-- counted is not yet in it, so a bound is passed by at most their draws, never a key handed twice.
ALTER TABLE sigilo.chave_contagem_minuto ADD COLUMN IF NOT EXISTS chm_nr_faixa integer NOT NULL DEFAULT 0;
ALTER TABLE sigilo.chave_contagem_minuto DROP CONSTRAINT IF EXISTS chave_contagem_minuto_pkey;
ALTER TABLE sigilo.chave_contagem_minuto ADD CONSTRAINT chave_contagem_minuto_pkey PRIMARY KEY (red_cd_rede, chm_ts_minuto, chm_nr_faixa);
ALTER TABLE sigilo.chave_contagem ADD COLUMN IF NOT EXISTS chc_nr_faixa integer NOT NULL DEFAULT 0;
ALTER TABLE sigilo.chave_contagem DROP CONSTRAINT IF EXISTS chave_contagem_pkey;
ALTER TABLE sigilo.chave_contagem ADD CONSTRAINT chave_contagem_pkey PRIMARY KEY (red_cd_rede, chc_ts_hora, chc_nr_faixa);

CREATE OR REPLACE FUNCTION sigilo.conta_chaves(rede bigint, quantas bigint) RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  faixa integer := 0;
  total bigint;
BEGIN
  WHILE NOT pg_try_advisory_xact_lock(hashtextextended('conta:' || rede || ':' || faixa, 0)) LOOP
    faixa := faixa + 1;
  END LOOP;
  INSERT INTO sigilo.chave_contagem_minuto AS c (red_cd_rede, chm_ts_minuto, chm_nr_faixa, chm_qt_chaves)
  VALUES (rede, date_trunc('minute', now()), faixa, quantas)
  ON CONFLICT (red_cd_rede, chm_ts_minuto, chm_nr_faixa) DO UPDATE SET chm_qt_chaves = c.chm_qt_chaves + EXCLUDED.chm_qt_chaves;
  total := (SELECT sum(c.chm_qt_chaves) FROM sigilo.chave_contagem_minuto c
             WHERE c.red_cd_rede = rede AND c.chm_ts_minuto = date_trunc('minute', now()));
  IF total > 1000000 THEN
    RAISE EXCEPTION 'a rede já tirou % chaves neste minuto; o limite é de 1000000 por minuto', total - quantas
      USING ERRCODE = '54000';
  END IF;
  INSERT INTO sigilo.chave_contagem AS c (red_cd_rede, chc_ts_hora, chc_nr_faixa, chc_qt_chaves)
  VALUES (rede, date_trunc('hour', now()), faixa, quantas)
  ON CONFLICT (red_cd_rede, chc_ts_hora, chc_nr_faixa) DO UPDATE SET chc_qt_chaves = c.chc_qt_chaves + EXCLUDED.chc_qt_chaves;
  total := (SELECT sum(c.chc_qt_chaves) FROM sigilo.chave_contagem c
             WHERE c.red_cd_rede = rede AND c.chc_ts_hora = date_trunc('hour', now()));
  IF total > 10000000 THEN
    RAISE EXCEPTION 'a rede já tirou % chaves nesta hora; o limite é de 10000000', total - quantas
      USING ERRCODE = '54000';
  END IF;
END
$$;
REVOKE ALL ON FUNCTION sigilo.conta_chaves(bigint, bigint) FROM PUBLIC;
