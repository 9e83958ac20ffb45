-- The average ticket per product: each order is one client's ticket. One row per order and
-- product (its items summed), counting that client once, so the rows of a product add up to the
-- clients who bought it. An order or item that was cancelled does not count. The issue date is a
-- day; CODPRODUTO is the product's external code, the one the window shows and filters on; the
-- terminal and shift are those of the order's cash desk.
CREATE OR REPLACE VIEW relatorio.vendas_ticket_medio AS
  SELECT p.ped_cd_empresa AS codempresa,
         p.ped_dt_emissao::date AS dataemissao,
         pr.pro_cd_codigo_externo AS codproduto,
         pr.pro_ds_nome::varchar(120) AS nomeproduto,
         g.gru_cd_grupo AS codgrupo,
         g.gru_ds_grupo AS nomegrupo,
         sum(coalesce(i.pei_vl_quantidade, 0)) AS quantidade,
         sum(coalesce(i.pei_vl_valorliquido, 0)) AS valorliquido,
         1 AS numcliente,
         c.cai_cd_pdv AS codpdv,
         c.cai_cd_turno AS turnopdv,
         p.ped_cd_vendedor AS codvendedor
    FROM public.pedido p
    JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido
    JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
    JOIN public.grupo g ON g.gru_cd_grupo = pr.pro_cd_grupo
    LEFT JOIN caixa.caixa c ON c.cai_cd_caixa = p.ped_cd_caixa AND coalesce(p.ped_cd_caixa, 0) <> 0
   WHERE coalesce(p.ped_fl_status, 'N') <> 'C'
     AND coalesce(i.pei_fl_cancelado, 'N') <> 'S'
   GROUP BY p.ped_cd_pedido, p.ped_cd_empresa, p.ped_dt_emissao, pr.pro_cd_codigo_externo, pr.pro_ds_nome,
            g.gru_cd_grupo, g.gru_ds_grupo, c.cai_cd_pdv, c.cai_cd_turno, p.ped_cd_vendedor;
