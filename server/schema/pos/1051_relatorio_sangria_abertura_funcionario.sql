-- The withdrawals, supplies and expenses of the shifts name the shift's opening day and the person
-- of the user who booked them, so their report filters by opening date and by employee; the
-- columns before them keep their places.
CREATE OR REPLACE VIEW relatorio.relacao_sangria_suprimento_despesa AS
  SELECT m.codprocedimento, m.descricaoprocedimento, pd.pdv_cd_codigo_externo AS codexpdv, c.cai_cd_turno AS codturno,
         coalesce(c.cai_fl_conferido, 'N')::varchar(1) AS statuscaixaconferido, m.datahoraocorrencia, m.valor,
         m.motivo AS motivolancamentooubaixa, u.usu_ds_nome AS nomefuncionario, m.status,
         c.cai_cd_empresa AS codempresa, c.cai_cd_caixa AS codcaixa, c.cai_cd_pdv AS codpdv,
         m.datahoraocorrencia::date AS data,
         c.cai_dt_abertura::date AS dataabertura,
         u.usu_cd_pessoa AS codfuncionario
    FROM (SELECT 1 AS codprocedimento, 'SANGRIA'::varchar(20) AS descricaoprocedimento, s.san_cd_caixa AS caixa,
                 s.san_ts_ocorrencia AS datahoraocorrencia, s.san_vl_valor AS valor,
                 coalesce(nullif(s.san_ds_motivobaixa, ''), s.san_tx_obs::text) AS motivo,
                 s.san_cd_autorizador AS autorizador, s.san_fl_status AS status
            FROM caixa.sangria s
          UNION ALL
          SELECT 2, 'SUPRIMENTO', s.sup_cd_caixa, s.sup_ts_ocorrencia, s.sup_vl_valor,
                 coalesce(nullif(s.sup_ds_motivobaixa, ''), s.sup_tx_obs::text), s.sup_cd_autorizador, s.sup_fl_status
            FROM caixa.suprimento s
          UNION ALL
          SELECT 3, 'DESPESA', d.des_cd_caixa, d.des_ts_ocorrencia, d.des_vl_valor,
                 coalesce(nullif(d.des_ds_motivobaixa, ''), d.des_tx_obs::text), d.des_cd_autorizador, d.des_fl_status
            FROM caixa.despesa d) m
    JOIN caixa.caixa c ON c.cai_cd_caixa = m.caixa
    LEFT JOIN public.pdv pd ON pd.pdv_cd_pdv = c.cai_cd_pdv
    LEFT JOIN public.usuario u ON u.usu_cd_usuario = m.autorizador;
