-- The consignment's return date and its items' key and position took provisional names before the
-- document had its own record. The mapping now names them con_dt_retorno and coi_cd_consignacaoitem
-- (with its sequence); a database that already has the old ones keeps its rows under the new names
-- instead of gaining empty columns beside them.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public' AND table_name = 'consignacao'
               AND column_name = 'con_dt_dataretorno')
     AND NOT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public'
                       AND table_name = 'consignacao' AND column_name = 'con_dt_retorno') THEN
    ALTER TABLE public.consignacao RENAME COLUMN con_dt_dataretorno TO con_dt_retorno;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public' AND table_name = 'consignacao_item'
               AND column_name = 'coi_cd_consignacao_item')
     AND NOT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public'
                       AND table_name = 'consignacao_item' AND column_name = 'coi_cd_consignacaoitem') THEN
    ALTER TABLE public.consignacao_item RENAME COLUMN coi_cd_consignacao_item TO coi_cd_consignacaoitem;
  END IF;
  IF to_regclass('public.consignacao_item_coi_cd_consignacao_item_seq') IS NOT NULL
     AND to_regclass('public.consignacao_item_coi_cd_consignacaoitem_seq') IS NULL THEN
    ALTER SEQUENCE public.consignacao_item_coi_cd_consignacao_item_seq
      RENAME TO consignacao_item_coi_cd_consignacaoitem_seq;
  END IF;
END
$$;
