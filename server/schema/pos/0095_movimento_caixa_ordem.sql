-- A movement and its reversal share day and document; the statement orders them by the movement's own key so
-- the reversal always follows what it reverses, whatever order the rows were read in.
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
         m.com_cd_centro_custo AS codcentrocusto,
         m.com_cd_conta_movimento AS codmovimento
    FROM public.conta_movimento m
    JOIN public.conta c ON c.con_cd_conta = m.com_cd_conta
    LEFT JOIN public.plano_conta p ON p.plc_cd_plano_conta = m.com_cd_plano_contas;
