-- What each line of a sales order cost and brought: its values and its cost, with the order's
-- status and financial status as codes. Cancelled lines are left out; the issue date is a day.
-- CODPRODUTO is the product's internal key, CODEXPRODUTO the code users see. A line has no surcharge
-- of its own: it is what its net value holds above its gross value less its discount.
CREATE OR REPLACE VIEW relatorio.relacao_pedido_custo_lucro AS
  SELECT p.ped_cd_empresa AS codempresa,
         p.ped_cd_numeropedido AS numeropedido,
         p.ped_dt_emissao::date AS dataemissao,
         i.pei_cd_produto AS codproduto,
         pr.pro_cd_codigo_externo AS codexproduto,
         pr.pro_ds_nome::varchar(120) AS nomeproduto,
         coalesce(i.pei_vl_quantidade, 0) AS quantidade,
         coalesce(i.pei_vl_valorunitario, 0) AS valorunitario,
         coalesce(i.pei_vl_quantidade, 0) * coalesce(i.pei_vl_valorunitario, 0) AS valortotal,
         coalesce(i.pei_vl_desconto, 0) AS desconto,
         coalesce(i.pei_vl_valorliquido, 0) AS valorliquido,
         greatest(coalesce(i.pei_vl_valorliquido, 0) + coalesce(i.pei_vl_desconto, 0)
                  - coalesce(i.pei_vl_quantidade, 0) * coalesce(i.pei_vl_valorunitario, 0), 0) AS valoracrescimo,
         coalesce(i.pei_vl_custounitario, 0) AS custounitario,
         coalesce(i.pei_vl_custototal, coalesce(i.pei_vl_quantidade, 0) * coalesce(i.pei_vl_custounitario, 0))
           AS custototal,
         p.ped_fl_status AS status,
         p.ped_fl_statusfinanceiro AS statusfinanceiro
    FROM public.pedido p
    JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido
    JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
   WHERE coalesce(i.pei_fl_cancelado, 'N') <> 'S';
