-- The sales orders' net value per issue day.

-- One row per order with its net value. STATUS is the order's ('N' normal, 'C' cancelled), which
-- the window asks to be normal. The linked document goes by the spelling the window filters with,
-- VINCULODUCUMENTO: 0 none, 1 NF-e, 2 NFC-e. CODVENDEDOR is the seller's key.
CREATE OR REPLACE VIEW relatorio.relacao_pedido_por_dia AS
  SELECT p.ped_cd_empresa AS codempresa,
         p.ped_dt_emissao::date AS dataemissao,
         coalesce(p.ped_fl_status, 'N')::varchar(1) AS status,
         coalesce(p.ped_cd_tipodocumento, 0) AS vinculoducumento,
         p.ped_cd_vendedor AS codvendedor,
         coalesce(p.ped_vl_valorliquido, 0) AS valorliquido
    FROM public.pedido p;
