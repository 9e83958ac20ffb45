-- The layout of a key the database draws, 64-bit signed and positive, as it is kept, sent (the
-- server writes it as the integer's digits) and read (the workstation reads it as int64):
--
--     key = space × 2^32 + n        space: 31 bits, 1 .. 2^31 - 1    n: 32 bits, 1 .. 2^32 - 1
--
-- so every key is below 2^63, a network's space is its key's bits from the 32nd up (key >> 32) and
-- the count of a table within it the 32 bits below. Spaces 0 and 1 (the keys below 2^33) are the
-- keys written before any network had a space and the owner's own numbering; the first space given
-- is 2. The ceiling: 2^31 - 2 networks (2,147,483,646; Brazil has some 60 million CNPJs and CPFs in
-- business, the networks being far fewer), each with 2^32 - 1 keys of each table (4,294,967,295).
-- A network given its space before this layout (20 bits times 2^33) keeps its keys as they are: its
-- old space s held the keys s × 2^33 + c, which are (2s) × 2^32 + c, so it holds the space 2s now,
-- its counts going on where they were (its count of a table past 2^32 - 1, were there one, is at its
-- end), and 2s + 1 is given to no one.
--
-- A network's space and its code are drawn when its row is written and taken only if the
-- transaction commits: each is the next of a count kept in a row of the owner's
-- (sigilo.numero_de_cadastro), moved by the writing transaction and so rolled back with it. A
-- registration refused for any reason (its document held by another company, a field the row
-- refuses) spends neither; the registrations of the installation take turns on that row from the
-- draw to their commit, a few milliseconds each. No sequence gives either any more: a sequence's
-- value is spent whether its transaction commits or not.

CREATE TABLE IF NOT EXISTS sigilo.numero_de_cadastro (
  ncd_ds_numero text PRIMARY KEY CHECK (ncd_ds_numero IN ('rede', 'espaco')),
  ncd_nr_ultimo bigint NOT NULL CHECK (ncd_nr_ultimo >= 0)
);
REVOKE ALL ON sigilo.numero_de_cadastro FROM PUBLIC;

-- The old spaces in the new layout: s becomes 2s (through the negatives, as the numbers are unique).
ALTER TABLE sigilo.espaco_de_chaves DROP CONSTRAINT IF EXISTS espaco_de_chaves_esc_nr_espaco_check;
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_constraint WHERE conname = 'espaco_de_chaves_de_31_bits'
                    AND conrelid = 'sigilo.espaco_de_chaves'::regclass) THEN
    UPDATE sigilo.espaco_de_chaves SET esc_nr_espaco = -2 * esc_nr_espaco;
    UPDATE sigilo.espaco_de_chaves SET esc_nr_espaco = -esc_nr_espaco;
    ALTER TABLE sigilo.espaco_de_chaves ADD CONSTRAINT espaco_de_chaves_de_31_bits
      CHECK (esc_nr_espaco BETWEEN 2 AND 2147483647);
  END IF;
END
$$;

-- The counts start past every space given and every key written (its high bits), and past the
-- network codes the sequence gave.
DO $$
DECLARE
  t record;
  alta bigint := 1;
  n bigint;
BEGIN
  FOR t IN SELECT i.indrelid::regclass AS tabela, a.attname FROM pg_index i
             JOIN pg_class c ON c.oid = i.indrelid JOIN pg_namespace s ON s.oid = c.relnamespace
             JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0]
            WHERE i.indisprimary AND i.indnkeyatts = 1 AND c.relkind IN ('r', 'p') AND NOT c.relispartition
              AND s.nspname NOT LIKE 'pg\_%' AND s.nspname NOT IN ('information_schema', 'sigilo', 'auxiliares')
              AND a.atttypid IN ('int8'::regtype, 'numeric'::regtype) LOOP
    EXECUTE format('SELECT coalesce(max(%I), 0)::bigint >> 32 FROM %s', t.attname, t.tabela) INTO n;
    alta := greatest(alta, n);
  END LOOP;
  alta := greatest(alta, (SELECT coalesce(max(esc_nr_espaco) + 1, 0) FROM sigilo.espaco_de_chaves));
  INSERT INTO sigilo.numero_de_cadastro (ncd_ds_numero, ncd_nr_ultimo) VALUES ('espaco', alta)
  ON CONFLICT (ncd_ds_numero) DO UPDATE SET ncd_nr_ultimo = greatest(sigilo.numero_de_cadastro.ncd_nr_ultimo, EXCLUDED.ncd_nr_ultimo);
  INSERT INTO sigilo.numero_de_cadastro (ncd_ds_numero, ncd_nr_ultimo)
  SELECT 'rede', greatest((SELECT coalesce(max(red_cd_rede), 0) FROM public.rede),
                          (SELECT CASE WHEN is_called THEN last_value ELSE last_value - 1 END FROM public.rede_red_cd_rede_seq))
  ON CONFLICT (ncd_ds_numero) DO UPDATE SET ncd_nr_ultimo = greatest(sigilo.numero_de_cadastro.ncd_nr_ultimo, EXCLUDED.ncd_nr_ultimo);
