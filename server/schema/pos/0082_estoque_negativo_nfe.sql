-- The stock an NF-e would leave negative, for the checks before sending: per product and location
-- of the stock-moving items of outbound notes, the fiscal balance less the notes' quantities (and,
-- for the batch check, less the reserve), where that goes below zero. Numbers, not texts.

-- One note: codigoproduto, codigolocalestoque, nomelocalestoque, quantidade (what would be left).
CREATE OR REPLACE FUNCTION public.consultaestoquenfe(p_nfe integer)
RETURNS TABLE (codigoproduto integer, codigolocalestoque integer, nomelocalestoque varchar, quantidade numeric)
LANGUAGE sql STABLE AS $$
  SELECT i.nit_cd_produto, i.nit_cd_localestoque, l.loe_ds_descricao,
         coalesce((SELECT e.est_vl_quantidade FROM public.estoque e
                    WHERE e.est_cd_produto = i.nit_cd_produto AND e.est_cd_local_estoque = i.nit_cd_localestoque), 0)
         - sum(i.nit_qt_quantidade)
    FROM public.nfe_item i
    JOIN public.nfe n ON n.nfe_cd_nfe = i.nit_cd_nfe
    LEFT JOIN public.local_estoque l ON l.loe_cd_local_estoque = i.nit_cd_localestoque
   WHERE i.nit_cd_nfe = p_nfe AND n.nfe_cd_tipooperacaonf = 1 AND i.nit_fl_alteraestoque = 'S'
     AND coalesce(i.nit_cd_produto, 0) <> 0
   GROUP BY i.nit_cd_produto, i.nit_cd_localestoque, l.loe_ds_descricao
  HAVING coalesce((SELECT e.est_vl_quantidade FROM public.estoque e
                    WHERE e.est_cd_produto = i.nit_cd_produto AND e.est_cd_local_estoque = i.nit_cd_localestoque), 0)
         - sum(i.nit_qt_quantidade) < 0
   ORDER BY 1, 2;
$$;

-- Several notes sent together: every product and location (no cap), with the notes that take it
-- as "number-series,number-series".
CREATE OR REPLACE FUNCTION public.estoque_negativo_nfe(p_nfes integer[])
RETURNS TABLE (codigoexterno integer, nomeproduto varchar, codigolocalestoque integer, nomelocalestoque varchar,
               quantidade numeric, notas text)
LANGUAGE sql STABLE AS $$
  WITH q AS (
    SELECT i.nit_cd_produto AS p, i.nit_cd_localestoque AS l, sum(i.nit_qt_quantidade) AS q,
           string_agg(DISTINCT n.nfe_cd_numeronfe || '-' || n.nfe_cd_serie, ',') AS notas
      FROM public.nfe_item i JOIN public.nfe n ON n.nfe_cd_nfe = i.nit_cd_nfe
     WHERE i.nit_cd_nfe = ANY (p_nfes) AND n.nfe_cd_tipooperacaonf = 1 AND i.nit_fl_alteraestoque = 'S'
       AND coalesce(i.nit_cd_produto, 0) <> 0
     GROUP BY 1, 2)
  SELECT pr.pro_cd_codigo_externo, pr.pro_ds_nome, q.l, lo.loe_ds_descricao, r.saldo, q.notas
    FROM q
    JOIN public.produto pr ON pr.pro_cd_produto = q.p
    LEFT JOIN public.local_estoque lo ON lo.loe_cd_local_estoque = q.l
    CROSS JOIN LATERAL (
      SELECT coalesce((SELECT e.est_vl_quantidade FROM public.estoque e
                        WHERE e.est_cd_produto = q.p AND e.est_cd_local_estoque = q.l), 0)
             - q.q
             - coalesce((SELECT sum(r.esr_vl_quantidade) FROM public.estoque_reserva r
                          WHERE r.esr_cd_produto = q.p AND r.esr_cd_local_estoque = q.l), 0) AS saldo) r
   WHERE r.saldo < 0
   ORDER BY 1, 3;
$$;
