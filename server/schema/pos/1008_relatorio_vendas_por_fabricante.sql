-- What the company sold per product manufacturer: one row per item of an order, counted when
-- neither the item nor its order was cancelled. The issue date is a day, so a period takes the
-- whole of its last day. CODPRODUTO, CODGRUPO and CODFABRICANTE are keys; a product without a
-- manufacturer comes with none.
CREATE OR REPLACE VIEW relatorio.relacao_vendas_por_fabricante AS
  SELECT p.ped_cd_empresa AS codempresa,
         p.ped_dt_emissao::date AS dataemissao,
         p.ped_cd_numeropedido AS numeropedido,
         pr.pro_cd_produto AS codproduto,
         pr.pro_cd_codigo_externo AS codexproduto,
         pr.pro_ds_nome::varchar(120) AS nomeproduto,
         g.gru_cd_grupo AS codgrupo,
         g.gru_ds_grupo::varchar(60) AS nomegrupo,
         f.fab_cd_fabricante AS codfabricante,
         f.fab_ds_fabricante::varchar(60) AS nomefabricante,
         coalesce(i.pei_vl_quantidade, 0)::numeric(18, 4) AS quantidade,
         coalesce(i.pei_vl_valorunitario, 0)::numeric(18, 2) AS valorunitario,
         coalesce(i.pei_vl_desconto, 0)::numeric(18, 2) AS desconto,
         coalesce(i.pei_vl_valorliquido, 0)::numeric(18, 2) AS valorliquido
    FROM public.pedido p
    JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido
    JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
    LEFT JOIN public.grupo g ON g.gru_cd_grupo = pr.pro_cd_grupo
    LEFT JOIN public.fabricante f ON f.fab_cd_fabricante = pr.pro_cd_fabricante
   WHERE coalesce(p.ped_fl_status, 'N') <> 'C'
     AND coalesce(i.pei_fl_cancelado, 'N') <> 'S';
