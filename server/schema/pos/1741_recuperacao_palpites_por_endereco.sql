-- A code's times are instants: a write on a company's clock (its state's zone, set for the request)
-- and a read on the server's compare them alike. Kept as times without a zone, a code written on São
-- Paulo's clock was read three hours early by a server on UTC, and had expired when it was made.
ALTER TABLE sigilo.usuario_recuperacao ALTER COLUMN rec_dt_expira TYPE timestamptz,
  ALTER COLUMN rec_ts_envios TYPE timestamptz;

-- A code's wrong guesses count against the addresses that make them, for every server: past a few
-- within the hour an address guesses no more of that user's codes, and asks no new ones. The code
-- itself lives on for its owner, whose workstation proves itself by the token of its last login.
CREATE TABLE IF NOT EXISTS sigilo.recuperacao_palpite (
  usu_cd_usuario bigint NOT NULL,
  pal_ds_endereco text NOT NULL,
  pal_nr_falhas integer NOT NULL,
  pal_ts_inicio timestamptz NOT NULL,
  PRIMARY KEY (usu_cd_usuario, pal_ds_endereco)
);

-- The wrong guesses of the user's codes from the address within the hour.
CREATE OR REPLACE FUNCTION sigilo.palpites_do_endereco(p_usuario bigint, p_endereco text) RETURNS integer
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
  SELECT coalesce((SELECT pal_nr_falhas FROM sigilo.recuperacao_palpite
                    WHERE usu_cd_usuario = p_usuario AND pal_ds_endereco = p_endereco
                      AND pal_ts_inicio > now() - interval '1 hour'), 0)
$$;
REVOKE ALL ON FUNCTION sigilo.palpites_do_endereco(bigint, text) FROM PUBLIC;

-- One wrong guess from the address: counted against it (an hour's count starts over) and against the
-- code's own count of guesses from outside its owner's workstation.
CREATE OR REPLACE FUNCTION sigilo.palpite_errado(p_usuario bigint, p_endereco text) RETURNS integer
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  v integer;
BEGIN
  UPDATE sigilo.usuario_recuperacao SET rec_nr_tentativas = rec_nr_tentativas + 1 WHERE usu_cd_usuario = p_usuario;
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

-- The owner's own request (from the workstation holding its token): always a fresh code, the old
-- one's guesses spent, within the owner's mails of the hour (`p_por_hora`, counted apart from the
-- requests anyone can make, so theirs never use up the owner's). Null past them.
ALTER TABLE sigilo.usuario_recuperacao ADD COLUMN IF NOT EXISTS rec_nr_envios_dono integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS rec_ts_envios_dono timestamptz;

CREATE OR REPLACE FUNCTION sigilo.pede_recuperacao_dono(p_usuario bigint, p_semente text, p_hash text,
                                                        p_minutos integer, p_por_hora integer) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  r sigilo.usuario_recuperacao;
BEGIN
  INSERT INTO sigilo.usuario_recuperacao (usu_cd_usuario, rec_ds_hash, rec_dt_expira, rec_nr_tentativas, rec_ds_semente,
                                          rec_nr_envios, rec_ts_envios, rec_nr_envios_dono, rec_ts_envios_dono)
  VALUES (p_usuario, p_hash, now() - interval '1 second', 0, p_semente, 0, now(), 0, now())
  ON CONFLICT (usu_cd_usuario) DO NOTHING;
  SELECT * INTO r FROM sigilo.usuario_recuperacao WHERE usu_cd_usuario = p_usuario FOR UPDATE;
  IF r.rec_ts_envios_dono IS NULL OR r.rec_ts_envios_dono <= now() - interval '1 hour' THEN
    r.rec_nr_envios_dono := 0;
    r.rec_ts_envios_dono := now();
  END IF;
  IF r.rec_nr_envios_dono >= p_por_hora THEN
    RETURN NULL;
  END IF;
  UPDATE sigilo.usuario_recuperacao SET rec_ds_hash = p_hash, rec_ds_semente = p_semente,
         rec_dt_expira = now() + p_minutos * interval '1 minute', rec_nr_tentativas = 0,
         rec_nr_envios_dono = r.rec_nr_envios_dono + 1, rec_ts_envios_dono = r.rec_ts_envios_dono
   WHERE usu_cd_usuario = p_usuario;
  RETURN p_semente;
END
$$;
REVOKE ALL ON FUNCTION sigilo.pede_recuperacao_dono(bigint, text, text, integer, integer) FROM PUBLIC;
