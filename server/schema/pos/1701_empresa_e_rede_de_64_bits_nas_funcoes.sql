-- A company's or a network's key is 64-bit; the functions that still took or answered one as a
-- 32-bit integer failed for a company past 2^31 ("integer out of range"): its tax files and monthly
-- package, whose generation lock took the company as an integer, and the reports that answered the
-- company's code cast to one.

-- The generation's session lock (see 1204): a company within 32 bits takes the lock it always took,
-- a larger one a 64-bit lock of its hash with the class.
DROP FUNCTION IF EXISTS public.trava_geracao(integer, integer);
DROP FUNCTION IF EXISTS public.solta_geracao(integer, integer);

CREATE OR REPLACE FUNCTION public.trava_geracao(classe integer, empresa bigint) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  IF empresa IS DISTINCT FROM nullif(current_setting('quorvane.empresa', true), '')::bigint THEN
    RAISE EXCEPTION 'A geração só pode travar a empresa da sessão.' USING ERRCODE = '42501';
  END IF;
  IF empresa BETWEEN -2147483648 AND 2147483647 THEN
    PERFORM pg_advisory_lock(classe, empresa::integer);
  ELSE
    PERFORM pg_advisory_lock(hashint8extended(empresa, classe));
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION public.solta_geracao(classe integer, empresa bigint) RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  IF empresa IS DISTINCT FROM nullif(current_setting('quorvane.empresa', true), '')::bigint THEN
    RAISE EXCEPTION 'A geração só pode soltar a empresa da sessão.' USING ERRCODE = '42501';
  END IF;
  IF empresa BETWEEN -2147483648 AND 2147483647 THEN
    RETURN pg_advisory_unlock(classe, empresa::integer);
  END IF;
  RETURN pg_advisory_unlock(hashint8extended(empresa, classe));
END
$$;

-- Every other function of the schema with an argument or a result column named after a company or a
-- network in a narrower integer, found in the catalog: made again with it as bigint (and the casts of
-- that name in its body too).
DO $$
DECLARE
  f record;
  definicao text;
  nome text;
BEGIN
  FOR f IN
    SELECT p.oid, p.oid::regprocedure AS assinatura, array_agg(DISTINCT a.nome) AS nomes
      FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
     CROSS JOIN LATERAL unnest(p.proargnames, coalesce(p.proallargtypes, p.proargtypes::oid[])) AS a(nome, tipo)
     WHERE n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema' AND p.prokind = 'f'
       AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user)
       AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e')
       AND a.tipo IN ('int2'::regtype, 'int4'::regtype) AND a.nome ~* '(empresa|rede)'
     GROUP BY p.oid
  LOOP
    definicao := pg_get_functiondef(f.oid);
    FOREACH nome IN ARRAY f.nomes LOOP
      definicao := regexp_replace(definicao, '(\m' || nome || '\M\s+)(integer|smallint|int4|int2)\M', '\1bigint', 'gi');
      definicao := regexp_replace(definicao, '(\m' || nome || '\M)::(integer|smallint|int4|int2)\M', '\1::bigint', 'gi');
    END LOOP;
    EXECUTE format('DROP FUNCTION %s', f.assinatura);
    EXECUTE definicao;
  END LOOP;
END
$$;
