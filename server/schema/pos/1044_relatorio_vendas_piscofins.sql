-- What the company sold under each PIS/COFINS tax situation: the items of its authorised outbound
-- NF-e, each under the CST its note gave it (a product sold under two CSTs is on two lines), with the
-- code users see, the unit, the values and the discount. DATA is the note's issue date and time.
CREATE OR REPLACE VIEW relatorio.relacao_vendas_piscofins AS
  SELECT n.nfe_cd_empresa AS codempresa,
         n.nfe_dt_dhemi AS data,
         pr.pro_cd_codigo_externo AS codigoproduto,
         pr.pro_ds_nome::varchar(120) AS nomeproduto,
         coalesce(c.cpi_ds_cstpis, '')::varchar(2) AS cstpiscofins,
         coalesce(c.cpi_ds_descricao, '')::varchar(60) AS descricaocstpiscofins,
         coalesce(u.uni_ds_unidade, '')::varchar(6) AS unidade,
         coalesce(i.nit_vl_unitario, 0) AS valorunitario,
         coalesce(i.nit_qt_quantidade, 0) AS quantidade,
         coalesce(i.nit_vl_valordesconto, 0) AS desconto,
         coalesce(i.nit_vl_total, 0) - coalesce(i.nit_vl_valordesconto, 0) AS valortotal
    FROM public.nfe n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
    JOIN public.produto pr ON pr.pro_cd_produto = i.nit_cd_produto
    LEFT JOIN auxiliares.cstpis c ON c.cpi_cd_cstpis = i.nit_cd_cstpis
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = i.nit_cd_unidade
   WHERE n.nfe_fl_status = 'A' AND n.nfe_cd_tipooperacaonf = 1;
