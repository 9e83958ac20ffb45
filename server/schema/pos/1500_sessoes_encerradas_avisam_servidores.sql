-- Every application server reads logged sessions' statements on standbys, which replay the primary's
-- commits a little late: a session ended on the primary (its user blocked, deleted or moved, its
-- password changed, a logout) is still held on a standby until the deletion is replayed there. Each
-- server listens on the primary for this notice and from then on sends a read to a standby only once
-- the standby has replayed past it, so the ended session's next read, through any server, finds it
-- gone. The notice goes out with the commit, and only when rows went; as the owner, since the
-- program's role is refused pg_notify.
CREATE OR REPLACE FUNCTION sigilo.avisa_sessoes_encerradas() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  IF EXISTS (SELECT FROM encerradas) THEN
    PERFORM pg_notify('quorvane_sessoes_encerradas', '');
  END IF;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION sigilo.avisa_sessoes_encerradas() FROM PUBLIC;
DROP TRIGGER IF EXISTS avisa_sessoes_encerradas ON sigilo.sessao;
CREATE TRIGGER avisa_sessoes_encerradas AFTER DELETE ON sigilo.sessao REFERENCING OLD TABLE AS encerradas
  FOR EACH STATEMENT EXECUTE FUNCTION sigilo.avisa_sessoes_encerradas();
