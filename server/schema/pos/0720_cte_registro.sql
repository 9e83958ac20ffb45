-- The CT-e record in its whole shape: rows written in its first, smaller shape keep their emission
-- time, environment and event XML, which move to the columns the record uses now. Rows carried
-- without a model are CT-e (model 57).
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'cte' AND column_name = 'cte_dh_emissao') THEN
    UPDATE public.cte SET cte_dt_dhemi = cte_dh_emissao WHERE cte_dt_dhemi IS NULL;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'cte' AND column_name = 'cte_cd_ambiente') THEN
    UPDATE public.cte SET cte_fl_ambiente = cte_cd_ambiente WHERE cte_fl_ambiente IS NULL;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'cte' AND column_name = 'cte_tx_xml_evento') THEN
    UPDATE public.cte SET cte_tx_xmlevento = cte_tx_xml_evento WHERE cte_tx_xmlevento IS NULL;
  END IF;
END
$$;
UPDATE public.cte SET cte_cd_mod = 57 WHERE cte_cd_mod IS NULL;
