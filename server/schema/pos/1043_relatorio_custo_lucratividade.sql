-- Cost and profitability of the products the company sold in a period (normal orders, lines not
-- cancelled, the last day whole), one row per product: the quantity and value sold, the average unit
-- cost of what was sold and the cost of goods sold (CMV), the real margin and the margin as a share of
-- the value sold (0 when nothing was sold for money). The product and group codes are the ones users
-- see. The plain function values lines at their gross value; the second at their net value (after
-- discounts and surcharges), less what came back against the order lines, the quantity and the cost
-- shrinking with the returned units.
CREATE OR REPLACE FUNCTION relatorio.custo_lucratividade_linhas(p_inicio date, p_fim date, p_empresa integer,
                                                                p_liquido boolean)
RETURNS TABLE (codigoproduto integer, nomeproduto varchar, codigogrupo integer, nomegrupo varchar,
               valorvendidounitario numeric, codempresa integer, cmv numeric, margemlucroreal numeric,
               margemlucropercentual numeric, customedio numeric, quantidadevendida numeric,
               valortotalvendido numeric)
LANGUAGE sql STABLE AS $$
  WITH devolvido AS (
    SELECT d.prd_cd_codigodocumento AS pedido, d.prd_cd_controledocumento AS ordem, d.prd_cd_produto AS produto,
           sum(coalesce(d.prd_vl_quantidade, 0)) AS quantidade,
           sum(coalesce(d.prd_vl_quantidade, 0) * coalesce(d.prd_vl_valor_unitario, 0)) AS valor
      FROM public.produto_devolucao d
     WHERE d.prd_cd_empresa = p_empresa AND d.prd_cd_tipodocumento IN (2, 4)
     GROUP BY 1, 2, 3),
  linhas AS (
    SELECT i.pei_cd_produto AS produto,
           coalesce(i.pei_vl_quantidade, 0) - CASE WHEN p_liquido THEN coalesce(d.quantidade, 0) ELSE 0 END
             AS quantidade,
           CASE WHEN p_liquido THEN coalesce(i.pei_vl_valorliquido, 0) - coalesce(d.valor, 0)
                ELSE coalesce(i.pei_vl_quantidade, 0) * coalesce(i.pei_vl_valorunitario, 0) END AS valor,
           (coalesce(i.pei_vl_quantidade, 0) - CASE WHEN p_liquido THEN coalesce(d.quantidade, 0) ELSE 0 END)
             * coalesce(i.pei_vl_custounitario, 0) AS custo
      FROM public.pedido p
      JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido
      LEFT JOIN devolvido d ON d.pedido = p.ped_cd_pedido AND d.ordem = i.pei_cd_ordem AND d.produto = i.pei_cd_produto
     WHERE p.ped_cd_empresa = p_empresa AND p.ped_fl_status = 'N' AND coalesce(i.pei_fl_cancelado, 'N') <> 'S'
       AND p.ped_dt_emissao >= p_inicio AND p.ped_dt_emissao < p_fim + 1),
  produtos AS (
    SELECT produto, sum(quantidade) AS quantidade, sum(valor) AS valor, sum(custo) AS custo
      FROM linhas GROUP BY produto)
  SELECT pr.pro_cd_codigo_externo, pr.pro_ds_nome::varchar, g.gru_cd_codigo_externo, g.gru_ds_grupo::varchar,
         coalesce(x.valor / nullif(x.quantidade, 0), 0), p_empresa, x.custo, x.valor - x.custo,
         coalesce((x.valor - x.custo) / nullif(x.valor, 0) * 100, 0),
         coalesce(x.custo / nullif(x.quantidade, 0), 0), x.quantidade, x.valor
    FROM produtos x
    JOIN public.produto pr ON pr.pro_cd_produto = x.produto
    LEFT JOIN public.grupo g ON g.gru_cd_grupo = pr.pro_cd_grupo
$$;

CREATE OR REPLACE FUNCTION relatorio.custolucratividade(p_inicio date, p_fim date, p_empresa integer)
RETURNS TABLE (codigoproduto integer, nomeproduto varchar, codigogrupo integer, nomegrupo varchar,
               valorvendidounitario numeric, codempresa integer, cmv numeric, margemlucroreal numeric,
               margemlucropercentual numeric, customedio numeric, quantidadevendida numeric,
               valortotalvendido numeric)
LANGUAGE sql STABLE AS $$ SELECT * FROM relatorio.custo_lucratividade_linhas(p_inicio, p_fim, p_empresa, false) $$;

CREATE OR REPLACE FUNCTION relatorio.custolucratividadedevdescacresc(p_inicio date, p_fim date, p_empresa integer)
RETURNS TABLE (codigoproduto integer, nomeproduto varchar, codigogrupo integer, nomegrupo varchar,
               valorvendidounitario numeric, codempresa integer, cmv numeric, margemlucroreal numeric,
               margemlucropercentual numeric, customedio numeric, quantidadevendida numeric,
               valortotalvendido numeric)
LANGUAGE sql STABLE AS $$ SELECT * FROM relatorio.custo_lucratividade_linhas(p_inicio, p_fim, p_empresa, true) $$;
