-- A received service note's lines go with it: deleting the note deletes its lines in the same
-- statement. Its payable titles stay: the delete writes the open ones off instead.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'nfsentrada_item_nfsentrada_fk') THEN
    ALTER TABLE public.nfsentrada_item ADD CONSTRAINT nfsentrada_item_nfsentrada_fk
      FOREIGN KEY (nsi_cd_nse) REFERENCES public.nfsentrada (nse_cd_nes) ON DELETE CASCADE NOT VALID;
  END IF;
END $$;

CREATE INDEX IF NOT EXISTS nfsentrada_item_nota ON public.nfsentrada_item (nsi_cd_nse);

COMMENT ON COLUMN public.nfsentrada.nse_cd_cmunfim IS
  'Municipality where the transport STARTS (property CODMUNINI): the start and end columns are crossed.';
COMMENT ON COLUMN public.nfsentrada.nse_cd_cmunini IS
  'Municipality where the transport ENDS (property CODMUNFIM): the start and end columns are crossed.';
