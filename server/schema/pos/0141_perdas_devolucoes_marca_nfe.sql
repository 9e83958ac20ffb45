-- An NF-e's save marks the losses it was built from as it marks every origin document (with the
-- check that each one took the mark); the losses' marking function of their own is gone.
DROP FUNCTION IF EXISTS public.produto_perda_marca_nfe(integer, integer, integer[]);
