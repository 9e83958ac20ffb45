-- The order totals per product group, and the stock reserved by open orders.

-- One row per order item. An item counts when neither it nor its order was cancelled. The issue
-- date is a day, so a period filter takes the whole of its last day, whatever the sale's time.
-- VINCULODOCUMENTO is the fiscal document the order was issued as: 0 none, 1 NF-e, 2 NFC-e.
CREATE OR REPLACE VIEW relatorio.relacao_grupo_pedido AS
  SELECT p.ped_cd_empresa AS codempresa,
         p.ped_cd_pedido AS codpedido,
         p.ped_dt_emissao::date AS dataemissao,
         coalesce(p.ped_cd_tipodocumento, 0) AS vinculodocumento,
         g.gru_cd_codigo_externo AS codexgrupo,
         g.gru_ds_grupo AS nomegrupo,
         coalesce(i.pei_vl_valorliquido, 0) AS valorliquido
    FROM public.pedido p
    JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido
    JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
    JOIN public.grupo g ON g.gru_cd_grupo = pr.pro_cd_grupo
   WHERE coalesce(p.ped_fl_status, 'N') <> 'C'
     AND coalesce(i.pei_fl_cancelado, 'N') <> 'S';

-- One row per product, stock location and reserve balance row, with the location's fiscal stock
-- (summed over its balance rows; 0 where the product has none there). The company is the
-- location's.
CREATE OR REPLACE VIEW relatorio.relacao_estoque_reserva AS
  SELECT r.esr_cd_produto AS codproduto,
         pr.pro_cd_codigo_externo AS codexproduto,
         pr.pro_ds_nome AS nomeproduto,
         r.esr_cd_local_estoque AS codlocalestoque,
         l.loe_ds_descricao AS nomelocalestoque,
         coalesce(e.quantidade, 0) AS quantidadefiscal,
         coalesce(r.esr_vl_quantidade, 0) AS quantidadereserva,
         l.loe_cd_empresa AS codempresa
    FROM public.estoque_reserva r
    JOIN public.produto pr ON pr.pro_cd_produto = r.esr_cd_produto
    JOIN public.local_estoque l ON l.loe_cd_local_estoque = r.esr_cd_local_estoque
    LEFT JOIN (SELECT est_cd_produto, est_cd_local_estoque, sum(est_vl_quantidade) AS quantidade
                 FROM public.estoque
                GROUP BY 1, 2) e
           ON e.est_cd_produto = r.esr_cd_produto AND e.est_cd_local_estoque = r.esr_cd_local_estoque;

-- The products each open order of the company holds in reserve, as the reserve writer books them:
-- an order reserves while its goods are marked as reserved (GERARESTOQUEAOSALVAR 'S'), unless it
-- came from a cash register, was cancelled, was released by its authorised NF-e, or belongs to a
-- company whose orders take stock out directly (tax regime 4). Every item of such an order is
-- reserved, except a composite made automatically on sale, whose inputs are reserved instead. The
-- quantities of one product in one order are summed; CODPRODUTO is the product's key, which the
-- report's product filter compares with.
CREATE OR REPLACE FUNCTION relatorio.relacao_estoque_reserva_pedido(p_empresa integer)
  RETURNS TABLE (numeropedido integer, datapedido date, codigoexproduto integer, nomeproduto varchar,
                 quantidade numeric, codproduto integer, codpedido integer)
  LANGUAGE sql STABLE AS $$
  WITH abertos AS (
    SELECT p.ped_cd_pedido, p.ped_cd_numero, p.ped_dt_emissao
      FROM public.pedido p
     WHERE p.ped_cd_empresa = p_empresa
       AND p.ped_fl_gerar_estoque_ao_salvar = 'S'
       AND coalesce(p.ped_cd_caixa, 0) = 0
       AND coalesce(p.ped_fl_status, 'N') <> 'C'
       AND NOT EXISTS (SELECT 1 FROM public.empresa em
                        WHERE em.emp_cd_empresa = p.ped_cd_empresa AND em.emp_cd_tipoimposto = 4)
       AND NOT (coalesce(p.ped_cd_tipodocumento, 0) = 1
                AND EXISTS (SELECT 1 FROM public.nfe n
                             WHERE n.nfe_cd_nfe = p.ped_cd_documento AND n.nfe_fl_status = 'A'))
  ), itens AS (
    SELECT a.ped_cd_pedido, i.pei_cd_produto AS produto, i.pei_vl_quantidade AS quantidade
      FROM abertos a
      JOIN public.pedido_item i ON i.pei_cd_pedido = a.ped_cd_pedido
      JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
     WHERE NOT (pr.pro_cd_tipo = 4 AND pr.pro_fl_producaoautomatica = 'S')
    UNION ALL
    SELECT a.ped_cd_pedido, c.pin_cd_produto_insumo, c.pin_vl_quantidade * i.pei_vl_quantidade
      FROM abertos a
      JOIN public.pedido_item i ON i.pei_cd_pedido = a.ped_cd_pedido
      JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
      JOIN public.produto_insumo c ON c.pin_cd_produto_composto = i.pei_cd_produto
     WHERE pr.pro_cd_tipo = 4 AND pr.pro_fl_producaoautomatica = 'S'
  )
  SELECT a.ped_cd_numero, a.ped_dt_emissao::date, pr.pro_cd_codigo_externo, pr.pro_ds_nome::varchar,
         sum(coalesce(t.quantidade, 0))::numeric, t.produto, a.ped_cd_pedido
    FROM itens t
    JOIN abertos a ON a.ped_cd_pedido = t.ped_cd_pedido
    JOIN public.produto pr ON pr.pro_cd_produto = t.produto
   GROUP BY a.ped_cd_pedido, a.ped_cd_numero, a.ped_dt_emissao, pr.pro_cd_codigo_externo, pr.pro_ds_nome, t.produto
$$;
