-- What each line of a quotation would cost and bring: its values, its cost and the profit (net less
-- cost), with the quotation's status as a code. The issue date is a day; CODPRODUTO is the
-- product's internal key, CODEXPRODUTO the code users see.
CREATE OR REPLACE VIEW relatorio.relacao_orcamento_custo_lucro AS
  SELECT o.orc_cd_empresa AS codempresa,
         o.orc_cd_numeroorcamento AS numeroorcamento,
         o.orc_dt_emissao::date AS dataemissao,
         i.ori_cd_produto AS codproduto,
         pr.pro_cd_codigo_externo AS codexproduto,
         pr.pro_ds_nome::varchar(120) AS nomeproduto,
         coalesce(i.ori_vl_quantidade, 0) AS quantidade,
         coalesce(i.ori_vl_custounitario, 0) AS custounitario,
         coalesce(i.ori_vl_custototal, coalesce(i.ori_vl_quantidade, 0) * coalesce(i.ori_vl_custounitario, 0))
           AS custototal,
         coalesce(i.ori_vl_valorunitario, 0) AS valorunitario,
         coalesce(i.ori_vl_quantidade, 0) * coalesce(i.ori_vl_valorunitario, 0) AS valorbruto,
         coalesce(i.ori_vl_desconto, 0) AS valordesconto,
         coalesce(i.ori_vl_valorliquido, 0) AS valorliquido,
         coalesce(i.ori_vl_valorliquido, 0)
           - coalesce(i.ori_vl_custototal, coalesce(i.ori_vl_quantidade, 0) * coalesce(i.ori_vl_custounitario, 0))
           AS valorlucro,
         o.orc_fl_status AS status
    FROM public.orcamento o
    JOIN public.orcamento_item i ON i.ori_cd_orcamento = o.orc_cd_orcamento
    JOIN public.produto pr ON pr.pro_cd_produto = i.ori_cd_produto;
