-- A key the database draws tells nothing of other companies: it is not one count over every tenant
-- but the millisecond it was drawn in (since 2026-01-01 UTC) times 2^11, plus a bit that tells a
-- column's default from a key step, plus ten low bits no one can foresee. Keys stay under 2^53 for
-- 139 years, so a double, a JSON number or a spreadsheet carries them exactly.
--
-- A column's default (bit 10 clear) takes the table's sequence's count through a permutation of ten
-- bits keyed by a secret of the database and by the millisecond: two draws of one millisecond never
-- meet, and two keys of a company give neither how many keys others drew between them nor the next
-- key. One connection's keys of a table still rise in the order it drew them (the rows of one save
-- keep the order they were written in): a draw that would fall below the connection's last key of
-- the millisecond draws again, and past a few draws waits for the next millisecond.
--
-- A key step (and the range form) takes a run of the step keys (bit 10 set) at a place drawn at
-- random in this millisecond's, unbroken in the step keys' own count (key k is run position
-- (k >> 11) * 1024 + (k & 1023)), free of every run handed and every row written; it is kept as the
-- ranges of step keys it spans. Defaults and steps never meet, and both stay ordered by the
-- millisecond they were drawn in, above every key drawn before (those are under 2^33). The
-- sequences themselves are the owner's alone: no other role reads their count (nextval, currval,
-- last_value) or moves it.

CREATE TABLE IF NOT EXISTS sigilo.semente_chave (
  sch_fl_unica boolean PRIMARY KEY DEFAULT true CHECK (sch_fl_unica),
  sch_nr_semente bigint NOT NULL
);
INSERT INTO sigilo.semente_chave (sch_nr_semente)
SELECT ('x' || substr(replace(gen_random_uuid()::text, '-', ''), 1, 16))::bit(64)::bigint
ON CONFLICT DO NOTHING;
REVOKE ALL ON sigilo.semente_chave FROM PUBLIC;

-- The millisecond a key is drawn in, counted from 2026-01-01 UTC.
CREATE OR REPLACE FUNCTION sigilo.milissegundo_da_chave() RETURNS bigint
LANGUAGE sql VOLATILE AS $$ SELECT floor(EXTRACT(epoch FROM clock_timestamp()) * 1000)::bigint - 1767225600000 $$;

-- The key a column's default gives for the sequence's count `contagem` drawn in millisecond `ms`: the
-- count's low 10 bits through four Feistel rounds keyed by the secret and the millisecond.
CREATE OR REPLACE FUNCTION sigilo.chave_da_contagem(contagem bigint, ms bigint) RETURNS bigint
LANGUAGE plpgsql STABLE AS $$
DECLARE
  semente bigint := (SELECT s.sch_nr_semente FROM sigilo.semente_chave s);
  base bigint := ms << 7;
  l bigint := (contagem >> 5) & 31;
  r bigint := contagem & 31;
  t bigint;
BEGIN
  -- The rounds written out: a loop costs a fifth more on every row written.
  t := r; r := l # (pg_catalog.hashint8extended(base | r, semente) & 31); l := t;
  t := r; r := l # (pg_catalog.hashint8extended(base | 32 | r, semente) & 31); l := t;
  t := r; r := l # (pg_catalog.hashint8extended(base | 64 | r, semente) & 31); l := t;
  t := r; r := l # (pg_catalog.hashint8extended(base | 96 | r, semente) & 31); l := t;
  RETURN (ms << 11) | (l << 5) | r;
END
$$;
REVOKE ALL ON FUNCTION sigilo.chave_da_contagem(bigint, bigint) FROM PUBLIC;

-- A key column's default: the next key of `sequencia`, drawn as the owner (no other role reaches the
-- sequence). The connection's last key of the sequence (a setting of the session: a client that sets
-- it only makes its own draws wait, as the row check reads the sequence's count, not it) keeps the
-- connection's keys rising.
CREATE OR REPLACE FUNCTION public.chave_nova(sequencia regclass) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  nome text := 'quorvane_chave.u' || sequencia::oid;
  ultima bigint := coalesce(nullif(current_setting(nome, true), ''), '0')::bigint;
  ms bigint;
  chave bigint;
