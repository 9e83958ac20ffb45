-- The closing of point-of-sale cash shifts: the computed totals of a shift and its receipts per kind.
--
-- A receipt belongs to a shift in one of two ways: the point of sale writes it with the code of the
-- shift's order as its document (the order carries the shift in ped_cd_caixa), or the cash closing
-- adds it with the document kind '8' and the shift's own code as its document. Each list below is the
-- union of the two, so both reach their rows through an index.
--
-- The lists pour into the closing window's datasets by position: their column order is the contract.

CREATE INDEX IF NOT EXISTS pedido_caixa ON public.pedido (ped_cd_caixa);
CREATE INDEX IF NOT EXISTS cartao_documento ON public.cartao (car_cd_documento);
CREATE INDEX IF NOT EXISTS cheque_receber_documento ON public.cheque_receber (chr_cd_documentogerador);
CREATE INDEX IF NOT EXISTS titulo_receber_documento ON public.titulo_receber (tre_cd_documentogerador);
CREATE INDEX IF NOT EXISTS carteira_digital_documento ON public.carteira_digital (cad_cd_documento_gerador);
CREATE INDEX IF NOT EXISTS transferencia_bancaria_documento ON public.transferencia_bancaria (trb_cd_documento);
CREATE INDEX IF NOT EXISTS pessoa_credito_documento ON public.pessoa_credito (pcr_cd_documento_origem);
CREATE INDEX IF NOT EXISTS caixa_despesa_caixa ON caixa.despesa (des_cd_caixa);
CREATE INDEX IF NOT EXISTS caixa_sangria_caixa ON caixa.sangria (san_cd_caixa);
CREATE INDEX IF NOT EXISTS caixa_suprimento_caixa ON caixa.suprimento (sup_cd_caixa);
CREATE INDEX IF NOT EXISTS funcionario_despesa_caixa ON public.funcionario_despesa (fud_cd_caixa);
CREATE INDEX IF NOT EXISTS conta_movimento_caixa ON public.conta_movimento (com_cd_caixa);

-- Rows written by the closing's registers count from the moment they are written.
ALTER TABLE caixa.despesa ALTER COLUMN des_fl_status SET DEFAULT 'W';
ALTER TABLE caixa.sangria ALTER COLUMN san_fl_status SET DEFAULT 'W';
ALTER TABLE caixa.suprimento ALTER COLUMN sup_fl_status SET DEFAULT 'W';
ALTER TABLE caixa.caixa ALTER COLUMN cai_fl_conferido SET DEFAULT 'N';

-- The orders of a shift, with the number and customer each receipt shows.
CREATE OR REPLACE FUNCTION caixa.pedidos_turno(p_caixa integer, p_empresa integer)
RETURNS TABLE (codpedido integer, numeropedido integer, nomecliente varchar)
LANGUAGE sql STABLE AS $$
  SELECT p.ped_cd_pedido, p.ped_cd_numeropedido, pe.pes_ds_nome
    FROM public.pedido p
    LEFT JOIN public.pessoa pe ON pe.pes_cd_pessoa = p.ped_cd_destinatario
   WHERE p.ped_cd_caixa = p_caixa AND p.ped_cd_empresa = p_empresa
$$;

CREATE OR REPLACE FUNCTION caixa.pesquisa_cartao_fechamento_caixa(p_caixa integer, p_empresa integer)
RETURNS TABLE (codigo integer, nomecliente varchar, codadministradora integer, descricaoadministradora varchar,
               autorizacao varchar, bompara date, valor numeric, numeropedido integer, codcentrocusto integer,
               codplanoconta integer, status varchar)
