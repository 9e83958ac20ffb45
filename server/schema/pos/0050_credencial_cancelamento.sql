-- The cancellation password, like the login one, only as a salted hash in the secret schema that
-- the program's own statements cannot reach. usu_ds_senha_cancelamento stays unused.
CREATE TABLE IF NOT EXISTS sigilo.usuario_credencial_cancelamento (
  usu_cd_usuario integer PRIMARY KEY REFERENCES public.usuario (usu_cd_usuario) ON DELETE CASCADE,
  cre_ds_hash text NOT NULL,
  cre_dt_alteracao timestamp NOT NULL DEFAULT now()
);
