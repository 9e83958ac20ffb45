-- Commissions on rentals and consignments: what the billed documents of a period earn their seller
-- by the seller's commission table, recorded once per document (entries of kind 1, the document's
-- key in cop_cd_pedido); the list shows the document's number, and deleting entries frees again
-- only the documents left without any entry.
CREATE OR REPLACE VIEW public.pagamentocomissaoconsignacaoaluguel AS
  SELECT q.*, round(q.valorliquidoitem * q.percentcomissao / 100, 2) AS comissao
    FROM (SELECT c.con_cd_consignacao AS codigopedido,
                 c.con_cd_numeroconsignacao AS numeropedido,
                 c.con_cd_empresa AS codempresa,
                 c.con_dt_emissao AS dataemissao,
                 c.con_cd_vendedor AS codvendedor,
                 cd.cod_cd_comissao_dados AS codcomissaodados,
                 cd.cod_cd_comissao_tipo AS codcomissaotipo,
                 v.pes_ds_nome AS nomevendedor,
                 i.coi_cd_produto AS codinternoproduto,
                 pr.pro_cd_codigo_externo AS codextproduto,
                 pr.pro_ds_nome AS nomeproduto,
                 i.coi_vl_valorliquido AS valorliquidoitem,
                 -- A rental has no term of payment: the cash percentage applies.
                 coalesce(CASE WHEN cd.cod_cd_comissao_tipo = 1 THEN cd.cod_vl_percent_avista
                               WHEN cd.cod_cd_comissao_tipo = 2 THEN cdp.cdp_vl_percent_avista END, 0) AS percentcomissao,
                 'A'::text AS avistaaprazo
            FROM public.consignacao c
            JOIN public.consignacao_item i ON i.coi_cd_consignacao = c.con_cd_consignacao
            LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = c.con_cd_vendedor
            LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.coi_cd_produto
            LEFT JOIN LATERAL (SELECT f.fun_cd_comissao FROM public.funcionario f
                                WHERE f.fun_cd_pessoa = c.con_cd_vendedor
                                ORDER BY f.fun_cd_funcionario LIMIT 1) f ON true
            LEFT JOIN public.comissao_dados cd ON cd.cod_cd_comissao_dados = f.fun_cd_comissao
            LEFT JOIN public.comissao_dados_produto cdp ON cdp.cdp_cd_comissao_dados = cd.cod_cd_comissao_dados
                                                        AND cdp.cdp_cd_produto = i.coi_cd_produto
           WHERE coalesce(c.con_fl_status, 'N') <> 'C' AND c.con_fl_statusfinanceiro = 'F'
             AND coalesce(c.con_fl_geroucomissao, 'N') <> 'S') q;

-- As inserecomissao does for orders: the documents of the period are locked and marked, each
-- recorded once; a period generated whole already is refused.
CREATE OR REPLACE FUNCTION public.inserecomissaoconsignacaoaluguel(p_empresa integer, p_usuario integer,
                                                                   p_inicio date, p_fim date, p_reservado integer,
                                                                   p_vendedor integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  documentos integer[];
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

-- Paid entries stay; a document is generated again only when none of its entries is left.
CREATE OR REPLACE FUNCTION public.comissao_pagamento_exclui(p_empresa bigint, p_codigos bigint[]) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  pedidos bigint[];
  documentos bigint[];
  n integer;
  m integer;
BEGIN
  WITH apagadas AS (
    DELETE FROM public.comissao_pagamento
     WHERE cop_cd_comissao_pagamento = ANY (p_codigos) AND cop_cd_empresa = p_empresa
       AND cop_fl_comissaopaga = 'N'
    RETURNING cop_cd_pedido, coalesce(cop_cd_tipocomissaogerada, 0) AS tipo
  )
  SELECT coalesce(array_agg(DISTINCT cop_cd_pedido) FILTER (WHERE tipo = 0), '{}'),
         coalesce(array_agg(DISTINCT cop_cd_pedido) FILTER (WHERE tipo <> 0), '{}')
    INTO pedidos, documentos FROM apagadas;
  UPDATE public.pedido SET ped_fl_geroucomissao = 'N'
   WHERE ped_cd_empresa = p_empresa AND ped_cd_pedido = ANY (pedidos)
     AND NOT EXISTS (SELECT 1 FROM public.comissao_pagamento r
                      WHERE r.cop_cd_pedido = ped_cd_pedido AND coalesce(r.cop_cd_tipocomissaogerada, 0) = 0);
  GET DIAGNOSTICS n = ROW_COUNT;
  UPDATE public.consignacao SET con_fl_geroucomissao = 'N'
   WHERE con_cd_empresa = p_empresa AND con_cd_consignacao = ANY (documentos)
     AND NOT EXISTS (SELECT 1 FROM public.comissao_pagamento r
                      WHERE r.cop_cd_pedido = con_cd_consignacao AND coalesce(r.cop_cd_tipocomissaogerada, 0) <> 0);
  GET DIAGNOSTICS m = ROW_COUNT;
  RETURN n + m;
END
$$;

CREATE OR REPLACE VIEW public.pesquisacomissaopagamento AS
  SELECT c.cop_cd_comissao_pagamento AS codigo,
         c.cop_cd_pedido AS codpedido,
         v.pes_ds_nome AS nomevendedor,
         CASE WHEN coalesce(c.cop_cd_tipocomissaogerada, 0) = 0 THEN coalesce(p.ped_cd_numeropedido, c.cop_cd_pedido)
              ELSE coalesce(g.con_cd_numeroconsignacao, c.cop_cd_pedido) END AS numeropedido,
         c.cop_dt_emissaopedido AS dataemissao,
         c.cop_dt_datacomissaopaga AS datapagamento,
         pr.pro_cd_codigo_externo AS codextproduto,
         pr.pro_ds_nome AS nomeproduto,
         c.cop_vl_valorliquido AS valorliquido,
         c.cop_vl_percentcomissao AS percetcomissao,
         c.cop_vl_comissao AS valorcomissao,
         coalesce(c.cop_fl_comissaopaga, 'N') AS comissaopaga,
         coalesce(c.cop_cd_tipocomissaogerada, 0) AS tipocomissaogerada,
         c.cop_cd_codvendedor AS codvendedor,
         c.cop_cd_empresa AS codempresa
    FROM public.comissao_pagamento c
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = c.cop_cd_codvendedor
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = c.cop_cd_codproduto
    LEFT JOIN public.pedido p ON p.ped_cd_pedido = c.cop_cd_pedido AND coalesce(c.cop_cd_tipocomissaogerada, 0) = 0
    LEFT JOIN public.consignacao g ON g.con_cd_consignacao = c.cop_cd_pedido
                                  AND coalesce(c.cop_cd_tipocomissaogerada, 0) <> 0;
