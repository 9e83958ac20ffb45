-- Each network's keys in a space of its own. A drawn key is its network's space (twenty bits, given
-- once when the network is made) times 2^33, plus a count of that network and table (thirty-three
-- bits), so keys stay under 2^53 and no key of one network can equal another's, whatever runs at once.
-- The count is one row of the network's (sigilo.contagem_de_chaves), moved by one statement: a key
-- step takes a run of it (the chain's "N keys of table T", before the save's transaction, on the
-- network's own connection), and so does a save for the rows its statements write without their key,
-- as many as their texts tell; a row written without its key takes the next key of that run, or of a
-- run its own transaction takes when there is none (a row a trigger of the schema writes: a run of
-- one, then twice as long, up to 1024). Nothing on a key's way is shared between networks: no lock,
-- no sequence, no connection of another's; a network's draws wait only for its own. The row check is
-- one comparison: the key's space
-- is the session's network's. A key a network's own client chose can meet only that network's own
-- rows, refused by the table's unique key as before, costing no one else.
--
-- The rows written before keep their keys (a count, or a millisecond's key): the spaces start past
-- every key written so far, and only new draws come from them. A network's, a company's and a user's
-- code stay short (a company's is typed at a login; a user's is held in 32-bit columns): they keep
-- their sequences, a network's and a company's drawn only by the named actions, a user's by a key step
-- of the user register too (the one count networks share, of a table written seldom). The sequences
-- are the owner's alone; no role of the program reaches one.
--
-- The schema's writes (migrations, the server's own, the named actions through their functions) take
-- a key of the row's own network (for a company the database holds no row of, its sessions'
-- network); the program's role, of its session's network as the server recorded
-- the session (sigilo.sessao, found by the session's hash, which no other session knows), never of
-- the row's nor of a setting a statement could change: a row of another company it tries to write is
-- refused by the row rules, and no other network's count is touched meanwhile.

-- The old draw goes: the keys handed to sessions and their housekeeping, the reservations and lanes of
-- the millisecond's keys, the secret, the runs placed in the last minute, and the sequences of the
-- tables without one.
DO $$
DECLARE
  t record;
BEGIN
  FOR t IN SELECT tgrelid::regclass AS tabela, tgname FROM pg_trigger
            WHERE tgname IN ('zz_chave_entregue', 'zz_chaves_escritas') LOOP
    EXECUTE format('DROP TRIGGER %I ON %s', t.tgname, t.tabela);
  END LOOP;
END
$$;

-- A network's space: one row each, given when the network is made, never given again.
CREATE TABLE IF NOT EXISTS sigilo.espaco_de_chaves (
  red_cd_rede bigint PRIMARY KEY,
  esc_nr_espaco bigint NOT NULL UNIQUE CHECK (esc_nr_espaco BETWEEN 1 AND 1048575)
);
-- The spaces, past the highest key written before (its high bits): drawn only when a network is made.
CREATE SEQUENCE IF NOT EXISTS sigilo.espaco_de_chaves_numero AS bigint MINVALUE 1 MAXVALUE 1048575;
REVOKE ALL ON sigilo.espaco_de_chaves, sigilo.espaco_de_chaves_numero FROM PUBLIC;

-- What a network drew of each table: the last count handed.
CREATE TABLE IF NOT EXISTS sigilo.contagem_de_chaves (
  red_cd_rede bigint NOT NULL,
  cdc_cd_tabela oid NOT NULL,
  cdc_nr_contagem bigint NOT NULL CHECK (cdc_nr_contagem >= 1),
  PRIMARY KEY (red_cd_rede, cdc_cd_tabela)
);
REVOKE ALL ON sigilo.contagem_de_chaves FROM PUBLIC;

-- The tables whose key the database draws, found in the catalog at every start: the key column, the
-- sequence it was drawn from before (which the old workstations' key forms name), where a row names
-- its network (E: a company's column, R: a network's; none for a table of no class), and whether its
-- code stays short (a user's: drawn from that sequence, not from the network's count).
CREATE TABLE IF NOT EXISTS sigilo.chave_de_tabela (
  cht_cd_tabela oid PRIMARY KEY,
  cht_ds_coluna name NOT NULL,
  cht_cd_sequencia oid,
  cht_fl_escopo char(1) CHECK (cht_fl_escopo IN ('E', 'R')),
  cht_ds_escopo name,
  cht_fl_curta boolean NOT NULL DEFAULT false
);
CREATE INDEX IF NOT EXISTS chave_de_tabela_sequencia ON sigilo.chave_de_tabela (cht_cd_sequencia);
-- A row of a company the database holds no row of takes its sessions' network (sigilo.chave_da_rede).
CREATE INDEX IF NOT EXISTS sessao_empresa ON sigilo.sessao (emp_cd_empresa);
REVOKE ALL ON sigilo.chave_de_tabela FROM PUBLIC;

CREATE OR REPLACE FUNCTION sigilo.da_espaco_de_chaves() RETURNS trigger
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  INSERT INTO sigilo.espaco_de_chaves (red_cd_rede, esc_nr_espaco)
  VALUES (NEW.red_cd_rede, nextval('sigilo.espaco_de_chaves_numero')) ON CONFLICT (red_cd_rede) DO NOTHING;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION sigilo.da_espaco_de_chaves() FROM PUBLIC;
DROP TRIGGER IF EXISTS espaco_de_chaves ON public.rede;
CREATE TRIGGER espaco_de_chaves AFTER INSERT ON public.rede FOR EACH ROW EXECUTE FUNCTION sigilo.da_espaco_de_chaves();

-- The network of the session the server set for this transaction (quorvane.sessao, the hash of its
-- id), as its record holds it, and that network's space; none for a request of no session.
CREATE OR REPLACE FUNCTION sigilo.rede_da_sessao(OUT rede bigint, OUT espaco bigint)
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
  SELECT s.red_cd_rede, e.esc_nr_espaco FROM sigilo.sessao s LEFT JOIN sigilo.espaco_de_chaves e ON e.red_cd_rede = s.red_cd_rede
   WHERE s.ses_ds_hash = nullif(current_setting('quorvane.sessao', true), '')
$$;
REVOKE ALL ON FUNCTION sigilo.rede_da_sessao() FROM PUBLIC;

-- `quantas` keys of network `rede` for table `tabela`: the first of the run (the others follow it).
-- One statement on the network's row; a network's last key of a table is 2^33 - 1 past its space.
CREATE OR REPLACE FUNCTION sigilo.tira_chaves(rede bigint, tabela oid, quantas bigint) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  espaco bigint := (SELECT e.esc_nr_espaco FROM sigilo.espaco_de_chaves e WHERE e.red_cd_rede = rede);
  contagem bigint;
BEGIN
  IF espaco IS NULL THEN
    RAISE EXCEPTION 'a rede % não tem espaço de chaves (a empresa desta sessão não está numa rede)', rede
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF quantas IS NULL OR quantas < 1 OR quantas > 100000 THEN
    RAISE EXCEPTION 'um passo de chaves tira de 1 a 100000 chaves; foram pedidas %', quantas USING ERRCODE = '54000';
  END IF;
  INSERT INTO sigilo.contagem_de_chaves AS c (red_cd_rede, cdc_cd_tabela, cdc_nr_contagem) VALUES (rede, tabela, quantas)
  ON CONFLICT (red_cd_rede, cdc_cd_tabela) DO UPDATE SET cdc_nr_contagem = c.cdc_nr_contagem + EXCLUDED.cdc_nr_contagem
  RETURNING c.cdc_nr_contagem INTO contagem;
  IF contagem >= 8589934592 THEN
    RAISE EXCEPTION 'a rede tirou todas as chaves da tabela %', tabela::regclass USING ERRCODE = '54000';
  END IF;
  RETURN (espaco << 33) | (contagem - quantas + 1);
END
$$;
REVOKE ALL ON FUNCTION sigilo.tira_chaves(bigint, oid, bigint) FROM PUBLIC;

-- The sequence a table's keys are drawn from where they are no network's count: a code that stays
-- short (a user's, held in 32-bit columns), or the key narrower than 64 bits of a table made after the
-- server's start, which its one-column primary key's default draws. Null for any other.
CREATE OR REPLACE FUNCTION sigilo.sequencia_da_tabela(alvo regclass) RETURNS regclass
LANGUAGE sql STABLE SET search_path = pg_catalog, public AS $$
  SELECT coalesce(
    (SELECT k.cht_cd_sequencia::regclass FROM sigilo.chave_de_tabela k WHERE k.cht_cd_tabela = alvo AND k.cht_fl_curta),
    (SELECT to_regclass(substring(pg_get_expr(d.adbin, d.adrelid) FROM '^nextval\(''([^'']+)''::regclass\)$'))
       FROM pg_index i JOIN pg_attrdef d ON d.adrelid = i.indrelid AND d.adnum = i.indkey[0]
       JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0]
      WHERE i.indrelid = alvo AND i.indisprimary AND i.indnkeyatts = 1 AND a.atttypid IN ('int2'::regtype, 'int4'::regtype)
        AND NOT EXISTS (SELECT FROM sigilo.chave_de_tabela k WHERE k.cht_cd_tabela = alvo)))
$$;
REVOKE ALL ON FUNCTION sigilo.sequencia_da_tabela(regclass) FROM PUBLIC;

-- The table a key step names (or the sequence its key was drawn from, as the old workstations' key forms
-- name it), when the program's role `papel` takes keys of it: a table it inserts rows into, neither a
-- shared code list nor the server's own nor one it only changes, whose key the database draws, whose
-- key keeps its sequence (sigilo.sequencia_da_tabela) or, for one without either, whose key is one
-- 64-bit column. Null for any other, whether it exists or not.
CREATE OR REPLACE FUNCTION sigilo.tabela_das_chaves(nome text, papel name) RETURNS regclass
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, public AS $$
DECLARE
  alvo regclass := to_regclass(nome);
  sequencia regclass;
BEGIN
  IF alvo IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT k.cht_cd_tabela::regclass INTO sequencia FROM sigilo.chave_de_tabela k WHERE k.cht_cd_sequencia = alvo;
  IF sequencia IS NULL AND EXISTS (SELECT FROM pg_class c WHERE c.oid = alvo AND c.relkind = 'S') THEN
    sequencia := (SELECT d.adrelid::regclass FROM pg_depend p JOIN pg_attrdef d ON d.oid = p.objid
                   WHERE p.classid = 'pg_attrdef'::regclass AND p.refclassid = 'pg_class'::regclass AND p.refobjid = alvo
                     AND sigilo.sequencia_da_tabela(d.adrelid) = alvo LIMIT 1);
  END IF;
  alvo := coalesce(sequencia, alvo);
  IF NOT EXISTS (SELECT FROM pg_class c WHERE c.oid = alvo AND c.relkind IN ('r', 'p'))
     OR NOT has_table_privilege(papel, alvo, 'INSERT') OR coalesce(public.tenancia_classe(alvo), '') IN ('C', 'S')
     OR coalesce((SELECT t.tet_fl_leitura FROM public.tenancia_tabela t WHERE to_regclass(t.tet_ds_tabela) = alvo), '') IN ('S', 'A') THEN
    RETURN NULL;
  END IF;
  IF EXISTS (SELECT FROM sigilo.chave_de_tabela k WHERE k.cht_cd_tabela = alvo) OR sigilo.sequencia_da_tabela(alvo) IS NOT NULL
     OR EXISTS (SELECT FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0]
                 WHERE i.indrelid = alvo AND i.indisprimary AND i.indnkeyatts = 1
                   AND a.atttypid IN ('int8'::regtype, 'numeric'::regtype)) THEN
    RETURN alvo;
  END IF;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION sigilo.tabela_das_chaves(text, name) FROM PUBLIC;

-- A key step: `quantas` keys of `tabela` for the session's network, counted against its keys of the
-- minute and of the hour; answers the first (the others follow it). Past either bound nothing is drawn.
-- The server runs it on the network's own connection, before the save's transaction, so that the
-- network's row is held for this statement only. A table whose key keeps its sequence (a user's) takes
-- the sequence's next keys, answered as they come ("k1,k2,...") where another draw came between them.
-- With `do_padrao`, the run is for the rows the save's statements write without their key (as many as
-- their texts tell, counted by public.conta_chaves as the request's own draws): it becomes the
-- connection's run of the table until the connection goes back to the pool, which the table's trigger
-- takes its keys from before it draws any itself; a table whose key the database does not draw, or that
-- the session does not write, gets none (null).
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
    chaves := ARRAY(SELECT nextval(sequencia) FROM generate_series(1, quantas));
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

