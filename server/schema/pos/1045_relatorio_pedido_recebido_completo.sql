-- The received sales orders (normal, financial status "R"): one row per order line not cancelled,
-- the order's values repeated on each; and the order's payment lines by form. The issue date is a day.
CREATE OR REPLACE VIEW relatorio.rel_pedido_recebido_completo_geral AS
  SELECT p.ped_cd_pedido AS codpedido,
         p.ped_cd_numeropedido AS numeropedido,
         p.ped_cd_empresa AS codempresa,
         p.ped_cd_destinatario AS coddestinatario,
         coalesce(d.pes_ds_nome, 'CONSUMIDOR FINAL')::varchar(120) AS nomedestinatario,
         p.ped_dt_emissao::date AS dataemissao,
         coalesce(p.ped_vl_desconto, 0) AS valordesconto,
         coalesce(p.ped_vl_valorbruto, 0) AS valorbrutopedido,
         coalesce(p.ped_vl_valorliquido, 0) AS valorliquidopedido,
         i.pei_cd_ordem AS ordemitem,
         i.pei_cd_produto AS codproduto,
         pr.pro_cd_codigo_externo AS codexproduto,
         pr.pro_ds_nome::varchar(120) AS descricaoproduto,
         coalesce(i.pei_vl_quantidade, 0) AS quantidade,
         coalesce(i.pei_vl_valorliquido, 0) AS valorliquido
    FROM public.pedido p
    JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido AND coalesce(i.pei_fl_cancelado, 'N') <> 'S'
    JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = p.ped_cd_destinatario
   WHERE p.ped_fl_status = 'N' AND p.ped_fl_statusfinanceiro = 'R';

CREATE OR REPLACE VIEW relatorio.rel_pedido_recebido_completo_forma_pagamento AS
  SELECT p.ped_cd_pedido AS codpedido,
         p.ped_cd_empresa AS codempresa,
         p.ped_dt_emissao::date AS dataemissao,
         p.ped_cd_destinatario AS coddestinatario,
         CASE WHEN g.ppa_fl_tipopagamento ~ '^[0-9]+$' THEN g.ppa_fl_tipopagamento::integer ELSE 0 END AS tipopagamento,
         relatorio.nome_forma_pagamento_pedido(g.ppa_fl_tipopagamento)::varchar(50) AS nometipopagamento,
         coalesce(g.ppa_vl_valor, 0) AS valorpago
    FROM public.pedido p
    JOIN public.pedido_pagamento g ON g.ppa_cd_pedido = p.ped_cd_pedido
   WHERE p.ped_fl_status = 'N' AND p.ped_fl_statusfinanceiro = 'R';
