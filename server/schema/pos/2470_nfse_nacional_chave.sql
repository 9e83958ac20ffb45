-- A note of the national NFS-e standard is known by its access key, 50 digits, which the record keeps
-- where a municipality's note keeps its protocol: the column widens from 20 to 50 (the mapping's size),
-- so that an authorised national note is stored instead of being refused after the platform issued it.
ALTER TABLE public.nfs ALTER COLUMN nfs_ds_protocolo TYPE varchar(50);
