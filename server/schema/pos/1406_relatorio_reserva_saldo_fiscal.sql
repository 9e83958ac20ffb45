-- The stock reserve report reads the fiscal balance of each reserved product and location straight
-- from its row (a balance has one row per product and location): the balances were summed per
-- product and location in a sub-select joined afterwards, and where a session's row rules made
-- the planner expect a handful of its company's rows, it summed them again for every reserved row,
-- so a company with 20,000 reserved rows ran past the statement time-out.
CREATE OR REPLACE VIEW relatorio.relacao_estoque_reserva WITH (security_invoker = true) AS
  SELECT r.esr_cd_produto AS codproduto,
         pr.pro_cd_codigo_externo AS codexproduto,
         pr.pro_ds_nome AS nomeproduto,
         r.esr_cd_local_estoque AS codlocalestoque,
         l.loe_ds_descricao AS nomelocalestoque,
         coalesce(e.est_vl_quantidade, 0)::numeric AS quantidadefiscal,
         r.quantidade AS quantidadereserva,
         l.loe_cd_empresa AS codempresa
    FROM (SELECT esr_cd_produto, esr_cd_local_estoque, sum(coalesce(esr_vl_quantidade, 0)) AS quantidade
            FROM public.estoque_reserva
           WHERE coalesce(esr_cd_tipo, 1) <> 3
           GROUP BY 1, 2) r
    JOIN public.produto pr ON pr.pro_cd_produto = r.esr_cd_produto
    JOIN public.local_estoque l ON l.loe_cd_local_estoque = r.esr_cd_local_estoque
    LEFT JOIN public.estoque e
           ON e.est_cd_produto = r.esr_cd_produto AND e.est_cd_local_estoque = r.esr_cd_local_estoque;