BEGIN
  FOR tentativa IN 0 .. 40 LOOP
    -- The millisecond written out, as sigilo.milissegundo_da_chave gives it: a call costs on every
    -- row written.
    ms := floor(EXTRACT(epoch FROM clock_timestamp()) * 1000)::bigint - 1767225600000;
    chave := sigilo.chave_da_contagem(nextval(sequencia), ms);
    -- The last key is of this millisecond or an earlier one (one ahead is the clock set back, or a
    -- setting no draw made: not waited for).
    EXIT WHEN chave > ultima OR (ultima >> 11) > ms;
    IF tentativa >= 7 THEN
      PERFORM pg_sleep(0.0002);
    END IF;
  END LOOP;
  PERFORM set_config(nome, chave::text, false);
  RETURN chave;
END
$$;
GRANT EXECUTE ON FUNCTION public.chave_nova(regclass) TO PUBLIC;

-- The sequence a key column's default draws from, in its old form (nextval) or this one; null for
-- any other default.
CREATE OR REPLACE FUNCTION sigilo.sequencia_do_padrao(padrao text) RETURNS regclass
LANGUAGE sql STABLE AS $$
  SELECT to_regclass(substring(padrao FROM '^(?:public\.)?(?:nextval|chave_nova)\(''([^'']+)''::regclass\)$'))
$$;

CREATE INDEX IF NOT EXISTS chave_faixa_da_sequencia ON sigilo.chave_faixa (che_cd_sequencia);

-- The step keys in run positions [inicio, inicio + quantas), as the ranges of keys they span (one per
-- millisecond).
CREATE OR REPLACE FUNCTION sigilo.faixas_do_passo(inicio bigint, quantas bigint) RETURNS int8multirange
LANGUAGE sql IMMUTABLE AS $$
  SELECT range_agg(int8range(((p >> 10) << 11) | 1024 | (p & 1023),
                             ((p >> 10) << 11) | 1024 | (least(inicio + quantas, ((p >> 10) + 1) << 10) - 1 & 1023), '[]'))
    FROM (SELECT inicio AS p UNION ALL
          SELECT g << 10 FROM generate_series((inicio >> 10) + 1, (inicio + quantas - 1) >> 10) g) comecos
$$;

-- The step keys of run positions [inicio, inicio + quantas), in order.
CREATE OR REPLACE FUNCTION sigilo.chaves_do_passo(inicio bigint, quantas bigint) RETURNS SETOF bigint
LANGUAGE sql IMMUTABLE AS $$
  SELECT ((p >> 10) << 11) | 1024 | (p & 1023) FROM generate_series(inicio, inicio + quantas - 1) p
$$;

-- The runs placed in the last minute, in run positions: a range form's run is kept for its session
-- only after its transaction, so the next run placed meanwhile must see it here.
CREATE TABLE IF NOT EXISTS sigilo.passo_recente (
  che_cd_sequencia oid NOT NULL,
  psr_fx_posicoes int8range NOT NULL,
  psr_ts_passo timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS passo_recente_sequencia ON sigilo.passo_recente (che_cd_sequencia, psr_ts_passo);
REVOKE ALL ON sigilo.passo_recente FROM PUBLIC;

-- Whether key column `coluna` of `tabela` is narrower than 64 bits (a table made after this start,
-- which the next start widens, see chaves_de_64_bits): its keys are the sequence's count still, as
-- a key of a millisecond does not fit it.
CREATE OR REPLACE FUNCTION sigilo.chave_estreita(tabela regclass, coluna name) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT atttypid IN ('int2'::regtype, 'int4'::regtype) FROM pg_catalog.pg_attribute
                    WHERE attrelid = tabela AND attname = coluna AND NOT attisdropped), false)
$$;

-- The first run position of `quantas` step keys for a key step on `sequencia` (of column `coluna` of
-- `tabela`, when known): a place drawn at random among this millisecond's step keys (the next
-- milliseconds' if taken, or past the last run placed when those are too), clear of every range
-- handed from the sequence, of every run placed in the last minute (a range form's is kept for its
-- session only after its transaction) and of every row of the table.
-- Steps of one sequence take turns here for a moment, so that two do not take the same place.
CREATE OR REPLACE FUNCTION sigilo.bloco_de_chaves(sequencia regclass, tabela regclass, coluna name, quantas integer)
RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  ms bigint := sigilo.milissegundo_da_chave();
  inicio bigint;
  faixas int8multirange;
  ocupado boolean := true;
