-- The logged-in sessions of the workstations, so that a server restart logs no one out. Only the SHA-256
-- of each id is kept: a copy of the table gives no one a session. The owner alone reads it (schema sigilo);
-- a deleted user's sessions go with it, and the server forgets those idle for half a day.
CREATE TABLE sigilo.sessao (
  ses_ds_hash text PRIMARY KEY,
  usu_cd_usuario integer NOT NULL REFERENCES public.usuario (usu_cd_usuario) ON DELETE CASCADE,
  emp_cd_empresa bigint NOT NULL,
  red_cd_rede bigint NOT NULL,
  ses_ts_uso timestamp NOT NULL DEFAULT now()
);
CREATE INDEX sessao_uso ON sigilo.sessao (ses_ts_uso);
