-- An NF-e built from other documents marks them in its own save batch. The mark is written only on
-- the documents that have no NF-e of that kind yet; this, run right after the marking update, counts
-- the documents that now carry the new note and refuses the whole batch (the note included) when
-- one of them was already taken, by another workstation meanwhile or by an earlier note.
CREATE OR REPLACE FUNCTION public.exige_origens_nfe(p_esperadas integer, p_marcadas bigint, p_mensagem text)
RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
  IF p_marcadas IS DISTINCT FROM p_esperadas::bigint THEN
    RAISE EXCEPTION '%', p_mensagem USING ERRCODE = 'P0001';
  END IF;
  RETURN 1;
END
$$;

-- The items of several orders with their products' outgoing fiscal data, one row per item that was
-- not cancelled, for an NF-e of those orders. The order's ST, cash desk and freight come with each
-- row; the caller takes the freight once per order.
CREATE OR REPLACE VIEW public.pegadadosprodutosvariospedidosnfe AS
SELECT p.ped_cd_destinatario AS coddestinatario,
       i.pei_cd_pedidoitem AS codigopedidoitem,
       i.pei_cd_pedido AS codigopedido,
       i.pei_cd_ordem AS ordemitem,
       i.pei_cd_produto AS codproduto,
       pr.pro_cd_codigo_externo AS codigoexternoproduto,
       pr.pro_ds_nome AS nomeproduto,
       pr.pro_cd_cfopsaida AS codcfopsaida,
       cs.cfo_ds_cfop AS cfopsaida,
       pr.pro_cd_unidademedidasaida AS codunidadesaida,
       pr.pro_cd_origemcstsaida AS codorigemcstsaida,
       pr.pro_cd_cstsaida AS codcstsaida,
       pr.pro_cd_csosn AS codcsosn,
       COALESCE(pr.pro_vl_aliquotaicms, 0) AS aliquotaicms,
       pr.pro_cd_cstpissaida AS codcstpissaida,
       pr.pro_cd_cstcofinssaida AS codcstcofinssaida,
       pr.pro_cd_ncm AS codncm,
       COALESCE(n.ncm_vl_impnacionalfederal, 0) AS impnacionalfederal,
       COALESCE(n.ncm_vl_impestadual, 0) AS impestadual,
       COALESCE(n.ncm_vl_impmunicipal, 0) AS impmunicipal,
       i.pei_vl_quantidade AS quantidade,
       i.pei_vl_valorunitario AS valorunitario,
       i.pei_vl_valorliquido AS valorliquido,
       i.pei_vl_custounitario AS custounitario,
       i.pei_vl_custototal AS valorcustotal,
       COALESCE(i.pei_vl_pesototal, 0) AS pesototalitem,
       COALESCE(i.pei_vl_desconto, 0) AS desconto,
       COALESCE(i.pei_vl_desconto_pedido, 0) AS descontopedidoitem,
       COALESCE(i.pei_cd_produto_grade, 0) AS grade,
       g.pgr_ds_descricao AS gradedescricao,
       COALESCE(mva.valor_mva, 0) AS mva,
       COALESCE(i.pei_vl_valoricmsst, 0) AS valoricmsst,
       COALESCE(pr.pro_vl_percentreducaobc, 0) AS percentualredbc,
       COALESCE(pr.pro_cd_unidadetributada, 0) AS codunidadetributada,
       COALESCE(pr.pro_vl_quantidadetributada, 0) AS quantidadetributada,
       COALESCE(pr.pro_vl_aliquotaissqn, 0) AS aliquotaiss,
       COALESCE(pr.pro_cd_tipo, 0) AS tipo,
       COALESCE(p.ped_vl_valoricmsst, 0) AS valoricmsstpedido,
       COALESCE(pr.pro_fl_perredbczerada, 'N') AS perreducaozerada,
       COALESCE(p.ped_cd_caixa, 0) AS codcaixa,
       COALESCE(p.ped_vl_frete, 0) AS valorfrete,
       p.ped_cd_empresa AS codempresa
  FROM public.pedido_item i
  JOIN public.pedido p ON p.ped_cd_pedido = i.pei_cd_pedido
  JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
  LEFT JOIN auxiliares.cfop cs ON cs.cfo_cd_cfop = pr.pro_cd_cfopsaida
  LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = pr.pro_cd_ncm
  LEFT JOIN public.produto_grade g ON g.pgr_cd_grd = i.pei_cd_produto_grade
  LEFT JOIN public.produto_mva mva ON mva.codigo_produto = i.pei_cd_produto
 WHERE COALESCE(i.pei_fl_cancelado, 'N') <> 'S';

-- The payment lines of several orders summed per payment-means code.
CREATE OR REPLACE VIEW public.pegadadospedidopagamentovariospedidosnfe AS
SELECT pg.ppa_cd_pedido AS codigopedido,
       p.ped_cd_empresa AS codempresa,
       pg.ppa_fl_tipopagamento AS tipopagamento,
       COALESCE(pg.ppa_vl_valor, 0) AS valorpago
  FROM public.pedido_pagamento pg
  JOIN public.pedido p ON p.ped_cd_pedido = pg.ppa_cd_pedido;
