-- The stock of one product per stock location of a company: fiscal, reserved (reservations of kinds
-- 1 and 2), use-and-consumption and consigned (reservations of kind 3), with the location's main
-- flag. Locations where every quantity is 0 are left out.
DROP FUNCTION IF EXISTS public.estoque_produto_locais(integer, integer);
CREATE FUNCTION public.estoque_produto_locais(p_empresa integer, p_produto integer)
RETURNS TABLE (codigoproduto integer, codigolocalestoque integer, nomelocalestoque varchar,
               quantidadefiscal numeric, quantidadereserva numeric, quantidadeusoconsumo numeric,
               quantidadeconsignacao numeric, principal varchar)
LANGUAGE sql STABLE AS $$
  SELECT q.produto, l.loe_cd_local_estoque, l.loe_ds_descricao, sum(q.fiscal), sum(q.reserva), sum(q.usoconsumo),
         sum(q.consignacao), l.loe_fl_principal
    FROM (SELECT e.est_cd_produto AS produto, e.est_cd_local_estoque AS local, coalesce(e.est_vl_quantidade, 0) AS fiscal,
                 0::numeric AS reserva, 0::numeric AS usoconsumo, 0::numeric AS consignacao
            FROM public.estoque e WHERE e.est_cd_produto = p_produto
          UNION ALL
          SELECT r.esr_cd_produto, r.esr_cd_local_estoque, 0, coalesce(r.esr_vl_quantidade, 0), 0, 0
            FROM public.estoque_reserva r WHERE r.esr_cd_produto = p_produto AND r.esr_cd_tipo IN (1, 2)
          UNION ALL
          SELECT u.euc_cd_produto, u.euc_cd_local_estoque, 0, 0, coalesce(u.euc_vl_quantidade, 0), 0
            FROM public.estoque_uso_consumo u WHERE u.euc_cd_produto = p_produto
          UNION ALL
          SELECT r.esr_cd_produto, r.esr_cd_local_estoque, 0, 0, 0, coalesce(r.esr_vl_quantidade, 0)
            FROM public.estoque_reserva r WHERE r.esr_cd_produto = p_produto AND r.esr_cd_tipo = 3) q
    JOIN public.local_estoque l ON l.loe_cd_local_estoque = q.local AND l.loe_cd_empresa = p_empresa
   WHERE q.fiscal <> 0 OR q.reserva <> 0 OR q.usoconsumo <> 0 OR q.consignacao <> 0
   GROUP BY q.produto, l.loe_cd_local_estoque, l.loe_ds_descricao, l.loe_fl_principal
   ORDER BY l.loe_cd_local_estoque
$$;

-- A manual stock adjustment (kind 7) that brings the product's fiscal stock in a location to the
-- quantity given: the line carries the difference from the quantity current when it is written,
-- so a sale recorded after the user read the stock is not undone. Nothing is written when they
-- are equal.
CREATE OR REPLACE FUNCTION public.ajusta_estoque_para(p_produto integer, p_local integer, p_quantidade numeric,
                                                      p_usuario integer, p_maquina integer)
RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
  v_atual numeric;
  v_diferenca numeric;
  v_empresa integer;
  v_rede integer;
BEGIN
  SELECT coalesce(sum(e.est_vl_quantidade), 0) INTO v_atual FROM public.estoque e
   WHERE e.est_cd_produto = p_produto AND e.est_cd_local_estoque = p_local;
  v_diferenca := p_quantidade - v_atual;
  IF v_diferenca = 0 THEN
    RETURN 0;
  END IF;
  SELECT l.loe_cd_empresa, m.emp_cd_rede INTO v_empresa, v_rede FROM public.local_estoque l
    JOIN public.empresa m ON m.emp_cd_empresa = l.loe_cd_empresa WHERE l.loe_cd_local_estoque = p_local;
  INSERT INTO public.estoque_movimento (esm_cd_produto, esm_cd_local_estoque, esm_vl_quantidade_movimentada,
                                        esm_cd_tipo_doc_origem, esm_cd_documento_origem, esm_dt_documento_origem,
                                        esm_cd_usuario, esm_cd_maquina, esm_cd_tipoentrada, esm_cd_empresa,
                                        esm_cd_rede)
  VALUES (p_produto, p_local, v_diferenca, 7, 0, now(), p_usuario, p_maquina, CASE WHEN v_diferenca > 0 THEN 0 ELSE 1 END,
          v_empresa, v_rede);
  RETURN v_diferenca;
END
$$;