LANGUAGE sql STABLE AS $$
  SELECT c.car_cd_cartao, t.nomecliente, c.car_cd_administradora, a.adm_ds_administradora, c.car_ds_autorizacao,
         c.car_dt_bompara, c.car_vl_valor, t.numeropedido, c.car_cd_centro_custo, c.car_cd_plano_conta,
         c.car_fl_status
    FROM (SELECT c.car_cd_cartao AS codigo, p.numeropedido, p.nomecliente
            FROM caixa.pedidos_turno(p_caixa, p_empresa) p
            JOIN public.cartao c ON c.car_cd_documento = p.codpedido AND coalesce(c.car_fl_tipodocumento, '') <> '8'
          UNION ALL
          SELECT c.car_cd_cartao, NULL, NULL
            FROM public.cartao c
           WHERE c.car_cd_documento = p_caixa AND c.car_fl_tipodocumento = '8') t
    JOIN public.cartao c ON c.car_cd_cartao = t.codigo
    LEFT JOIN public.administradora a ON a.adm_cd_administradora = c.car_cd_administradora
   WHERE c.car_cd_empresa = p_empresa
   ORDER BY c.car_cd_cartao
$$;

CREATE OR REPLACE FUNCTION caixa.pesquisa_cheque_fechamento_caixa(p_caixa integer, p_empresa integer)
RETURNS TABLE (codigo integer, nomecliente varchar, nomebanco varchar, agencia varchar, cpfcnpj varchar,
               numerocheque varchar, movimento date, bompara date, valor numeric, numeropedido integer,
               codcentrocusto integer, codplanoconta integer, status varchar)
LANGUAGE sql STABLE AS $$
  SELECT c.chr_cd_cheque, coalesce(pe.pes_ds_nome, c.chr_ds_emissor), b.ban_ds_nome, c.chr_ds_agencia,
         c.chr_ds_cnpj_cpf, c.chr_ds_numero, c.chr_dt_movimento, c.chr_dt_bompara, c.chr_vl_valor, t.numeropedido,
         c.chr_cd_centro_custo, c.chr_cd_plano_conta, c.chr_fl_status
    FROM (SELECT c.chr_cd_cheque AS codigo, p.numeropedido
            FROM caixa.pedidos_turno(p_caixa, p_empresa) p
            JOIN public.cheque_receber c ON c.chr_cd_documentogerador = p.codpedido
                                        AND coalesce(c.chr_fl_tipodocumento, '') <> '8'
          UNION ALL
          SELECT c.chr_cd_cheque, NULL
            FROM public.cheque_receber c
           WHERE c.chr_cd_documentogerador = p_caixa AND c.chr_fl_tipodocumento = '8') t
    JOIN public.cheque_receber c ON c.chr_cd_cheque = t.codigo
    LEFT JOIN public.pessoa pe ON pe.pes_cd_pessoa = c.chr_cd_pessoa
    LEFT JOIN auxiliares.banco b ON b.ban_cd_banco = c.chr_cd_banco
   WHERE c.chr_cd_empresa = p_empresa
   ORDER BY c.chr_cd_cheque
$$;

CREATE OR REPLACE FUNCTION caixa.pesquisa_notas_fechamento_caixa(p_caixa integer, p_empresa integer)
RETURNS TABLE (codigo integer, nomecliente varchar, tipodocumentro varchar, numeropedido integer, datatitulo date,
               vencimento date, valor numeric, codcentrocusto integer, codplanoconta integer, status varchar)
LANGUAGE sql STABLE AS $$
  SELECT r.tre_cd_titulo_receber, pe.pes_ds_nome, r.tre_fl_tipodocumento, t.numeropedido, r.tre_dt_titulo_receber,
         r.tre_dt_vencimento, r.tre_vl_titulo_receber, r.tre_cd_centro_custo, r.tre_cd_plano_conta, r.tre_fl_status
    FROM (SELECT r.tre_cd_titulo_receber AS codigo, p.numeropedido
            FROM caixa.pedidos_turno(p_caixa, p_empresa) p
            JOIN public.titulo_receber r ON r.tre_cd_documentogerador = p.codpedido
                                        AND coalesce(r.tre_fl_tipodocumento, '') <> '8'
          UNION ALL
          SELECT r.tre_cd_titulo_receber, NULL
            FROM public.titulo_receber r
           WHERE r.tre_cd_documentogerador = p_caixa AND r.tre_fl_tipodocumento = '8') t
    JOIN public.titulo_receber r ON r.tre_cd_titulo_receber = t.codigo
    LEFT JOIN public.pessoa pe ON pe.pes_cd_pessoa = r.tre_cd_cliente
   WHERE r.tre_cd_empresa = p_empresa
   ORDER BY r.tre_cd_titulo_receber
