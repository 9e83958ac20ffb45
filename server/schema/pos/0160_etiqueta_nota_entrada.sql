-- Shelf labels of an inbound invoice: one row per item, in the invoice's item order, with the variant
-- the item entered and the supplier's own code of the product. The columns stay those the label list
-- has always read; the item's place in the invoice comes last so the list can keep that order.
CREATE OR REPLACE VIEW public.pesquisa_produto_etiqueta_notaentrada AS
SELECT e.codigo, e.codigoexterno, e.descricao, e.referencia, e.codigobarras, e.preco, e.unidade, e.diasvalidade,
       e.peso, e.usagrade, e.ingredientes, e.existeinfnutricioanal,
       COALESCE(i.nei_cd_grade, 0)::integer AS codgrade,
       COALESCE(g.pgr_ds_descricao, '')::varchar AS descricaograde,
       COALESCE(i.nei_qt_quantidade, 0)::numeric AS quantidadetiqueta,
       COALESCE(i.nei_ds_codprodfornecedor, '')::varchar AS codigofornecedor,
       n.nen_dt_emissao AS data_emissao, n.nen_dt_entrada AS data_entrada,
       n.nen_cd_nota_entrada::integer AS codigonota,
       i.nei_cd_controleitem::integer AS controleitem
  FROM public.nota_entrada n
  JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = n.nen_cd_nota_entrada
  JOIN public.produto_etiqueta e ON e.codigo = i.nei_cd_produto
  LEFT JOIN public.produto_grade g ON g.pgr_cd_grd = i.nei_cd_grade;