BEGIN
  IF quantas IS NULL OR quantas < 1 OR quantas > 100000 THEN
    RAISE EXCEPTION 'um passo de chaves tira de 1 a 100000 chaves; foram pedidas %', quantas USING ERRCODE = '54000';
  END IF;
  PERFORM pg_advisory_xact_lock(715221, (sequencia::oid::bigint % 2147483647)::integer);
  DELETE FROM sigilo.passo_recente WHERE che_cd_sequencia = sequencia::oid AND psr_ts_passo < now() - interval '1 minute';
  FOR tentativa IN 0 .. 24 LOOP
    IF tentativa < 24 THEN
      inicio := ((ms + tentativa / 4) << 10) + abs(hashtextextended(gen_random_uuid()::text, 0) % 1024);
    ELSE
      -- Storms of steps took every place near the clock: past the last run placed.
      SELECT greatest(ms << 10, max(upper(psr_fx_posicoes))) + abs(hashtextextended(gen_random_uuid()::text, 0) % 1024)
        INTO inicio FROM sigilo.passo_recente WHERE che_cd_sequencia = sequencia::oid;
    END IF;
    faixas := sigilo.faixas_do_passo(inicio, quantas);
    SELECT EXISTS (SELECT FROM sigilo.chave_faixa
                    WHERE che_cd_sequencia = sequencia::oid AND chf_fx_chaves && faixas)
        OR EXISTS (SELECT FROM sigilo.passo_recente
                    WHERE che_cd_sequencia = sequencia::oid AND psr_fx_posicoes && int8range(inicio, inicio + quantas)) INTO ocupado;
    IF NOT ocupado AND tabela IS NOT NULL AND coluna IS NOT NULL THEN
      EXECUTE format('SELECT EXISTS (SELECT FROM %s WHERE %I >= $1 AND %I <= $2 AND %I & 1024 = 1024)', tabela, coluna, coluna, coluna)
        INTO ocupado USING lower(faixas), upper(faixas) - 1;
    END IF;
    EXIT WHEN NOT ocupado;
  END LOOP;
  IF ocupado THEN
    RAISE EXCEPTION 'não há lugar para % chaves seguidas de % nos próximos milissegundos; tente de novo', quantas, sequencia
      USING ERRCODE = '53400';
  END IF;
  INSERT INTO sigilo.passo_recente (che_cd_sequencia, psr_fx_posicoes) VALUES (sequencia::oid, int8range(inicio, inicio + quantas));
  RETURN inicio;
END
$$;
REVOKE ALL ON FUNCTION sigilo.bloco_de_chaves(regclass, regclass, name, integer) FROM PUBLIC;

-- The sequence a key column's default draws from; null for a column without one.
CREATE OR REPLACE FUNCTION sigilo.sequencia_da_chave(tabela text, coluna text) RETURNS oid
LANGUAGE sql STABLE SET search_path = pg_catalog, public AS $$
  SELECT sigilo.sequencia_do_padrao(pg_get_expr(d.adbin, d.adrelid))::oid
    FROM pg_attribute a JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
   WHERE a.attrelid = to_regclass(tabela) AND a.attname = coluna AND NOT a.attisdropped
$$;
REVOKE ALL ON FUNCTION sigilo.sequencia_da_chave(text, text) FROM PUBLIC;