END
$$;

-- The next of count `numero` no row holds yet (`livre`: whether a number is free; a row written with
-- its own number, as the owner's fixtures do, is passed over, never given again), moved by this
-- transaction; its row is held to the commit.
CREATE OR REPLACE FUNCTION sigilo.tira_numero_de_cadastro(numero text) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  n bigint;
BEGIN
  LOOP
    UPDATE sigilo.numero_de_cadastro SET ncd_nr_ultimo = ncd_nr_ultimo + 1 WHERE ncd_ds_numero = numero
    RETURNING ncd_nr_ultimo INTO n;
    EXIT WHEN CASE numero
                WHEN 'rede' THEN NOT EXISTS (SELECT FROM public.rede r WHERE r.red_cd_rede = n)
                ELSE NOT EXISTS (SELECT FROM sigilo.espaco_de_chaves e WHERE e.esc_nr_espaco = n)
              END;
  END LOOP;
  RETURN n;
END
$$;
REVOKE ALL ON FUNCTION sigilo.tira_numero_de_cadastro(text) FROM PUBLIC;

-- A new network's code: the default of public.rede's key (given again at every start, after the
-- mapping, which gives the key its sequence's default: sigilo.numera_redes_no_cadastro).
CREATE OR REPLACE FUNCTION sigilo.codigo_de_rede_novo() RETURNS bigint
LANGUAGE sql VOLATILE SET search_path = pg_catalog AS $$
  SELECT sigilo.tira_numero_de_cadastro('rede')
$$;
REVOKE ALL ON FUNCTION sigilo.codigo_de_rede_novo() FROM PUBLIC;

CREATE OR REPLACE FUNCTION sigilo.numera_redes_no_cadastro() RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
BEGIN
  IF (SELECT pg_get_expr(d.adbin, d.adrelid) FROM pg_attrdef d JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
       WHERE d.adrelid = 'public.rede'::regclass AND a.attname = 'red_cd_rede') IS DISTINCT FROM 'sigilo.codigo_de_rede_novo()' THEN
    ALTER TABLE public.rede ALTER COLUMN red_cd_rede SET DEFAULT sigilo.codigo_de_rede_novo();
  END IF;
END
$$;
REVOKE ALL ON FUNCTION sigilo.numera_redes_no_cadastro() FROM PUBLIC;
SELECT sigilo.numera_redes_no_cadastro();

-- A network's space, drawn as its row is written: taken with its transaction, or not at all.
CREATE OR REPLACE FUNCTION sigilo.da_espaco_de_chaves() RETURNS trigger
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  espaco bigint;
BEGIN
  IF EXISTS (SELECT FROM sigilo.espaco_de_chaves e WHERE e.red_cd_rede = NEW.red_cd_rede) THEN
    RETURN NULL;
  END IF;
  espaco := sigilo.tira_numero_de_cadastro('espaco');
  IF espaco > 2147483647 THEN
    RAISE EXCEPTION 'o servidor já deu todos os seus % espaços de chaves; nenhuma rede nova cabe nele', 2147483646
      USING ERRCODE = '54000';
  END IF;
  INSERT INTO sigilo.espaco_de_chaves (red_cd_rede, esc_nr_espaco) VALUES (NEW.red_cd_rede, espaco);
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION sigilo.da_espaco_de_chaves() FROM PUBLIC;
DROP SEQUENCE IF EXISTS sigilo.espaco_de_chaves_numero;

-- `quantas` keys of network `rede` for table `tabela`: the first of the run (the others follow it).
-- One statement on the network's row; a network's last key of a table is 2^32 - 1 past its space's
-- first.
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
  IF contagem >= 4294967296 THEN
    RAISE EXCEPTION 'a rede tirou todas as chaves da tabela %', tabela::regclass USING ERRCODE = '54000';
  END IF;
  RETURN (espaco << 32) | (contagem - quantas + 1);
END
$$;
REVOKE ALL ON FUNCTION sigilo.tira_chaves(bigint, oid, bigint) FROM PUBLIC;

-- The row check and the draw of a row's key (see 1880), the key's space being its bits from the 32nd up.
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
