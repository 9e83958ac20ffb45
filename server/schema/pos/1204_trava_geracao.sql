-- A tax-file generation holds its lock across its read and what it writes after it, so the lock is
-- the session's, not the transaction's; PostgreSQL's advisory locks are the owner's alone, and the
-- program's role takes this one here, for the session's own company only: a session cannot hold up
-- another company's generations.
CREATE OR REPLACE FUNCTION public.trava_geracao(classe integer, empresa integer) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  IF empresa IS DISTINCT FROM nullif(current_setting('quorvane.empresa', true), '')::integer THEN
    RAISE EXCEPTION 'A geração só pode travar a empresa da sessão.' USING ERRCODE = '42501';
  END IF;
  PERFORM pg_advisory_lock(classe, empresa);
END
$$;

CREATE OR REPLACE FUNCTION public.solta_geracao(classe integer, empresa integer) RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  IF empresa IS DISTINCT FROM nullif(current_setting('quorvane.empresa', true), '')::integer THEN
    RAISE EXCEPTION 'A geração só pode soltar a empresa da sessão.' USING ERRCODE = '42501';
  END IF;
  RETURN pg_advisory_unlock(classe, empresa);
END
$$;
