-- A user whose code the guessers spent (or that ended), and whose mails of the hour their requests
-- spent, is not left without a recovery for the hour: once no wrong guess of the user's codes came for
-- a while (the flood has passed), a request from anywhere, a new device too, gets a fresh code, a few a
-- day (counted apart, so the guessers' requests never use them up while they guess). A code that still
-- lives, unspent, is not replaced: its mail went already. Each new code is one the guessers must start
-- again on, with their addresses' guesses of the hour still counted.
ALTER TABLE sigilo.usuario_recuperacao ADD COLUMN IF NOT EXISTS rec_ts_palpite timestamptz,
  ADD COLUMN IF NOT EXISTS rec_nr_envios_calma integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS rec_ts_envios_calma timestamptz;

-- One wrong guess from the address: counted against it (an hour's count starts over), against the
-- code's own count of guesses from outside its owner's workstation, and as the user's last guess.
CREATE OR REPLACE FUNCTION sigilo.palpite_errado(p_usuario bigint, p_endereco text) RETURNS integer
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  v integer;
BEGIN
  UPDATE sigilo.usuario_recuperacao SET rec_nr_tentativas = rec_nr_tentativas + 1, rec_ts_palpite = now()
   WHERE usu_cd_usuario = p_usuario;
  INSERT INTO sigilo.recuperacao_palpite AS p (usu_cd_usuario, pal_ds_endereco, pal_nr_falhas, pal_ts_inicio)
  VALUES (p_usuario, p_endereco, 1, now())
  ON CONFLICT (usu_cd_usuario, pal_ds_endereco) DO UPDATE
    SET pal_nr_falhas = CASE WHEN p.pal_ts_inicio > now() - interval '1 hour' THEN p.pal_nr_falhas + 1 ELSE 1 END,
        pal_ts_inicio = CASE WHEN p.pal_ts_inicio > now() - interval '1 hour' THEN p.pal_ts_inicio ELSE now() END
  RETURNING pal_nr_falhas INTO v;
  DELETE FROM sigilo.recuperacao_palpite WHERE usu_cd_usuario = p_usuario AND pal_ts_inicio <= now() - interval '1 hour';
  RETURN v;
END
$$;
REVOKE ALL ON FUNCTION sigilo.palpite_errado(bigint, text) FROM PUBLIC;

-- A recovery asked for: the pending code's seed when it still lives (else `p_semente`, whose code's
-- hash is `p_hash`, becomes the pending one), within `p_por_hora` mails of the hour. Past them, where the
-- pending code ended (or its guesses are spent) and no wrong guess came for `p_calma` minutes, a fresh
-- code (`p_semente`), within `p_calmos_por_dia` such mails a day. Null when none goes now.
CREATE OR REPLACE FUNCTION sigilo.pede_recuperacao(p_usuario bigint, p_semente text, p_hash text, p_minutos integer,
                                                   p_tentativas integer, p_por_hora integer, p_calma integer,
                                                   p_calmos_por_dia integer) RETURNS text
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
    IF r.rec_ts_envios_calma IS NULL OR r.rec_ts_envios_calma <= now() - interval '1 day' THEN
      r.rec_nr_envios_calma := 0;
      r.rec_ts_envios_calma := now();
    END IF;
    IF (r.rec_dt_expira > now() AND r.rec_nr_tentativas < p_tentativas AND r.rec_ds_semente IS NOT NULL)
       OR coalesce(r.rec_ts_palpite, '-infinity') > now() - p_calma * interval '1 minute'
       OR r.rec_nr_envios_calma >= p_calmos_por_dia THEN
      UPDATE sigilo.usuario_recuperacao SET rec_nr_envios = r.rec_nr_envios, rec_ts_envios = r.rec_ts_envios
       WHERE usu_cd_usuario = p_usuario;
      RETURN NULL;
    END IF;
    UPDATE sigilo.usuario_recuperacao SET rec_ds_hash = p_hash, rec_ds_semente = p_semente,
           rec_dt_expira = now() + p_minutos * interval '1 minute', rec_nr_tentativas = 0,
           rec_nr_envios = r.rec_nr_envios, rec_ts_envios = r.rec_ts_envios,
           rec_nr_envios_calma = r.rec_nr_envios_calma + 1, rec_ts_envios_calma = r.rec_ts_envios_calma
     WHERE usu_cd_usuario = p_usuario;
    RETURN p_semente;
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
REVOKE ALL ON FUNCTION sigilo.pede_recuperacao(bigint, text, text, integer, integer, integer, integer, integer) FROM PUBLIC;
DROP FUNCTION IF EXISTS sigilo.pede_recuperacao(bigint, text, text, integer, integer, integer);
