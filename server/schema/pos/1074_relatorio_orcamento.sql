-- The quotations' items with their quotation's client, term and status.

-- One row per quotation item. STATUS is the quotation's ('A' open, 'C' captured into an order);
-- CODCLIENTE and CODVENDEDOR are the persons' keys; DESCGRADE is the item's grid description,
-- empty without a grid. The issue date is a day, so a period takes the whole of its last day.
CREATE OR REPLACE VIEW relatorio.relacao_orcamento AS
  SELECT o.orc_cd_numeroorcamento AS numero,
         c.pes_cd_codigo_externo AS codexcliente,
         coalesce(c.pes_ds_nome, '')::varchar(60) AS nomecliente,
         o.orc_dt_emissao::date AS dataemissao,
         i.ori_cd_ordem AS ordem,
         pr.pro_cd_codigo_externo AS codexproduto,
         pr.pro_ds_nome::varchar(120) AS nomeproduto,
         coalesce(pr.pro_ds_referencia, '')::varchar(20) AS referencia,
         coalesce(g.pgr_ds_descricao, '')::varchar(30) AS descgrade,
         coalesce(i.ori_vl_quantidade, 0) AS quantidade,
         coalesce(i.ori_vl_valorunitario, 0) AS valorunitario,
         coalesce(i.ori_vl_desconto, 0) AS desconto,
         coalesce(i.ori_vl_valorliquido, 0) AS valorliquido,
         coalesce(p.pra_ds_descricao, '')::varchar(60) AS descricaoprazo,
         o.orc_cd_empresa AS codempresa,
         o.orc_fl_status::varchar(1) AS status,
         o.orc_cd_destinatario AS codcliente,
         o.orc_cd_vendedor AS codvendedor
    FROM public.orcamento o
    JOIN public.orcamento_item i ON i.ori_cd_orcamento = o.orc_cd_orcamento
    JOIN public.produto pr ON pr.pro_cd_produto = i.ori_cd_produto
    LEFT JOIN public.produto_grade g ON g.pgr_cd_grd = i.ori_cd_produto_grade
    LEFT JOIN public.pessoa c ON c.pes_cd_pessoa = o.orc_cd_destinatario
    LEFT JOIN public.prazo p ON p.pra_cd_prazo = o.orc_cd_prazo;
