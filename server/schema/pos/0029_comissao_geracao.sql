-- Commission generation over the sales orders. A seller earns on each live item of an order not yet
-- generated, at the percentage of the commission table of the seller's employee record: the table's
-- own cash or term percentage (kind 1) or the product's row (kind 2). An item without a table or a
-- row earns 0 and is still listed, so the preview shows what nobody earns. The preview view and the
-- recording function read the same rows, so what is recorded is what was previewed.

ALTER TABLE public.comissao_dados ADD COLUMN IF NOT EXISTS cod_vl_percent_avista numeric(15, 4);
ALTER TABLE public.comissao_dados ADD COLUMN IF NOT EXISTS cod_vl_percent_prazo numeric(15, 4);

CREATE TABLE IF NOT EXISTS public.comissao_dados_produto (
  cdp_cd_comissao_dados_produto serial PRIMARY KEY,
  cdp_cd_comissao_dados integer NOT NULL REFERENCES public.comissao_dados (cod_cd_comissao_dados) ON DELETE CASCADE,
  cdp_cd_produto integer NOT NULL,
  cdp_vl_percent_avista numeric(15, 4),
  cdp_vl_percent_aprazo numeric(15, 4),
  UNIQUE (cdp_cd_comissao_dados, cdp_cd_produto)
);

CREATE OR REPLACE VIEW public.pagamentocomissao AS
  SELECT q.*, round(q.valorliquidoitem * q.percentcomissao / 100, 2) AS comissao
    FROM (SELECT p.ped_cd_pedido AS codigopedido,
                 p.ped_cd_numeropedido AS numeropedido,
                 p.ped_cd_empresa AS codempresa,
                 p.ped_dt_emissao AS dataemissao,
                 p.ped_cd_vendedor AS codvendedor,
                 cd.cod_cd_comissao_dados AS codcomissaodados,
                 cd.cod_cd_comissao_tipo AS codcomissaotipo,
                 v.pes_ds_nome AS nomevendedor,
                 i.pei_cd_produto AS codinternoproduto,
                 pr.pro_cd_codigo_externo AS codextproduto,
                 pr.pro_ds_nome AS nomeproduto,
                 i.pei_vl_valorliquido AS valorliquidoitem,
                 coalesce(CASE WHEN cd.cod_cd_comissao_tipo = 1
                               THEN CASE WHEN coalesce(p.ped_cd_avistaaprazo, 0) = 0 THEN cd.cod_vl_percent_avista
                                         ELSE cd.cod_vl_percent_prazo END
                               WHEN cd.cod_cd_comissao_tipo = 2
                               THEN CASE WHEN coalesce(p.ped_cd_avistaaprazo, 0) = 0 THEN cdp.cdp_vl_percent_avista
                                         ELSE cdp.cdp_vl_percent_aprazo END END, 0) AS percentcomissao,
                 CASE WHEN coalesce(p.ped_cd_avistaaprazo, 0) = 0 THEN 'A' ELSE 'P' END AS avistaaprazo
            FROM public.pedido p
            JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido AND coalesce(i.pei_fl_cancelado, 'N') <> 'S'
            LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = p.ped_cd_vendedor
            LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
            LEFT JOIN LATERAL (SELECT f.fun_cd_comissao FROM public.funcionario f
                                WHERE f.fun_cd_pessoa = p.ped_cd_vendedor
                                ORDER BY f.fun_cd_funcionario LIMIT 1) f ON true
            LEFT JOIN public.comissao_dados cd ON cd.cod_cd_comissao_dados = f.fun_cd_comissao
            LEFT JOIN public.comissao_dados_produto cdp ON cdp.cdp_cd_comissao_dados = cd.cod_cd_comissao_dados
                                                        AND cdp.cdp_cd_produto = i.pei_cd_produto
           WHERE coalesce(p.ped_fl_status, 'N') <> 'C'
             AND coalesce(p.ped_fl_geroucomissao, 'N') <> 'S') q;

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
  ultimo integer;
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
  -- Entries written by the program take the highest key plus one; the table is locked meanwhile so
  -- both ways of writing never hand out the same key.
  LOCK TABLE public.comissao_pagamento IN SHARE ROW EXCLUSIVE MODE;
  SELECT coalesce(max(cop_cd_comissao_pagamento), 0) INTO ultimo FROM public.comissao_pagamento;
  INSERT INTO public.comissao_pagamento
         (cop_cd_comissao_pagamento, cop_dt_data_inclusao, cop_cd_pedido, cop_dt_emissaopedido, cop_cd_codvendedor, cop_cd_codproduto,
          cop_vl_valorliquido, cop_vl_percentcomissao, cop_vl_comissao, cop_fl_comissaopaga, cop_cd_usuario,
          cop_cd_empresa, cop_cd_tipocomissaogerada)
  SELECT ultimo + row_number() OVER (ORDER BY c.codigopedido, c.codinternoproduto), current_date, c.codigopedido, c.dataemissao, c.codvendedor, c.codinternoproduto, c.valorliquidoitem,
         c.percentcomissao, c.comissao, 'N', p_usuario, p_empresa, 0
    FROM public.pagamentocomissao c
   WHERE c.codigopedido = ANY (pedidos) AND c.valorliquidoitem > 0;
  GET DIAGNOSTICS inseridos = ROW_COUNT;
  UPDATE public.pedido SET ped_fl_geroucomissao = 'S' WHERE ped_cd_pedido = ANY (pedidos);
  RETURN inseridos;
END
$$;

-- The receipts of earlier payments: one per paying movement and seller, for the sum it paid.
CREATE OR REPLACE VIEW public.pesquisacomissaorecibo AS
  SELECT c.cop_cd_conta_movimento AS numerorecibo,
         c.cop_cd_codvendedor AS codvendedor,
         v.pes_ds_nome AS vendedor,
         c.cop_dt_datacomissaopaga AS datapagamento,
         'PAGAMENTO DE COMISSÃO'::varchar(60) AS referencia,
         c.cop_cd_empresa AS codempresa,
         sum(c.cop_vl_comissao) AS valorcomissao
    FROM public.comissao_pagamento c
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = c.cop_cd_codvendedor
   WHERE c.cop_fl_comissaopaga = 'S' AND c.cop_cd_conta_movimento IS NOT NULL
   GROUP BY c.cop_cd_conta_movimento, c.cop_cd_codvendedor, v.pes_ds_nome, c.cop_dt_datacomissaopaga,
            c.cop_cd_empresa;
