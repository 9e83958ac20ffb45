-- Payable titles and cheques: the reads of their windows and printouts, and the report views.
-- Every view carries the owning company, which its callers filter on.

-- The rest a partial payment leaves is an open title pointing at the paid one; the reversal of the
-- payment finds it by this column.
CREATE INDEX IF NOT EXISTS titulo_pagar_titulo_origem ON public.titulo_pagar (tpg_cd_titulo_origem)
  WHERE tpg_cd_titulo_origem IS NOT NULL;
-- The list of titles is searched by company, status and due date.
CREATE INDEX IF NOT EXISTS titulo_pagar_empresa_vencimento
  ON public.titulo_pagar (tpg_cd_empresa, tpg_fl_status, tpg_dt_vencimento);

-- The printed list of marked titles.
CREATE OR REPLACE VIEW public.impressaotitulopagar AS
  SELECT t.tpg_dt_titulo_pagar AS datamovimento,
         t.tpg_ds_numero_titulo AS numerotitulo,
         p.pes_ds_nome AS nomefornecedor,
         t.tpg_vl_titulo_pagar AS valor,
         t.tpg_dt_vencimento AS datavencimento,
         t.tpg_cd_titulo_pagar AS codigo,
         t.tpg_cd_empresa AS codempresa
    FROM public.titulo_pagar t
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = t.tpg_cd_fornecedor;

-- The issued cheques window's list.
CREATE OR REPLACE VIEW public.pesquisachequepagar AS
  SELECT c.chp_cd_chequepagar AS codigo,
         c.chp_cd_codigo_externo AS codigoexterno,
         b.ban_ds_nome AS nomebanco,
         c.chp_ds_numero AS numerocheque,
         p.pes_ds_nome AS favorecido,
         c.chp_dt_movimento AS datamovimento,
         c.chp_dt_bompara AS bompara,
         c.chp_dt_pagamento AS pagamento,
         c.chp_vl_valor AS valor,
         c.chp_fl_status AS status,
         c.chp_cd_empresa AS codempresa,
         c.chp_cd_pessoa AS codfavorecido
    FROM public.cheque_pagar c
    LEFT JOIN auxiliares.banco b ON b.ban_cd_banco = c.chp_cd_banco
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = c.chp_cd_pessoa;

-- What is printed on each cheque: the date on the cheque is its good-for date.
CREATE OR REPLACE VIEW public.impressaochequepagarcontinuo AS
  SELECT c.chp_dt_bompara AS bompara,
         b.ban_ds_numero AS compensacao,
         c.chp_vl_valor AS valor,
         c.chp_dt_bompara AS datacheque,
         p.pes_ds_nome AS favorecido,
         c.chp_tx_observacao AS observacao,
         c.chp_cd_chequepagar AS codigo,
         c.chp_cd_empresa AS codempresa
    FROM public.cheque_pagar c
    LEFT JOIN auxiliares.banco b ON b.ban_cd_banco = c.chp_cd_banco
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = c.chp_cd_pessoa;

-- The origin of a payable title as its list names it.
CREATE OR REPLACE FUNCTION relatorio.origem_titulo_pagar(p_origem integer) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
  SELECT (ARRAY['Inserção Manual', 'Despesa Pessoal', 'Nota Fiscal', 'Duplicata', 'Boleta', 'Cartão', 'Cheque',
                'Conta', 'Cupom Fiscal', 'Deb. Conta', 'Fatura', 'Imposto', 'Promissoria', 'Recibo',
                'Transferencia'])[coalesce(p_origem, 0) + 1]::varchar;
$$;

-- The payables report; the columns after DESCRICAOPLANO are for filtering.
CREATE OR REPLACE VIEW relatorio.relacao_titulos_pagar AS
  SELECT t.tpg_dt_vencimento AS datavencimento,
         t.tpg_dt_titulo_pagar AS datatitulo,
         t.tpg_ds_numero_titulo AS numerotitulo,
         p.pes_cd_codigo_externo AS codfornecedor,
         p.pes_ds_nome AS nomefornecedor,
         pc.plc_ds_codigo_plano AS codigoplano,
         t.tpg_vl_titulo_pagar AS valor,
         t.tpg_ds_titulo_pagar AS descricao,
         t.tpg_cd_plano_conta AS codplanoconta,
         t.tpg_dt_pagamento AS datapagamento,
         t.tpg_vl_pago AS valorpago,
         t.tpg_ds_motivobaixa AS motivobaixado,
         relatorio.origem_titulo_pagar(t.tpg_cd_origemdocumento) AS origemdocumento,
         pc.plc_ds_plano_conta AS descricaoplano,
         t.tpg_cd_empresa AS codempresa,
         coalesce(t.tpg_fl_status, 'A') AS status,
         t.tpg_cd_fornecedor AS codpessoa,
         t.tpg_cd_centro_custo AS codcentrocusto,
         t.tpg_cd_codigo_externo AS codigoexterno
    FROM public.titulo_pagar t
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = t.tpg_cd_fornecedor
    LEFT JOIN public.plano_conta pc ON pc.plc_cd_plano_conta = t.tpg_cd_plano_conta;

-- The same per company, with the company's trade name.
CREATE OR REPLACE VIEW relatorio.relacao_titulos_pagar_empresas AS
  SELECT r.datavencimento, r.codigoexterno AS titulo, r.numerotitulo, r.codfornecedor, r.nomefornecedor,
         r.codigoplano AS codplano, r.valor AS valortitulo, r.descricao, r.codplanoconta, r.datapagamento,
         r.valorpago, r.motivobaixado AS motivobaixa, r.origemdocumento, r.descricaoplano,
         e.emp_ds_fantasia AS nomefantasia, r.codempresa, r.status, r.codpessoa
    FROM relatorio.relacao_titulos_pagar r
    LEFT JOIN public.empresa e ON e.emp_cd_empresa = r.codempresa;

-- Issued cheques with the account their payment left from.
CREATE OR REPLACE VIEW relatorio.relacao_cheque_pagar AS
  SELECT c.chp_cd_chequepagar AS codigo,
         c.chp_cd_empresa AS codempresa,
         coalesce(c.chp_fl_status, 'A') AS status,
         c.chp_cd_pessoa AS codfavorecido,
         p.pes_ds_nome AS nomefavorecido,
         c.chp_cd_banco AS codbanco,
         b.ban_ds_nome AS nomebanco,
         c.chp_ds_agencia AS agencia,
         c.chp_ds_conta AS contacheque,
         c.chp_ds_numero AS numerocheque,
         c.chp_dt_movimento AS movimento,
         c.chp_dt_bompara AS bompara,
         c.chp_dt_pagamento AS pagamento,
         c.chp_tx_observacao AS observacao,
         c.chp_vl_valor AS valor,
         c.chp_ds_motivobaixa AS motivobaixa,
         ct.con_ds_conta AS descricaocontamov,
         e.emp_ds_fantasia AS nomefantasia
    FROM public.cheque_pagar c
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = c.chp_cd_pessoa
    LEFT JOIN auxiliares.banco b ON b.ban_cd_banco = c.chp_cd_banco
    LEFT JOIN public.conta ct ON ct.con_cd_conta = c.chp_cd_contapagamento
    LEFT JOIN public.empresa e ON e.emp_cd_empresa = c.chp_cd_empresa;