-- The keys a request's own statements draw by the thousand (a series its rows' keys are drawn for),
-- counted against the session's network's keys of the minute and of the hour before it runs.
CREATE OR REPLACE FUNCTION public.conta_chaves(quantas bigint) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  rede bigint := (sigilo.rede_da_sessao()).rede;
BEGIN
  IF rede IS NULL THEN
    RAISE EXCEPTION 'uma contagem de chaves pede uma sessão' USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF quantas IS NULL OR quantas < 0 THEN
    RAISE EXCEPTION 'contagem de chaves inválida: %', quantas USING ERRCODE = '22023';
  END IF;
  PERFORM sigilo.conta_chaves(rede, quantas);
END
$$;
REVOKE ALL ON FUNCTION public.conta_chaves(bigint) FROM PUBLIC;

-- The row check and the draw of a row's key, before it is written; the trigger's arguments are the key
-- column and where the row names its network (E or R, and the column; empty for a table of no class).
-- The program's role writes a key of its session's network only (sigilo.rede_da_sessao), and never
-- changes one; a row it writes without one takes the next of the connection's run of the table (the
-- setting quorvane_chave.t<table>: the next key, the run's last, its length and, for a save's, p; one
-- that is not a run of this network's space is not used), the one its save drew before its
-- transaction or, past it, one its transaction draws. A save's run is the session's setting, not the
-- transaction's: a committed row's key is not taken again by the request's next transaction, and a
-- rolled back one's is, with its row gone; a transaction's own run ends with it. The
-- schema's own writes (its owner's, and those of a function for a role that may not write the table
-- itself) keep the key they give, and take one of the row's network where they give none (a row of no
-- network: the count of the key's sequence, the owner's).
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
    -- count for the program's role; one the role gives is one the sequence gave before.
    IF chave IS NOT NULL AND NOT propria THEN
      EXECUTE format('SELECT last_value FROM %s', TG_ARGV[3]::regclass) INTO ultima;
      IF chave < 1 OR chave > ultima THEN
        RAISE EXCEPTION 'a chave % da coluna % da tabela %.% não foi tirada da sua sequência (uma chave vem do passo de chaves da cadeia, ou do valor padrão da coluna)',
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
    IF espaco IS NULL OR chave >> 33 <> espaco THEN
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
    IF lote IS NOT NULL AND lote[1]::bigint >> 33 = espaco AND lote[2]::bigint >> 33 = espaco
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

