-- The database itself keeps a table's drawn keys to the sessions they were handed to: a row written
-- by the program's role (or by the logins' role) into a table whose key column draws from a sequence
-- carries, in that column, a key handed to its session for that table (a key step, or the key forms'
-- draw by the sequence's name) and not written yet, or the key its own default (or nextval) has just
-- drawn in this request. Whatever shape the statement has (a star, ROW(...).*, a CTE, a chain, a
-- function that writes), a chosen key is refused here, before the table's unique index is reached, in
-- the same words whether another company holds it or no one does. The statement check stays in front
-- of it as the early refusal.
--
-- Handed keys are kept as ranges, one row per key step, bounded per network in count and lifetime;
-- the server's housekeeping removes the expired ones on a connection of its own.

CREATE TABLE IF NOT EXISTS sigilo.chave_faixa (
  chf_cd_faixa bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  ses_ds_hash text NOT NULL,
  red_cd_rede bigint NOT NULL,
  che_cd_sequencia oid NOT NULL,
  -- The table a key step drew them for; 0 for keys drawn by the sequence's name (any table drawing
  -- from it).
  che_cd_tabela oid NOT NULL DEFAULT 0,
  -- The keys not written yet.
  chf_fx_chaves int8multirange NOT NULL,
  -- How many ranges it held when handed: what it costs the network's bound.
  chf_nr_faixas integer NOT NULL,
  chf_ts_entrega timestamp NOT NULL DEFAULT LOCALTIMESTAMP
);
CREATE INDEX IF NOT EXISTS chave_faixa_sessao ON sigilo.chave_faixa (ses_ds_hash, che_cd_sequencia);
CREATE INDEX IF NOT EXISTS chave_faixa_rede ON sigilo.chave_faixa (red_cd_rede, chf_ts_entrega);
CREATE INDEX IF NOT EXISTS chave_faixa_entrega ON sigilo.chave_faixa (chf_ts_entrega);

-- A network's bounds: handed ranges not yet written nor expired, and how long a handed key lasts
-- (as long as an idle session).
CREATE OR REPLACE FUNCTION sigilo.chave_limites(OUT passos integer, OUT faixas integer, OUT validade interval)
LANGUAGE sql IMMUTABLE AS $$ SELECT 5000, 50000, interval '12 hours' $$;

-- The keys handed and not written before this file, one row per session and sequence.
DO $$
BEGIN
  IF to_regclass('sigilo.chave_entregue') IS NOT NULL THEN
    INSERT INTO sigilo.chave_faixa (ses_ds_hash, red_cd_rede, che_cd_sequencia, che_cd_tabela, chf_fx_chaves, chf_nr_faixas,
                                    chf_ts_entrega)
    SELECT e.ses_ds_hash, s.red_cd_rede, e.che_cd_sequencia, e.che_cd_tabela, range_agg(int8range(e.che_cd_chave, e.che_cd_chave, '[]')),
           1, min(e.che_ts_entrega)
      FROM sigilo.chave_entregue e JOIN sigilo.sessao s ON s.ses_ds_hash = e.ses_ds_hash
     GROUP BY e.ses_ds_hash, s.red_cd_rede, e.che_cd_sequencia, e.che_cd_tabela;
    UPDATE sigilo.chave_faixa f SET chf_nr_faixas = (SELECT count(*) FROM unnest(f.chf_fx_chaves));
    DROP TABLE sigilo.chave_entregue;
  END IF;
END
$$;

-- Refuses a step of network `rede` that would pass its bounds with `faixas` more ranges.
CREATE OR REPLACE FUNCTION sigilo.confere_limites(rede bigint, faixas integer) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, public AS $$
DECLARE
  limite record := sigilo.chave_limites();
  usados record;
BEGIN
  SELECT count(*) AS passos, coalesce(sum(chf_nr_faixas), 0) AS faixas INTO usados
    FROM sigilo.chave_faixa
   WHERE red_cd_rede = rede AND chf_ts_entrega > LOCALTIMESTAMP - limite.validade;
  IF usados.passos >= limite.passos OR usados.faixas + faixas > limite.faixas THEN
    RAISE EXCEPTION 'a rede já tem % passos de chaves por gravar (% faixas); o limite é de % passos e % faixas, por %',
      usados.passos, usados.faixas, limite.passos, limite.faixas, limite.validade USING ERRCODE = '54000';
  END IF;
END
$$;
REVOKE ALL ON FUNCTION sigilo.confere_limites(bigint, integer) FROM PUBLIC;

