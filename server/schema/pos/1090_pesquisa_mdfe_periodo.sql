-- The manifest list opens on a period of emission dates within the company's environment: an index
-- on those columns spares it reading every manifest of every company.
CREATE INDEX IF NOT EXISTS mdfe_empresa_ambiente_emissao
  ON public.mdfe (mdf_cd_empresa, mdf_fl_ambiente, mdf_dt_dhemi);