$$;

CREATE OR REPLACE FUNCTION caixa.pesquisa_digital_fechamento_caixa(p_caixa integer, p_empresa integer)
RETURNS TABLE (codigo integer, tipocarteira integer, nomecliente varchar, transacao varchar, autorizacao varchar,
               datamovimento date, valor numeric, numeropedido integer, codcentrocusto integer,
               codplanoconta integer, status varchar)
LANGUAGE sql STABLE AS $$
  SELECT d.cad_cd_carteira_digital, d.cad_cd_tipo_carteira, t.nomecliente, d.cad_ds_transacao, d.cad_ds_autorizacao,
         d.cad_dt_transacao, d.cad_vl_valor, t.numeropedido, d.cad_cd_centro_custo, d.cad_cd_plano_conta,
         d.cad_fl_status
    FROM (SELECT d.cad_cd_carteira_digital AS codigo, p.numeropedido, p.nomecliente
            FROM caixa.pedidos_turno(p_caixa, p_empresa) p
            JOIN public.carteira_digital d ON d.cad_cd_documento_gerador = p.codpedido
                                          AND coalesce(d.cad_fl_tipo_documento, '') <> '8'
          UNION ALL
          SELECT d.cad_cd_carteira_digital, NULL, NULL
            FROM public.carteira_digital d
           WHERE d.cad_cd_documento_gerador = p_caixa AND d.cad_fl_tipo_documento = '8') t
    JOIN public.carteira_digital d ON d.cad_cd_carteira_digital = t.codigo
   WHERE d.cad_cd_empresa = p_empresa
   ORDER BY d.cad_cd_carteira_digital
$$;

CREATE OR REPLACE FUNCTION caixa.pesquisa_transferencia_fechamento_caixa(p_caixa integer, p_empresa integer)
RETURNS TABLE (codigo integer, nomecliente varchar, documento varchar, datamovimento date, valor numeric,
               numeropedido integer, codcentrocusto integer, codplanoconta integer, conta integer, status varchar)
LANGUAGE sql STABLE AS $$
  SELECT b.trb_cd_transferencia_bancaria, coalesce(t.nomecliente, b.trb_ds_nome_pagador), b.trb_ds_documento,
         b.trb_dt_transferencia_bancaria, b.trb_vl_transferencia_bancaria, t.numeropedido, b.trb_cd_centro_custo,
         b.trb_cd_plano_conta, b.trb_cd_conta, b.trb_fl_status
    FROM (SELECT b.trb_cd_transferencia_bancaria AS codigo, p.numeropedido, p.nomecliente
            FROM caixa.pedidos_turno(p_caixa, p_empresa) p
            JOIN public.transferencia_bancaria b ON b.trb_cd_documento = p.codpedido
                                                AND coalesce(b.trb_fl_tipo_documento, '') <> '8'
          UNION ALL
          SELECT b.trb_cd_transferencia_bancaria, NULL, NULL
            FROM public.transferencia_bancaria b
           WHERE b.trb_cd_documento = p_caixa AND b.trb_fl_tipo_documento = '8') t
    JOIN public.transferencia_bancaria b ON b.trb_cd_transferencia_bancaria = t.codigo
   WHERE b.trb_cd_empresa = p_empresa
   ORDER BY b.trb_cd_transferencia_bancaria
$$;

