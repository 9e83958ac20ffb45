-- Secrets live in a schema of their own, which the role the program's SQL runs as may not reach:
-- only the server's login resource (as the owner) reads and writes them. A new table of passwords,
-- hashes or codes goes here too.
CREATE SCHEMA IF NOT EXISTS sigilo;
ALTER TABLE public.usuario_credencial SET SCHEMA sigilo;
ALTER TABLE public.usuario_recuperacao SET SCHEMA sigilo;
