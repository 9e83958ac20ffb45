-- The IBS/CBS events a company sends for its notes: each row names either its own NF-e (the issuer's
-- events) or the supplier's note it entered (the recipient's), never both; the notes stay while
-- their events do. An event the authority registered (status 135) is one per key, type and sequence.
ALTER TABLE public.nfe_evento_ibscbs
  ADD CONSTRAINT nfe_evento_ibscbs_nfe_fk FOREIGN KEY (eib_cd_nfe) REFERENCES public.nfe (nfe_cd_nfe),
  ADD CONSTRAINT nfe_evento_ibscbs_notaentrada_fk FOREIGN KEY (eib_cd_nota_entrada)
    REFERENCES public.nota_entrada (nen_cd_nota_entrada),
  ADD CONSTRAINT nfe_evento_ibscbs_uma_nota CHECK ((eib_cd_nfe IS NULL) <> (eib_cd_nota_entrada IS NULL));

CREATE UNIQUE INDEX nfe_evento_ibscbs_registrado
  ON public.nfe_evento_ibscbs (eib_ds_chave, eib_ds_tipo, eib_nr_sequencia) WHERE eib_nr_status = 135;
CREATE INDEX nfe_evento_ibscbs_nfe ON public.nfe_evento_ibscbs (eib_cd_nfe);
CREATE INDEX nfe_evento_ibscbs_nota_entrada ON public.nfe_evento_ibscbs (eib_cd_nota_entrada);
