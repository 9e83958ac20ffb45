-- A seeded point-of-sale shift holds the keys of its point of sale, operator, customer, card
-- administrator, order and shift, drawn past 2^31 in an old shared database: kept in 32-bit variables
-- (and the order numbered from the shift's key) the seeding failed with "integer out of range". The
-- keys are 64-bit, the shift's key is answered as one, and the order takes the company's next number,
-- which its receipts' documents repeat as before.
DROP FUNCTION IF EXISTS caixa.semeia_turno_pdv(integer, integer);
CREATE OR REPLACE FUNCTION caixa.semeia_turno_pdv(p_empresa integer DEFAULT 1, p_cartoes integer DEFAULT 4)
RETURNS bigint LANGUAGE plpgsql AS $$
DECLARE
  v_pdv bigint; v_funcionario bigint; v_cliente bigint; v_usuario bigint; v_adm bigint;
  v_caixa bigint; v_pedido bigint; v_turno integer; v_banco bigint; v_numero integer;
  v_rede integer := coalesce((SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = p_empresa), 1);
  -- The session's clock (scripts/run sets the development company's): the shift opens eight hours
  -- before it closes, when its change fund comes in.
  v_fechamento timestamp := date_trunc('minute', localtimestamp);
  v_abertura timestamp := v_fechamento - interval '8 hours';
