-- The company's fiscal stock valued at the products' sale prices.

-- One row per product of the company's network: its balance over the company's stock locations
-- (0 when it has none, so a list that keeps zero and negative stock shows it), its price and the
-- two multiplied. The product, group and type keys are there for the filters.
CREATE OR REPLACE FUNCTION relatorio.relacao_valor_mercadoria_preco_venda_estoque_fiscal(p_empresa integer)
RETURNS TABLE (codexproduto integer, codbarras varchar, nomeproduto varchar, preco numeric, quantidade numeric,
               valorliquidoproduto numeric, nomegrupo varchar, codproduto integer, codgrupo integer,
               codtipoproduto integer)
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_codigo_externo, p.pro_ds_codigobarras::varchar, p.pro_ds_nome::varchar,
         round(coalesce(p.pro_vl_preco, 0), 2), coalesce(s.quantidade, 0),
         round(coalesce(s.quantidade, 0) * coalesce(p.pro_vl_preco, 0), 2), g.gru_ds_grupo::varchar,
         p.pro_cd_produto, p.pro_cd_grupo, p.pro_cd_tipo
    FROM public.produto p
    LEFT JOIN public.grupo g ON g.gru_cd_grupo = p.pro_cd_grupo
    LEFT JOIN (SELECT e.est_cd_produto, sum(e.est_vl_quantidade) AS quantidade
                 FROM public.estoque e
                 JOIN public.local_estoque l ON l.loe_cd_local_estoque = e.est_cd_local_estoque
                WHERE l.loe_cd_empresa = p_empresa
                GROUP BY e.est_cd_produto) s ON s.est_cd_produto = p.pro_cd_produto
   WHERE p.pro_cd_rede = (SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = p_empresa)
$$;
