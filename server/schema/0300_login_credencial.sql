-- Login passwords: only a salted PBKDF2 hash, kept apart from the user row so that no statement the
-- program composes can read it. usu_ds_senha stays unused.
CREATE TABLE public.usuario_credencial (
  usu_cd_usuario integer PRIMARY KEY REFERENCES public.usuario (usu_cd_usuario) ON DELETE CASCADE,
  cre_ds_hash text NOT NULL,
  cre_dt_alteracao timestamp NOT NULL DEFAULT now()
);
