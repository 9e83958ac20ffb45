-- The counted quantities of the company's stock counts, one row per count line, beside the
-- product's current stock over the company's own locations; the caller sums the lines per product.
-- DATAINCLUSAOCONTAGEM is the count's inclusion date, STATUS its status letter.
CREATE SCHEMA IF NOT EXISTS relatorio;

CREATE OR REPLACE FUNCTION relatorio.relacao_contagem_estoque(p_empresa integer)
RETURNS TABLE (codexproduto integer, nomeproduto varchar(120), codbarras varchar(15), referencia varchar(20),
               valorvenda numeric, quantcontada numeric, quantidadeatual numeric, datainclusaocontagem timestamp,
               status varchar(1))
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_codigo_externo::integer, p.pro_ds_nome::varchar(120), p.pro_ds_codigobarras::varchar(15),
         p.pro_ds_referencia::varchar(20), coalesce(p.pro_vl_preco, 0)::numeric,
         coalesce(i.coi_vl_quantidade, 0)::numeric,
         coalesce((SELECT sum(e.est_vl_quantidade)
                     FROM public.estoque e
                     JOIN public.local_estoque l ON l.loe_cd_local_estoque = e.est_cd_local_estoque
                    WHERE e.est_cd_produto = p.pro_cd_produto AND l.loe_cd_empresa = p_empresa), 0)::numeric,
         c.con_dt_datainclusao::timestamp, c.con_fl_status::varchar(1)
    FROM public.contagem_estoque c
    JOIN public.contagem_estoque_item i ON i.coi_cd_contagem_estoque = c.con_cd_contagem_estoque
    JOIN public.produto p ON p.pro_cd_produto = i.coi_cd_produto
   WHERE c.con_cd_empresa = p_empresa;
$$;
