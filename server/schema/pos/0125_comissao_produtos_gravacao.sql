-- The product rows of a per-product commission table written in one call: each listed row with a
-- key has both percentages updated, each without one is inserted (a product already in the table
-- takes the new percentages). Rows of tables of another company are not touched. Answers the number
-- of rows written; the four arrays go side by side.
CREATE OR REPLACE FUNCTION public.grava_comissao_dados_produto(p_empresa integer, p_tabela integer,
                                                               p_codigos integer[], p_produtos integer[],
                                                               p_avista numeric[], p_aprazo numeric[])
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_atualizadas integer;
  v_inseridas integer;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM public.comissao_dados d
                  WHERE d.cod_cd_comissao_dados = p_tabela AND d.cod_cd_empresa = p_empresa) THEN
    RAISE EXCEPTION 'Tabela de comissão % não encontrada', p_tabela;
  END IF;
  UPDATE public.comissao_dados_produto c
     SET cdp_vl_percent_avista = v.avista, cdp_vl_percent_aprazo = v.aprazo
    FROM unnest(p_codigos, p_avista, p_aprazo) AS v (codigo, avista, aprazo)
   WHERE v.codigo > 0 AND c.cdp_cd_comissao_dados_produto = v.codigo AND c.cdp_cd_comissao_dados = p_tabela;
  GET DIAGNOSTICS v_atualizadas = ROW_COUNT;
  INSERT INTO public.comissao_dados_produto (cdp_cd_comissao_dados, cdp_cd_produto, cdp_vl_percent_avista,
                                             cdp_vl_percent_aprazo)
  SELECT p_tabela, v.produto, v.avista, v.aprazo
    FROM unnest(p_codigos, p_produtos, p_avista, p_aprazo) AS v (codigo, produto, avista, aprazo)
   WHERE COALESCE(v.codigo, 0) <= 0 AND v.produto > 0
  ON CONFLICT (cdp_cd_comissao_dados, cdp_cd_produto)
  DO UPDATE SET cdp_vl_percent_avista = EXCLUDED.cdp_vl_percent_avista,
                cdp_vl_percent_aprazo = EXCLUDED.cdp_vl_percent_aprazo;
  GET DIAGNOSTICS v_inseridas = ROW_COUNT;
  RETURN v_atualizadas + v_inseridas;
END
$$;
