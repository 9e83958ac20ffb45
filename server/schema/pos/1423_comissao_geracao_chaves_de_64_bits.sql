-- The commission generation gathers the period's orders (or rentals) by their keys before it records
-- them, and it kept those keys in a 32-bit array: past 2^31 generating any period failed with
-- "integer out of range" and recorded nothing. The keys are 64-bit, as the arguments already are.
DROP FUNCTION IF EXISTS public.inserecomissao(integer, integer, date, date, integer, integer);
CREATE OR REPLACE FUNCTION public.inserecomissao(p_empresa bigint, p_usuario bigint, p_inicio date, p_fim date,
                                                 p_reservado bigint, p_vendedor bigint) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  pedidos bigint[];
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

DROP FUNCTION IF EXISTS public.inserecomissaoconsignacaoaluguel(integer, integer, date, date, integer, integer);
CREATE OR REPLACE FUNCTION public.inserecomissaoconsignacaoaluguel(p_empresa bigint, p_usuario bigint,
                                                                   p_inicio date, p_fim date, p_reservado bigint,
                                                                   p_vendedor bigint) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  documentos bigint[];
  inseridos integer;
BEGIN
  IF p_inicio IS NULL OR p_fim IS NULL OR p_inicio > p_fim THEN
    RAISE EXCEPTION 'Período inválido para gerar comissão.' USING ERRCODE = 'P0001';
  END IF;
  SELECT coalesce(array_agg(d.con_cd_consignacao), '{}') INTO documentos
    FROM (SELECT con_cd_consignacao FROM public.consignacao
           WHERE con_cd_empresa = p_empresa AND con_dt_emissao BETWEEN p_inicio AND p_fim
             AND coalesce(con_fl_status, 'N') <> 'C' AND con_fl_statusfinanceiro = 'F'
             AND coalesce(con_fl_geroucomissao, 'N') <> 'S'
             AND (coalesce(p_vendedor, 0) = 0 OR con_cd_vendedor = p_vendedor)
           ORDER BY con_cd_consignacao
             FOR UPDATE) d;
  IF cardinality(documentos) = 0 AND EXISTS (
       SELECT 1 FROM public.consignacao
        WHERE con_cd_empresa = p_empresa AND con_dt_emissao BETWEEN p_inicio AND p_fim
          AND coalesce(con_fl_status, 'N') <> 'C' AND con_fl_geroucomissao = 'S'
          AND (coalesce(p_vendedor, 0) = 0 OR con_cd_vendedor = p_vendedor)) THEN
    RAISE EXCEPTION 'Comissão do período já gerada anteriormente. Não é possível gerar novamente!'
      USING ERRCODE = 'P0001';
  END IF;
  INSERT INTO public.comissao_pagamento
         (cop_dt_data_inclusao, cop_cd_pedido, cop_dt_emissaopedido, cop_cd_codvendedor, cop_cd_codproduto,
          cop_vl_valorliquido, cop_vl_percentcomissao, cop_vl_comissao, cop_fl_comissaopaga, cop_cd_usuario,
          cop_cd_empresa, cop_cd_tipocomissaogerada)
  SELECT current_date, c.codigopedido, c.dataemissao, c.codvendedor, c.codinternoproduto, c.valorliquidoitem,
         c.percentcomissao, c.comissao, 'N', p_usuario, p_empresa, 1
    FROM public.pagamentocomissaoconsignacaoaluguel c
   WHERE c.codigopedido = ANY (documentos) AND c.valorliquidoitem > 0
   ORDER BY c.codigopedido, c.codinternoproduto;
  GET DIAGNOSTICS inseridos = ROW_COUNT;
  UPDATE public.consignacao SET con_fl_geroucomissao = 'S' WHERE con_cd_consignacao = ANY (documentos);
  RETURN inseridos;
END
$$;
