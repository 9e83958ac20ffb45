-- A column's default draws its keys without waiting for the clock. Drawing each key as a permutation
-- of the count kept one connection's keys rising only by drawing again, and past a few draws by
-- waiting for the next millisecond: a long insert got about one key a millisecond.
--
-- Now a connection reserves a lane of a millisecond and writes its keys up that lane. The sequence
-- counts reservations: value v is millisecond v >> 2 and lane v & 3 (four lanes a millisecond), so
-- no two reservations meet. A key is the millisecond times 2^11, bit 10 clear (a step's is set), a
-- position of eight bits and the lane (its two low bits) shuffled by the database's secret and the
-- millisecond, so a key tells neither which lane of the millisecond it was nor how many were taken
-- before. A connection's keys of a table rise: within one statement each row takes the next
-- position, a later statement jumps up by 1 to 32 positions, and a reservation begins at a random
-- position of the lane's lower half. A lane full, or a statement in a later millisecond, reserves
-- again, in a millisecond above the connection's last; a reservation never takes an earlier
-- millisecond than the clock's, and runs ahead of it only while one connection writes more than
-- 256 rows a millisecond or more than four connections reserve in one. The row check takes a default's
-- key for one of the connection's current reservation (the sequence's currval, which only this
-- connection's draws move): the other lanes of that millisecond are other connections'.

-- The lane of reservation `reserva` in its millisecond: its place among the millisecond's four,
-- shuffled by the secret.
CREATE OR REPLACE FUNCTION sigilo.faixa_da_reserva(reserva bigint) RETURNS bigint
LANGUAGE sql STABLE AS $$
  SELECT (((reserva & 3) + (h & 3)) & 3) # ((h >> 2) & 3)
    FROM (SELECT pg_catalog.hashint8extended(reserva >> 2, s.sch_nr_semente) AS h FROM sigilo.semente_chave s) x
$$;
REVOKE ALL ON FUNCTION sigilo.faixa_da_reserva(bigint) FROM PUBLIC;

-- A key column's default: the next key of `sequencia` for this connection, drawn as the owner (no
-- other role reaches the sequence). The connection's reservation, position and statement are a
-- setting of the session; one that a rolled-back transaction brought back, or that the client set,
-- is not the sequence's currval and is not used.
CREATE OR REPLACE FUNCTION public.chave_nova(sequencia regclass) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  nome text := 'quorvane_chave.r' || sequencia::oid;
  estado text := current_setting(nome, true);
  instrucao text := statement_timestamp()::text;
  reserva bigint;
  posicao bigint;
  ultimo bigint := 0;
  agora bigint;
  querido bigint;
  trava integer := (sequencia::oid::bigint % 2147483647)::integer;
BEGIN
  IF estado IS NOT NULL AND estado <> '' THEN
    reserva := split_part(estado, '/', 1)::bigint;
    ultimo := reserva >> 2;
    IF split_part(estado, '/', 3) = instrucao THEN
      posicao := split_part(estado, '/', 2)::bigint + 1;
    ELSE
      posicao := split_part(estado, '/', 2)::bigint + 1 + floor(random() * 32)::bigint;
      agora := floor(EXTRACT(epoch FROM clock_timestamp()) * 1000)::bigint - 1767225600000;
      IF ultimo < agora THEN
        posicao := 256;
      END IF;
    END IF;
    IF posicao > 255 OR reserva IS DISTINCT FROM currval(sequencia) THEN
      reserva := NULL;
    END IF;
  END IF;
  IF reserva IS NULL THEN
    IF agora IS NULL THEN
      agora := floor(EXTRACT(epoch FROM clock_timestamp()) * 1000)::bigint - 1767225600000;
    END IF;
    querido := greatest(agora, ultimo + 1);
    -- Reservations of one sequence take turns for a moment; the turn is the session's, so it is
    -- given back whatever ends the block.
    PERFORM pg_advisory_lock(715222, trava);
    BEGIN
      reserva := nextval(sequencia);
      -- A count below the wanted millisecond (an older default's, or a clock that moved on) or a
      -- day ahead (a key written into the sequence) starts at the wanted millisecond.
      IF (reserva >> 2) < querido OR (reserva >> 2) > agora + 86400000 THEN
        reserva := querido << 2;
        PERFORM setval(sequencia, reserva);
      END IF;
    EXCEPTION WHEN OTHERS OR query_canceled THEN
      PERFORM pg_advisory_unlock(715222, trava);
      RAISE;
    END;
    PERFORM pg_advisory_unlock(715222, trava);
    posicao := floor(random() * 128)::bigint;
  END IF;
  PERFORM set_config(nome, reserva || '/' || posicao || '/' || instrucao, false);
  RETURN ((reserva >> 2) << 11) | (posicao << 2) | sigilo.faixa_da_reserva(reserva);
END
$$;
GRANT EXECUTE ON FUNCTION public.chave_nova(regclass) TO PUBLIC;

-- A row's keys, before it is written (see 1700 and 1705); the key its own default drew is one of the
-- connection's current reservation of the sequence (or the count itself, for a default that still
-- draws it).
CREATE OR REPLACE FUNCTION sigilo.confere_chave_escrita() RETURNS trigger
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  sessao text;
  novo jsonb;
  velho jsonb;
  i integer := 0;
  sequencia oid;
  chave bigint;
  reserva bigint;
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
      IF coalesce(current_setting('quorvane_chave.r' || sequencia, true), '') <> '' THEN
        -- The connection reserved through the default: its currval is there.
        reserva := currval(sequencia::regclass);
        acabada := chave = reserva
                   OR (chave & 1024 = 0 AND chave >> 11 = reserva >> 2 AND chave & 3 = sigilo.faixa_da_reserva(reserva));
      ELSE
        BEGIN
          -- (A tenant's own code keeps the count itself: see guarda_chaves_das_tabelas.)
          acabada := chave = currval(sequencia::regclass);
        EXCEPTION WHEN object_not_in_prerequisite_state THEN
          acabada := false;
        END;
      END IF;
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

-- The next key of a table (see 1202 and 1705): a column whose default draws from a sequence gets
-- that default's key: a reservation's for chave_nova, the count itself for a default still in nextval.
CREATE OR REPLACE FUNCTION public.chave_seguinte(tabela regclass, coluna name) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  n bigint;
  sequencia text;
  padrao text;
  numero smallint;
  inteira boolean;
  ocupada boolean;
BEGIN
  SELECT attnum, atttypid IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype, 'numeric'::regtype) INTO numero, inteira
    FROM pg_attribute WHERE attrelid = tabela AND attname = coluna AND attnum > 0 AND NOT attisdropped;
  IF NOT has_table_privilege(session_user, tabela, 'INSERT') OR numero IS NULL THEN
    RAISE EXCEPTION 'sem acesso à chave %.%', tabela, coluna USING ERRCODE = 'insufficient_privilege';
  END IF;
  SELECT pg_get_expr(d.adbin, d.adrelid) INTO padrao FROM pg_attrdef d WHERE d.adrelid = tabela AND d.adnum = numero;
  sequencia := sigilo.sequencia_do_padrao(padrao)::text;
  IF sequencia IS NOT NULL THEN
    RETURN CASE WHEN padrao ~ '^(public\.)?chave_nova\(' THEN public.chave_nova(sequencia::regclass) ELSE nextval(sequencia) END;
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
