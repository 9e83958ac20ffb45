-- An order's items as its XML without fiscal value writes them: product, order, the product's exit
-- CFOP, unit, barcode and NCM as texts. Cancelled items are left out.
CREATE OR REPLACE VIEW public.pedido_item_importacao_xml AS
SELECT i.pei_cd_pedido AS codigopedido,
       i.pei_cd_produto AS codproduto,
       p.pro_ds_nome AS nomeproduto,
       i.pei_cd_ordem AS ordemitem,
       c.cfo_ds_cfop AS cfopsaida,
       i.pei_vl_quantidade AS quantidade,
       i.pei_vl_valorunitario AS valorunitario,
       u.uni_ds_unidade AS unidade,
       COALESCE(i.pei_vl_desconto, 0) AS desconto,
       p.pro_ds_codigobarras AS codbarrasproduto,
       n.ncm_ds_ncm AS ncmproduto
  FROM public.pedido_item i
  LEFT JOIN public.produto p ON p.pro_cd_produto = i.pei_cd_produto
  LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = p.pro_cd_cfopsaida
  LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida
  LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm
 WHERE COALESCE(i.pei_fl_cancelado, 'N') <> 'S';
