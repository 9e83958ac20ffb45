-- The card instalments of the sales orders.

-- One row per card instalment an order's receipt wrote (document kind '3', the order's key as the
-- document). STATUS is the instalment's: 'A' open, 'R' received, 'B' written off. PARCELA reads
-- "n/total". The issue date is the order's day, so a period takes the whole of its last day; the
-- terminal and shift are those of the order's cash desk.
CREATE OR REPLACE VIEW relatorio.relacao_pedido_cartao AS
  SELECT p.ped_cd_numeropedido AS numeropedido,
         p.ped_dt_emissao::date AS dataemissao,
         p.ped_cd_empresa AS codempresa,
         c.car_cd_administradora AS codadministradora,
         a.adm_cd_codigo_externo AS codexadministradora,
         a.adm_ds_administradora::varchar(60) AS nomeadministradora,
         c.car_dt_bompara AS bompara,
         (coalesce(c.car_cd_parcela, 1) || '/' || coalesce(c.car_cd_quantidadeparcela, 1))::varchar(10) AS parcela,
         coalesce(c.car_vl_valor, 0) AS valor,
         coalesce(c.car_vl_recebido, 0) AS valorrecebido,
         c.car_ds_numerodocumento::varchar(20) AS numerodocumento,
         coalesce(c.car_fl_status, 'A')::varchar(1) AS status,
         x.cai_cd_pdv AS codpdv,
         x.cai_cd_turno AS turnopdv
    FROM public.pedido p
    JOIN public.cartao c ON c.car_cd_documento = p.ped_cd_pedido AND c.car_fl_tipodocumento = '3'
                        AND c.car_cd_empresa = p.ped_cd_empresa
    LEFT JOIN public.administradora a ON a.adm_cd_administradora = c.car_cd_administradora
    LEFT JOIN caixa.caixa x ON x.cai_cd_caixa = p.ped_cd_caixa AND coalesce(p.ped_cd_caixa, 0) <> 0;
