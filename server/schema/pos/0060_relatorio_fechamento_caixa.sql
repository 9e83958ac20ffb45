-- The consolidated cash closings of the point-of-sale shifts, one row per shift, for the cash
-- closing report. The amounts are the shift's stored closing totals; a shift counts as
-- consolidated when its closing was consolidated into the accounts (CONSOLIDADO 'S'). The cost
-- centre is the one its conference posted to. Dates are days, so a period filter takes whole days.
CREATE OR REPLACE VIEW relatorio.relacao_fechamento_caixa AS
  SELECT c.cai_cd_empresa AS codempresa,
         c.cai_cd_caixa AS codcaixa,
         c.cai_cd_pdv AS codpdv,
         c.cai_cd_turno AS turnopdv,
         c.cai_dt_abertura AS dataabertura,
         c.cai_ts_fechamento::date AS datafechamento,
         (SELECT cf.cnf_cd_centro_custo
            FROM caixa.conferencia cf
           WHERE cf.cnf_cd_caixa = c.cai_cd_caixa
           ORDER BY cf.cnf_cd_conferencia DESC
           LIMIT 1) AS codcentrocusto,
         coalesce(f.fec_fl_conferido, 'N')::varchar(1) AS consolidado,
         coalesce(f.fec_vl_dinheiro, 0) AS dinheiro,
         coalesce(f.fec_vl_cheque, 0) AS cheque,
         coalesce(f.fec_vl_cartao, 0) AS cartao,
         coalesce(f.fec_vl_notas, 0) AS notas,
         coalesce(f.fec_vl_despesas, 0) AS despesas,
         coalesce(f.fec_vl_dinheiro, 0) + coalesce(f.fec_vl_cheque, 0) + coalesce(f.fec_vl_cartao, 0)
           + coalesce(f.fec_vl_notas, 0) + coalesce(f.fec_vl_carteira_digital, 0)
           + coalesce(f.fec_vl_transferencia_bancaria, 0) AS totalvendas,
         coalesce(f.fec_vl_sangrias, 0) AS sangrias,
         coalesce(f.fec_vl_suprimentos, 0) AS suprimentos,
         coalesce(f.fec_vl_especie, 0) AS totalespecie,
         -- The documents: cheques, cards, notes, digital wallets and bank transfers.
         coalesce(f.fec_vl_cheque, 0) + coalesce(f.fec_vl_cartao, 0) + coalesce(f.fec_vl_notas, 0)
           + coalesce(f.fec_vl_carteira_digital, 0) + coalesce(f.fec_vl_transferencia_bancaria, 0)
           AS totaldocumentos,
         coalesce(f.fec_vl_carteira_digital, 0) AS carteiradigital,
         coalesce(f.fec_vl_transferencia_bancaria, 0) AS transfbancaria
    FROM caixa.caixa c
    JOIN caixa.fechamento_caixa f ON f.fec_cd_caixa = c.cai_cd_caixa;
