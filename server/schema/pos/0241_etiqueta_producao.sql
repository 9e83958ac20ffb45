-- Shelf labels of a production: one row per produced row, with the quantity produced as the number of
-- labels, its manufacture date and the lot given to it. The columns stay those the label list reads;
-- the row's place in the production comes last.
CREATE OR REPLACE VIEW public.pesquisa_produto_etiqueta_producao AS
SELECT e.codigo, e.codigoexterno, e.descricao, e.referencia, e.codigobarras, e.preco, e.unidade, e.diasvalidade,
       e.peso, e.usagrade, e.ingredientes, e.existeinfnutricioanal,
       COALESCE(r.prp_vl_quantidade, 0)::numeric AS quantidadetiqueta,
       r.prp_dt_fabricacao AS datafabricacao,
       COALESCE(r.prp_ds_lote, '')::varchar AS loteproducao,
       r.prp_cd_producao::integer AS codigoproducao,
       r.prp_cd_controle::integer AS controle
  FROM public.producao_produto r
  JOIN public.produto_etiqueta e ON e.codigo = r.prp_cd_produto;
