-- "Replicar" of a per-product commission table, done where the rows are: the percentages typed go
-- to every product the table lists (of one group when p_grupo is given), as the window showed
-- them. A NULL percentage leaves its column as it is. Listed products without a row (active
-- products of the company's network) get one, their other percentage 0. Rows of tables of another
-- company are not touched. Answers the number of rows written.
CREATE OR REPLACE FUNCTION public.replica_comissao_dados_produto(p_empresa integer, p_tabela integer,
                                                                 p_grupo integer, p_avista numeric,
                                                                 p_aprazo numeric)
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
  IF p_avista IS NULL AND p_aprazo IS NULL THEN
    RETURN 0;
  END IF;
  UPDATE public.comissao_dados_produto c
     SET cdp_vl_percent_avista = COALESCE(p_avista, c.cdp_vl_percent_avista),
         cdp_vl_percent_aprazo = COALESCE(p_aprazo, c.cdp_vl_percent_aprazo)
    FROM public.produto p
   WHERE c.cdp_cd_comissao_dados = p_tabela AND p.pro_cd_produto = c.cdp_cd_produto
     AND (p_grupo IS NULL OR p.pro_cd_grupo = p_grupo);
  GET DIAGNOSTICS v_atualizadas = ROW_COUNT;
  INSERT INTO public.comissao_dados_produto (cdp_cd_comissao_dados, cdp_cd_produto, cdp_vl_percent_avista,
                                             cdp_vl_percent_aprazo)
  SELECT p_tabela, p.pro_cd_produto, COALESCE(p_avista, 0), COALESCE(p_aprazo, 0)
    FROM public.produto p
   WHERE p.pro_fl_ativo = 'S'
     AND p.pro_cd_rede = (SELECT e.emp_cd_rede FROM public.empresa e WHERE e.emp_cd_empresa = p_empresa)
     AND (p_grupo IS NULL OR p.pro_cd_grupo = p_grupo)
     AND NOT EXISTS (SELECT 1 FROM public.comissao_dados_produto c
                      WHERE c.cdp_cd_comissao_dados = p_tabela AND c.cdp_cd_produto = p.pro_cd_produto)
  ON CONFLICT (cdp_cd_comissao_dados, cdp_cd_produto) DO NOTHING;
  GET DIAGNOSTICS v_inseridas = ROW_COUNT;
  RETURN v_atualizadas + v_inseridas;
END
$$;