-- The default of a key the database draws: no value, which the row's trigger fills. It marks the column
-- as one whose key a row may leave out (as a default does), and draws nothing itself.
CREATE OR REPLACE FUNCTION public.chave_tirada_pelo_banco() RETURNS bigint
LANGUAGE sql STABLE AS $$ SELECT NULL::bigint $$;

-- Every table whose key the database draws, found in the catalog: a table of a company or a network
-- (or a child of one, or of no class; not a shared code list nor the server's own, nor one the program
-- only reads or only changes), in the program's schemas, with a 64-bit column whose default draws a
-- sequence or that is an identity, or that the list holds from before. Its key's default becomes
-- public.chave_tirada_pelo_banco() (the trigger draws the key), it is listed with its sequence and
-- where its rows name their network, and it gets the trigger, made again where that changed. The codes
-- of a network, a company and a user keep their sequences (they stay short). Run by this file and at every start,
-- after the files and the mapping (which gives the keys their sequence's default again); with `so`,
-- that table's alone. Answers how many tables it (re)made.
CREATE OR REPLACE FUNCTION sigilo.guarda_chaves_das_tabelas(so regclass DEFAULT NULL) RETURNS integer
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public SET client_min_messages = warning AS $$
DECLARE
  t record;
  feitas integer := 0;
  sequencia regclass;
  nome text;
  raiz char;
  escopo name;
  argumentos text;
  curta boolean;
BEGIN
  PERFORM public.tenancia_descobre();
  FOR t IN
    SELECT c.oid::regclass AS tabela, format('%I.%I', n.nspname, c.relname) AS nome, a.attname, a.attidentity <> '' AS identidade,
           to_regclass(substring(pg_get_expr(d.adbin, d.adrelid) FROM '^(?:public\.)?(?:nextval|chave_nova)\(''([^'']+)''::regclass\)$')) AS padrao,
           pg_get_expr(d.adbin, d.adrelid) ~ '^(public\.)?chave_tirada_pelo_banco\(\)$' AS marcada,
           k.cht_cd_sequencia::regclass AS listada
      FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
      JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
      LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum
      LEFT JOIN sigilo.chave_de_tabela k ON k.cht_cd_tabela = c.oid AND k.cht_ds_coluna = a.attname
     WHERE c.relkind IN ('r', 'p') AND NOT c.relispartition AND (so IS NULL OR c.oid = so)
       AND n.nspname NOT LIKE 'pg\_%' AND n.nspname NOT IN ('information_schema', 'sigilo', 'chaves', 'tenancia', 'acesso')
       AND a.atttypid IN ('int8'::regtype, 'numeric'::regtype)
       AND (a.attidentity <> '' OR pg_get_expr(d.adbin, d.adrelid) ~ '^(public\.)?(nextval|chave_nova)\(''' OR k.cht_cd_tabela IS NOT NULL)
       AND coalesce(public.tenancia_classe(c.oid), '') NOT IN ('C', 'S')
       AND coalesce((SELECT tt.tet_fl_leitura FROM public.tenancia_tabela tt WHERE tt.tet_ds_tabela = format('%I.%I', n.nspname, c.relname)), '')
           NOT IN ('S', 'A')
       AND c.oid NOT IN (SELECT to_regclass(x) FROM unnest(ARRAY['public.rede', 'public.empresa']) x)
  LOOP
    IF t.identidade THEN
      nome := pg_get_serial_sequence(t.tabela::text, t.attname);
      EXECUTE format('ALTER TABLE %s ALTER COLUMN %I DROP IDENTITY', t.tabela, t.attname);
      EXECUTE format('CREATE SEQUENCE %s OWNED BY %s.%I', nome, t.tabela, t.attname);
      EXECUTE format('SELECT setval(%L, greatest(1, (SELECT max(%I) FROM %s)))', nome, t.attname, t.tabela);
      sequencia := to_regclass(nome);
    ELSE
      sequencia := coalesce(t.padrao, t.listada);
    END IF;
    IF NOT coalesce(t.marcada, false) THEN
      EXECUTE format('ALTER TABLE %s ALTER COLUMN %I SET DEFAULT public.chave_tirada_pelo_banco()', t.tabela, t.attname);
    END IF;
    raiz := public.tenancia_escopo_raiz(t.nome);
    escopo := public.tenancia_coluna(t.nome);
    IF coalesce(raiz, '') NOT IN ('E', 'R') OR escopo IS NULL THEN
      raiz := NULL;
      escopo := NULL;
    END IF;
    curta := t.tabela = 'public.usuario'::regclass AND sequencia IS NOT NULL;
    INSERT INTO sigilo.chave_de_tabela (cht_cd_tabela, cht_ds_coluna, cht_cd_sequencia, cht_fl_escopo, cht_ds_escopo, cht_fl_curta)
    VALUES (t.tabela, t.attname, sequencia, raiz, escopo, curta)
    ON CONFLICT (cht_cd_tabela) DO UPDATE SET cht_ds_coluna = EXCLUDED.cht_ds_coluna, cht_cd_sequencia = EXCLUDED.cht_cd_sequencia,
      cht_fl_escopo = EXCLUDED.cht_fl_escopo, cht_ds_escopo = EXCLUDED.cht_ds_escopo, cht_fl_curta = EXCLUDED.cht_fl_curta;
    -- A short code's trigger is told its sequence.
    argumentos := format('%L, %L, %L', t.attname, coalesce(raiz, ''), coalesce(escopo, ''))
                  || CASE WHEN curta THEN format(', %L', sequencia::text) ELSE '' END;
    CONTINUE WHEN EXISTS (SELECT FROM pg_trigger g WHERE g.tgrelid = t.tabela AND g.tgname = 'zz_chave_da_rede'
                             AND encode(g.tgargs, 'escape') = t.attname || '\000' || coalesce(raiz, '') || '\000' || coalesce(escopo, '') || '\000'
                                 || CASE WHEN curta THEN sequencia::text || '\000' ELSE '' END);
    EXECUTE format('DROP TRIGGER IF EXISTS zz_chave_da_rede ON %s', t.tabela);
    -- Named to fire after the table's other BEFORE triggers, which fill a child's network or set its key.
    EXECUTE format('CREATE TRIGGER zz_chave_da_rede BEFORE INSERT OR UPDATE OF %I ON %s FOR EACH ROW '
                   'EXECUTE FUNCTION sigilo.chave_da_rede(%s)', t.attname, t.tabela, argumentos);
    feitas := feitas + 1;
  END LOOP;
  DELETE FROM sigilo.chave_de_tabela k WHERE NOT EXISTS (SELECT FROM pg_class c WHERE c.oid = k.cht_cd_tabela);
  RETURN feitas;
END
$$;
REVOKE ALL ON FUNCTION sigilo.guarda_chaves_das_tabelas(regclass) FROM PUBLIC;
SELECT sigilo.guarda_chaves_das_tabelas();

-- The spaces start past the high bits of every key written before, in every table the database draws
-- keys for and every one whose key is one whole number; then every network has its space.
DO $$
DECLARE
  t record;
  alta bigint := 0;
  n bigint;
BEGIN
  FOR t IN SELECT i.indrelid::regclass AS tabela, a.attname FROM pg_index i
             JOIN pg_class c ON c.oid = i.indrelid JOIN pg_namespace s ON s.oid = c.relnamespace
             JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0]
            WHERE i.indisprimary AND i.indnkeyatts = 1 AND c.relkind IN ('r', 'p') AND NOT c.relispartition
              AND s.nspname NOT LIKE 'pg\_%' AND s.nspname NOT IN ('information_schema', 'sigilo', 'auxiliares')
              AND a.atttypid IN ('int8'::regtype, 'numeric'::regtype) LOOP
    EXECUTE format('SELECT coalesce(max(%I), 0)::bigint >> 33 FROM %s', t.attname, t.tabela) INTO n;
    alta := greatest(alta, n);
  END LOOP;
  PERFORM setval('sigilo.espaco_de_chaves_numero', greatest(alta + 1, CASE WHEN is_called THEN last_value + 1 ELSE last_value END), false)
     FROM sigilo.espaco_de_chaves_numero;
