-- Password recovery: one pending code per user, kept only as a salted hash, with its expiry and the
-- wrong guesses made so far. A new request replaces the pending code; a reset consumes it.
CREATE TABLE public.usuario_recuperacao (
  usu_cd_usuario integer PRIMARY KEY REFERENCES public.usuario (usu_cd_usuario) ON DELETE CASCADE,
  rec_ds_hash text NOT NULL,
  rec_dt_expira timestamp NOT NULL,
  rec_nr_tentativas integer NOT NULL DEFAULT 0
);
