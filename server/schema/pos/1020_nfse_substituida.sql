-- The note a substituting service invoice replaces, by its key: its RPS pair is its own (the RPS
-- numbers of a company never repeat), so it cannot name the replaced note.
ALTER TABLE public.nfs ADD COLUMN IF NOT EXISTS nfs_cd_nfse_substituida bigint;