END
$$;
INSERT INTO sigilo.espaco_de_chaves (red_cd_rede, esc_nr_espaco)
SELECT r.red_cd_rede, nextval('sigilo.espaco_de_chaves_numero') FROM (SELECT red_cd_rede FROM public.rede ORDER BY 1) r
ON CONFLICT (red_cd_rede) DO NOTHING;

-- The next key of a table (the program's own numbering while workstations drew their keys): the next
-- of the session's network's count of that table, for a table the session's role inserts into. The
-- owner's own numbering (its fixtures and migrations, with no session) stays below every network's
-- space: the next of the key's sequence, or past the table's highest key there.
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
      RETURN nextval(sequencia);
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

-- The old workstations' range form: `n` keys of the table whose key `seq` was drawn from, as a key step's.
CREATE OR REPLACE FUNCTION public.set_range_generator(seq text, n integer)
 RETURNS TABLE(retorno text)
 LANGUAGE plpgsql SET search_path = pg_catalog, public
AS $function$
DECLARE
  chaves text;
BEGIN
  IF n IS NULL OR n < 1 THEN
    RETURN QUERY SELECT '[]'::text;
    RETURN;
  END IF;
  IF n > 100000 THEN
    RAISE EXCEPTION 'Uma faixa de chaves tem no máximo 100000 chaves; foram pedidas %.', n USING ERRCODE = '54000';
  END IF;
  chaves := public.passo_de_chaves(seq, n::bigint);
  IF strpos(chaves, ',') > 0 THEN
    RETURN QUERY SELECT array_to_json(string_to_array(chaves, ',')::bigint[])::text;
    RETURN;
  END IF;
  RETURN QUERY SELECT array_to_json(ARRAY(SELECT generate_series(chaves::bigint, chaves::bigint + n - 1)))::text;
END
$function$;
REVOKE ALL ON FUNCTION public.set_range_generator(text, integer) FROM PUBLIC;

DROP FUNCTION IF EXISTS public.chave_nova(regclass);
DROP FUNCTION IF EXISTS sigilo.entrega_chaves(text, bigint, text, bigint, name);
DROP FUNCTION IF EXISTS sigilo.guarda_chaves(text, text, bigint[]);
DROP FUNCTION IF EXISTS sigilo.confere_chaves(text, text[], text[], bigint[], boolean);
DROP FUNCTION IF EXISTS sigilo.sequencia_da_chave(text, text);
DROP FUNCTION IF EXISTS sigilo.chave_limites();
DROP FUNCTION IF EXISTS sigilo.confere_limites(bigint, integer);
DROP FUNCTION IF EXISTS sigilo.guarda_faixa(text, bigint, oid, oid, bigint[]);
DROP FUNCTION IF EXISTS sigilo.chave_da_sessao(text, oid, oid, bigint);
DROP FUNCTION IF EXISTS sigilo.usa_chaves(text, oid, int8multirange);
DROP FUNCTION IF EXISTS sigilo.confere_chave_escrita();
DROP FUNCTION IF EXISTS sigilo.usa_chaves_escritas();
DROP FUNCTION IF EXISTS sigilo.arruma_chaves(interval);
DROP FUNCTION IF EXISTS sigilo.milissegundo_da_chave();
DROP FUNCTION IF EXISTS sigilo.chave_da_contagem(bigint, bigint);
DROP FUNCTION IF EXISTS sigilo.faixa_da_reserva(bigint);
DROP FUNCTION IF EXISTS sigilo.sequencia_do_padrao(text);
DROP FUNCTION IF EXISTS sigilo.faixas_do_passo(bigint, bigint);
DROP FUNCTION IF EXISTS sigilo.chaves_do_passo(bigint, bigint);
DROP FUNCTION IF EXISTS sigilo.chave_estreita(regclass, name);
DROP FUNCTION IF EXISTS sigilo.bloco_de_chaves(regclass, regclass, name, bigint);
DROP FUNCTION IF EXISTS sigilo.bloco_de_chaves(regclass, regclass, name, integer);
DROP FUNCTION IF EXISTS sigilo.fecha_sequencias_das_chaves();
DROP FUNCTION IF EXISTS public.chaves_prepara();
DROP TABLE IF EXISTS sigilo.chave_faixa, sigilo.chave_entregue, sigilo.passo_recente, sigilo.semente_chave;
DROP SCHEMA IF EXISTS chaves CASCADE;

-- The server's housekeeping, on its own connection: the sessions idle past the logged-in idle time,
-- and the networks' counts of past minutes and days.
CREATE OR REPLACE FUNCTION sigilo.arruma_sessoes(ociosa interval) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  n bigint;
BEGIN
  DELETE FROM sigilo.sessao WHERE ses_ts_uso < now() - ociosa;
  GET DIAGNOSTICS n = ROW_COUNT;
  DELETE FROM sigilo.chave_contagem_minuto WHERE chm_ts_minuto < date_trunc('minute', now()) - interval '1 hour';
  DELETE FROM sigilo.chave_contagem WHERE chc_ts_hora < date_trunc('hour', now()) - interval '1 day';
  RETURN n;
END
$$;
REVOKE ALL ON FUNCTION sigilo.arruma_sessoes(interval) FROM PUBLIC;

-- A lock says what it guards. A company's numbering (of a fiscal series, of an account's remittances,
-- of its freight bills' identification) is the session's company's, whatever the caller names: the key
-- mixes the session's company (quorvane.empresa) with the numbering's name, so naming another company's
-- series holds up none of its saves. Held to the end of the transaction.
CREATE OR REPLACE FUNCTION public.trava_numeracao(numeracao text) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT pg_advisory_xact_lock(hashtextextended('numeracao:' || coalesce(numeracao, ''),
                                                coalesce(nullif(current_setting('quorvane.empresa', true), '')::bigint, 0)))
$$;
REVOKE ALL ON FUNCTION public.trava_numeracao(text) FROM PUBLIC;

CREATE OR REPLACE FUNCTION public.nfe_trava_serie(empresa bigint, ambiente bigint, modelo bigint, serie bigint)
RETURNS void LANGUAGE sql AS $$
  SELECT public.trava_numeracao(concat_ws(':', 'nfe', empresa, ambiente, modelo, serie))
$$;

CREATE OR REPLACE FUNCTION public.cte_trava_serie(empresa bigint, ambiente bigint, serie bigint)
RETURNS void LANGUAGE sql AS $$
  SELECT public.trava_numeracao(concat_ws(':', 'cte', empresa, ambiente, serie))
$$;

CREATE OR REPLACE FUNCTION public.cteos_trava_serie(empresa bigint, ambiente bigint, serie text)
RETURNS void LANGUAGE sql AS $$
  SELECT public.trava_numeracao(concat_ws(':', 'cteos', empresa, ambiente, serie))
$$;

CREATE OR REPLACE FUNCTION financeiro.exige_remessa_nova(compensacao text, agencia text, dig_agencia text,
                                                         conta text, dig_conta text, cnab text, numero bigint)
RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM public.trava_numeracao('remessa;' || coalesce(compensacao, '') || ';' || coalesce(agencia, '') || ';' ||
                                 coalesce(dig_agencia, '') || ';' || coalesce(conta, '') || ';' || coalesce(dig_conta, ''));
  IF EXISTS (SELECT 1 FROM financeiro.boleto
              WHERE bol_ds_compensacao_banco = compensacao AND bol_ds_agencia = agencia
                AND coalesce(bol_ds_digito_agencia, '') = coalesce(dig_agencia, '') AND bol_ds_conta = conta
                AND bol_ds_digito_conta = dig_conta AND bol_ds_cnab = cnab
                AND (CASE WHEN TRIM(bol_ds_remassa) ~ '^[0-9]{1,18}$' THEN TRIM(bol_ds_remassa)::bigint END) = numero) THEN
    RAISE EXCEPTION 'Remessa % já gerada para esta conta em outra estação. Gere novamente.', numero
      USING ERRCODE = 'P0001';
  END IF;
  RETURN 1;
END
$$;

CREATE OR REPLACE FUNCTION public.doccob_identificacao(p_empresa bigint, p_momento timestamp)
RETURNS varchar(12)
LANGUAGE plpgsql AS $$
DECLARE
  v_minuto timestamp := date_trunc('minute', p_momento);
  v_base text;
BEGIN
  PERFORM public.trava_numeracao(concat_ws(':', 'doccob', p_empresa));
  LOOP
    v_base := 'COB' || to_char(v_minuto, 'DDMMHH24MI');
    FOR d IN 0..8 LOOP
      IF NOT EXISTS (SELECT 1 FROM public.doccob
                      WHERE doc_cd_empresa = p_empresa AND doc_ds_identificacao = v_base || d) THEN
        RETURN v_base || d;
      END IF;
    END LOOP;
    v_minuto := v_minuto + interval '1 minute';
  END LOOP;
END
$$;

DROP FUNCTION IF EXISTS public.trava_transacao(bigint);
DROP FUNCTION IF EXISTS public.trava_transacao(bigint, bigint);
DROP FUNCTION IF EXISTS public.trava_transacao(integer, integer);

-- The numbering triggers that lock a table's count of a company run as the owner, whose locks they
-- are: a trigger fires for whoever writes the row, and the row rules keep that row to the session's
-- company.
ALTER FUNCTION public.numera_codigo_externo() SECURITY DEFINER SET search_path = pg_catalog, public;
ALTER FUNCTION public.nfs_numero_livre() SECURITY DEFINER SET search_path = pg_catalog, public;
ALTER FUNCTION public.pedido_tray_unico() SECURITY DEFINER SET search_path = pg_catalog, public;
ALTER FUNCTION sigilo.filiais_por_dia() SECURITY DEFINER SET search_path = pg_catalog, sigilo, public;

-- The functions the program's role may call beyond its tables' rights: `fun_fl_comando` is 'S' for those
-- the program's statements may call, 'N' for those only the server calls on the role's connection (a
-- session's check and clock, a save's record, a key step, a lock a function of the schema takes).
ALTER TABLE sigilo.funcao_do_programa ADD COLUMN IF NOT EXISTS fun_fl_comando char(1) NOT NULL DEFAULT 'N'
  CHECK (fun_fl_comando IN ('S', 'N'));
DELETE FROM sigilo.funcao_do_programa WHERE (fun_ds_esquema, fun_ds_nome) = ('public', 'trava_transacao');
INSERT INTO sigilo.funcao_do_programa (fun_ds_esquema, fun_ds_nome, fun_fl_comando) VALUES
  ('public', 'passo_de_chaves', 'N'), ('public', 'conta_chaves', 'N'), ('public', 'trava_numeracao', 'N'),
  ('public', 'set_range_generator', 'S')
ON CONFLICT (fun_ds_esquema, fun_ds_nome) DO UPDATE SET fun_fl_comando = EXCLUDED.fun_fl_comando;
UPDATE sigilo.funcao_do_programa SET fun_fl_comando = 'S'
 WHERE (fun_ds_esquema, fun_ds_nome) IN (('public', 'chave_seguinte'), ('public', 'pessoas_contendo'),
                                         ('public', 'produtos_contendo'), ('public', 'aceita_adesao_rede'));

-- The program's role (see 1200): its rights given from nothing at every start by the tables' classes.
-- No function's source is changed here: the schema's functions take their locks by name where they take
-- them (public.trava_numeracao, or as the owner in a trigger).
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
    -- The session's setting is read once per statement (the sub-select), not once per row.
    regra := format('%I = (SELECT nullif(current_setting(%L, true), '''')::integer)', coluna,
                    CASE public.tenancia_escopo_raiz(s) WHEN 'E' THEN 'quorvane.empresa' ELSE 'quorvane.rede' END);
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

-- After the tables' rights, at every start (see 1861): the program's role draws no sequence (its keys
-- come from its network's counts), changes and does not make or remove the tables listed with
-- tet_fl_leitura 'A', and runs, of the functions that run as their owner, those the list holds.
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
  DROP FUNCTION IF EXISTS public.usa_relogio_da_empresa(bigint, boolean);
  FOR s IN SELECT format('%s', to_regclass(tet_ds_tabela)) FROM public.tenancia_tabela
            WHERE tet_fl_leitura = 'A' AND to_regclass(tet_ds_tabela) IS NOT NULL LOOP
    EXECUTE format('REVOKE INSERT, DELETE, TRUNCATE ON %s FROM %I', s, papel);
  END LOOP;
  FOR s IN SELECT nspname FROM pg_namespace
            WHERE nspname NOT LIKE 'pg\_%' AND nspname <> 'information_schema'
              AND (nspowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) OR nspname = 'public') LOOP
    EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM %I, PUBLIC', s, papel);
  END LOOP;
  EXECUTE format('ALTER DEFAULT PRIVILEGES REVOKE ALL ON SEQUENCES FROM %I, PUBLIC', papel);

  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE p.prosecdef AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
              AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC, %I', f, papel);
  END LOOP;
  EXECUTE format('GRANT USAGE ON SCHEMA acesso TO %I', papel);
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
             JOIN sigilo.funcao_do_programa l ON l.fun_ds_esquema = n.nspname AND l.fun_ds_nome = p.proname LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %I', f, papel);
  END LOOP;

  FOR t IN SELECT p.polrelid::regclass AS tabela, pg_get_expr(p.polqual, p.polrelid) AS uso,
                  pg_get_expr(p.polwithcheck, p.polrelid) AS grava
             FROM pg_policy p WHERE p.polname = 'tenancia' AND pg_get_expr(p.polqual, p.polrelid) LIKE '%)::integer%' LOOP
    EXECUTE format('ALTER POLICY tenancia ON %s USING (%s) WITH CHECK (%s)', t.tabela,
                   replace(t.uso, ')::integer', ')::bigint'), replace(t.grava, ')::integer', ')::bigint'));
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION public.restringe_acesso_programa(text) FROM PUBLIC;
