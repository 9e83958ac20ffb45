-- A workstation's login token is signed over the user's password hash and this count: a changed
-- password voids every token given before it, and so does a revocation (the user's own, or an
-- administrator's), which adds one here.
ALTER TABLE sigilo.usuario_credencial ADD COLUMN IF NOT EXISTS cre_nr_fichas integer NOT NULL DEFAULT 0;
