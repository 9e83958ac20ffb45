-- The employee expenses name their booking day, their expense kind, whether their title was
-- generated (the expense settled) and their cash shift, so their report filters by each; the
-- columns before them keep their places.
CREATE OR REPLACE VIEW relatorio.relacao_funcionario_despesa AS
  SELECT p.pes_cd_codigo_externo AS codexfuncionario, p.pes_ds_nome AS nomefuncionario, pd.pdv_ds_pdv AS nomepdv,
         c.cai_cd_turno AS turno, f.fud_dt_movimento AS datamovimento,
         (CASE f.fud_cd_tipo_despesa WHEN 1 THEN 'Vale Funcionário' WHEN 2 THEN 'Quebra/Credito Caixa'
                                     ELSE 'Não vinculado' END)::varchar(30) AS tipodespesadescricao,
         f.fud_cd_credito_debito AS creditodebito,
         (CASE f.fud_cd_credito_debito WHEN 1 THEN 'Débito' ELSE 'Crédito' END)::varchar(10) AS creditodebitodescricao,
         f.fud_vl_valor AS valor, f.fud_cd_empresa AS codempresa, f.fud_cd_funcionario AS codfuncionario,
         coalesce(f.fud_fl_estornado, 'N')::varchar(1) AS estornado,
         coalesce(f.fud_fl_gerou_financeiro, 'N')::varchar(1) AS geroufinanceiro,
         f.fud_dt_lancamento AS datalancamento,
         f.fud_cd_tipo_despesa AS tipodespesa,
         coalesce(f.fud_fl_gerou_financeiro, 'N')::varchar(1) AS status,
         coalesce(f.fud_cd_caixa, 0) AS codcaixa
    FROM public.funcionario_despesa f
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = f.fud_cd_funcionario
    LEFT JOIN caixa.caixa c ON c.cai_cd_caixa = f.fud_cd_caixa
    LEFT JOIN public.pdv pd ON pd.pdv_cd_pdv = c.cai_cd_pdv;
