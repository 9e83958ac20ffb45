-- The stock reserve report counts what orders hold (kinds 1 and 2 of the reserve balance), one row
-- per product and location: the balance now keeps a row per kind, and goods out on consignment
-- (kind 3) are not a reserve.
CREATE OR REPLACE VIEW relatorio.relacao_estoque_reserva AS
  SELECT r.esr_cd_produto AS codproduto,
         pr.pro_cd_codigo_externo AS codexproduto,
         pr.pro_ds_nome AS nomeproduto,
         r.esr_cd_local_estoque AS codlocalestoque,
         l.loe_ds_descricao AS nomelocalestoque,
         coalesce(e.quantidade, 0) AS quantidadefiscal,
         r.quantidade AS quantidadereserva,
         l.loe_cd_empresa AS codempresa
    FROM (SELECT esr_cd_produto, esr_cd_local_estoque, sum(coalesce(esr_vl_quantidade, 0)) AS quantidade
            FROM public.estoque_reserva
           WHERE coalesce(esr_cd_tipo, 1) <> 3
           GROUP BY 1, 2) r
    JOIN public.produto pr ON pr.pro_cd_produto = r.esr_cd_produto
    JOIN public.local_estoque l ON l.loe_cd_local_estoque = r.esr_cd_local_estoque
    LEFT JOIN (SELECT est_cd_produto, est_cd_local_estoque, sum(est_vl_quantidade) AS quantidade
                 FROM public.estoque
                GROUP BY 1, 2) e
           ON e.est_cd_produto = r.esr_cd_produto AND e.est_cd_local_estoque = r.esr_cd_local_estoque;
