-- The summary per account of the cash-movement report names each account's key, so a report limited
-- to one account limits its summary too; the columns before it keep their places.
DROP FUNCTION IF EXISTS relatorio.relacao_resumo_movimento_caixa(integer, date, date);

CREATE FUNCTION relatorio.relacao_resumo_movimento_caixa(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (descricaoconta varchar, totalentrada numeric, totaldespesas numeric, saldoperiodo numeric,
               saldoconta numeric, saldoanterior numeric, codconta integer)
LANGUAGE sql STABLE AS $$
  SELECT c.con_ds_conta::varchar,
         coalesce(sum(m.com_vl_conta_movimento) FILTER (WHERE m.com_fl_tipo = 'C'
                  AND m.com_dt_conta_movimento BETWEEN p_inicio AND p_fim), 0),
         coalesce(sum(m.com_vl_conta_movimento) FILTER (WHERE m.com_fl_tipo = 'D'
                  AND m.com_dt_conta_movimento BETWEEN p_inicio AND p_fim), 0),
         coalesce(sum(CASE m.com_fl_tipo WHEN 'C' THEN m.com_vl_conta_movimento ELSE -m.com_vl_conta_movimento END)
                  FILTER (WHERE m.com_dt_conta_movimento BETWEEN p_inicio AND p_fim), 0),
         coalesce(c.con_vl_saldo_atual, 0),
         coalesce(sum(CASE m.com_fl_tipo WHEN 'C' THEN m.com_vl_conta_movimento ELSE -m.com_vl_conta_movimento END)
                  FILTER (WHERE m.com_dt_conta_movimento < p_inicio), 0),
         c.con_cd_conta::integer
    FROM public.conta c
    LEFT JOIN public.conta_movimento m ON m.com_cd_conta = c.con_cd_conta
   WHERE c.con_cd_empresa = p_empresa
   GROUP BY c.con_cd_conta, c.con_ds_conta, c.con_vl_saldo_atual
   ORDER BY c.con_ds_conta;
$$;
