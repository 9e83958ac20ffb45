-- What each seller sold in a period, one row per sold order line of the company's normal orders
-- (cancelled lines left out), with what came back of it. The period is of issue days, the last
-- day whole. A return made against the order counts on its line; one made against the order's
-- NF-e or NFC-e names the note and the product, so it counts on the order's first line of that
-- product, once. Returned values are quantity times the unit value returned.
DROP FUNCTION IF EXISTS relatorio.relacao_quantidade_media_venda(integer, date, date);
CREATE FUNCTION relatorio.relacao_quantidade_media_venda(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (codvendedor integer, nomevendedor varchar, codvendedorexterno integer, numeropedido integer,
               dataemissao date, quantidade numeric, valorliquido numeric, devolucaonfcevltotal numeric,
               devolucaonfcvltotal numeric, devolucaopedidovltotal numeric, quantdevolucaonfe numeric,
               quantdevolucaonfce numeric, quantdevolucaopedido numeric, codgrupo integer, codproduto integer,
               codpdv integer, turnopdv integer)
LANGUAGE sql STABLE AS $$
  WITH itens AS (
    SELECT p.ped_cd_pedido AS pedido, p.ped_cd_numeropedido AS numero, p.ped_dt_emissao::date AS emissao,
           coalesce(p.ped_cd_tipodocumento, 0) AS tipodocumento, p.ped_cd_coddocumento AS documento,
           p.ped_cd_vendedor AS vendedor, p.ped_cd_caixa AS caixa, i.pei_cd_ordem AS ordem,
           i.pei_cd_produto AS produto, coalesce(i.pei_vl_quantidade, 0) AS quantidade,
           coalesce(i.pei_vl_valorliquido, 0) AS valorliquido,
           row_number() OVER (PARTITION BY p.ped_cd_pedido, i.pei_cd_produto
                              ORDER BY i.pei_cd_ordem, i.pei_cd_pedidoitem) AS vez
      FROM public.pedido p
      JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido
     WHERE p.ped_cd_empresa = p_empresa
       AND p.ped_fl_status = 'N'
       AND coalesce(i.pei_fl_cancelado, 'N') <> 'S'
       AND p.ped_dt_emissao >= p_inicio AND p.ped_dt_emissao < p_fim + 1),
  devolvido AS (
    SELECT d.prd_cd_tipodocumento AS tipo, d.prd_cd_codigodocumento AS documento,
           d.prd_cd_controledocumento AS item, d.prd_cd_produto AS produto,
           sum(coalesce(d.prd_vl_quantidade, 0)) AS quantidade,
           sum(coalesce(d.prd_vl_quantidade, 0) * coalesce(d.prd_vl_valor_unitario, 0)) AS valor
      FROM public.produto_devolucao d
     WHERE d.prd_cd_empresa = p_empresa
     GROUP BY 1, 2, 3, 4),
  porNota AS (
    SELECT tipo, documento, produto, sum(quantidade) AS quantidade, sum(valor) AS valor
      FROM devolvido WHERE tipo IN (1, 3) GROUP BY 1, 2, 3)
  SELECT x.vendedor, v.pes_ds_nome::varchar, v.pes_cd_codigo_externo, x.numero, x.emissao, x.quantidade,
         x.valorliquido,
         coalesce(nfce.valor, 0), coalesce(nfe.valor, 0), coalesce(dp.valor, 0),
         coalesce(nfe.quantidade, 0), coalesce(nfce.quantidade, 0), coalesce(dp.quantidade, 0),
         pr.pro_cd_grupo, x.produto, c.cai_cd_pdv, c.cai_cd_turno
    FROM itens x
    JOIN public.produto pr ON pr.pro_cd_produto = x.produto
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = x.vendedor
    LEFT JOIN caixa.caixa c ON c.cai_cd_caixa = x.caixa AND coalesce(x.caixa, 0) <> 0
    LEFT JOIN (SELECT pedido, ordem, produto, sum(quantidade) AS quantidade, sum(valor) AS valor
                 FROM (SELECT d.documento AS pedido, d.item AS ordem, d.produto, d.quantidade, d.valor
                         FROM devolvido d WHERE d.tipo IN (2, 4)) o
                GROUP BY 1, 2, 3) dp
           ON dp.pedido = x.pedido AND dp.ordem = x.ordem AND dp.produto = x.produto
    LEFT JOIN porNota nfe ON x.vez = 1 AND x.tipodocumento = 1 AND nfe.tipo = 1 AND nfe.documento = x.documento
                         AND nfe.produto = x.produto
    LEFT JOIN porNota nfce ON x.vez = 1 AND x.tipodocumento = 2 AND nfce.tipo = 3 AND nfce.documento = x.documento
                          AND nfce.produto = x.produto
$$;
