-- One configuration row per company: two workstations saving a first configuration at once must not
-- both insert.
CREATE UNIQUE INDEX IF NOT EXISTS empresa_configuracao_emc_cd_empresa_key
  ON public.empresa_configuracao (emc_cd_empresa);
