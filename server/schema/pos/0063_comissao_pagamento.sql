-- The commission list: each recorded entry with its document, seller and product. Rentals and
-- consignments (TIPOCOMISSAOGERADA other than 0) name their document by its key until they have
-- a number of their own here. Every view carries the owning company, which its callers filter on.

CREATE OR REPLACE VIEW public.pesquisacomissaopagamento AS
  SELECT c.cop_cd_comissao_pagamento AS codigo,
         c.cop_cd_pedido AS codpedido,
         v.pes_ds_nome AS nomevendedor,
         CASE WHEN coalesce(c.cop_cd_tipocomissaogerada, 0) = 0 THEN coalesce(p.ped_cd_numeropedido, c.cop_cd_pedido)
              ELSE c.cop_cd_pedido END AS numeropedido,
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
    LEFT JOIN public.pedido p ON p.ped_cd_pedido = c.cop_cd_pedido AND coalesce(c.cop_cd_tipocomissaogerada, 0) = 0;
