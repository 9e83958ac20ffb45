-- A record's keys come from the server: a save's key step ("N keys of table T") draws them as the
-- owner, for the logged session, and the session keeps them until it writes them. The program's
-- statements draw none themselves, so the sequences every company shares move only as far as the
-- saves ask, and each network's draws are counted.

-- The keys handed to a session and not yet written, by the sequence they came from (and the table
-- a key step drew them for; 0 for a key or range the session drew by the sequence's name); they go
-- with the session.
CREATE TABLE IF NOT EXISTS sigilo.chave_entregue (
  ses_ds_hash text NOT NULL REFERENCES sigilo.sessao (ses_ds_hash) ON DELETE CASCADE,
  che_cd_sequencia oid NOT NULL,
  che_cd_chave bigint NOT NULL,
  che_cd_tabela oid NOT NULL DEFAULT 0,
  che_ts_entrega timestamp NOT NULL DEFAULT now(),
  PRIMARY KEY (ses_ds_hash, che_cd_sequencia, che_cd_chave)
);

-- The keys each network drew, by hour.
CREATE TABLE IF NOT EXISTS sigilo.chave_contagem (
  red_cd_rede bigint NOT NULL,
  chc_ts_hora timestamp NOT NULL,
  chc_qt_chaves bigint NOT NULL DEFAULT 0,
  PRIMARY KEY (red_cd_rede, chc_ts_hora)
);

-- Counts `quantas` keys against the network's keys of the hour: a key step's, and what a request's
-- own statements draw by the thousand (a series its defaults draw for). Past 10,000,000 in an hour it
-- is refused, and the request with it, before the keys are drawn.
CREATE OR REPLACE FUNCTION sigilo.conta_chaves(rede bigint, quantas bigint) RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  total bigint;
BEGIN
  INSERT INTO sigilo.chave_contagem AS c (red_cd_rede, chc_ts_hora, chc_qt_chaves)
  VALUES (rede, date_trunc('hour', now()), quantas)
  ON CONFLICT (red_cd_rede, chc_ts_hora) DO UPDATE SET chc_qt_chaves = c.chc_qt_chaves + EXCLUDED.chc_qt_chaves
  RETURNING chc_qt_chaves INTO total;
  IF total > 10000000 THEN
    RAISE EXCEPTION 'a rede já tirou % chaves nesta hora; o limite é de 10000000', total - quantas
      USING ERRCODE = '54000';
  END IF;
  DELETE FROM sigilo.chave_contagem WHERE chc_ts_hora < date_trunc('hour', now()) - interval '1 day';
END
$$;
REVOKE ALL ON FUNCTION sigilo.conta_chaves(bigint, bigint) FROM PUBLIC;

-- Draws `quantas` keys of `tabela` for the session `sessao_hash` of the network `rede`, whose statements run
-- as `papel`: only of a table that role inserts rows into, neither a shared code list nor the server's
-- own, from the sequence of its key column's default or, for a key without one, as
-- public.chave_seguinte numbers it. At most 100,000 in one step and 10,000,000 a network in an hour;
-- past either nothing is drawn. A refusal does not say whether the table exists.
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
  -- The key column: the one whose default draws a sequence (the primary key's first), or else the
  -- single-column primary key.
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
    SELECT array_agg(k ORDER BY k) INTO chaves FROM (SELECT nextval(sequencia) AS k FROM generate_series(1, quantas)) s;
  ELSE
    SELECT array_agg(public.chave_seguinte(alvo, coluna) ORDER BY g) INTO chaves FROM generate_series(1, quantas) g;
  END IF;
  IF sequencia IS NOT NULL THEN
    INSERT INTO sigilo.chave_entregue (ses_ds_hash, che_cd_sequencia, che_cd_chave, che_cd_tabela)
    SELECT sessao_hash, sequencia::regclass::oid, k, alvo::oid FROM unnest(chaves) k ON CONFLICT DO NOTHING;
  END IF;
  RETURN QUERY SELECT k FROM unnest(chaves) k;
END
$$;
REVOKE ALL ON FUNCTION sigilo.entrega_chaves(text, bigint, text, bigint, name) FROM PUBLIC;

-- The keys a session drew by a sequence's name (the program's key and range forms), kept as a key
-- step's are.
CREATE OR REPLACE FUNCTION sigilo.guarda_chaves(sessao_hash text, sequencia text, chaves bigint[]) RETURNS void
LANGUAGE sql VOLATILE SET search_path = pg_catalog, public AS $$
  INSERT INTO sigilo.chave_entregue (ses_ds_hash, che_cd_sequencia, che_cd_chave)
  SELECT sessao_hash, to_regclass(sequencia)::oid, k FROM unnest(chaves) k
   WHERE to_regclass(sequencia) IS NOT NULL AND EXISTS (SELECT FROM sigilo.sessao WHERE ses_ds_hash = sessao_hash)
  ON CONFLICT DO NOTHING
$$;
REVOKE ALL ON FUNCTION sigilo.guarda_chaves(text, text, bigint[]) FROM PUBLIC;

-- The sequence a key column's default draws from; null for a column without one.
CREATE OR REPLACE FUNCTION sigilo.sequencia_da_chave(tabela text, coluna text) RETURNS oid
LANGUAGE sql STABLE SET search_path = pg_catalog, public AS $$
  SELECT to_regclass(substring(pg_get_expr(d.adbin, d.adrelid) FROM '^nextval\(''([^'']+)''::regclass\)$'))::oid
    FROM pg_attribute a JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
   WHERE a.attrelid = to_regclass(tabela) AND a.attname = coluna AND NOT a.attisdropped
$$;
REVOKE ALL ON FUNCTION sigilo.sequencia_da_chave(text, text) FROM PUBLIC;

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
      DELETE FROM sigilo.chave_entregue
       WHERE ses_ds_hash = sessao_hash AND che_cd_sequencia = sequencia AND che_cd_chave = chaves[i];
    ELSIF sequencia IS NULL OR NOT EXISTS (SELECT FROM sigilo.chave_entregue WHERE ses_ds_hash = sessao_hash
                                                AND che_cd_sequencia = sequencia AND che_cd_chave = chaves[i]) THEN
      RETURN i;
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION sigilo.confere_chaves(text, text[], text[], bigint[], boolean) FROM PUBLIC;
