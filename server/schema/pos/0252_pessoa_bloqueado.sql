-- A customer the company stopped selling to: the title editor asks before it bills one. A person
-- written by a path that does not name the flag is not blocked.
ALTER TABLE public.pessoa ADD COLUMN IF NOT EXISTS pes_fl_bloqueado varchar(1);
ALTER TABLE public.pessoa ALTER COLUMN pes_fl_bloqueado SET DEFAULT 'N';
