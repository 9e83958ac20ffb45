-- The CT-e OS and the correction letters in their whole shape: rows written in their first,
-- smaller shape keep their key, series, environment and event XML, which move to the columns the
-- records use now; the keys' sequences go on after the carried keys. Rows carried without a model
-- are CT-e OS (model 67).
DO $$
DECLARE
  tem boolean;
BEGIN
  SELECT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public'
                   AND table_name = 'cteos' AND column_name = 'cto_cd_cteos') INTO tem;
  IF tem THEN
    UPDATE public.cteos SET cto_cd_cto = cto_cd_cteos WHERE cto_cd_cto IS NULL;
  END IF;
  SELECT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public'
                   AND table_name = 'cteos' AND column_name = 'cto_cd_serie') INTO tem;
  IF tem THEN
    UPDATE public.cteos SET cto_ds_serie = cto_cd_serie::text WHERE cto_ds_serie IS NULL AND cto_cd_serie IS NOT NULL;
  END IF;
  SELECT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public'
                   AND table_name = 'cteos' AND column_name = 'cto_cd_ambiente') INTO tem;
  IF tem THEN
    UPDATE public.cteos SET cto_fl_ambiente = cto_cd_ambiente WHERE cto_fl_ambiente IS NULL;
  END IF;
  SELECT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public'
                   AND table_name = 'cteos' AND column_name = 'cto_tx_xml_evento') INTO tem;
  IF tem THEN
    UPDATE public.cteos SET cto_tx_xmlevento = cto_tx_xml_evento WHERE cto_tx_xmlevento IS NULL;
  END IF;
  SELECT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public'
                   AND table_name = 'cte_carta_correcao' AND column_name = 'ccc_cd_carta_correcao') INTO tem;
  IF tem THEN
    UPDATE public.cte_carta_correcao SET ccc_cd_cte_carta_correcao = ccc_cd_carta_correcao
     WHERE ccc_cd_cte_carta_correcao IS NULL;
  END IF;
  SELECT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'public'
                   AND table_name = 'cteos_carta_correcao' AND column_name = 'coc_cd_carta_correcao') INTO tem;
  IF tem THEN
    UPDATE public.cteos_carta_correcao
       SET ctc_cd_cteos_carta_correcao = coc_cd_carta_correcao, ctc_cd_empresa = coc_cd_empresa,
           ctc_cd_cteos = coc_cd_cteos, ctc_cd_sequencia = coc_cd_sequencia
     WHERE ctc_cd_cteos_carta_correcao IS NULL;
  END IF;
END
$$;
UPDATE public.cteos SET cto_cd_modelo = 67 WHERE cto_cd_modelo IS NULL;
-- A sequence never goes back: it moves only past the highest carried key.
SELECT setval('public.cteos_cto_cd_cto_seq', max(cto_cd_cto)) FROM public.cteos
HAVING max(cto_cd_cto) > (SELECT last_value FROM public.cteos_cto_cd_cto_seq);
SELECT setval('public.cte_carta_correcao_ccc_cd_cte_carta_correcao_seq', max(ccc_cd_cte_carta_correcao))
  FROM public.cte_carta_correcao
HAVING max(ccc_cd_cte_carta_correcao) > (SELECT last_value FROM public.cte_carta_correcao_ccc_cd_cte_carta_correcao_seq);
SELECT setval('public.cteos_carta_correcao_ctc_cd_cteos_carta_correcao_seq', max(ctc_cd_cteos_carta_correcao))
  FROM public.cteos_carta_correcao
HAVING max(ctc_cd_cteos_carta_correcao) >
       (SELECT last_value FROM public.cteos_carta_correcao_ctc_cd_cteos_carta_correcao_seq);
