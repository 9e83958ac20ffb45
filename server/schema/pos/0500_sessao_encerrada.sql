-- A user deleted, blocked or moved to another company keeps no session: their stored sessions go in the
-- same transaction, and the server runs a logged session's statements only while public.sessao_vigente
-- still finds it, so a session held in any server's memory ends then too. A user unblocked later gets
-- no old session back: they log in again.
CREATE OR REPLACE FUNCTION public.usuario_encerra_sessoes() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  IF NEW.usu_fl_status = 'N' OR coalesce(NEW.usu_fl_excluido, 'N') = 'S'
     OR NEW.usu_cd_empresa IS DISTINCT FROM OLD.usu_cd_empresa THEN
    DELETE FROM sigilo.sessao WHERE usu_cd_usuario = NEW.usu_cd_usuario;
  END IF;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION public.usuario_encerra_sessoes() FROM PUBLIC;
DROP TRIGGER IF EXISTS usuario_encerra_sessoes ON public.usuario;
CREATE TRIGGER usuario_encerra_sessoes AFTER UPDATE OF usu_fl_status, usu_fl_excluido, usu_cd_empresa ON public.usuario
  FOR EACH ROW EXECUTE FUNCTION public.usuario_encerra_sessoes();

-- Whether the session of that hash is still held for that user, and the user still active (a move
-- to another company took the session away above). Asked by the server with the settings of every
-- request; it tells nothing of a session whose hash the caller does not already hold.
CREATE OR REPLACE FUNCTION public.sessao_vigente(hash text, usuario bigint) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT EXISTS (SELECT FROM sigilo.sessao s JOIN public.usuario u ON u.usu_cd_usuario = s.usu_cd_usuario
                  WHERE s.ses_ds_hash = hash AND s.usu_cd_usuario = usuario
                    AND coalesce(u.usu_fl_status, 'S') <> 'N' AND coalesce(u.usu_fl_excluido, 'N') <> 'S')
$$;

-- Sessions of users blocked or deleted before the rule.
DELETE FROM sigilo.sessao s USING public.usuario u
 WHERE u.usu_cd_usuario = s.usu_cd_usuario
   AND (u.usu_fl_status = 'N' OR coalesce(u.usu_fl_excluido, 'N') = 'S' OR u.usu_cd_empresa <> s.emp_cd_empresa);
