-- The conversion of the keys to 64 bits gave every integer column of every SQL set function's result
-- the type bigint, keys or not. Where such a function is inlined into a list's statement, a column
-- that is not a key (a product's external code, a number, a quantity) came out cast to bigint, and
-- an order by it no longer matched the table's index: the products' first page sorted every product
-- of the network (a sequential scan of the whole table) where it had read the first rows of the
-- index. A result column is a key when its query gives it as one: each integer column of the result
-- now takes the width its query gives it, so a key read from a 64-bit column is bigint and any
-- other column keeps the type its query has. The conversion run at every start does the same for a
-- function a later file makes, and the columns it widened before go back to their own type here.

-- The type the final query of SQL set function `f` gives to column `n` of its result (the single
-- column of a SETOF), as PostgreSQL reads it: a copy of the function whose column `n` is declared
-- boolean, which no integer becomes by itself, is refused naming in its detail the type the query
-- gives ("Final statement returns bigint instead of boolean at column 2.", "Actual return type is
-- bigint." for a set of single values, in the server's language: the type's name is read alone).
-- NULL when the copy is refused for anything else, or the query gives no integer there.
CREATE OR REPLACE FUNCTION public.chaves_tipo_da_consulta(f oid, n integer) RETURNS regtype
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  p pg_proc;
  definicao text := pg_get_functiondef(f);
  resultado text := pg_get_function_result(f);
  novo text;
  detalhe text;
  estado text;
BEGIN
  SELECT * INTO p FROM pg_proc WHERE oid = f;
  IF resultado LIKE 'TABLE(%' THEN
    SELECT 'TABLE(' || string_agg(quote_ident(x.nome) || ' ' ||
                                  CASE WHEN x.ordem = n THEN 'boolean' ELSE format_type(x.tipo, NULL) END, ', '
                                  ORDER BY x.ordem) || ')'
      INTO novo
      FROM (SELECT row_number() OVER (ORDER BY u.i) AS ordem, u.nome, u.tipo
              FROM unnest(p.proargnames, p.proallargtypes, p.proargmodes::text[]) WITH ORDINALITY u(nome, tipo, modo, i)
             WHERE u.modo = 't') x;
  ELSIF resultado LIKE 'SETOF %' AND n = 1 THEN
    novo := 'SETOF boolean';
  ELSE
    RETURN NULL;
  END IF;
  definicao := replace(definicao, E'\n RETURNS ' || resultado || E'\n', E'\n RETURNS ' || novo || E'\n');
  definicao := regexp_replace(definicao, '^CREATE OR REPLACE FUNCTION [^(]+\(', 'CREATE FUNCTION pg_temp.chaves_sonda(');
  BEGIN
    PERFORM set_config('check_function_bodies', 'on', true);
    EXECUTE definicao;
    RAISE EXCEPTION USING ERRCODE = 'QV999';
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS detalhe = PG_EXCEPTION_DETAIL, estado = RETURNED_SQLSTATE;
  END;
  IF estado <> '42P13' THEN
    RETURN NULL;
  END IF;
  RETURN to_regtype(substring(detalhe FROM '\m(smallint|integer|bigint)\M'));
END
$$;
REVOKE ALL ON FUNCTION public.chaves_tipo_da_consulta(oid, integer) FROM PUBLIC;

-- The type a result column declared `declarado` takes when its query gives it as `consulta`: a
-- wider integer than it names (a key read from a 64-bit column); with `alarga` false also the
-- narrower integer its query gives where it names bigint (a column the conversion widened before).
-- Any other column keeps its type.
CREATE OR REPLACE FUNCTION public.chaves_tipo_do_resultado(declarado regtype, consulta regtype, alarga boolean)
RETURNS regtype LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
  SELECT CASE WHEN declarado IS NULL OR consulta IS NULL OR NOT (declarado = ANY (i) AND consulta = ANY (i)) THEN declarado
              WHEN array_position(i, consulta) > array_position(i, declarado) THEN consulta
              WHEN NOT alarga AND declarado = 'int8'::regtype THEN consulta
              ELSE declarado END
    FROM (SELECT ARRAY['int2', 'int4', 'int8']::regtype[] AS i) x
$$;
REVOKE ALL ON FUNCTION public.chaves_tipo_do_resultado(regtype, regtype, boolean) FROM PUBLIC;

-- SQL set function `f`'s definition with each integer column of its result typed as
-- chaves_tipo_do_resultado says; NULL when its result is no table or set.
CREATE OR REPLACE FUNCTION public.chaves_resultado_da_consulta(f oid, alarga boolean) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  p pg_proc;
  definicao text := pg_get_functiondef(f);
  resultado text := pg_get_function_result(f);
  inteiros regtype[] := ARRAY['int2', 'int4', 'int8']::regtype[];
  novo text;
BEGIN
  SELECT * INTO p FROM pg_proc WHERE oid = f;
  IF resultado LIKE 'TABLE(%' THEN
    SELECT 'TABLE(' || string_agg(quote_ident(y.nome) || ' ' ||
                                  format_type(CASE WHEN y.tipo::regtype <> ALL (inteiros) THEN y.tipo::regtype
                                                   ELSE public.chaves_tipo_do_resultado(
                                                          y.tipo::regtype, public.chaves_tipo_da_consulta(f, y.ordem::integer),
                                                          alarga) END, NULL), ', ' ORDER BY y.ordem) || ')'
      INTO novo
      FROM (SELECT row_number() OVER (ORDER BY u.i) AS ordem, u.nome, u.tipo
              FROM unnest(p.proargnames, p.proallargtypes, p.proargmodes::text[]) WITH ORDINALITY u(nome, tipo, modo, i)
             WHERE u.modo = 't') y;
  ELSIF p.prorettype = ANY (inteiros) AND p.proretset THEN
    novo := 'SETOF ' || format_type(public.chaves_tipo_do_resultado(p.prorettype::regtype,
                                                                    public.chaves_tipo_da_consulta(f, 1), alarga), NULL);
  ELSE
    RETURN NULL;
  END IF;
  RETURN replace(definicao, E'\n RETURNS ' || resultado || E'\n', E'\n RETURNS ' || novo || E'\n');
END
$$;
REVOKE ALL ON FUNCTION public.chaves_resultado_da_consulta(oid, boolean) FROM PUBLIC;

-- Makes function `f` again as `nova` (its result changes, which a replacement may not do), with
-- the rights it had: a new function's are PUBLIC's. False when something depends on it.
CREATE OR REPLACE FUNCTION public.chaves_refaz_funcao(f oid, nova text) RETURNS boolean
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  assinatura text := f::regprocedure::text;
  direitos aclitem[] := (SELECT proacl FROM pg_proc WHERE oid = f);
  dono oid := (SELECT proowner FROM pg_proc WHERE oid = f);
  d record;
BEGIN
  BEGIN
    EXECUTE format('DROP FUNCTION %s', assinatura);
    EXECUTE nova;
  EXCEPTION WHEN dependent_objects_still_exist THEN
    RETURN false;
  END;
  IF direitos IS NOT NULL THEN
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', assinatura);
    FOR d IN SELECT DISTINCT a.grantee FROM aclexplode(direitos) a WHERE a.grantee <> dono LOOP
      EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %s', assinatura,
                     CASE WHEN d.grantee = 0 THEN 'PUBLIC' ELSE quote_ident((SELECT rolname FROM pg_roles WHERE oid = d.grantee)) END);
    END LOOP;
  END IF;
  RETURN true;
END
$$;
REVOKE ALL ON FUNCTION public.chaves_refaz_funcao(oid, text) FROM PUBLIC;

-- The step of the conversion that widened every integer column of a SQL set function's result
-- widens only those its query gives as wider.
DO $migracao$
DECLARE
  definicao text := pg_get_functiondef('public.chaves_de_64_bits()'::regprocedure);
  antigo text := $t$    nova := public.chaves_resultado_bigint(f.oid, 0);
    CONTINUE WHEN nova IS NULL OR nova = pg_get_functiondef(f.oid);
    BEGIN
      EXECUTE format('DROP FUNCTION %s', f.oid::regprocedure);
      EXECUTE nova;
    EXCEPTION WHEN dependent_objects_still_exist THEN
      NULL;
    END;$t$;
  novo text := $t$    nova := public.chaves_resultado_da_consulta(f.oid, true);
    CONTINUE WHEN nova IS NULL OR nova = pg_get_functiondef(f.oid);
    PERFORM public.chaves_refaz_funcao(f.oid, nova);$t$;
BEGIN
  IF strpos(definicao, antigo) = 0 THEN
    RAISE EXCEPTION 'chaves_de_64_bits não está como se esperava';
  END IF;
  EXECUTE replace(definicao, antigo, novo);
END
$migracao$;

-- The columns widened before go back to the type their query gives them; a function that reads
-- another's result may narrow only once that one has, so the pass is made until nothing changes.
DO $migracao$
DECLARE
  f record;
  nova text;
  mudou boolean := true;
  passos integer := 0;
BEGIN
  PERFORM set_config('check_function_bodies', 'off', true);
  WHILE mudou AND passos < 10 LOOP
    mudou := false;
    passos := passos + 1;
    FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_language l ON l.oid = p.prolang
              WHERE p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) AND p.prokind = 'f'
                AND p.proretset AND l.lanname = 'sql' AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
                AND (p.prorettype IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype)
                     OR p.proallargtypes::oid[] && ARRAY['int2'::regtype::oid, 'int4'::regtype::oid, 'int8'::regtype::oid])
                AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e')
    LOOP
      nova := public.chaves_resultado_da_consulta(f.oid, false);
      CONTINUE WHEN nova IS NULL OR nova = pg_get_functiondef(f.oid);
      IF public.chaves_refaz_funcao(f.oid, nova) THEN
        mudou := true;
      END IF;
    END LOOP;
  END LOOP;
END
$migracao$;
