-- The wrong guesses of logins, passwords and recoveries, per key (a login as tried from an address,
-- an address, a login from everywhere, a token), kept here so that every server over the database
-- counts them together and a restart forgets none. Keys are stored as their SHA-256 only.
CREATE TABLE IF NOT EXISTS sigilo.tentativa (
  ten_ds_chave text PRIMARY KEY,
  ten_nr_falhas integer NOT NULL,
  ten_ts_ultima timestamptz NOT NULL,
  ten_ts_ate timestamptz NOT NULL
);

-- Seconds the key still has to wait; 0 when it may try now.
CREATE OR REPLACE FUNCTION sigilo.tentativa_espera(p_chave text) RETURNS integer
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
  SELECT coalesce((SELECT ceil(extract(epoch FROM t.ten_ts_ate - now()))::integer FROM sigilo.tentativa t
                    WHERE t.ten_ds_chave = p_chave AND t.ten_ts_ate > now()), 0)
$$;
REVOKE ALL ON FUNCTION sigilo.tentativa_espera(text) FROM PUBLIC;

-- One failure of the key: past `p_livres` it waits `p_primeira` seconds, doubled at each failure up
-- to `p_maior`; at `p_bloqueia` it is locked for `p_bloqueio` seconds, which is also how long a quiet
-- key keeps its count. Long-quiet keys are swept now and then.
CREATE OR REPLACE FUNCTION sigilo.tentativa_falhou(p_chave text, p_livres integer, p_bloqueia integer,
                                                   p_primeira integer, p_maior integer, p_bloqueio integer)
RETURNS integer
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  v integer;
  ate timestamptz;
BEGIN
  INSERT INTO sigilo.tentativa AS t (ten_ds_chave, ten_nr_falhas, ten_ts_ultima, ten_ts_ate)
  VALUES (p_chave, 1, now(), now())
  ON CONFLICT (ten_ds_chave) DO UPDATE
    SET ten_nr_falhas = CASE WHEN t.ten_ts_ultima < now() - p_bloqueio * interval '1 second' THEN 1
                             ELSE t.ten_nr_falhas + 1 END,
        ten_ts_ultima = now()
  RETURNING t.ten_nr_falhas INTO v;
  IF v >= p_bloqueia THEN
    ate := now() + p_bloqueio * interval '1 second';
  ELSIF v >= p_livres THEN
    ate := now() + least(p_primeira::bigint * (2 ^ least(v - p_livres, 16))::bigint, p_maior) * interval '1 second';
  END IF;
  IF ate IS NOT NULL THEN
    UPDATE sigilo.tentativa SET ten_ts_ate = ate WHERE ten_ds_chave = p_chave;
  END IF;
  IF random() < 0.01 THEN
    DELETE FROM sigilo.tentativa WHERE ten_ts_ultima < now() - interval '2 hours' AND ten_ts_ate < now();
  END IF;
  RETURN v;
END
$$;
REVOKE ALL ON FUNCTION sigilo.tentativa_falhou(text, integer, integer, integer, integer, integer) FROM PUBLIC;
