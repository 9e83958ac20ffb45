-- The users of a company are that company's alone: the role the program's SQL runs as reads and
-- writes only the user rows of the company its session logged in to (quorvane.empresa, which the
-- server sets from its own session record for every request and which no statement may change).
-- A session of one company neither lists another's logins and addresses, nor adds a user to it, nor
-- moves a user row into it. The server runs this at every start with the role of its settings.
CREATE OR REPLACE FUNCTION public.concede_acesso_programa(papel text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF papel IS NULL OR NOT EXISTS (SELECT FROM pg_roles WHERE rolname = papel) THEN
    RAISE EXCEPTION 'papel % desconhecido', papel;
  END IF;
  ALTER TABLE public.usuario ENABLE ROW LEVEL SECURITY;
  DROP POLICY IF EXISTS acesso_comum ON public.usuario;
  CREATE POLICY acesso_comum ON public.usuario USING (true) WITH CHECK (true);
  DROP POLICY IF EXISTS empresa_da_sessao ON public.usuario;
  EXECUTE format('CREATE POLICY empresa_da_sessao ON public.usuario AS RESTRICTIVE TO %I '
                 'USING (usu_cd_empresa = nullif(current_setting(''quorvane.empresa'', true), '''')::integer) '
                 'WITH CHECK (usu_cd_empresa = nullif(current_setting(''quorvane.empresa'', true), '''')::integer)',
                 papel);
END
$$;
REVOKE ALL ON FUNCTION public.concede_acesso_programa(text) FROM PUBLIC;
