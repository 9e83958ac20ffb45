-- An NFS-e's line names the service it bills (`nsi_cd_codigoservico`, a `tse_cd_servico`), whose key
-- is 64-bit and drawn from a sequence: once it passed 2^31, saving a note with a line of a new service
-- failed with "integer out of range". No view reads the column, so it is converted as it stands.
ALTER TABLE public.nfs_item ALTER COLUMN nsi_cd_codigoservico TYPE bigint;