-- Credit used: the entries that consumed a customer's credit in the shift's orders (negative entries).
CREATE OR REPLACE FUNCTION caixa.pesquisa_credito_fechamento_caixa(p_caixa integer, p_empresa integer)
RETURNS TABLE (codigo integer, codcaixa integer, datahota timestamp, valor numeric, nomeusuario varchar,
               numeropedido integer, nomecliente varchar)
LANGUAGE sql STABLE AS $$
  SELECT c.pcr_cd_pessoa_credito, p_caixa, c.pcr_ts_data_hora_movimento, abs(c.pcr_vl_valor), u.usu_ds_nome,
         p.numeropedido, pe.pes_ds_nome
    FROM caixa.pedidos_turno(p_caixa, p_empresa) p
    JOIN public.pessoa_credito c ON c.pcr_cd_documento_origem = p.codpedido
    LEFT JOIN public.usuario u ON u.usu_cd_usuario = c.pcr_cd_usuario
    LEFT JOIN public.pessoa pe ON pe.pes_cd_pessoa = c.pcr_cd_pessoa
   WHERE c.pcr_cd_empresa = p_empresa AND c.pcr_vl_valor < 0 AND coalesce(c.pcr_fl_excluido, 'N') <> 'S'
   ORDER BY c.pcr_cd_pessoa_credito
$$;

CREATE OR REPLACE FUNCTION caixa.pesquisa_despesa_fechamento_caixa(p_caixa integer, p_empresa integer)
RETURNS TABLE (codigo integer, codcaixa integer, codautorizador integer, datahora timestamp, valor numeric,
               obs text, nomeusuario varchar, codplanoconta integer, codcentrocusto integer,
               codcontamovimento integer, status varchar)
LANGUAGE sql STABLE AS $$
  SELECT d.des_cd_despesa, d.des_cd_caixa, d.des_cd_autorizador, d.des_ts_ocorrencia, d.des_vl_valor,
         d.des_tx_obs::text, u.usu_ds_nome, d.des_cd_plano_conta, d.des_cd_centro_custo, d.des_cd_conta_movimento,
         d.des_fl_status
    FROM caixa.despesa d
    JOIN caixa.caixa c ON c.cai_cd_caixa = d.des_cd_caixa AND c.cai_cd_empresa = p_empresa
    LEFT JOIN public.usuario u ON u.usu_cd_usuario = d.des_cd_autorizador
   WHERE d.des_cd_caixa = p_caixa
   ORDER BY d.des_cd_despesa
$$;

CREATE OR REPLACE FUNCTION caixa.pesquisa_sangria_fechamento_caixa(p_caixa integer, p_empresa integer)
RETURNS TABLE (codigo integer, codcaixa integer, codautorizador integer, datahora timestamp, valor numeric,
               obs text, nomeusuario varchar, status varchar)
LANGUAGE sql STABLE AS $$
  SELECT s.san_cd_sangria, s.san_cd_caixa, s.san_cd_autorizador, s.san_ts_ocorrencia, s.san_vl_valor,
         s.san_tx_obs::text, u.usu_ds_nome, s.san_fl_status
    FROM caixa.sangria s
    JOIN caixa.caixa c ON c.cai_cd_caixa = s.san_cd_caixa AND c.cai_cd_empresa = p_empresa
    LEFT JOIN public.usuario u ON u.usu_cd_usuario = s.san_cd_autorizador
   WHERE s.san_cd_caixa = p_caixa
   ORDER BY s.san_cd_sangria
$$;

CREATE OR REPLACE FUNCTION caixa.pesquisa_suprimento_fechamento_caixa(p_caixa integer, p_empresa integer)
RETURNS TABLE (codigo integer, codcaixa integer, codautorizador integer, datahora timestamp, valor numeric,
               obs text, nomeusuario varchar, status varchar)
