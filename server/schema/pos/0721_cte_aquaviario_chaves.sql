-- The waterway tree's containers, documents and seals are keyed by their row code together with
-- the container's grouping number, so the tables got no default for the row code: a row written
-- without one takes it from its table's sequence.
CREATE SEQUENCE IF NOT EXISTS public.cte_aqua_container_cac_cd_cac_seq;
CREATE SEQUENCE IF NOT EXISTS public.cte_aqua_container_infdoc_ccn_cd_ccn_seq;
CREATE SEQUENCE IF NOT EXISTS public.cte_aqua_container_lacre_ccl_cd_ccl_seq;
ALTER TABLE public.cte_aqua_container
  ALTER COLUMN cac_cd_cac SET DEFAULT nextval('public.cte_aqua_container_cac_cd_cac_seq');
ALTER TABLE public.cte_aqua_container_infdoc
  ALTER COLUMN ccn_cd_ccn SET DEFAULT nextval('public.cte_aqua_container_infdoc_ccn_cd_ccn_seq');
ALTER TABLE public.cte_aqua_container_lacre
  ALTER COLUMN ccl_cd_ccl SET DEFAULT nextval('public.cte_aqua_container_lacre_ccl_cd_ccl_seq');