BEGIN
  SELECT pdv_cd_pdv INTO v_pdv FROM public.pdv WHERE pdv_cd_empresa = p_empresa ORDER BY pdv_cd_pdv LIMIT 1;
  IF v_pdv IS NULL THEN
    INSERT INTO public.pdv (pdv_ds_pdv, pdv_fl_caixa, pdv_cd_empresa, pdv_ts_ultima_alteracao)
    VALUES ('PDV 01', 'S', p_empresa, localtimestamp) RETURNING pdv_cd_pdv INTO v_pdv;
  END IF;

  SELECT u.usu_cd_usuario, u.usu_cd_pessoa INTO v_usuario, v_funcionario
    FROM public.usuario u WHERE u.usu_cd_empresa = p_empresa AND u.usu_ds_login = 'OPERADOR.PDV' LIMIT 1;
  IF v_usuario IS NULL THEN
    INSERT INTO public.pessoa (pes_ds_nome, pes_fl_funcionario, pes_fl_cliente, pes_fl_fornecedor, pes_cd_empresa,
                               pes_cd_rede)
    VALUES ('MARIA OPERADORA DE CAIXA', 'S', 'N', 'N', p_empresa, v_rede) RETURNING pes_cd_pessoa INTO v_funcionario;
    INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_cd_pessoa)
    VALUES ('OPERADOR PDV', 'OPERADOR.PDV', p_empresa, v_funcionario) RETURNING usu_cd_usuario INTO v_usuario;
  END IF;

  SELECT pes_cd_pessoa INTO v_cliente FROM public.pessoa
   WHERE pes_cd_empresa = p_empresa AND pes_ds_nome = 'CONSUMIDOR DO PDV' LIMIT 1;
  IF v_cliente IS NULL THEN
    INSERT INTO public.pessoa (pes_ds_nome, pes_fl_funcionario, pes_fl_cliente, pes_fl_fornecedor, pes_cd_empresa,
                               pes_cd_rede)
    VALUES ('CONSUMIDOR DO PDV', 'N', 'S', 'N', p_empresa, v_rede) RETURNING pes_cd_pessoa INTO v_cliente;
  END IF;

  SELECT adm_cd_administradora INTO v_adm FROM public.administradora
   WHERE adm_cd_empresa = p_empresa AND adm_ds_administradora = 'CIELO' LIMIT 1;
  IF v_adm IS NULL THEN
    INSERT INTO public.administradora (adm_ds_administradora, adm_cd_empresa, adm_cd_dias_pagamento, adm_fl_ativo)
    VALUES ('CIELO', p_empresa, 30, 'S') RETURNING adm_cd_administradora INTO v_adm;
  END IF;
  SELECT min(ban_cd_banco) INTO v_banco FROM auxiliares.banco;

  SELECT coalesce(max(cai_cd_turno), 0) + 1 INTO v_turno FROM caixa.caixa
   WHERE cai_cd_empresa = p_empresa AND cai_cd_pdv = v_pdv AND cai_dt_abertura = v_abertura::date;
  INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_tm_abertura, cai_cd_turno, cai_cd_operador,
                           cai_ts_fechamento, cai_fl_status, cai_vl_sangrias, cai_vl_suprimentos, cai_vl_dinheiro,
                           cai_vl_cartao, cai_vl_cheque, cai_vl_notas, cai_vl_despesas, cai_fl_conferido,
                           cai_cd_empresa, cai_vl_vale_funcionario, cai_vl_creditos, cai_vl_carteira_digital,
                           cai_vl_transferencia_bancaria)
  VALUES (v_pdv, v_abertura::date, v_abertura::time, v_turno, v_usuario, v_fechamento, 'F', 30, 50, 100,
          25 * p_cartoes, 50, 30, 10, 'N', p_empresa, 0, 15, 20, 100)
  RETURNING cai_cd_caixa INTO v_caixa;

  -- The order's number is counted per company (32 bits), not drawn: the company's next one past 900000.
  SELECT coalesce(max(ped_cd_numeropedido), 900000) + 1 INTO v_numero FROM public.pedido
   WHERE ped_cd_empresa = p_empresa AND ped_cd_numeropedido > 900000;
  INSERT INTO public.pedido (ped_cd_empresa, ped_cd_numeropedido, ped_fl_status, ped_cd_destinatario, ped_cd_caixa)
  VALUES (p_empresa, v_numero, 'F', v_cliente, v_caixa) RETURNING ped_cd_pedido INTO v_pedido;

  INSERT INTO public.cartao (car_dt_movimento, car_dt_bompara, car_cd_parcela, car_cd_quantidadeparcela,
                             car_ds_autorizacao, car_vl_valor, car_fl_status, car_cd_documento, car_cd_empresa,
                             car_cd_administradora, car_ds_numerodocumento, car_fl_tipodocumento)
  SELECT current_date, current_date + 30, 1, 1, lpad(i::text, 6, '0'), 25, 'A', v_pedido, p_empresa, v_adm,
         v_numero::text, '3'
    FROM generate_series(1, p_cartoes) i;
  INSERT INTO public.cheque_receber (chr_ds_cnpj_cpf, chr_ds_agencia, chr_ds_conta, chr_ds_numero, chr_dt_bompara,
                                     chr_dt_movimento, chr_cd_banco, chr_ds_emissor, chr_fl_status, chr_fl_terceiros,
                                     chr_fl_tipopessoa, chr_cd_pessoa, chr_cd_empresa, chr_vl_valor,
                                     chr_cd_documentogerador, chr_fl_tipodocumento, chr_fl_recebido)
  VALUES ('123.456.789-09', '0001', '12345', '000101', current_date + 15, current_date, v_banco,
          'CONSUMIDOR DO PDV', 'A', 'N', 'F', v_cliente, p_empresa, 50, v_pedido, '3', 'N');
  INSERT INTO public.titulo_receber (tre_cd_cliente, tre_dt_vencimento, tre_vl_titulo_receber, tre_ds_numero_titulo,
                                     tre_ds_titulo_receber, tre_fl_status, tre_dt_titulo_receber, tre_cd_empresa,
                                     tre_cd_documentogerador, tre_fl_tipodocumento, tre_cd_parcela, tre_cd_num_parcelas)
  VALUES (v_cliente, current_date + 30, 30, v_numero::text || '/1-1', 'VENDA NO PDV', 'A', current_date,
          p_empresa, v_pedido, '3', 1, 1);
  INSERT INTO public.carteira_digital (cad_cd_tipo_carteira, cad_fl_tipo_documento, cad_cd_documento_gerador,
                                       cad_cd_empresa, cad_ds_transacao, cad_ds_autorizacao, cad_dt_transacao,
                                       cad_vl_valor, cad_fl_status)
  VALUES (0, 'S', v_pedido, p_empresa, 'TX' || v_caixa, 'AUT' || v_caixa, current_date, 20, 'A');
  INSERT INTO public.transferencia_bancaria (trb_ds_documento, trb_dt_transferencia_bancaria,
                                             trb_vl_transferencia_bancaria, trb_vl_taxa, trb_cd_tipo, trb_cd_conta,
                                             trb_fl_tipo_documento, trb_cd_documento, trb_fl_status, trb_cd_empresa,
                                             trb_ds_nome_pagador)
  VALUES ('PIX-' || v_caixa || '-1', current_date, 40, 0, 0, 0, '3', v_pedido, 'A', p_empresa, 'CONSUMIDOR DO PDV'),
         ('PIX-' || v_caixa || '-2', current_date, 60, 0, 0, 0, '3', v_pedido, 'A', p_empresa, 'CONSUMIDOR DO PDV');
  INSERT INTO public.pessoa_credito (pcr_ds_descricao, pcr_cd_pessoa, pcr_vl_valor, pcr_ts_data_hora_movimento,
                                     pcr_cd_tipo_doc_origem, pcr_cd_documento_origem, pcr_dt_documento_origem,
                                     pcr_cd_maquina, pcr_cd_usuario, pcr_cd_tipo, pcr_fl_excluido, pcr_cd_empresa)
  VALUES ('USO DE CREDITO NO PDV', v_cliente, -15, v_fechamento, 3, v_pedido, current_date, 1, v_usuario, 1, 'N',
          p_empresa);

  INSERT INTO caixa.sangria (san_cd_caixa, san_cd_autorizador, san_ts_ocorrencia, san_vl_valor, san_tx_obs, san_fl_status)
  VALUES (v_caixa, v_usuario, v_fechamento - interval '2 hours', 30, 'SANGRIA DO PDV', 'C');
  INSERT INTO caixa.suprimento (sup_cd_caixa, sup_cd_autorizador, sup_ts_ocorrencia, sup_vl_valor, sup_tx_obs,
                                sup_fl_status)
  VALUES (v_caixa, v_usuario, v_abertura, 50, 'TROCO INICIAL', 'C');
  INSERT INTO caixa.despesa (des_cd_caixa, des_cd_autorizador, des_ts_ocorrencia, des_vl_valor, des_tx_obs, des_fl_status)
  VALUES (v_caixa, v_usuario, v_fechamento - interval '3 hours', 10, 'CAFE DA EQUIPE', 'C');
  RETURN v_caixa;
END
$$;