-- Keeps `chaves` (drawn from `sequencia`, for `tabela` or 0) as the session's, within its network's
-- bounds; past them nothing is kept and the step is refused.
CREATE OR REPLACE FUNCTION sigilo.guarda_faixa(sessao_hash text, rede bigint, sequencia oid, tabela oid, chaves bigint[])
RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  faixas int8multirange;
  quantas integer;
BEGIN
  SELECT range_agg(int8range(k, k, '[]')) INTO faixas FROM unnest(chaves) k WHERE k IS NOT NULL;
  IF faixas IS NULL THEN
    RETURN;
  END IF;
  SELECT count(*) INTO quantas FROM unnest(faixas);
  -- One network's steps take turns, so its own draws do not cut one another's ranges apart.
  PERFORM pg_advisory_xact_lock(715220, (rede % 2147483647)::integer);
  PERFORM sigilo.confere_limites(rede, quantas);
  INSERT INTO sigilo.chave_faixa (ses_ds_hash, red_cd_rede, che_cd_sequencia, che_cd_tabela, chf_fx_chaves, chf_nr_faixas)
  VALUES (sessao_hash, rede, sequencia, tabela, faixas, quantas);
END
$$;
REVOKE ALL ON FUNCTION sigilo.guarda_faixa(text, bigint, oid, oid, bigint[]) FROM PUBLIC;

-- Whether `chave` of `sequencia` is handed to the session for `tabela` and not yet written (nor
-- expired).
CREATE OR REPLACE FUNCTION sigilo.chave_da_sessao(sessao_hash text, sequencia oid, tabela oid, chave bigint) RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog, public AS $$
  SELECT EXISTS (SELECT FROM sigilo.chave_faixa
                  WHERE ses_ds_hash = sessao_hash AND che_cd_sequencia = sequencia AND che_cd_tabela IN (0, tabela)
                    AND chf_fx_chaves @> chave AND chf_ts_entrega > LOCALTIMESTAMP - (sigilo.chave_limites()).validade)
$$;
REVOKE ALL ON FUNCTION sigilo.chave_da_sessao(text, oid, oid, bigint) FROM PUBLIC;

-- The keys `usadas` of `sequencia` are the session's no longer (they were written).
CREATE OR REPLACE FUNCTION sigilo.usa_chaves(sessao_hash text, sequencia oid, usadas int8multirange) RETURNS void
LANGUAGE sql VOLATILE SET search_path = pg_catalog, public AS $$
  DELETE FROM sigilo.chave_faixa
   WHERE ses_ds_hash = sessao_hash AND che_cd_sequencia = sequencia AND chf_fx_chaves && usadas
     AND isempty(chf_fx_chaves - usadas);
  UPDATE sigilo.chave_faixa SET chf_fx_chaves = chf_fx_chaves - usadas
   WHERE ses_ds_hash = sessao_hash AND che_cd_sequencia = sequencia AND chf_fx_chaves && usadas;
$$;
REVOKE ALL ON FUNCTION sigilo.usa_chaves(text, oid, int8multirange) FROM PUBLIC;

-- A row's keys, before it is written: the trigger's arguments are pairs of a key column and the oid
-- of the sequence its default draws. The schema's owner (migrations, the server's own writes) passes.
CREATE OR REPLACE FUNCTION sigilo.confere_chave_escrita() RETURNS trigger
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  sessao text;
  novo jsonb;
  velho jsonb;
  i integer := 0;
  sequencia oid;
  chave bigint;
  acabada boolean;
BEGIN
  IF pg_has_role(session_user, (SELECT relowner FROM pg_class WHERE oid = TG_RELID), 'MEMBER') THEN
    RETURN NEW;
  END IF;
  novo := to_jsonb(NEW);
  IF TG_OP = 'UPDATE' THEN
    velho := to_jsonb(OLD);
  END IF;
  WHILE i + 1 < TG_NARGS LOOP
    chave := (novo ->> TG_ARGV[i])::bigint;
    sequencia := TG_ARGV[i + 1]::oid;
    IF chave IS NOT NULL AND (velho IS NULL OR (velho -> TG_ARGV[i]) IS DISTINCT FROM (novo -> TG_ARGV[i])) THEN
      -- The key the row's own default (or nextval) has just drawn in this request is new to everyone.
      acabada := false;
      BEGIN
        acabada := chave = currval(sequencia::regclass);
      EXCEPTION WHEN object_not_in_prerequisite_state THEN
        acabada := false;
      END;
      IF NOT acabada THEN
        sessao := nullif(current_setting('quorvane.sessao', true), '');
        IF sessao IS NULL OR NOT sigilo.chave_da_sessao(sessao, sequencia, TG_RELID, chave) THEN
          RAISE EXCEPTION 'a chave % da coluna % da tabela %.% não foi entregue a esta sessão pelo servidor (uma chave vem do passo de chaves da cadeia, ou do valor padrão da coluna)',
            chave, TG_ARGV[i], TG_TABLE_SCHEMA, TG_TABLE_NAME USING ERRCODE = '42501';
        END IF;
        -- A changed key is the session's no longer at once (an insert's, once its statement ends).
        IF TG_OP = 'UPDATE' THEN
          PERFORM sigilo.usa_chaves(sessao, sequencia, int8multirange(int8range(chave, chave, '[]')));
        END IF;
      END IF;
    END IF;
    i := i + 2;
  END LOOP;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION sigilo.confere_chave_escrita() FROM PUBLIC;

