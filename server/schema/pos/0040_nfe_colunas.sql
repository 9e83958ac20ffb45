-- The NF-e columns take the names the NF-e record and the statements that read it by name use; rows
-- written under the earlier names keep their values. Each earlier column is copied into its
-- successor (created just before from the mapping) and dropped; a fresh database has none of them.
-- The correction letters move to their table the same way.
DO $$
DECLARE
  par text[];
  pares text[][] := ARRAY[
    ['nfe_cd_numero', 'nfe_cd_numeronfe'],
    ['nfe_dh_emissao', 'nfe_dt_dhemi'],
    ['nfe_cd_ambiente', 'nfe_fl_ambiente'],
    ['nfe_tx_xml_evento', 'nfe_tx_xmlevento']];
BEGIN
  FOREACH par SLICE 1 IN ARRAY pares LOOP
    IF EXISTS (SELECT 1 FROM information_schema.columns
                WHERE table_schema = 'public' AND table_name = 'nfe' AND column_name = par[1]) THEN
      EXECUTE format('UPDATE public.nfe SET %I = %I WHERE %I IS NULL', par[2], par[1], par[2]);
      EXECUTE format('ALTER TABLE public.nfe DROP COLUMN %I', par[1]);
    END IF;
  END LOOP;

  IF to_regclass('public.nfe_carta_correcao') IS NOT NULL THEN
    INSERT INTO public.nfe_cartacorrecao (nft_cd_cartacorrecao, nft_cd_empresa, nft_cd_nfe, nft_cd_sequencia,
                                          nft_tx_correcao)
    SELECT ncc_cd_carta_correcao, ncc_cd_empresa, ncc_cd_nfe, ncc_cd_sequencia_evento, ''
      FROM public.nfe_carta_correcao
    ON CONFLICT DO NOTHING;
    PERFORM setval('public.nfe_cartacorrecao_nft_cd_cartacorrecao_seq',
                   GREATEST((SELECT COALESCE(max(nft_cd_cartacorrecao), 0) FROM public.nfe_cartacorrecao), 1));
    DROP TABLE public.nfe_carta_correcao;
  END IF;
END
$$;
