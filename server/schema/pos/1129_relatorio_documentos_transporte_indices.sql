-- The transport reports read each CT-e's linked documents and loads, and each CT-e's manifests, by
-- the CT-e's key.
CREATE INDEX IF NOT EXISTS cte_nfe_cte ON public.cte_nfe (cfe_cd_cte);
CREATE INDEX IF NOT EXISTS cte_nf_cte ON public.cte_nf (cnf_cd_ct);
CREATE INDEX IF NOT EXISTS cte_nfoutros_cte ON public.cte_nfoutros (cno_cd_cte);
CREATE INDEX IF NOT EXISTS cte_quantidade_carga_cte ON public.cte_quantidade_carga (qtc_cd_cte);
CREATE INDEX IF NOT EXISTS mdfe_cte_cte ON public.mdfe_cte (mde_cd_cte);