-- Once an insert's rows are in: the keys they took are the session's no longer, so a key is written
-- once (its row deleted, it is not taken again).
CREATE OR REPLACE FUNCTION sigilo.usa_chaves_escritas() RETURNS trigger
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  sessao text := nullif(current_setting('quorvane.sessao', true), '');
  i integer := 0;
  usadas int8multirange;
BEGIN
  IF sessao IS NULL OR pg_has_role(session_user, (SELECT relowner FROM pg_class WHERE oid = TG_RELID), 'MEMBER')
     OR NOT EXISTS (SELECT FROM sigilo.chave_faixa WHERE ses_ds_hash = sessao) THEN
    RETURN NULL;
  END IF;
  WHILE i + 1 < TG_NARGS LOOP
    EXECUTE format('SELECT range_agg(int8range(k, k, ''[]'')) FROM (SELECT %I::bigint AS k FROM novas) n WHERE k IS NOT NULL',
                   TG_ARGV[i]) INTO usadas;
    IF usadas IS NOT NULL THEN
      PERFORM sigilo.usa_chaves(sessao, TG_ARGV[i + 1]::oid, usadas);
    END IF;
    i := i + 2;
  END LOOP;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION sigilo.usa_chaves_escritas() FROM PUBLIC;

-- Every table with a server-handed key, found in the catalog: a table of a company or a network (not
-- a shared code list nor the server's own, nor one the program only reads), in the program's schemas,
-- with an integer column whose default draws a sequence (or an identity). Each gets the two triggers,
-- made again where its key columns changed. Run by this file and at every start, after the files
-- and the mapping (which may add such tables); with `so`, that table's alone. Answers how many tables
-- it (re)made.
CREATE OR REPLACE FUNCTION sigilo.guarda_chaves_das_tabelas(so regclass DEFAULT NULL) RETURNS integer
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public SET client_min_messages = warning AS $$
DECLARE
  t record;
  feitas integer := 0;
BEGIN
  FOR t IN
    WITH colunas AS (
      SELECT c.oid AS tabela, a.attnum, a.attname,
             coalesce(CASE WHEN a.attidentity <> '' THEN pg_get_serial_sequence(format('%I.%I', n.nspname, c.relname), a.attname)::regclass END,
                      to_regclass(substring(pg_get_expr(d.adbin, d.adrelid) FROM '^nextval\(''([^'']+)''::regclass\)$'))) AS sequencia
        FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
        JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
        LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum
       WHERE c.relkind IN ('r', 'p') AND NOT c.relispartition AND (so IS NULL OR c.oid = so)
         AND n.nspname NOT LIKE 'pg\_%' AND n.nspname NOT IN ('information_schema', 'sigilo', 'chaves', 'tenancia', 'acesso')
         AND a.atttypid IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype, 'numeric'::regtype)
         AND (a.attidentity <> '' OR pg_get_expr(d.adbin, d.adrelid) ~ '^nextval\(''')
         AND coalesce(public.tenancia_classe(c.oid), '') NOT IN ('C', 'S')
         AND coalesce((SELECT tt.tet_fl_leitura FROM public.tenancia_tabela tt WHERE tt.tet_ds_tabela = n.nspname || '.' || c.relname), '')
             NOT IN ('S', 'A')),
    querem AS (
      SELECT tabela, string_agg(quote_literal(attname) || ', ' || quote_literal(sequencia::oid::text), ', ' ORDER BY attnum) AS args,
             string_agg(attname || '\000' || sequencia::oid || '\000', '' ORDER BY attnum) AS como
        FROM colunas WHERE sequencia IS NOT NULL GROUP BY tabela)
    SELECT q.tabela::regclass AS nome, q.args,
           coalesce((SELECT encode(g.tgargs, 'escape') = q.como FROM pg_trigger g
                      WHERE g.tgrelid = q.tabela AND g.tgname = 'zz_chave_entregue'), false) AS igual
      FROM querem q
  LOOP
    CONTINUE WHEN t.igual;
    EXECUTE format('DROP TRIGGER IF EXISTS zz_chave_entregue ON %s', t.nome);
    EXECUTE format('DROP TRIGGER IF EXISTS zz_chaves_escritas ON %s', t.nome);
    -- Named to fire after the table's other BEFORE triggers, which may set the row's key.
    EXECUTE format('CREATE TRIGGER zz_chave_entregue BEFORE INSERT OR UPDATE ON %s FOR EACH ROW '
                   'EXECUTE FUNCTION sigilo.confere_chave_escrita(%s)', t.nome, t.args);
    EXECUTE format('CREATE TRIGGER zz_chaves_escritas AFTER INSERT ON %s REFERENCING NEW TABLE AS novas FOR EACH STATEMENT '
                   'EXECUTE FUNCTION sigilo.usa_chaves_escritas(%s)', t.nome, t.args);
    feitas := feitas + 1;
  END LOOP;
  RETURN feitas;
