-- The server's own secret, made by the first server that needs it and then the same for every server
-- over this database: it signs the tokens a workstation gets at a login and derives the recovery
-- codes from their seeds, so a code can be mailed again without being kept.
CREATE TABLE IF NOT EXISTS sigilo.servidor_segredo (
  ses_cd_segredo smallint PRIMARY KEY CHECK (ses_cd_segredo = 1),
  ses_ds_segredo text NOT NULL
);

-- One pending code per user, whoever asks for it and from wherever: a new request while the code
-- lives mails the same code again (its seed, never the code, is kept beside its hash), and the
-- guesses of a code are its own whatever addresses they come from. The mails to one user in an hour
-- are counted here, for every server.
ALTER TABLE sigilo.usuario_recuperacao ADD COLUMN IF NOT EXISTS rec_ds_semente text,
  ADD COLUMN IF NOT EXISTS rec_nr_envios integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS rec_ts_envios timestamp;

-- A recovery asked for: the pending code's seed when it still lives (else `p_semente`, whose code's
-- hash is `p_hash`, becomes the pending one), or null when the user had `p_por_hora` mails within the
-- hour already and none goes now.
CREATE OR REPLACE FUNCTION sigilo.pede_recuperacao(p_usuario bigint, p_semente text, p_hash text, p_minutos integer,
                                                   p_tentativas integer, p_por_hora integer) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  r sigilo.usuario_recuperacao;
BEGIN
  INSERT INTO sigilo.usuario_recuperacao (usu_cd_usuario, rec_ds_hash, rec_dt_expira, rec_nr_tentativas, rec_ds_semente,
                                          rec_nr_envios, rec_ts_envios)
  VALUES (p_usuario, p_hash, now() + p_minutos * interval '1 minute', 0, p_semente, 0, now())
  ON CONFLICT (usu_cd_usuario) DO NOTHING;
  SELECT * INTO r FROM sigilo.usuario_recuperacao WHERE usu_cd_usuario = p_usuario FOR UPDATE;
  IF r.rec_ts_envios IS NULL OR r.rec_ts_envios <= now() - interval '1 hour' THEN
    r.rec_nr_envios := 0;
    r.rec_ts_envios := now();
  END IF;
  IF r.rec_nr_envios >= p_por_hora THEN
    UPDATE sigilo.usuario_recuperacao SET rec_nr_envios = r.rec_nr_envios, rec_ts_envios = r.rec_ts_envios
     WHERE usu_cd_usuario = p_usuario;
    RETURN NULL;
  END IF;
  IF NOT (r.rec_dt_expira > now() AND r.rec_nr_tentativas < p_tentativas AND r.rec_ds_semente IS NOT NULL) THEN
    r.rec_ds_hash := p_hash;
    r.rec_ds_semente := p_semente;
    r.rec_dt_expira := now() + p_minutos * interval '1 minute';
    r.rec_nr_tentativas := 0;
  END IF;
  UPDATE sigilo.usuario_recuperacao SET rec_ds_hash = r.rec_ds_hash, rec_ds_semente = r.rec_ds_semente,
         rec_dt_expira = r.rec_dt_expira, rec_nr_tentativas = r.rec_nr_tentativas, rec_nr_envios = r.rec_nr_envios + 1,
         rec_ts_envios = r.rec_ts_envios
   WHERE usu_cd_usuario = p_usuario;
  RETURN r.rec_ds_semente;
END
$$;
REVOKE ALL ON FUNCTION sigilo.pede_recuperacao(bigint, text, text, integer, integer, integer) FROM PUBLIC;