LANGUAGE sql STABLE AS $$
  SELECT s.sup_cd_suprimento, s.sup_cd_caixa, s.sup_cd_autorizador, s.sup_ts_ocorrencia, s.sup_vl_valor,
         s.sup_tx_obs::text, u.usu_ds_nome, s.sup_fl_status
    FROM caixa.suprimento s
    JOIN caixa.caixa c ON c.cai_cd_caixa = s.sup_cd_caixa AND c.cai_cd_empresa = p_empresa
    LEFT JOIN public.usuario u ON u.usu_cd_usuario = s.sup_cd_autorizador
   WHERE s.sup_cd_caixa = p_caixa
   ORDER BY s.sup_cd_suprimento
$$;

-- The computed totals of a shift: each kind is the sum of its live rows (anything not written off).
-- ESPECIE, the cash that should be in hand, starts from the cash sales the point of sale presented
-- (its cash in hand plus what left the drawer, less what came in), then follows what was changed
-- since: live withdrawals and expenses take cash out, live supplies put it in, a receipt the closing
-- added was a sale wrongly taken as cash, and a point-of-sale receipt written off goes back to cash.
CREATE OR REPLACE FUNCTION caixa.monta_fechamento_caixa(p_caixa integer, p_empresa integer)
RETURNS TABLE (codcaixa integer, cartao numeric, cheque numeric, notas numeric, sangria numeric,
               suprimento numeric, despesa numeric, dinheiro numeric, especie numeric, valefuncionario numeric,
               creditouso numeric, carteiradigital numeric, transferenciabancaria numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  c caixa.caixa%ROWTYPE;
  v_cartao numeric := 0; v_cheque numeric := 0; v_notas numeric := 0; v_digital numeric := 0;
  v_transf numeric := 0; v_credito numeric := 0; v_sangria numeric := 0; v_suprimento numeric := 0;
  v_despesa numeric := 0; v_acrescidos numeric := 0; v_baixados numeric := 0;
BEGIN
  SELECT * INTO c FROM caixa.caixa WHERE cai_cd_caixa = p_caixa AND cai_cd_empresa = p_empresa;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  SELECT coalesce(sum(valor) FILTER (WHERE coalesce(status, '') <> 'B'), 0),
         coalesce(sum(valor) FILTER (WHERE status = 'B'), 0)
    INTO v_cartao, v_baixados FROM caixa.pesquisa_cartao_fechamento_caixa(p_caixa, p_empresa);
  SELECT coalesce(sum(valor) FILTER (WHERE upper(coalesce(status, '')) <> 'B'), 0), v_baixados
           + coalesce(sum(valor) FILTER (WHERE upper(status) = 'B'), 0)
    INTO v_cheque, v_baixados FROM caixa.pesquisa_cheque_fechamento_caixa(p_caixa, p_empresa);
  SELECT coalesce(sum(valor) FILTER (WHERE upper(coalesce(status, '')) <> 'B'), 0), v_baixados
           + coalesce(sum(valor) FILTER (WHERE upper(status) = 'B'), 0)
    INTO v_notas, v_baixados FROM caixa.pesquisa_notas_fechamento_caixa(p_caixa, p_empresa);
  SELECT coalesce(sum(valor) FILTER (WHERE coalesce(status, '') <> 'B'), 0), v_baixados
           + coalesce(sum(valor) FILTER (WHERE status = 'B'), 0)
    INTO v_digital, v_baixados FROM caixa.pesquisa_digital_fechamento_caixa(p_caixa, p_empresa);
  SELECT coalesce(sum(valor) FILTER (WHERE coalesce(status, '') <> 'B'), 0)
    INTO v_transf FROM caixa.pesquisa_transferencia_fechamento_caixa(p_caixa, p_empresa);
  SELECT coalesce(sum(valor), 0) INTO v_credito FROM caixa.pesquisa_credito_fechamento_caixa(p_caixa, p_empresa);
  SELECT coalesce(sum(s.san_vl_valor), 0) INTO v_sangria
    FROM caixa.sangria s WHERE s.san_cd_caixa = p_caixa AND coalesce(s.san_fl_status, '') <> 'B';
  SELECT coalesce(sum(s.sup_vl_valor), 0) INTO v_suprimento
    FROM caixa.suprimento s WHERE s.sup_cd_caixa = p_caixa AND coalesce(s.sup_fl_status, '') <> 'B';
  SELECT coalesce(sum(d.des_vl_valor), 0) INTO v_despesa
    FROM caixa.despesa d WHERE d.des_cd_caixa = p_caixa AND coalesce(d.des_fl_status, '') <> 'B';
  -- Receipts the closing added ('8'), still live.
  SELECT coalesce((SELECT sum(car_vl_valor) FROM public.cartao WHERE car_cd_documento = p_caixa
                      AND car_fl_tipodocumento = '8' AND car_cd_empresa = p_empresa
                      AND coalesce(car_fl_status, '') <> 'B'), 0)
       + coalesce((SELECT sum(chr_vl_valor) FROM public.cheque_receber WHERE chr_cd_documentogerador = p_caixa
                      AND chr_fl_tipodocumento = '8' AND chr_cd_empresa = p_empresa
                      AND upper(coalesce(chr_fl_status, '')) <> 'B'), 0)
       + coalesce((SELECT sum(tre_vl_titulo_receber) FROM public.titulo_receber WHERE tre_cd_documentogerador = p_caixa
                      AND tre_fl_tipodocumento = '8' AND tre_cd_empresa = p_empresa
                      AND upper(coalesce(tre_fl_status, '')) <> 'B'), 0)
       + coalesce((SELECT sum(cad_vl_valor) FROM public.carteira_digital WHERE cad_cd_documento_gerador = p_caixa
                      AND cad_fl_tipo_documento = '8' AND cad_cd_empresa = p_empresa
                      AND coalesce(cad_fl_status, '') <> 'B'), 0)
    INTO v_acrescidos;
  -- Of the written-off receipts only those of the point of sale went back to cash; the closing's
  -- own ones never left it.
  v_baixados := v_baixados
       - coalesce((SELECT sum(car_vl_valor) FROM public.cartao WHERE car_cd_documento = p_caixa
                      AND car_fl_tipodocumento = '8' AND car_cd_empresa = p_empresa AND car_fl_status = 'B'), 0)
       - coalesce((SELECT sum(chr_vl_valor) FROM public.cheque_receber WHERE chr_cd_documentogerador = p_caixa
                      AND chr_fl_tipodocumento = '8' AND chr_cd_empresa = p_empresa
                      AND upper(chr_fl_status) = 'B'), 0)
       - coalesce((SELECT sum(tre_vl_titulo_receber) FROM public.titulo_receber WHERE tre_cd_documentogerador = p_caixa
                      AND tre_fl_tipodocumento = '8' AND tre_cd_empresa = p_empresa
                      AND upper(tre_fl_status) = 'B'), 0)
       - coalesce((SELECT sum(cad_vl_valor) FROM public.carteira_digital WHERE cad_cd_documento_gerador = p_caixa
                      AND cad_fl_tipo_documento = '8' AND cad_cd_empresa = p_empresa AND cad_fl_status = 'B'), 0);
  RETURN QUERY SELECT p_caixa, v_cartao, v_cheque, v_notas, v_sangria, v_suprimento, v_despesa,
    coalesce(c.cai_vl_dinheiro, 0),
    coalesce(c.cai_vl_dinheiro, 0) + coalesce(c.cai_vl_sangrias, 0) + coalesce(c.cai_vl_despesas, 0)
      - coalesce(c.cai_vl_suprimentos, 0) - v_sangria - v_despesa + v_suprimento - v_acrescidos + v_baixados,
    coalesce(c.cai_vl_vale_funcionario, 0), v_credito, v_digital, v_transf;
END
$$;

-- The employee expenses window's list.
CREATE OR REPLACE VIEW public.pesquisa_funcionario_despesa AS
  SELECT f.fud_cd_funcionario_despesa AS codigo, f.fud_cd_caixa AS codcaixa, f.fud_dt_lancamento AS datalancamento,
         f.fud_dt_movimento AS datamovimento, f.fud_cd_funcionario AS codfuncionario,
         p.pes_cd_codigo_externo AS codexfuncionario, p.pes_ds_nome AS nomefuncionario,
         f.fud_cd_tipo_despesa AS tipodespesa, f.fud_cd_credito_debito AS creditodebito,
         coalesce(f.fud_fl_gerou_financeiro, 'N')::varchar(1) AS geroufinanceiro, f.fud_vl_valor AS valor,
         coalesce(f.fud_fl_estornado, 'N')::varchar(1) AS estornado, f.fud_cd_empresa AS codempresa
    FROM public.funcionario_despesa f
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = f.fud_cd_funcionario;

-- Withdrawals (procedure 1), supplies (2) and expenses (3) of the shifts, for their report; the
-- company, shift and date columns serve the report's filters.
CREATE OR REPLACE VIEW relatorio.relacao_sangria_suprimento_despesa AS
  SELECT m.codprocedimento, m.descricaoprocedimento, pd.pdv_cd_codigo_externo AS codexpdv, c.cai_cd_turno AS codturno,
         coalesce(c.cai_fl_conferido, 'N')::varchar(1) AS statuscaixaconferido, m.datahoraocorrencia, m.valor,
         m.motivo AS motivolancamentooubaixa, u.usu_ds_nome AS nomefuncionario, m.status,
         c.cai_cd_empresa AS codempresa, c.cai_cd_caixa AS codcaixa, c.cai_cd_pdv AS codpdv,
         m.datahoraocorrencia::date AS data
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

-- The employee expenses with their shift, for their report.
CREATE OR REPLACE VIEW relatorio.relacao_funcionario_despesa AS
  SELECT p.pes_cd_codigo_externo AS codexfuncionario, p.pes_ds_nome AS nomefuncionario, pd.pdv_ds_pdv AS nomepdv,
         c.cai_cd_turno AS turno, f.fud_dt_movimento AS datamovimento,
         (CASE f.fud_cd_tipo_despesa WHEN 1 THEN 'Vale Funcionário' WHEN 2 THEN 'Quebra/Credito Caixa'
                                     ELSE 'Não vinculado' END)::varchar(30) AS tipodespesadescricao,
         f.fud_cd_credito_debito AS creditodebito,
         (CASE f.fud_cd_credito_debito WHEN 1 THEN 'Débito' ELSE 'Crédito' END)::varchar(10) AS creditodebitodescricao,
         f.fud_vl_valor AS valor, f.fud_cd_empresa AS codempresa, f.fud_cd_funcionario AS codfuncionario,
         coalesce(f.fud_fl_estornado, 'N')::varchar(1) AS estornado,
         coalesce(f.fud_fl_gerou_financeiro, 'N')::varchar(1) AS geroufinanceiro
    FROM public.funcionario_despesa f
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = f.fud_cd_funcionario
    LEFT JOIN caixa.caixa c ON c.cai_cd_caixa = f.fud_cd_caixa
    LEFT JOIN public.pdv pd ON pd.pdv_cd_pdv = c.cai_cd_pdv;

-- The consolidation's mark on the shift, taken only when no one else took it first: two
-- workstations conferring the same shift cannot both post its money.
CREATE OR REPLACE FUNCTION caixa.marca_caixa_consolidado(p_caixa integer, p_empresa integer)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE caixa.caixa SET cai_fl_conferido = 'S'
   WHERE cai_cd_caixa = p_caixa AND cai_cd_empresa = p_empresa AND coalesce(cai_fl_conferido, 'N') <> 'S';
  IF NOT FOUND THEN
    RAISE EXCEPTION 'QV_CAIXA_JA_CONSOLIDADO';
  END IF;
END
$$;