END
$$;
REVOKE ALL ON FUNCTION sigilo.guarda_chaves_das_tabelas(regclass) FROM PUBLIC;
SELECT sigilo.guarda_chaves_das_tabelas();

-- The server's housekeeping, on its own connection: the handed keys past their lifetime, and those of
-- sessions that are gone, by the thousands so that no pass holds a lock long; then the sessions idle
-- past the logged-in idle time. Answers the handed ranges removed.
CREATE OR REPLACE FUNCTION sigilo.arruma_chaves(ociosa interval) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  n bigint;
  total bigint := 0;
BEGIN
  LOOP
    DELETE FROM sigilo.chave_faixa WHERE chf_cd_faixa IN (
      SELECT f.chf_cd_faixa FROM sigilo.chave_faixa f
       WHERE f.chf_ts_entrega < LOCALTIMESTAMP - (sigilo.chave_limites()).validade
          OR NOT EXISTS (SELECT FROM sigilo.sessao s WHERE s.ses_ds_hash = f.ses_ds_hash)
       LIMIT 5000);
    GET DIAGNOSTICS n = ROW_COUNT;
    total := total + n;
    EXIT WHEN n < 5000;
  END LOOP;
  DELETE FROM sigilo.sessao WHERE ses_ts_uso < now() - ociosa;
  RETURN total;
END
$$;
REVOKE ALL ON FUNCTION sigilo.arruma_chaves(interval) FROM PUBLIC;

-- A key step's keys (see 1532): now kept as the step's ranges, within the network's bounds.
CREATE OR REPLACE FUNCTION sigilo.entrega_chaves(tabela text, quantas bigint, sessao_hash text, rede bigint, papel name)
RETURNS SETOF bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  alvo regclass := to_regclass(tabela);
  coluna name;
  sequencia text;
  chaves bigint[];
BEGIN
  IF alvo IS NULL OR NOT has_table_privilege(papel, alvo, 'INSERT') OR public.tenancia_classe(alvo) IN ('C', 'S')
     OR coalesce((SELECT t.tet_fl_leitura FROM public.tenancia_tabela t JOIN pg_class c ON c.oid = alvo
                    JOIN pg_namespace n ON n.oid = c.relnamespace WHERE t.tet_ds_tabela = n.nspname || '.' || c.relname),
                 '') IN ('S', 'A') THEN
    RAISE EXCEPTION 'esta sessão não recebe chaves da tabela %', tabela USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF quantas IS NULL OR quantas < 1 OR quantas > 100000 THEN
    RAISE EXCEPTION 'um passo de chaves tira de 1 a 100000 chaves; foram pedidas %', quantas USING ERRCODE = '54000';
  END IF;
  IF NOT EXISTS (SELECT FROM sigilo.sessao WHERE ses_ds_hash = sessao_hash) THEN
    RAISE EXCEPTION 'a sessão não está no servidor' USING ERRCODE = 'insufficient_privilege';
  END IF;
  SELECT a.attname, substring(pg_get_expr(d.adbin, d.adrelid) FROM '^nextval\(''([^'']+)''::regclass\)$')
    INTO coluna, sequencia
    FROM pg_attribute a JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
   WHERE a.attrelid = alvo AND a.attnum > 0 AND NOT a.attisdropped
     AND pg_get_expr(d.adbin, d.adrelid) ~ '^nextval\('''
   ORDER BY EXISTS (SELECT FROM pg_index i WHERE i.indrelid = alvo AND i.indisprimary AND a.attnum = ANY (i.indkey)) DESC,
            a.attnum
   LIMIT 1;
  IF coluna IS NULL THEN
    SELECT a.attname INTO coluna
      FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0]
     WHERE i.indrelid = alvo AND i.indisprimary AND i.indnkeyatts = 1
       AND a.atttypid IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype, 'numeric'::regtype);
  END IF;
  IF coluna IS NULL THEN
    RAISE EXCEPTION 'esta sessão não recebe chaves da tabela %', tabela USING ERRCODE = 'insufficient_privilege';
  END IF;
  PERFORM sigilo.conta_chaves(rede, quantas);
  IF sequencia IS NOT NULL THEN
    -- Checked first too, so that a step past the network's bounds draws nothing.
    PERFORM pg_advisory_xact_lock(715220, (rede % 2147483647)::integer);
    PERFORM sigilo.confere_limites(rede, 1);
    SELECT array_agg(k ORDER BY k) INTO chaves FROM (SELECT nextval(sequencia) AS k FROM generate_series(1, quantas)) s;
    PERFORM sigilo.guarda_faixa(sessao_hash, rede, sequencia::regclass::oid, alvo::oid, chaves);
  ELSE
    SELECT array_agg(public.chave_seguinte(alvo, coluna) ORDER BY g) INTO chaves FROM generate_series(1, quantas) g;
  END IF;
  RETURN QUERY SELECT k FROM unnest(chaves) k;
