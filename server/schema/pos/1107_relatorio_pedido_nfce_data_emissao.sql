-- Each sales order issued with an NFC-e, beside that receipt: the order's day and the receipt's,
-- both values, the order's status, its number and the receipt's point of sale.
CREATE OR REPLACE VIEW relatorio.relacao_pedido_nfce_data_emissao AS
SELECT n.nfc_cd_numero::integer AS numeronfce, p.ped_dt_emissao::date AS datapedido,
       n.nfc_dh_emissao::date AS datanfce, coalesce(p.ped_vl_valorliquido, 0) AS valorpedido,
       coalesce(p.ped_fl_status, '')::varchar(1) AS statuspedido, coalesce(n.nfc_vl_totalnota, 0) AS valornfce,
       p.ped_cd_empresa AS codempresa, p.ped_cd_numeropedido AS codigoexternopedido,
       v.pdv_cd_codigo_externo AS numeroexternopdv, v.pdv_ds_pdv::varchar(20) AS descricaopdv
  FROM public.pedido p
  JOIN public.nfce n ON n.nfc_cd_nfce = p.ped_cd_coddocumento
  LEFT JOIN public.pdv v ON v.pdv_cd_pdv = n.nfc_cd_pdv
 WHERE p.ped_cd_tipodocumento = 2;
