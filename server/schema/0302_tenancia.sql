-- Tenancy: the tenant of each company is known by its document. The central server (tenant 1) also
-- keeps the companies registered on other tenants' servers here, so that a document search finds
-- them wherever they live.
CREATE TABLE public.tenancia_documento (
  ten_ds_documento varchar(20) NOT NULL,
  ten_ds_inscricao_rural varchar(30) NOT NULL DEFAULT '',
  ten_cd_tenante integer NOT NULL,
  PRIMARY KEY (ten_ds_documento, ten_ds_inscricao_rural)
);