-- A row's keys, before it is written (see 1700); the key its own default drew is the one the default
-- makes of the sequence's count on this connection, in the millisecond the key carries (or the count
-- itself, for a default that still draws it).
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
      acabada := false;
      BEGIN
        -- (A tenant's own code keeps the count itself: see guarda_chaves_das_tabelas.)
        acabada := chave = currval(sequencia::regclass)
                   OR chave = sigilo.chave_da_contagem(currval(sequencia::regclass), chave >> 11);
      EXCEPTION WHEN object_not_in_prerequisite_state THEN
        acabada := false;
      END;
      IF NOT acabada THEN
        sessao := nullif(current_setting('quorvane.sessao', true), '');
        IF sessao IS NULL OR NOT sigilo.chave_da_sessao(sessao, sequencia, TG_RELID, chave) THEN
          RAISE EXCEPTION 'a chave % da coluna % da tabela %.% não foi entregue a esta sessão pelo servidor (uma chave vem do passo de chaves da cadeia, ou do valor padrão da coluna)',
            chave, TG_ARGV[i], TG_TABLE_SCHEMA, TG_TABLE_NAME USING ERRCODE = '42501';
        END IF;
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

-- Every table with a server-handed key (see 1700): its key columns' defaults draw by chave_nova (a
-- default in the old form, nextval, is changed here, and an identity becomes such a default over a
-- sequence of its own), and each gets the two triggers. The tenants' own codes (a network's, a
-- company's, a user's) keep their count: a user types the company's code at the login, they are made
-- only by the server's named actions before a login, and older columns keep them in 32 bits; and so
-- does a key column narrower than 64 bits (see sigilo.chave_estreita).
CREATE OR REPLACE FUNCTION sigilo.guarda_chaves_das_tabelas(so regclass DEFAULT NULL) RETURNS integer
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public SET client_min_messages = warning AS $$
DECLARE
  t record;
  feitas integer := 0;
  nome_sequencia text;
BEGIN
  FOR t IN
    SELECT c.oid::regclass AS tabela, a.attname, a.attidentity <> '' AS identidade,
           sigilo.sequencia_do_padrao(pg_get_expr(d.adbin, d.adrelid)) AS sequencia
      FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
      JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
      LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum
     WHERE c.relkind IN ('r', 'p') AND NOT c.relispartition AND (so IS NULL OR c.oid = so)
       AND n.nspname NOT LIKE 'pg\_%' AND n.nspname NOT IN ('information_schema', 'sigilo', 'chaves', 'tenancia', 'acesso')
       AND a.atttypid IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype, 'numeric'::regtype)
       AND (a.attidentity <> '' OR pg_get_expr(d.adbin, d.adrelid) ~ '^nextval\(''')
       AND coalesce(public.tenancia_classe(c.oid), '') NOT IN ('C', 'S')
       AND coalesce((SELECT tt.tet_fl_leitura FROM public.tenancia_tabela tt WHERE tt.tet_ds_tabela = n.nspname || '.' || c.relname), '')
           NOT IN ('S', 'A')
       AND c.oid NOT IN (SELECT to_regclass(x) FROM unnest(ARRAY['public.rede', 'public.empresa', 'public.usuario']) x)
       AND a.atttypid IN ('int8'::regtype, 'numeric'::regtype)
  LOOP
    IF t.identidade THEN
      nome_sequencia := pg_get_serial_sequence(t.tabela::text, t.attname);
      EXECUTE format('ALTER TABLE %s ALTER COLUMN %I DROP IDENTITY', t.tabela, t.attname);
      EXECUTE format('CREATE SEQUENCE %s OWNED BY %s.%I', nome_sequencia, t.tabela, t.attname);
      EXECUTE format('SELECT setval(%L, greatest(1, (SELECT max(%I) FROM %s)))', nome_sequencia, t.attname, t.tabela);
    ELSE
      nome_sequencia := t.sequencia::text;
    END IF;
    CONTINUE WHEN nome_sequencia IS NULL;
    EXECUTE format('ALTER TABLE %s ALTER COLUMN %I SET DEFAULT public.chave_nova(%L::regclass)', t.tabela, t.attname,
                   nome_sequencia);
  END LOOP;

  FOR t IN
    WITH colunas AS (
      SELECT c.oid AS tabela, a.attnum, a.attname, sigilo.sequencia_do_padrao(pg_get_expr(d.adbin, d.adrelid)) AS sequencia
        FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
        JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
        JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum
       WHERE c.relkind IN ('r', 'p') AND NOT c.relispartition AND (so IS NULL OR c.oid = so)
         AND n.nspname NOT LIKE 'pg\_%' AND n.nspname NOT IN ('information_schema', 'sigilo', 'chaves', 'tenancia', 'acesso')
         AND a.atttypid IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype, 'numeric'::regtype)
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

-- After the roles' rights, at every start: the sequences the keys' defaults draw from are the
-- owner's alone (a default draws through chave_nova, which runs as the owner).
CREATE OR REPLACE FUNCTION sigilo.fecha_sequencias_das_chaves() RETURNS integer
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  s record;
  feitas integer := 0;
