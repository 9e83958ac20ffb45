-- The instalments of receivables and payables with their write-offs, as the accountant's Alterdata
-- import reads them: one row per title of the company (titles merged into another are left out),
-- BAIXADO 'B' once it is received, paid or written off, DATAPERIODO the write-off's day, CODIGOCONTA
-- the account it was or is to be settled through. Interest and discount are the title's addition and
-- discount; the accountant's automatic-posting codes are not kept here, so their columns stay empty.
DROP VIEW IF EXISTS public.alterdatalacamentomanual;
CREATE VIEW public.alterdatalacamentomanual WITH (security_invoker = true) AS
SELECT 'R'::varchar(1) AS duplicata_tipo_movimento,
       t.tre_ds_numero_titulo::varchar(30) AS duplicata_numero,
       t.tre_vl_titulo_receber::numeric(18, 2) AS duplicata_valor,
       t.tre_dt_titulo_receber AS duplicata_data,
       t.tre_dt_vencimento AS duplicata_data_vencimento,
       COALESCE(pj.pju_ds_cnpj, pf.pfi_ds_cpf)::varchar(18) AS duplicata_cpf_cnpj_participante,
       CASE WHEN t.tre_fl_status IN ('R', 'B')
            THEN CASE WHEN COALESCE(t.tre_vl_recebido, 0) < t.tre_vl_titulo_receber THEN 'PARCIAL' ELSE 'TOTAL' END
       END::varchar(20) AS baixa_tipo,
       t.tre_dt_recebimento AS baixa_data,
       COALESCE(t.tre_dt_datacompensacao, t.tre_dt_recebimento) AS baixa_data_contabil,
       t.tre_vl_recebido::numeric(18, 2) AS baixa_valor,
       t.tre_ds_motivobaixa::text AS baixa_observacao,
       NULL::varchar(30) AS baixa_lanc_auto,
       t.tre_vl_recebido::numeric(18, 2) AS baixa_valor_lanc_auto,
       NULL::varchar(30) AS baixa_lanc_auto_juros,
       t.tre_vl_acrescimo::numeric(18, 2) AS baixa_valor_juros,
       NULL::varchar(30) AS baixa_lanc_auto_iof,
       NULL::numeric(18, 2) AS baixa_valor_iof,
       NULL::varchar(30) AS baixa_lanc_auto_desconto,
       t.tre_vl_desconto::numeric(18, 2) AS baixa_valor_desconto,
       cc.cec_ds_centro_custo::varchar(30) AS baixa_centro_de_custo,
       NULL::integer AS duplicata_numeronota,
       NULL::varchar(5) AS duplicata_modelo,
       p.pes_ds_nome::varchar(100) AS duplicata_nome_participante,
       NULL::varchar(5) AS duplicata_serie,
       t.tre_dt_recebimento AS dataperiodo,
       t.tre_cd_empresa AS codempresa,
       CASE WHEN t.tre_fl_status IN ('R', 'B') THEN 'B' ELSE 'A' END::varchar(1) AS baixado,
       t.tre_cd_conta_recebimento AS codigoconta
  FROM public.titulo_receber t
  LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = t.tre_cd_cliente
  LEFT JOIN public.pessoa_juridica pj ON pj.pju_cd_pessoa = t.tre_cd_cliente
  LEFT JOIN public.pessoa_fisica pf ON pf.pfi_cd_pessoa = t.tre_cd_cliente
  LEFT JOIN public.centro_custo cc ON cc.cec_cd_centro_custo = t.tre_cd_centro_custo
 WHERE t.tre_fl_status IS DISTINCT FROM 'C'
UNION ALL
SELECT 'P'::varchar(1),
       t.tpg_ds_numero_titulo::varchar(30),
       t.tpg_vl_titulo_pagar::numeric(18, 2),
       t.tpg_dt_titulo_pagar,
       t.tpg_dt_vencimento,
       COALESCE(pj.pju_ds_cnpj, pf.pfi_ds_cpf)::varchar(18),
       CASE WHEN t.tpg_fl_pago = 'S'
            THEN CASE WHEN COALESCE(t.tpg_vl_pago, 0) < t.tpg_vl_titulo_pagar THEN 'PARCIAL' ELSE 'TOTAL' END
       END::varchar(20),
       t.tpg_dt_pagamento,
       COALESCE(t.tpg_dt_datacompensacao, t.tpg_dt_pagamento),
       t.tpg_vl_pago::numeric(18, 2),
       t.tpg_ds_motivobaixa::text,
       NULL::varchar(30),
       t.tpg_vl_pago::numeric(18, 2),
       NULL::varchar(30),
       t.tpg_vl_acrescimo::numeric(18, 2),
       NULL::varchar(30),
       NULL::numeric(18, 2),
       NULL::varchar(30),
       t.tpg_vl_desconto::numeric(18, 2),
       cc.cec_ds_centro_custo::varchar(30),
       NULL::integer,
       NULL::varchar(5),
       p.pes_ds_nome::varchar(100),
       NULL::varchar(5),
       t.tpg_dt_pagamento,
       t.tpg_cd_empresa,
       CASE WHEN t.tpg_fl_pago = 'S' THEN 'B' ELSE 'A' END::varchar(1),
       t.tpg_cd_conta_pagamento
  FROM public.titulo_pagar t
  LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = t.tpg_cd_fornecedor
  LEFT JOIN public.pessoa_juridica pj ON pj.pju_cd_pessoa = t.tpg_cd_fornecedor
  LEFT JOIN public.pessoa_fisica pf ON pf.pfi_cd_pessoa = t.tpg_cd_fornecedor
  LEFT JOIN public.centro_custo cc ON cc.cec_cd_centro_custo = t.tpg_cd_centro_custo;
