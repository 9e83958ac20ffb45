-- Every key a sequence draws, and every column that holds one, is 64-bit. The sequences are 64-bit
-- already, but rows written and rolled back draw their keys all the same: a million keys burnt in a
-- few seconds leave no row, and once a sequence is past 2^31 every company's next insert into that
-- table fails with "integer out of range". The keys are the columns whose default draws a sequence
-- and the single-column primary keys drawn by public.chave_seguinte; the columns that hold one are
-- those with a declared foreign key to one (and to those, in turn), those named after a key by the
-- house's rule (`xxx_cd_pedido` holds a `ped_cd_pedido`), and the few that hold a key under a name of
-- their own (a person as `_cd_vendedor`, a title as `_cd_titulo_origem`). The shared code lists
-- (`auxiliares`) are written by the schema's owner alone, and keep theirs.
--
-- The conversion is a function: it runs here and again at every start of the server, after the
-- schema's files, so a table a later file makes with a 32-bit key is converted too, and a function a
-- later file makes takes and answers those keys as 64-bit ones (where nothing is left to change it
-- only reads the catalog).

-- The columns still narrower than 64 bits that hold a key, found in the catalog.
CREATE OR REPLACE FUNCTION public.chaves_estreitas() RETURNS TABLE(tabela oid, coluna name)
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
#variable_conflict use_column
DECLARE
  dono oid := (SELECT oid FROM pg_roles WHERE rolname = current_user);
  novas integer;