BEGIN
  FOR s IN
    SELECT DISTINCT q.oid::regclass AS sequencia, coalesce(r.rolname, 'PUBLIC') AS papel
      FROM pg_attrdef d JOIN pg_class q ON q.oid = sigilo.sequencia_do_padrao(pg_get_expr(d.adbin, d.adrelid))
      CROSS JOIN LATERAL aclexplode(q.relacl) x
      LEFT JOIN pg_roles r ON r.oid = x.grantee
     WHERE pg_get_expr(d.adbin, d.adrelid) ~ '^(public\.)?chave_nova\(' AND x.grantee <> q.relowner
  LOOP
    EXECUTE format('REVOKE ALL ON SEQUENCE %s FROM %s', s.sequencia,
                   CASE WHEN s.papel = 'PUBLIC' THEN 'PUBLIC' ELSE quote_ident(s.papel) END);
    feitas := feitas + 1;
  END LOOP;
  GRANT EXECUTE ON FUNCTION public.chave_nova(regclass) TO PUBLIC;
  GRANT EXECUTE ON FUNCTION public.set_range_generator(text, integer) TO PUBLIC;
  RETURN feitas;
END
$$;
REVOKE ALL ON FUNCTION sigilo.fecha_sequencias_das_chaves() FROM PUBLIC;

-- A key step's keys (see 1700): one run of step keys placed by bloco_de_chaves.
CREATE OR REPLACE FUNCTION sigilo.entrega_chaves(tabela text, quantas bigint, sessao_hash text, rede bigint, papel name)
RETURNS SETOF bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  alvo regclass := to_regclass(tabela);
  coluna name;
  sequencia regclass;
  inicio bigint;
  faixas int8multirange;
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
  SELECT a.attname, sigilo.sequencia_do_padrao(pg_get_expr(d.adbin, d.adrelid))
    INTO coluna, sequencia
    FROM pg_attribute a JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
   WHERE a.attrelid = alvo AND a.attnum > 0 AND NOT a.attisdropped
     AND sigilo.sequencia_do_padrao(pg_get_expr(d.adbin, d.adrelid)) IS NOT NULL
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
    IF sigilo.chave_estreita(alvo, coluna) THEN
      SELECT array_agg(k ORDER BY k) INTO chaves FROM (SELECT nextval(sequencia) AS k FROM generate_series(1, quantas)) s;
      PERFORM sigilo.guarda_faixa(sessao_hash, rede, sequencia::oid, alvo::oid, chaves);
      RETURN QUERY SELECT k FROM unnest(chaves) k;
      RETURN;
    END IF;
    inicio := sigilo.bloco_de_chaves(sequencia, alvo, coluna, quantas::integer);
    faixas := sigilo.faixas_do_passo(inicio, quantas);
    -- A run costs the network's bound the ranges of step keys it spans.
    PERFORM sigilo.confere_limites(rede, (SELECT count(*)::integer FROM unnest(faixas)));
    INSERT INTO sigilo.chave_faixa (ses_ds_hash, red_cd_rede, che_cd_sequencia, che_cd_tabela, chf_fx_chaves, chf_nr_faixas)
    VALUES (sessao_hash, rede, sequencia::oid, alvo::oid, faixas, (SELECT count(*) FROM unnest(faixas)));
    RETURN QUERY SELECT sigilo.chaves_do_passo(inicio, quantas);
    RETURN;
  END IF;
  SELECT array_agg(public.chave_seguinte(alvo, coluna) ORDER BY g) INTO chaves FROM generate_series(1, quantas) g;
  RETURN QUERY SELECT k FROM unnest(chaves) k;
END
$$;
REVOKE ALL ON FUNCTION sigilo.entrega_chaves(text, bigint, text, bigint, name) FROM PUBLIC;

-- The range form (see 1530): a run of step keys placed as a key step's; the server keeps them
-- for the session.
CREATE OR REPLACE FUNCTION public.set_range_generator(seq text, n integer)
 RETURNS TABLE(retorno text)
 LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public
AS $function$
DECLARE
  sequencia regclass := to_regclass(seq);
  tabela regclass;
  coluna name;
  inicio bigint;
