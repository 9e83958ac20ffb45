-- The orders per seller.

-- One row per order with its values. STATUS is the order's ('N' normal, 'C' cancelled); the linked
-- document goes by the spelling the window filters with, VINCULODUCUMENTO: 0 none, 1 NF-e, 2 NFC-e.
-- The issue date is a day, so a period takes the whole of its last day. The discount is the
-- order's and its items' together.
CREATE OR REPLACE VIEW relatorio.relacao_pedido_vendedor AS
  SELECT p.ped_cd_vendedor AS codvendedor,
         coalesce(v.pes_ds_nome, 'VENDEDOR')::varchar(60) AS nomevendedor,
         coalesce(p.ped_vl_valorliquido, 0) AS valorliquido,
         coalesce(p.ped_vl_valorbruto, 0)::numeric(18, 2) AS valorbruto,
         (coalesce(p.ped_vl_desconto, 0) + coalesce(p.ped_vl_desconto_item, 0))::numeric(18, 2) AS desconto,
         coalesce(p.ped_vl_acrescimo, 0) AS acrescimo,
         coalesce(d.pes_ds_nome, '')::varchar(60) AS nomedestinatario,
         p.ped_cd_numeropedido AS numeropedido,
         p.ped_dt_emissao::date AS dataemissao,
         p.ped_cd_empresa AS codempresa,
         coalesce(p.ped_fl_status, 'N')::varchar(1) AS status,
         coalesce(p.ped_cd_tipodocumento, 0) AS vinculoducumento,
         p.ped_cd_destinatario AS coddestinatario
    FROM public.pedido p
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = p.ped_cd_vendedor
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = p.ped_cd_destinatario;
