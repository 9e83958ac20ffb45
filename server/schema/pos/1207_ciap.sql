-- CIAP entries: an entry's items go with it (deleting an entry leaves no item crediting an asset that
-- no longer exists), the items come under the row rule of their entry, and an entry's user code
-- ("Código" in the list) is numbered per company by the server, never reused.
ALTER TABLE public.ciap_item DROP CONSTRAINT IF EXISTS ciap_item_ciap_fk;
ALTER TABLE public.ciap_item ADD CONSTRAINT ciap_item_ciap_fk FOREIGN KEY (cii_cd_ciap)
  REFERENCES public.ciap (cia_cd_ciap) ON DELETE CASCADE;
CREATE INDEX IF NOT EXISTS ciap_item_ciap_idx ON public.ciap_item (cii_cd_ciap);
-- The note items already credited, looked up when a note is offered to another entry.
CREATE INDEX IF NOT EXISTS ciap_item_documento_idx ON public.ciap_item (cii_cd_documento, cii_cd_controle_documento);

INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai) VALUES
  ('public.ciap_item', 'P', 'cii_cd_ciap', 'public.ciap', 'cia_cd_ciap')
ON CONFLICT (tet_ds_tabela) DO NOTHING;

DROP TRIGGER IF EXISTS ciap_codigo_externo ON public.ciap;
CREATE TRIGGER ciap_codigo_externo BEFORE INSERT ON public.ciap FOR EACH ROW
  EXECUTE FUNCTION public.numera_codigo_externo('cia_cd_codigo_externo', 'cia_cd_empresa');
CREATE INDEX IF NOT EXISTS ciap_codigo_externo_idx ON public.ciap (cia_cd_empresa, cia_cd_codigo_externo);

-- The SPED Fiscal history is read by company and month: the balance a month carries into the next.
CREATE INDEX IF NOT EXISTS spedfiscal_empresa_data_idx ON public.spedfiscal (spd_cd_empresa, spd_dt_sped);