BEGIN
  IF n IS NULL OR n < 1 THEN
    RETURN QUERY SELECT '[]'::text;
    RETURN;
  END IF;
  IF n > 100000 THEN
    RAISE EXCEPTION 'Uma faixa de chaves tem no máximo 100000 chaves; foram pedidas %.', n USING ERRCODE = '54000';
  END IF;
  IF sequencia IS NULL OR NOT EXISTS (SELECT FROM pg_class WHERE oid = sequencia AND relkind = 'S') THEN
    RAISE EXCEPTION 'a sequência % não existe', seq USING ERRCODE = '42P01';
  END IF;
  SELECT d.adrelid::regclass, a.attname INTO tabela, coluna
    FROM pg_depend p JOIN pg_attrdef d ON p.classid = 'pg_attrdef'::regclass AND p.objid = d.oid
    JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
   WHERE p.refclassid = 'pg_class'::regclass AND p.refobjid = sequencia
   LIMIT 1;
  IF sigilo.chave_estreita(tabela, coluna) THEN
    PERFORM public.trava_transacao(715220);
    RETURN QUERY SELECT array_to_json(array_agg(k ORDER BY k))::text
                   FROM (SELECT nextval(sequencia) AS k FROM generate_series(1, n)) chaves;
    RETURN;
  END IF;
  inicio := sigilo.bloco_de_chaves(sequencia, tabela, coluna, n);
  RETURN QUERY SELECT array_to_json(array(SELECT sigilo.chaves_do_passo(inicio, n)))::text;
END
$function$;

-- The next key of a table (see 1202): a column whose default draws from a sequence gets that
-- default's key.
CREATE OR REPLACE FUNCTION public.chave_seguinte(tabela regclass, coluna name) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  n bigint;
  sequencia text;
  numero smallint;
  inteira boolean;
  ocupada boolean;
BEGIN
  SELECT attnum, atttypid IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype, 'numeric'::regtype) INTO numero, inteira
    FROM pg_attribute WHERE attrelid = tabela AND attname = coluna AND attnum > 0 AND NOT attisdropped;
  IF NOT has_table_privilege(session_user, tabela, 'INSERT') OR numero IS NULL THEN
    RAISE EXCEPTION 'sem acesso à chave %.%', tabela, coluna USING ERRCODE = 'insufficient_privilege';
  END IF;
  SELECT sigilo.sequencia_do_padrao(pg_get_expr(d.adbin, d.adrelid))::text INTO sequencia
    FROM pg_attrdef d WHERE d.adrelid = tabela AND d.adnum = numero;
  IF sequencia IS NOT NULL THEN
    RETURN public.chave_nova(sequencia::regclass);
  END IF;
  sequencia := format('chaves.%I', 't' || tabela::oid || '_' || numero);
  IF to_regclass(sequencia) IS NULL THEN
    -- Two transactions making the same sequence take turns; the second finds the first's.
    PERFORM pg_advisory_xact_lock(715100, (tabela::oid::bigint % 2147483647)::integer);
    IF to_regclass(sequencia) IS NULL THEN
      EXECUTE format('SELECT coalesce(max(%I::bigint), 0) FROM %s WHERE %I::text ~ ''^[0-9]+$''', coluna, tabela, coluna) INTO n;
      EXECUTE format('CREATE SEQUENCE %s AS bigint MINVALUE 0 START %s', sequencia, n + 1);
    END IF;
  END IF;
  LOOP
    n := nextval(sequencia);
    -- A number column is compared as it is, on its index; a text key (zero-padded) by its number.
    EXECUTE format(CASE WHEN inteira THEN 'SELECT EXISTS (SELECT FROM %s WHERE %I = $1)'
                        ELSE 'SELECT EXISTS (SELECT FROM %s WHERE %I ~ ''^[0-9]+$'' AND %I::bigint = $1)' END,
                   tabela, coluna, coluna) INTO ocupada USING n;
    EXIT WHEN NOT ocupada;
    EXECUTE format('SELECT setval(%L, greatest(nextval(%L), (SELECT max(%I::bigint) FROM %s WHERE %I::text ~ ''^[0-9]+$'')))',
                   sequencia, sequencia, coluna, tabela, coluna);
  END LOOP;
  RETURN n;
END
$$;

SELECT sigilo.guarda_chaves_das_tabelas();
SELECT sigilo.fecha_sequencias_das_chaves();
