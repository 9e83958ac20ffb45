-- Stock documents whose columns hold a key under a name the keys' conversion does not know: a count,
-- a pre-count, a use-and-consumption withdrawal and a production take their own key as their code
-- (`CODIGOEXTERNO` is `CODIGO` on insert), a return receipt is numbered by its first return's key,
-- a count names the NF-e of its entry and exit adjustments, and a production's line names its
-- production (`prp_cd_producao` holds a `prd_cd_prd`). Past 2^31 every insert of those documents
-- failed with "um número passa do intervalo que o campo guarda". The columns become 64-bit with the
-- views that read them and the triggers that name them, made again as they were.
DO $migracao$
DECLARE
  v record;
  t record;
  nomes text[] := ARRAY[]::text[];
  visoes text[] := ARRAY[]::text[];
  opcoes text[] := ARRAY[]::text[];
  gatilhos text[] := ARRAY[]::text[];
  i integer;
BEGIN
  PERFORM set_config('client_min_messages', 'warning', true);
  CREATE TEMPORARY TABLE estoque_colunas_64 (tabela regclass, coluna name) ON COMMIT DROP;
  INSERT INTO estoque_colunas_64
  SELECT x.tabela::regclass, x.coluna FROM (VALUES
      ('public.contagem_estoque', 'con_cd_codigo_externo'), ('public.contagem_estoque', 'con_cd_nfetipoentrada'),
      ('public.contagem_estoque', 'con_cd_nfetiposaida'), ('public.pre_contagem', 'prc_cd_codigo_externo'),
      ('public.controleusoconsumo', 'con_cd_codigo_externo'), ('public.producao', 'prd_cd_codigo_externo'),
      ('public.producao_produto', 'prp_cd_producao'), ('public.produto_devolucao_recibo', 'pdr_cd_numero_recibo')) AS x(tabela, coluna)
   WHERE to_regclass(x.tabela) IS NOT NULL
     AND EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = to_regclass(x.tabela) AND a.attname = x.coluna
                    AND a.atttypid IN ('int2'::regtype, 'int4'::regtype) AND NOT a.attisdropped);

  -- The views that read the columns, and those that read them in turn, each after what it reads.
  FOR v IN WITH RECURSIVE dependentes(oid) AS (
             SELECT r.ev_class FROM pg_depend d JOIN pg_rewrite r ON r.oid = d.objid
               JOIN pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid
               JOIN estoque_colunas_64 k ON k.tabela = a.attrelid AND k.coluna = a.attname
              WHERE d.classid = 'pg_rewrite'::regclass
             UNION
             SELECT r.ev_class FROM dependentes p JOIN pg_depend d ON d.refobjid = p.oid AND d.classid = 'pg_rewrite'::regclass
               JOIN pg_rewrite r ON r.oid = d.objid WHERE r.ev_class <> p.oid)
           SELECT c.oid, c.oid::regclass::text AS nome, c.reloptions FROM dependentes x JOIN pg_class c ON c.oid = x.oid
            WHERE c.relkind = 'v' ORDER BY c.oid LOOP
    nomes := nomes || v.nome;
    visoes := visoes || pg_get_viewdef(v.oid);
    opcoes := opcoes || coalesce(array_to_string(v.reloptions, ', '), '');
  END LOOP;
  FOR i IN REVERSE coalesce(array_length(nomes, 1), 0) .. 1 LOOP
    EXECUTE format('DROP VIEW IF EXISTS %s', nomes[i]);
  END LOOP;

  FOR t IN SELECT DISTINCT g.oid, g.tgname, g.tgrelid::regclass::text AS tabela FROM pg_trigger g
             JOIN pg_depend d ON d.classid = 'pg_trigger'::regclass AND d.objid = g.oid AND d.refobjid = g.tgrelid
             JOIN pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid
             JOIN estoque_colunas_64 k ON k.tabela = g.tgrelid AND k.coluna = a.attname
            WHERE NOT g.tgisinternal LOOP
    gatilhos := gatilhos || pg_get_triggerdef(t.oid);
    EXECUTE format('DROP TRIGGER %I ON %s', t.tgname, t.tabela);
  END LOOP;

  FOR t IN SELECT tabela, string_agg(format('ALTER COLUMN %I TYPE bigint', coluna), ', ') AS alteracoes
             FROM estoque_colunas_64 GROUP BY tabela LOOP
    EXECUTE format('ALTER TABLE %s %s', t.tabela, t.alteracoes);
  END LOOP;

  FOR i IN 1 .. coalesce(array_length(nomes, 1), 0) LOOP
    EXECUTE format('CREATE VIEW %s%s AS %s', nomes[i], CASE WHEN opcoes[i] = '' THEN '' ELSE ' WITH (' || opcoes[i] || ')' END,
                   visoes[i]);
  END LOOP;
  FOR i IN 1 .. coalesce(array_length(gatilhos, 1), 0) LOOP
    EXECUTE gatilhos[i];
  END LOOP;
END
$migracao$;
