-- The orders taken on restaurant tables (a table number above 0), one row each.
-- VALORTOTAL is the order's gross; VALORLIQUIDO its net value, cover charge and tip included;
-- the waiter is the order's seller; CODPDV and CODEXPDV the key and code of the terminal of the
-- order's cash desk. Missing amounts read as 0.
CREATE OR REPLACE VIEW relatorio.relacao_pedido_mesa AS
  SELECT p.ped_cd_numeropedido AS numeropedido,
         p.ped_cd_mesa AS mesa,
         p.ped_cd_destinatario AS coddestinatario,
         coalesce(d.pes_ds_nome, '')::varchar(60) AS nomedestinatario,
         p.ped_cd_vendedor AS codvendedor,
         v.pes_cd_codigo_externo AS codexvendedor,
         coalesce(v.pes_ds_nome, '')::varchar(60) AS nomevendedor,
         coalesce(p.ped_vl_valorbruto, 0) AS valortotal,
         coalesce(p.ped_vl_desconto, 0) AS desconto,
         coalesce(p.ped_vl_acrescimo, 0) AS acrescimo,
         coalesce(p.ped_vl_couvert, 0) AS couvert,
         coalesce(p.ped_vl_gorjeta, 0) AS gorjeta,
         coalesce(p.ped_vl_valorliquido, 0) AS valorliquido,
         p.ped_dt_emissao::date AS dataemissao,
         c.cai_cd_pdv AS codpdv,
         t.pdv_cd_codigo_externo AS codexpdv,
         p.ped_cd_empresa AS codempresa,
         coalesce(p.ped_fl_status, 'N')::varchar(1) AS status
    FROM public.pedido p
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = p.ped_cd_destinatario
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = p.ped_cd_vendedor
    LEFT JOIN caixa.caixa c ON c.cai_cd_caixa = p.ped_cd_caixa AND coalesce(p.ped_cd_caixa, 0) <> 0
    LEFT JOIN public.pdv t ON t.pdv_cd_pdv = c.cai_cd_pdv
   WHERE coalesce(p.ped_cd_mesa, 0) > 0;