END
$$;
REVOKE ALL ON FUNCTION sigilo.entrega_chaves(text, bigint, text, bigint, name) FROM PUBLIC;

-- The keys a session drew by a sequence's name (the program's key and range forms), kept as a key
-- step's are.
CREATE OR REPLACE FUNCTION sigilo.guarda_chaves(sessao_hash text, sequencia text, chaves bigint[]) RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  rede bigint;
BEGIN
  SELECT red_cd_rede INTO rede FROM sigilo.sessao WHERE ses_ds_hash = sessao_hash;
  IF rede IS NULL OR to_regclass(sequencia) IS NULL THEN
    RETURN;
  END IF;
  PERFORM sigilo.guarda_faixa(sessao_hash, rede, to_regclass(sequencia)::oid, 0, chaves);
END
$$;
REVOKE ALL ON FUNCTION sigilo.guarda_chaves(text, text, bigint[]) FROM PUBLIC;

-- Of the keys a session's write gives key columns (the i-th of each array one key), the position
-- (from 1) of the first not handed to the session from that column's sequence, or null when every one
-- was; with `usa`, the keys are the session's no longer (the write was kept).
CREATE OR REPLACE FUNCTION sigilo.confere_chaves(sessao_hash text, tabelas text[], colunas text[], chaves bigint[],
                                                 usa boolean) RETURNS integer
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  i integer;
  sequencia oid;
BEGIN
  FOR i IN 1 .. coalesce(array_length(chaves, 1), 0) LOOP
    sequencia := sigilo.sequencia_da_chave(tabelas[i], colunas[i]);
    IF usa THEN
      IF sequencia IS NOT NULL THEN
        PERFORM sigilo.usa_chaves(sessao_hash, sequencia, int8multirange(int8range(chaves[i], chaves[i], '[]')));
      END IF;
    ELSIF sequencia IS NULL OR NOT EXISTS (
            SELECT FROM sigilo.chave_faixa
             WHERE ses_ds_hash = sessao_hash AND che_cd_sequencia = sequencia AND chf_fx_chaves @> chaves[i]
               AND chf_ts_entrega > LOCALTIMESTAMP - (sigilo.chave_limites()).validade) THEN
      RETURN i;
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION sigilo.confere_chaves(text, text[], text[], bigint[], boolean) FROM PUBLIC;

-- A range of keys (see 1530) drawn while the company's other ranges wait: one company's ranges drawn
-- together would cut one another into as many pieces as keys, and the handed ranges the database
-- keeps for the session with them.
CREATE OR REPLACE FUNCTION public.set_range_generator(seq text, n integer)
 RETURNS TABLE(retorno text)
 LANGUAGE plpgsql
AS $function$
BEGIN
  IF n IS NULL OR n < 1 THEN
    RETURN QUERY SELECT '[]'::text;
    RETURN;
  END IF;
  IF n > 100000 THEN
    RAISE EXCEPTION 'Uma faixa de chaves tem no máximo 100000 chaves; foram pedidas %.', n USING ERRCODE = '54000';
  END IF;
  PERFORM public.trava_transacao(715220);
  RETURN QUERY
    SELECT array_to_json(array_agg(k ORDER BY k))::text
      FROM (SELECT nextval(seq::regclass) AS k FROM generate_series(1, n)) chaves;
END
$function$;
