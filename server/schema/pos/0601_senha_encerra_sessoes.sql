-- A new password ends the user's other sessions, as blocking does: whoever learnt the old one keeps
-- no session opened with it. The session that made the change (quorvane.sessao, the hash the server
-- sets for the transaction) goes on; a change made by no session (the recovery by e-mail, the schema
-- owner) leaves none. The cancellation password opens no session and ends none.
CREATE OR REPLACE FUNCTION public.credencial_encerra_sessoes() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  IF TG_OP = 'INSERT' OR NEW.cre_ds_hash IS DISTINCT FROM OLD.cre_ds_hash THEN
    DELETE FROM sigilo.sessao
     WHERE usu_cd_usuario = NEW.usu_cd_usuario
       AND ses_ds_hash IS DISTINCT FROM nullif(current_setting('quorvane.sessao', true), '');
  END IF;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION public.credencial_encerra_sessoes() FROM PUBLIC;
DROP TRIGGER IF EXISTS credencial_encerra_sessoes ON sigilo.usuario_credencial;
CREATE TRIGGER credencial_encerra_sessoes AFTER INSERT OR UPDATE OF cre_ds_hash ON sigilo.usuario_credencial
  FOR EACH ROW EXECUTE FUNCTION public.credencial_encerra_sessoes();
