-- The NF-e's rows hang from their note, their item or their declaration: removing a parent removes
-- what hangs from it (a declaration taken out of an item takes its additions along). Rows written
-- before the links existed are not checked again.
DO $$
DECLARE
  l text[];
BEGIN
  FOREACH l SLICE 1 IN ARRAY ARRAY[
      ['nfe_item', 'nit_cd_nfe', 'nfe', 'nfe_cd_nfe'],
      ['nfe_duplicata', 'ndu_cd_nfe', 'nfe', 'nfe_cd_nfe'],
      ['nfe_nfereferenciada', 'nrf_cd_nfe', 'nfe', 'nfe_cd_nfe'],
      ['nfe_forma_pagamento', 'nfp_cd_nfe', 'nfe', 'nfe_cd_nfe'],
      ['nfe_item_importacao', 'nim_cd_nfe_item', 'nfe_item', 'nit_cd_nfe_item'],
      ['nfe_item_rastreabilidade', 'nra_cd_nfe_item', 'nfe_item', 'nit_cd_nfe_item'],
      ['nfe_item_exportacao', 'nex_cd_nfe_item', 'nfe_item', 'nit_cd_nfe_item'],
      ['nfe_item_veiculos_novos', 'nve_cd_nfe_item', 'nfe_item', 'nit_cd_nfe_item'],
      ['nfe_item_importacao_adicao', 'nad_cd_nfe_item_importacao', 'nfe_item_importacao',
       'nim_cd_nfe_item_importacao']] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = l[1] || '_pai') THEN
      EXECUTE format('ALTER TABLE public.%I ADD CONSTRAINT %I FOREIGN KEY (%I) REFERENCES public.%I (%I) '
                     'ON DELETE CASCADE NOT VALID', l[1], l[1] || '_pai', l[2], l[3], l[4]);
    END IF;
    EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON public.%I (%I)', l[1] || '_pai_idx', l[1], l[2]);
  END LOOP;
END
$$;