BEGIN
  PERFORM set_config('client_min_messages', 'warning', true);
  CREATE TEMPORARY TABLE IF NOT EXISTS pg_temp.chaves_todas (tabela oid, coluna name, PRIMARY KEY (tabela, coluna));
  TRUNCATE pg_temp.chaves_todas;
  -- Every column of the owner's tables, with its type: the candidates.
  CREATE TEMPORARY TABLE IF NOT EXISTS pg_temp.chaves_colunas (tabela oid, coluna name, tipo oid, chave boolean);
  TRUNCATE pg_temp.chaves_colunas;
  INSERT INTO pg_temp.chaves_colunas
  SELECT c.oid, a.attname, a.atttypid, false
    FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace
   WHERE c.relkind IN ('r', 'p') AND NOT c.relispartition AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attgenerated = '' AND c.relowner = dono
     AND n.nspname NOT LIKE 'pg\_%' AND n.nspname NOT IN ('information_schema', 'auxiliares', 'chaves');
  -- A key: a column whose default draws a sequence, or the single-column primary key of a table whose
  -- keys public.chave_seguinte draws.
  UPDATE pg_temp.chaves_colunas k SET chave = true
    FROM pg_attrdef d JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
   WHERE k.tabela = d.adrelid AND k.coluna = a.attname AND pg_get_expr(d.adbin, d.adrelid) LIKE 'nextval(%';
  UPDATE pg_temp.chaves_colunas k SET chave = true
    FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0]
   WHERE i.indisprimary AND i.indnkeyatts = 1 AND k.tabela = i.indrelid AND k.coluna = a.attname
     AND a.atttypid IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype)
     AND NOT EXISTS (SELECT FROM pg_attrdef d WHERE d.adrelid = i.indrelid AND d.adnum = a.attnum)
     AND public.tenancia_classe(i.indrelid) IN ('E', 'R', 'P');
  ANALYZE pg_temp.chaves_colunas;
  -- The keys, then the columns named after one or under a name of their own.
  INSERT INTO pg_temp.chaves_todas SELECT k.tabela, k.coluna FROM pg_temp.chaves_colunas k WHERE k.chave;
  INSERT INTO pg_temp.chaves_todas
  SELECT c.tabela, c.coluna FROM pg_temp.chaves_colunas c
   WHERE NOT c.chave AND c.tipo IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype)
     AND (substring(c.coluna FROM '_cd_(.+)$') IN (SELECT substring(k.coluna FROM '_cd_(.+)$') FROM pg_temp.chaves_colunas k
                                                   WHERE k.chave AND k.coluna ~ '_cd_')
          OR c.coluna ~ ('_cd_(vendedor|codvendedor|codfornecedor|clientecobranca|cliente_credito|cliente_credito_gerado|'
                         'remetente|destinatario|recebedor|tomador|motorista|transportador|representante|proprietario|'
                         'responsavel|intermediario|atendente|operador|testemunha[12]|usuario_[a-z]+|titulo|titulo_convertido|'
                         'titulo_origem|lote|nfse|nfse_substituida|mdfe|cte_aqua|cte_aqua_container|cte_vinculado|'
                         'cte_susbstituicao|cteos|plano_conta_pai|plano_contas|plano_contas_contabil|planocontascontabil|'
                         'planocontajuros|plano_contabil|produto_grade|produto_composto|produto_insumo|pedidocompraitem|'
                         'documento_origem|doc_origem|doc_entrada_origem|documento_gerador|documentogerador|controle_documento|'
                         'controledocumento|controle_item|controleitem|controlenfeitem|codpedido|codnfe|codnfse|codproduto|'
                         'codigoproduto|codigocte|codigo_cte|empresa_pedido|localestoque|maquina|maquina_recebimento|'
                         'veiculo_despesa|veiculovinvulado|combustivelveiculo|pedagio|conta_credito|conta_pagamento|'
                         'conta_recebimento|contapagamento|contadeposito|contaanalitica|grade_item|grupo_dre|nse|'
                         'notaentradaremessa|produtopreco|producaoproduto|produto_ativoimobilizado|endereco_entrega|'
                         'caixa_cancelamento|retiradopor|documento|coddocumento|codigodocumento|documento_impresso|grade|'
                         'codigolocal|entrega|retirada|end_(dest|exped|receb|rem|toma)|remessa)$'))
  ON CONFLICT DO NOTHING;
  -- The columns a declared foreign key ties to one of those, until no more are found.
  LOOP
    INSERT INTO pg_temp.chaves_todas
    SELECT DISTINCT f.conrelid, a.attname
      FROM pg_constraint f CROSS JOIN LATERAL unnest(f.conkey, f.confkey) u(filha, pai)
      JOIN pg_attribute a ON a.attrelid = f.conrelid AND a.attnum = u.filha
      JOIN pg_attribute b ON b.attrelid = f.confrelid AND b.attnum = u.pai
      JOIN pg_temp.chaves_colunas c ON c.tabela = f.conrelid AND c.coluna = a.attname
     WHERE f.contype = 'f'
       AND EXISTS (SELECT FROM pg_temp.chaves_todas t WHERE t.tabela = f.confrelid AND t.coluna = b.attname)
       AND c.tipo IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype)
    ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS novas = ROW_COUNT;
    EXIT WHEN novas = 0;
  END LOOP;
  -- A column a generated column is made of keeps its type with it (an order's number and document
  -- have generated aliases, which would have to be made again at the table's end).
  RETURN QUERY SELECT t.tabela, t.coluna FROM pg_temp.chaves_todas t JOIN pg_temp.chaves_colunas c USING (tabela, coluna)
                WHERE c.tipo IN ('int2'::regtype, 'int4'::regtype)
                  AND NOT EXISTS (SELECT FROM pg_attribute a JOIN pg_depend d ON d.classid = 'pg_attrdef'::regclass
                                     AND d.refobjid = a.attrelid AND d.refobjsubid = a.attnum
                                    JOIN pg_attrdef ad ON ad.oid = d.objid
                                    JOIN pg_attribute g ON g.attrelid = ad.adrelid AND g.attnum = ad.adnum AND g.attgenerated <> ''
                                   WHERE a.attrelid = t.tabela AND a.attname = t.coluna);
END
$$;
REVOKE ALL ON FUNCTION public.chaves_estreitas() FROM PUBLIC;

-- A function's definition with its result made to match its rows: column `n` of its table (or its
-- set's single value) as bigint; every integer column of its table where `n` is 0.
CREATE OR REPLACE FUNCTION public.chaves_resultado_bigint(f oid, n integer) RETURNS text
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, public AS $$
DECLARE
  definicao text := pg_get_functiondef(f);
  resultado text := pg_get_function_result(f);
  novo text;
  p pg_proc;
BEGIN
  SELECT * INTO p FROM pg_proc WHERE oid = f;
  IF resultado ~ '^SETOF (integer|smallint)$' THEN
    novo := 'SETOF bigint';
  ELSIF resultado LIKE 'TABLE(%' THEN
    SELECT 'TABLE(' || string_agg(quote_ident(x.nome) || ' ' ||
                                  CASE WHEN x.ordem = n OR (n = 0 AND x.tipo IN ('int2'::regtype, 'int4'::regtype)) THEN 'bigint'
                                       ELSE format_type(x.tipo, NULL) END, ', ' ORDER BY x.ordem) || ')'
      INTO novo
      FROM (SELECT row_number() OVER () AS ordem, u.nome, u.tipo
              FROM unnest(p.proargnames, p.proallargtypes, p.proargmodes::text[]) WITH ORDINALITY u(nome, tipo, modo, i)
             WHERE u.modo = 't' ORDER BY u.i) x;
  ELSE
    RETURN NULL;
  END IF;
  RETURN replace(definicao, E'\n RETURNS ' || resultado || E'\n', E'\n RETURNS ' || novo || E'\n');
END
$$;
REVOKE ALL ON FUNCTION public.chaves_resultado_bigint(oid, integer) FROM PUBLIC;

-- (Its path names public first: a view's name and text are made again as they read there.)
CREATE OR REPLACE FUNCTION public.chaves_de_64_bits() RETURNS integer
LANGUAGE plpgsql SET search_path = public, pg_catalog AS $migracao$
DECLARE
  dono oid := (SELECT oid FROM pg_roles WHERE rolname = current_user);
  v record;
  t record;
  f record;
  definicao text;
  nova text;
  assinatura text;
  detalhe text;
  posicao integer;
  tentativas integer;
  visoes text[] := ARRAY[]::text[];
  opcoes text[] := ARRAY[]::text[];
  nomes text[] := ARRAY[]::text[];
  gatilhos text[] := ARRAY[]::text[];
  politicas text[] := ARRAY[]::text[];
  convertidas integer;
  posicoes integer[];
  consulta text;
  item text;
  letra text;
  profundidade integer;
  i integer;
BEGIN
  PERFORM set_config('client_min_messages', 'warning', true);
  CREATE TEMPORARY TABLE IF NOT EXISTS pg_temp.chaves_bigint (tabela oid, coluna name);
  TRUNCATE pg_temp.chaves_bigint;
  INSERT INTO pg_temp.chaves_bigint SELECT * FROM public.chaves_estreitas();
  SELECT count(*) INTO convertidas FROM pg_temp.chaves_bigint;
  -- Functions are made again while the views they read are away (made again after the columns).
  PERFORM set_config('check_function_bodies', 'off', true);

  -- The views, and the functions whose rows are a view's, in the order they were made (each after
  -- what it reads), to be made again with the columns' new types.
  FOR v IN SELECT x.oid, x.visao, x.nome, x.reloptions FROM (
             SELECT c.oid, true AS visao, c.oid::regclass::text AS nome, c.reloptions
               FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE c.relkind = 'v' AND c.relowner = dono AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
             UNION
             SELECT p.oid, false, p.oid::regprocedure::text, NULL FROM pg_proc p
               JOIN pg_depend d ON d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.refclassid = 'pg_type'::regclass
               JOIN pg_class w ON w.reltype = d.refobjid AND w.relkind = 'v' AND w.relowner = dono) x
            WHERE convertidas > 0 ORDER BY x.oid LOOP
    nomes := nomes || v.nome;
    visoes := visoes || CASE WHEN v.visao THEN pg_get_viewdef(v.oid) ELSE pg_get_functiondef(v.oid) END;
    opcoes := opcoes || CASE WHEN v.visao THEN coalesce(array_to_string(v.reloptions, ', '), '') ELSE '-' END;
  END LOOP;
  FOR i IN REVERSE coalesce(array_length(nomes, 1), 0) .. 1 LOOP
    IF opcoes[i] <> '-' THEN
      EXECUTE format('DROP VIEW IF EXISTS %s CASCADE', nomes[i]);
    END IF;
  END LOOP;

  -- Triggers and policies that name the columns: the row rules' own are made again at every start;
  -- the others here.
  FOR t IN SELECT DISTINCT g.oid, g.tgname, g.tgrelid::regclass::text AS tabela FROM pg_trigger g
             JOIN pg_depend d ON d.classid = 'pg_trigger'::regclass AND d.objid = g.oid AND d.refobjid = g.tgrelid
             JOIN pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid
             JOIN pg_temp.chaves_bigint k ON k.tabela = g.tgrelid AND k.coluna = a.attname
            WHERE NOT g.tgisinternal LOOP
    IF t.tgname NOT IN ('tenancia_preenche', 'tenancia_propaga') THEN
      gatilhos := gatilhos || pg_get_triggerdef(t.oid);
    END IF;
    EXECUTE format('DROP TRIGGER %I ON %s', t.tgname, t.tabela);
  END LOOP;
  FOR t IN SELECT DISTINCT p.oid, p.polname, p.polrelid::regclass::text AS tabela, p.polpermissive, p.polcmd, p.polroles,
                  pg_get_expr(p.polqual, p.polrelid) AS uso, pg_get_expr(p.polwithcheck, p.polrelid) AS grava
             FROM pg_policy p
             JOIN pg_depend d ON d.classid = 'pg_policy'::regclass AND d.objid = p.oid AND d.refobjid = p.polrelid
             JOIN pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid
             JOIN pg_temp.chaves_bigint k ON k.tabela = p.polrelid AND k.coluna = a.attname LOOP
    politicas := politicas || format('CREATE POLICY %I ON %s AS %s FOR %s TO %s%s%s', t.polname, t.tabela,
      CASE WHEN t.polpermissive THEN 'PERMISSIVE' ELSE 'RESTRICTIVE' END,
      CASE t.polcmd WHEN 'r' THEN 'SELECT' WHEN 'a' THEN 'INSERT' WHEN 'w' THEN 'UPDATE' WHEN 'd' THEN 'DELETE' ELSE 'ALL' END,
      CASE WHEN t.polroles = '{0}' THEN 'PUBLIC'
           ELSE (SELECT string_agg(quote_ident(rolname), ', ') FROM pg_roles WHERE oid = ANY (t.polroles)) END,
      CASE WHEN t.uso IS NULL THEN '' ELSE ' USING (' || t.uso || ')' END,
      CASE WHEN t.grava IS NULL THEN '' ELSE ' WITH CHECK (' || t.grava || ')' END);
    EXECUTE format('DROP POLICY %I ON %s', t.polname, t.tabela);
  END LOOP;

  -- The schema's functions take their integers as 64-bit ones, as a call with a key column no longer
  -- finds an `integer` argument (a 32-bit value still goes in as it is); the generation's and the
  -- transaction's locks keep theirs (an advisory lock takes 32-bit pairs), and so does the size of a
  -- range of keys.
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE p.proowner = dono AND p.prokind = 'f' AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
              AND p.proname NOT IN ('trava_geracao', 'solta_geracao', 'trava_transacao', 'pg_advisory_xact_lock',
                                    'set_range_generator', 'chaves_resultado_bigint')
              AND (p.proargtypes::oid[] && ARRAY['int4'::regtype::oid, '_int4'::regtype::oid])
              AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e') LOOP
    definicao := pg_get_functiondef(f.oid);
    nova := pg_get_function_arguments(f.oid);
    CONTINUE WHEN strpos(definicao, '(' || nova || ')') = 0;
    nova := replace(definicao, '(' || nova || ')',
                    '(' || regexp_replace(regexp_replace(nova, ' integer\[\]( |,|$)', ' bigint[]\1', 'g'),
                                          ' integer( |,|$)', ' bigint\1', 'g') || ')');
    CONTINUE WHEN nova = definicao;
    BEGIN
      EXECUTE format('DROP FUNCTION %s', f.oid::regprocedure);
      EXECUTE nova;
    EXCEPTION WHEN dependent_objects_still_exist OR duplicate_function THEN
      NULL;
    END;
  END LOOP;

  FOR t IN SELECT tabela, string_agg(format('ALTER COLUMN %I TYPE bigint', coluna), ', ') AS alteracoes
             FROM pg_temp.chaves_bigint GROUP BY tabela LOOP
    EXECUTE format('ALTER TABLE %s %s', t.tabela::regclass, t.alteracoes);
  END LOOP;

  FOR i IN 1 .. coalesce(array_length(nomes, 1), 0) LOOP
    BEGIN
      IF opcoes[i] = '-' THEN
        EXECUTE visoes[i];
      ELSE
        EXECUTE format('CREATE VIEW %s%s AS %s', nomes[i],
                       CASE WHEN opcoes[i] = '' THEN '' ELSE ' WITH (' || opcoes[i] || ')' END, visoes[i]);
      END IF;
    EXCEPTION WHEN OTHERS THEN
      RAISE EXCEPTION '% não pôde ser feita de novo com as chaves de 64 bits: %', nomes[i], SQLERRM;
    END;
  END LOOP;
  FOR i IN 1 .. coalesce(array_length(gatilhos, 1), 0) LOOP
    EXECUTE gatilhos[i];
  END LOOP;
  FOR i IN 1 .. coalesce(array_length(politicas, 1), 0) LOOP
    EXECUTE politicas[i];
  END LOOP;

  -- A function of SQL answers its rows in the types its result names, so a key past 2^31 would not
  -- fit an integer column of its table: those are bigint (a 32-bit value fits them as it is).
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_language l ON l.oid = p.prolang
            WHERE p.proowner = dono AND p.prokind = 'f' AND p.proretset AND l.lanname = 'sql'
              AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
              AND (p.prorettype IN ('int2'::regtype, 'int4'::regtype)
                   OR p.proallargtypes::oid[] && ARRAY['int2'::regtype::oid, 'int4'::regtype::oid]) LOOP
    nova := public.chaves_resultado_bigint(f.oid, 0);
    CONTINUE WHEN nova IS NULL OR nova = pg_get_functiondef(f.oid);
    BEGIN
      EXECUTE format('DROP FUNCTION %s', f.oid::regprocedure);
      EXECUTE nova;
    EXCEPTION WHEN dependent_objects_still_exist THEN
      NULL;
    END;
  END LOOP;

  -- A function of PL/pgSQL that answers a set of keys names them bigint where its text reads a key
  -- column now 64-bit.
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_language l ON l.oid = p.prolang
            WHERE p.proowner = dono AND p.prokind = 'f' AND p.proretset AND l.lanname = 'plpgsql'
              AND p.prorettype IN ('int2'::regtype, 'int4'::regtype)
              AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
              AND EXISTS (SELECT FROM pg_temp.chaves_todas k WHERE p.prosrc ~ ('\m' || k.coluna || '\M')) LOOP
    nova := public.chaves_resultado_bigint(f.oid, 1);
    CONTINUE WHEN nova IS NULL OR nova = pg_get_functiondef(f.oid);
    BEGIN
      EXECUTE format('DROP FUNCTION %s', f.oid::regprocedure);
      EXECUTE nova;
    EXCEPTION WHEN dependent_objects_still_exist THEN
      NULL;
    END;
  END LOOP;

  -- The same where a row's column is, by its text, a 64-bit argument or a key column named as it is
  -- (`RETURN QUERY SELECT p_caixa, …`): a call with no arguments' values may end before its rows.
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_language l ON l.oid = p.prolang
            WHERE p.proowner = dono AND p.prokind = 'f' AND p.proretset AND l.lanname = 'plpgsql'
              AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
              AND p.proallargtypes::oid[] && ARRAY['int2'::regtype::oid, 'int4'::regtype::oid]
              AND p.prosrc ~* 'RETURN\s+QUERY\s+SELECT' LOOP
    posicoes := ARRAY[]::integer[];
    FOR consulta IN SELECT substring(m[1] FROM '(?i)^(.*?)(?:\mFROM\M|;|$)')
                      FROM regexp_matches((SELECT prosrc FROM pg_proc WHERE oid = f.oid),
                                          '(?i)RETURN\s+QUERY\s+SELECT\s+(.*)', 'g') m LOOP
      posicao := 1;
      item := '';
      profundidade := 0;
      FOR i IN 1 .. length(consulta) + 1 LOOP
        letra := substr(consulta, i, 1);
        IF letra = '(' THEN profundidade := profundidade + 1; END IF;
        IF letra = ')' THEN profundidade := profundidade - 1; END IF;
        IF (letra = ',' AND profundidade = 0) OR i > length(consulta) THEN
          item := regexp_replace(lower(btrim(item, E' \t\n')), '\s+as\s+[a-z0-9_"]+$', '');
          item := regexp_replace(item, '^[a-z0-9_]+\.', '');
          IF EXISTS (SELECT FROM unnest((SELECT proargnames FROM pg_proc WHERE oid = f.oid),
                                        (SELECT proallargtypes FROM pg_proc WHERE oid = f.oid),
                                        (SELECT coalesce(proargmodes::text[], array_fill('i'::text, ARRAY[pronargs])) FROM pg_proc WHERE oid = f.oid)) u(nome, tipo, modo)
                      WHERE u.modo IN ('i', 'b') AND u.nome = item AND u.tipo = 'int8'::regtype)
             OR EXISTS (SELECT FROM pg_temp.chaves_todas k WHERE k.coluna = item) THEN
            posicoes := posicoes || posicao;
          END IF;
          posicao := posicao + 1;
          item := '';
        ELSE
          item := item || letra;
        END IF;
      END LOOP;
    END LOOP;
    FOREACH posicao IN ARRAY posicoes LOOP
      -- Only a column of the result that is still narrower.
      CONTINUE WHEN (SELECT x.tipo FROM unnest((SELECT proallargtypes FROM pg_proc WHERE oid = f.oid),
                                               (SELECT proargmodes::text[] FROM pg_proc WHERE oid = f.oid))
                                        WITH ORDINALITY x(tipo, modo, i)
                      WHERE x.modo = 't' ORDER BY x.i OFFSET posicao - 1 LIMIT 1) NOT IN ('int2'::regtype, 'int4'::regtype);
      nova := public.chaves_resultado_bigint(f.oid, posicao);
      CONTINUE WHEN nova IS NULL OR nova = pg_get_functiondef(f.oid);
      assinatura := f.oid::regprocedure::text;
      BEGIN
        EXECUTE format('DROP FUNCTION %s', assinatura);
        EXECUTE nova;
      EXCEPTION WHEN dependent_objects_still_exist THEN
        NULL;
      END;
      SELECT to_regprocedure(assinatura)::oid AS oid INTO f;
      EXIT WHEN f.oid IS NULL;
    END LOOP;
  END LOOP;

  -- A function of PL/pgSQL that returns a query's rows must name their types exactly: where a row's
  -- column is a key now, its result says bigint. Each is called once with no arguments' values, in a
  -- subtransaction undone whatever it did, until its rows and its result agree.
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_language l ON l.oid = p.prolang
            WHERE p.proowner = dono AND p.prokind = 'f' AND p.proretset AND l.lanname = 'plpgsql'
              AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema' AND convertidas > 0
              AND (p.prorettype IN ('int2'::regtype, 'int4'::regtype)
                   OR p.proallargtypes::oid[] && ARRAY['int2'::regtype::oid, 'int4'::regtype::oid]) LOOP
    tentativas := 0;
    LOOP
      tentativas := tentativas + 1;
      EXIT WHEN tentativas > 60;
      detalhe := NULL;
      BEGIN
        PERFORM set_config('statement_timeout', '10s', true);
        EXECUTE format('SELECT count(*) FROM %I.%I(%s)', (SELECT pronamespace::regnamespace::text FROM pg_proc WHERE oid = f.oid),
                       (SELECT proname FROM pg_proc WHERE oid = f.oid),
                       (SELECT coalesce(string_agg('NULL::' || format_type(x, NULL), ', '), '')
                          FROM unnest((SELECT proargtypes::oid[] FROM pg_proc WHERE oid = f.oid)) x));
        RAISE EXCEPTION USING ERRCODE = 'QV999';
      EXCEPTION
        WHEN datatype_mismatch THEN
          GET STACKED DIAGNOSTICS detalhe = PG_EXCEPTION_DETAIL;
        WHEN OTHERS THEN
          NULL;
      END;
      PERFORM set_config('statement_timeout', '0', true);
      posicao := substring(detalhe FROM '^Returned type bigint does not match expected type (?:integer|smallint) in column ([0-9]+)')::integer;
      EXIT WHEN posicao IS NULL;
      nova := public.chaves_resultado_bigint(f.oid, posicao);
      EXIT WHEN nova IS NULL OR nova = pg_get_functiondef(f.oid);
      assinatura := f.oid::regprocedure::text;
      EXECUTE format('DROP FUNCTION %s', assinatura);
      EXECUTE nova;
      SELECT to_regprocedure(assinatura)::oid AS oid INTO f;
      EXIT WHEN f.oid IS NULL;
    END LOOP;
  END LOOP;
  RETURN convertidas;
END
$migracao$;
REVOKE ALL ON FUNCTION public.chaves_de_64_bits() FROM PUBLIC;

SELECT public.chaves_de_64_bits();
