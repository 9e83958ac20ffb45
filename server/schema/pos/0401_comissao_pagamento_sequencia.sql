-- The generation records commission entries with the keys of the table's sequence, as the program does
-- from now on: it took "highest key plus one" under a lock of the table while the program took it inside
-- its INSERT without the lock, so two workstations writing entries at once drew the same key.

-- Records the commissions of the company's orders issued in the period (of one seller, or of all
-- when the seller is 0) and marks the orders generated. The orders are locked first, so two
-- workstations generating at once record each order once. A period whose orders were all generated
-- already is refused: generating it again would record nothing and the user would not know why.
-- The fifth argument is kept for the callers' argument order and not used.
CREATE OR REPLACE FUNCTION public.inserecomissao(p_empresa integer, p_usuario integer, p_inicio date, p_fim date,
                                                 p_reservado integer, p_vendedor integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  pedidos integer[];
  inseridos integer;
BEGIN
  IF p_inicio IS NULL OR p_fim IS NULL OR p_inicio > p_fim THEN
    RAISE EXCEPTION 'Período inválido para gerar comissão.' USING ERRCODE = 'P0001';
  END IF;
  SELECT coalesce(array_agg(p.ped_cd_pedido), '{}') INTO pedidos
    FROM (SELECT ped_cd_pedido FROM public.pedido
           WHERE ped_cd_empresa = p_empresa AND ped_dt_emissao BETWEEN p_inicio AND p_fim
             AND coalesce(ped_fl_status, 'N') <> 'C' AND coalesce(ped_fl_geroucomissao, 'N') <> 'S'
             AND (coalesce(p_vendedor, 0) = 0 OR ped_cd_vendedor = p_vendedor)
           ORDER BY ped_cd_pedido
             FOR UPDATE) p;
  IF cardinality(pedidos) = 0 AND EXISTS (
       SELECT 1 FROM public.pedido
        WHERE ped_cd_empresa = p_empresa AND ped_dt_emissao BETWEEN p_inicio AND p_fim
          AND coalesce(ped_fl_status, 'N') <> 'C' AND ped_fl_geroucomissao = 'S'
          AND (coalesce(p_vendedor, 0) = 0 OR ped_cd_vendedor = p_vendedor)) THEN
    RAISE EXCEPTION 'Comissão do período já gerada anteriormente. Não é possível gerar novamente!'
      USING ERRCODE = 'P0001';
  END IF;
  -- The keys come from the table's sequence, in the order of orders and products.
  INSERT INTO public.comissao_pagamento
         (cop_dt_data_inclusao, cop_cd_pedido, cop_dt_emissaopedido, cop_cd_codvendedor, cop_cd_codproduto,
          cop_vl_valorliquido, cop_vl_percentcomissao, cop_vl_comissao, cop_fl_comissaopaga, cop_cd_usuario,
          cop_cd_empresa, cop_cd_tipocomissaogerada)
  SELECT current_date, c.codigopedido, c.dataemissao, c.codvendedor, c.codinternoproduto, c.valorliquidoitem,
         c.percentcomissao, c.comissao, 'N', p_usuario, p_empresa, 0
    FROM public.pagamentocomissao c
   WHERE c.codigopedido = ANY (pedidos) AND c.valorliquidoitem > 0
   ORDER BY c.codigopedido, c.codinternoproduto;
  GET DIAGNOSTICS inseridos = ROW_COUNT;
  UPDATE public.pedido SET ped_fl_geroucomissao = 'S' WHERE ped_cd_pedido = ANY (pedidos);
  RETURN inseridos;
END
$$;
