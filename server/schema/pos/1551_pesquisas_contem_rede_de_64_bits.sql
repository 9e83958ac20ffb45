-- The "contains" searches read the session's network as a 64-bit number, as every network key is:
-- a network past 2^31 got an error instead of its persons and products. Each function's text is
-- taken as it stands and only its reading of the network changed.
DO $$
DECLARE
  f regprocedure;
  antes text;
  depois text;
BEGIN
  FOREACH f IN ARRAY ARRAY['public.pessoas_contendo(text, text)'::regprocedure,
                           'public.produtos_contendo(text, text)'::regprocedure] LOOP
    antes := pg_get_functiondef(f);
    depois := replace(antes, 'rede integer := NULLIF(current_setting(''quorvane.rede'', true), '''')::integer',
                      'rede bigint := NULLIF(current_setting(''quorvane.rede'', true), '''')::bigint');
    IF depois = antes THEN
      RAISE EXCEPTION '% não lê a rede como esperado', f;
    END IF;
    EXECUTE depois;
  END LOOP;
END
$$;
