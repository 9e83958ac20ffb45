-- The IBS/CBS events of a company's own NF-e are the authority's answers over a note already
-- authorised, which the processed documents' guard keeps: they are not lines of the note (a line
-- of an authorised note can be neither added nor changed), so the note is not their foreign key's
-- parent; the note a recipient's event names stays its parent.
ALTER TABLE public.nfe_evento_ibscbs DROP CONSTRAINT nfe_evento_ibscbs_nfe_fk;
-- An event names at most one note: its own NF-e or the supplier's note (the program always names one).
ALTER TABLE public.nfe_evento_ibscbs DROP CONSTRAINT nfe_evento_ibscbs_uma_nota,
  ADD CONSTRAINT nfe_evento_ibscbs_uma_nota CHECK (eib_cd_nfe IS NULL OR eib_cd_nota_entrada IS NULL);

-- An event the authority registered is one per key, type and sequence within the company that keeps
-- it: the issuer and the recipient of one note may both be companies of the installation, and neither
-- may learn of the other's events by a refusal of its own.
DROP INDEX public.nfe_evento_ibscbs_registrado;
CREATE UNIQUE INDEX nfe_evento_ibscbs_registrado
  ON public.nfe_evento_ibscbs (eib_cd_empresa, eib_ds_chave, eib_ds_tipo, eib_nr_sequencia) WHERE eib_nr_status = 135;
