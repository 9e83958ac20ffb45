-- The statement of account movements and its summary per account, for the cash-movement report.
-- Reversed movements and their counter-movements both appear, and cancel out in the sums.
CREATE OR REPLACE VIEW relatorio.movimento_caixa AS
  SELECT m.com_ds_conta_movimento AS descricao,
         m.com_dt_conta_movimento AS data,
         m.com_fl_tipo AS tipo,
         m.com_vl_conta_movimento AS valor,
         c.con_ds_conta AS nomeconta,
         m.com_cd_conta AS codconta,
         m.com_cd_doc_origem AS coddocumento,
         m.com_cd_plano_contas AS codplanocontas,
         p.plc_ds_plano_conta AS nomeplanoconta,
         p.plc_ds_codigo_plano AS codigoplano,
         m.com_ds_obs AS obs,
         m.com_cd_empresa AS codempresa,
         m.com_fl_estornado AS estornado,
         m.com_cd_centro_custo AS codcentrocusto
    FROM public.conta_movimento m
    JOIN public.conta c ON c.con_cd_conta = m.com_cd_conta
    LEFT JOIN public.plano_conta p ON p.plc_cd_plano_conta = m.com_cd_plano_contas;

CREATE OR REPLACE FUNCTION relatorio.relacao_resumo_movimento_caixa(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (descricaoconta varchar, totalentrada numeric, totaldespesas numeric, saldoperiodo numeric,
               saldoconta numeric, saldoanterior numeric)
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
                  FILTER (WHERE m.com_dt_conta_movimento < p_inicio), 0)
    FROM public.conta c
    LEFT JOIN public.conta_movimento m ON m.com_cd_conta = c.con_cd_conta
   WHERE c.con_cd_empresa = p_empresa
   GROUP BY c.con_cd_conta, c.con_ds_conta, c.con_vl_saldo_atual
   ORDER BY c.con_ds_conta;
$$;
