-- The national tables the documents name (CFOP, the situation codes, NCM, CEST, NBS, CNAE, the
-- natures of revenue, the countries, the SPED's adjustment codes, ...) are loaded from their official
-- files by the server: the tables the program ships at its start, a newer file by the server's
-- command or from the program's window of the same name. Every load goes through the one function
-- below, in one transaction, so a file is taken whole or not at all.

-- What was loaded, when and from where: the program's own copy of a table ('programa'), a file given
-- to the server's command ('comando') or to the program's window ('janela', with its user and
-- company). The program's copy of a table is loaded once per content, and not over a table an
-- installation loaded itself, whose file is then the newer one.
CREATE TABLE IF NOT EXISTS sigilo.carga_tabela_oficial (
  cto_cd_carga bigserial PRIMARY KEY,
  cto_ds_tabela varchar(40) NOT NULL,
  cto_fl_origem varchar(10) NOT NULL CHECK (cto_fl_origem IN ('programa', 'comando', 'janela')),
  cto_ds_arquivo varchar(260),
  cto_ds_digest char(64) NOT NULL,
  cto_dh_carga timestamptz NOT NULL DEFAULT now(),
  cto_cd_usuario bigint,
  cto_cd_empresa bigint,
  cto_nr_lidas integer NOT NULL,
  cto_nr_incluidas integer NOT NULL,
  cto_nr_alteradas integer NOT NULL,
  cto_nr_retiradas integer NOT NULL
);
CREATE INDEX IF NOT EXISTS carga_tabela_oficial_tabela ON sigilo.carga_tabela_oficial (cto_ds_tabela, cto_cd_carga);

-- The official wording is longer than the columns the first rows needed: a CEST's wording reaches 601
-- characters and lists the NCMs it covers; a CNAE subclass's reaches 180.
ALTER TABLE auxiliares.cest ALTER COLUMN ces_ds_descricao TYPE varchar(1000);
ALTER TABLE auxiliares.cest ALTER COLUMN ces_ds_ncm TYPE varchar(500);
-- The views that read the CNAE's wording are made again over the wider column, as they were.
DO $$
DECLARE
  v record;
  feitas text[] := '{}';
  definicoes text[] := '{}';
BEGIN
  FOR v IN SELECT DISTINCT r.ev_class::regclass AS visao, pg_get_viewdef(r.ev_class) AS definicao
             FROM pg_depend d JOIN pg_rewrite r ON r.oid = d.objid
            WHERE d.classid = 'pg_rewrite'::regclass AND d.refobjid = 'auxiliares.cnae_tipo'::regclass
              AND d.refobjsubid = (SELECT attnum FROM pg_attribute
                                    WHERE attrelid = 'auxiliares.cnae_tipo'::regclass AND attname = 'can_ds_descricao')
              AND r.ev_class <> 'auxiliares.cnae_tipo'::regclass LOOP
    feitas := feitas || v.visao::text;
    definicoes := definicoes || v.definicao;
    EXECUTE format('DROP VIEW %s', v.visao);
  END LOOP;
  ALTER TABLE auxiliares.cnae_tipo ALTER COLUMN can_ds_descricao TYPE varchar(200);
  FOR i IN 1 .. coalesce(array_length(feitas, 1), 0) LOOP
    EXECUTE format('CREATE VIEW %s AS %s', feitas[i], definicoes[i]);
  END LOOP;
END
$$;

-- The company's CFOP list carries the last day each national CFOP was in force, so its pickers stop
-- offering a CFOP that left the table while the notes that carry it still show it.
DROP FUNCTION IF EXISTS public.atualizacfopcliente(integer);
DROP FUNCTION IF EXISTS public.atualizacfopcliente(bigint);
CREATE FUNCTION public.atualizacfopcliente(p_empresa bigint)
RETURNS TABLE (codigo integer, tipo varchar, movimentaestoque varchar, cfop varchar, descricao text,
               observacao text, iddestino integer, alteraestoque varchar, tipooperacao varchar,
               naturezaoperacao varchar, desativavaloraproxtributo varchar, fimvigencia date)
LANGUAGE sql STABLE AS $$
  SELECT c.cfo_cd_cfop, c.cfo_fl_tipo::varchar, COALESCE(o.cfp_fl_movimenta_estoque, c.cfo_fl_movimenta_estoque)::varchar,
         c.cfo_ds_cfop::varchar, c.cfo_ds_descricao::text, c.cfo_tx_observacoes, c.cfo_cd_iddest,
         COALESCE(o.cfp_fl_altera_estoque, c.cfo_fl_altera_estoque)::varchar, c.cfo_fl_tipooperacao::varchar,
         o.cfp_ds_natureza_operacao::varchar, COALESCE(o.cfp_fl_desativa_vl_aprox_tributos, 'N')::varchar,
         c.cfo_dt_fim_vigencia
    FROM auxiliares.cfop c
    LEFT JOIN public.cfop_cliente o ON o.cfp_cd_cfop = c.cfo_cd_cfop AND o.cfp_cd_empresa = p_empresa
   ORDER BY c.cfo_ds_cfop
$$;

-- The network's MVA window lists the NCMs in force, each with its TIPI's EX (an NCM and its EX are
-- two codes of the table), and a retired NCM only where the network still has its MVA row.
DROP FUNCTION IF EXISTS public.pesquisancmmva(integer);
DROP FUNCTION IF EXISTS public.pesquisancmmva(bigint);
CREATE FUNCTION public.pesquisancmmva(p_rede bigint)
RETURNS TABLE (codigo integer, codncm integer, ncm varchar, exncm varchar, descricao text, valormva numeric)
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(m.ncv_cd_ncm_mva, 0), n.ncm_cd_ncm, n.ncm_ds_ncm, n.ncm_ds_exncm, n.ncm_tx_descricao,
         COALESCE(m.ncv_vl_mva, 0)
    FROM auxiliares.ncm n
    LEFT JOIN LATERAL (SELECT x.ncv_cd_ncm_mva, x.ncv_vl_mva FROM public.ncm_mva x
                        WHERE x.ncv_cd_ncm = n.ncm_cd_ncm AND x.ncv_cd_rede = p_rede
                        ORDER BY x.ncv_cd_ncm_mva LIMIT 1) m ON true
   WHERE n.ncm_dt_fim_vigencia IS NULL OR n.ncm_dt_fim_vigencia >= current_date OR m.ncv_cd_ncm_mva IS NOT NULL
   ORDER BY n.ncm_ds_ncm, n.ncm_ds_exncm NULLS FIRST
$$;

-- One load: p_carga names the table as the user names it ("tabela"), the file ("arquivo", "digest",
-- "lidas": its records), who loads it ("origem", "usuario", "empresa") and where its rows go
-- ("alvos", one per table the file fills, in the order given), each target as:
--   "tabela"    the table; "chave" its key column; "naturais" the columns a code is known by;
--   "sempre"    the columns the file's value replaces; "vazias" those it fills only while empty (what
--               the program derives, which an installation may have set otherwise);
--   "fim"       the column of the last day in force; "retira": codes the file lacks leave force (a
--               whole table), else only the file's own end dates count (the SPED's tables, which
--               keep every code they ever had); "escopo": {"coluna", "prefixo"} limits that to the
--               codes whose first `prefixo` characters some row of the file has (a state's table);
--   "versoes"   the columns of auxiliares.versao_auxiliares (or of "tabela_versao") raised when
--               anything changed, and "versao_empresa" a column of each company's row of
--               public.versaoauxiliares_empresa (or of "tabela_versao_empresa") raised with them;
--   "linhas"    the rows, objects of column values, each with its preferred key: a code already in
--               the table (by its natural columns) keeps its row and key; a new one takes its
--               preferred key when no row holds it, else the next after the table's highest.
-- "registro" names the table of the loads (sigilo.carga_tabela_oficial when absent). With origem
-- 'programa' nothing is done when that content was loaded before, or when the table's last load came
-- from an installation. A load that would take out of force more than half of a target's codes in
-- force is refused: a file cut short must not retire the rest. Answers each target's counts.
CREATE OR REPLACE FUNCTION sigilo.carrega_tabela_oficial(p_carga jsonb)
RETURNS TABLE (alvo text, incluidas bigint, alteradas bigint, retiradas bigint, feita boolean)
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  v_registro regclass := coalesce(p_carga->>'registro', 'sigilo.carga_tabela_oficial')::regclass;
  v_tabela text := p_carga->>'tabela';
  v_origem text := p_carga->>'origem';
  v_ultima text;
  a jsonb;
  t regclass;
  k text;
  v_fim text;
  casa text;
  colunas text[];
  lista text;
  sets text;
  muda text;
  escopo text;
  n_inc bigint;
  n_alt bigint;
  n_ret bigint;
  n_vig bigint;
  tot_inc bigint := 0;
  tot_alt bigint := 0;
  tot_ret bigint := 0;
  contas jsonb := '[]'::jsonb;
  c jsonb;
BEGIN
  -- Loads one after another, whoever starts them (two servers starting on one database, a command
  -- beside a window).
  PERFORM pg_advisory_xact_lock(hashtext('sigilo.carrega_tabela_oficial'));
  IF v_origem = 'programa' THEN
    EXECUTE format('SELECT cto_fl_origem FROM %s WHERE cto_ds_tabela = $1 ORDER BY cto_cd_carga DESC LIMIT 1', v_registro)
      INTO v_ultima USING v_tabela;
    IF v_ultima IS NOT NULL AND v_ultima <> 'programa' THEN
      RETURN;
    END IF;
    EXECUTE format('SELECT cto_fl_origem FROM %s WHERE cto_ds_tabela = $1 AND cto_ds_digest = $2 LIMIT 1', v_registro)
      INTO v_ultima USING v_tabela, p_carga->>'digest';
    IF v_ultima IS NOT NULL THEN
      RETURN;
    END IF;
  END IF;

  FOR a IN SELECT e FROM jsonb_array_elements(p_carga->'alvos') AS e LOOP
    t := (a->>'tabela')::regclass;
    k := quote_ident(a->>'chave');
    v_fim := quote_ident(a->>'fim');
    EXECUTE format('LOCK TABLE %s IN SHARE ROW EXCLUSIVE MODE', t);
    DROP TABLE IF EXISTS pg_temp.carga_linhas;
    EXECUTE format('CREATE TEMPORARY TABLE carga_linhas ON COMMIT DROP AS '
                   'SELECT e.ordem, r.* FROM jsonb_array_elements($1) WITH ORDINALITY AS e (linha, ordem), '
                   'jsonb_populate_record(NULL::%s, e.linha) AS r', t) USING a->'linhas';

    -- A code is known by its natural columns, an empty one as a missing one (an NCM without `ex`), in
    -- a form the planner hashes: a table's rows against the file's are one pass over each.
    EXECUTE 'ANALYZE pg_temp.carga_linhas';
    SELECT string_agg(format('coalesce(s.%1$I::text, '''') = coalesce(d.%1$I::text, '''')', n), ' AND ')
      INTO casa FROM jsonb_array_elements_text(a->'naturais') AS n;
    SELECT array_agg(DISTINCT x) INTO colunas FROM (
      SELECT jsonb_array_elements_text(a->'naturais') UNION SELECT jsonb_array_elements_text(a->'sempre')
      UNION SELECT jsonb_array_elements_text(a->'vazias') UNION SELECT a->>'fim') AS u (x)
     WHERE x IS NOT NULL AND x <> a->>'chave';
    SELECT string_agg(quote_ident(x), ', ') INTO lista FROM unnest(colunas) AS x;

    -- The codes the table has: the file's wording, what it derives where the row has nothing, and the
    -- file's end of force (none: in force again).
    SELECT string_agg(p, ', '), string_agg(m, ' OR ') INTO sets, muda FROM (
      SELECT format('%1$I = s.%1$I', x) AS p, format('d.%1$I IS DISTINCT FROM s.%1$I', x) AS m
        FROM jsonb_array_elements_text(a->'sempre') AS x
      UNION ALL
      SELECT format('%1$I = coalesce(d.%1$I, s.%1$I)', x), format('(d.%1$I IS NULL AND s.%1$I IS NOT NULL)', x)
        FROM jsonb_array_elements_text(a->'vazias') AS x
      UNION ALL
      SELECT format('%1$s = s.%1$s', v_fim), format('d.%1$s IS DISTINCT FROM s.%1$s', v_fim)) AS u;
    EXECUTE format('UPDATE %s d SET %s FROM carga_linhas s WHERE %s AND (%s)', t, sets, casa, muda);
    GET DIAGNOSTICS n_alt = ROW_COUNT;

    EXECUTE format(
      'WITH novas AS (SELECT s.* FROM carga_linhas s WHERE NOT EXISTS (SELECT FROM %1$s d WHERE %2$s)), '
      'marcadas AS (SELECT n.*, n.%3$s IS NOT NULL AND NOT EXISTS (SELECT FROM %1$s d WHERE d.%3$s = n.%3$s) AS livre FROM novas n), '
      'base AS (SELECT greatest((SELECT coalesce(max(%3$s), 0) FROM %1$s), '
      '                         (SELECT coalesce(max(%3$s), 0) FROM marcadas WHERE livre)) AS m) '
      'INSERT INTO %1$s (%3$s, %4$s) '
      'SELECT CASE WHEN livre THEN %3$s ELSE base.m + row_number() OVER (PARTITION BY livre ORDER BY ordem) END, %4$s '
      '  FROM marcadas, base ORDER BY ordem',
      t, casa, k, lista);
    GET DIAGNOSTICS n_inc = ROW_COUNT;

    n_ret := 0;
    IF coalesce((a->>'retira')::boolean, false) THEN
      escopo := '';
      IF a->'escopo' IS NOT NULL AND jsonb_typeof(a->'escopo') = 'object' THEN
        escopo := format(' AND left(d.%1$I, %2$s) IN (SELECT left(s.%1$I, %2$s) FROM carga_linhas s)',
                         a->'escopo'->>'coluna', (a->'escopo'->>'prefixo')::integer);
      END IF;
      EXECUTE format('SELECT count(*) FROM %s d WHERE (d.%s IS NULL OR d.%s >= current_date)%s', t, v_fim, v_fim, escopo)
        INTO n_vig;
      EXECUTE format('UPDATE %1$s d SET %2$s = current_date - 1 WHERE (d.%2$s IS NULL OR d.%2$s >= current_date)%3$s '
                     'AND NOT EXISTS (SELECT FROM carga_linhas s WHERE %4$s)', t, v_fim, escopo, casa);
      GET DIAGNOSTICS n_ret = ROW_COUNT;
      IF n_ret * 2 > n_vig THEN
        RAISE EXCEPTION 'O arquivo deixaria fora de vigência % dos % códigos em vigor de %: confira se ele traz a tabela inteira; nada foi carregado.',
          n_ret, n_vig, t USING ERRCODE = 'QV422';
      END IF;
    END IF;

    IF n_inc + n_alt + n_ret > 0 THEN
      IF jsonb_array_length(coalesce(a->'versoes', '[]'::jsonb)) > 0 THEN
        SELECT string_agg(format('%1$I = coalesce(%1$I, 0) + 1', x), ', ') INTO sets
          FROM jsonb_array_elements_text(a->'versoes') AS x;
        EXECUTE format('UPDATE %s SET %s', coalesce(a->>'tabela_versao', 'auxiliares.versao_auxiliares')::regclass, sets);
      END IF;
      IF a->>'versao_empresa' IS NOT NULL THEN
        -- Each company's list of these codes is cached apart: every company's version moves on, and a
        -- company without its row gets one, so no list stays cached under a version that never moves.
        EXECUTE format('UPDATE %1$s SET %2$I = coalesce(%2$I, 0) + 1',
                       coalesce(a->>'tabela_versao_empresa', 'public.versaoauxiliares_empresa')::regclass, a->>'versao_empresa');
        EXECUTE format('INSERT INTO %1$s (vae_cd_empresa, %2$I) SELECT e.emp_cd_empresa, 1 FROM public.empresa e '
                       'WHERE NOT EXISTS (SELECT FROM %1$s v WHERE v.vae_cd_empresa = e.emp_cd_empresa)',
                       coalesce(a->>'tabela_versao_empresa', 'public.versaoauxiliares_empresa')::regclass, a->>'versao_empresa');
      END IF;
    END IF;
    tot_inc := tot_inc + n_inc;
    tot_alt := tot_alt + n_alt;
    tot_ret := tot_ret + n_ret;
    contas := contas || jsonb_build_object('alvo', t::text, 'incluidas', n_inc, 'alteradas', n_alt, 'retiradas', n_ret);
    DROP TABLE pg_temp.carga_linhas;
  END LOOP;

  EXECUTE format('INSERT INTO %s (cto_ds_tabela, cto_fl_origem, cto_ds_arquivo, cto_ds_digest, cto_cd_usuario, '
                 'cto_cd_empresa, cto_nr_lidas, cto_nr_incluidas, cto_nr_alteradas, cto_nr_retiradas) '
                 'VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)', v_registro)
    USING v_tabela, v_origem, left(p_carga->>'arquivo', 260), p_carga->>'digest', (p_carga->>'usuario')::bigint,
          (p_carga->>'empresa')::bigint, coalesce((p_carga->>'lidas')::integer, 0), tot_inc, tot_alt, tot_ret;
  FOR c IN SELECT e FROM jsonb_array_elements(contas) AS e LOOP
    alvo := c->>'alvo';
    incluidas := (c->>'incluidas')::bigint;
    alteradas := (c->>'alteradas')::bigint;
    retiradas := (c->>'retiradas')::bigint;
    feita := true;
    RETURN NEXT;
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION sigilo.carrega_tabela_oficial(jsonb) FROM PUBLIC;
