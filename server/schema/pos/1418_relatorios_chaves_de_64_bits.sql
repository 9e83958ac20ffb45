-- The report functions of SQL answer their keys as 64-bit numbers, but several still cast a key to a
-- 32-bit integer on its way out (`p.pro_cd_produto::integer`): once a key passes 2^31 the report
-- fails with "integer out of range" for every company. Each such cast of a key column becomes a
-- 64-bit one; a function whose text has none is left as it is. The renegotiated titles' search reads
-- the titles' keys from the renegotiation's text lists, and does so as 64-bit numbers too; the
-- inventory's closing row type holds its keys and codes as 64-bit ones.
ALTER TYPE public.fechamentoinventariototal_tipo
  ALTER ATTRIBUTE codigo TYPE bigint, ALTER ATTRIBUTE codigo_externo TYPE bigint, ALTER ATTRIBUTE unidade TYPE bigint,
  ALTER ATTRIBUTE ncm TYPE bigint, ALTER ATTRIBUTE codigoestoque TYPE bigint, ALTER ATTRIBUTE codigoitem TYPE bigint;

DO $migracao$
DECLARE
  f record;
  c record;
  definicao text;
  nova text;
BEGIN
  -- Every column that holds a key, as the conversion to 64 bits found them (left in pg_temp.chaves_todas).
  PERFORM count(*) FROM public.chaves_estreitas();
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
             JOIN pg_language l ON l.oid = p.prolang
            WHERE l.lanname = 'sql' AND p.prokind = 'f' AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user)
              AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
              AND p.prosrc ~ '::(integer|int4|int)\M'
              AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e') LOOP
    definicao := pg_get_functiondef(f.oid);
    nova := definicao;
    FOR c IN SELECT DISTINCT k.coluna::text AS coluna FROM pg_temp.chaves_todas k WHERE strpos(definicao, k.coluna::text) > 0 LOOP
      nova := regexp_replace(nova, '(\m' || c.coluna || '\)?)::(integer|int4|int)\M', '\1::bigint', 'g');
    END LOOP;
    IF nova <> definicao THEN
      EXECUTE nova;
    END IF;
  END LOOP;
  definicao := pg_get_functiondef('public.pesquisatitulosrenegociados(text)'::regprocedure);
  nova := replace(replace(definicao, '::integer[]', '::bigint[]'), 'btrim(x)::integer', 'btrim(x)::bigint');
  IF nova <> definicao THEN
    EXECUTE nova;
  END IF;
END
$migracao$;
