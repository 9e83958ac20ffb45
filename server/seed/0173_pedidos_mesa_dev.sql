-- A restaurant's evening at the point of sale, as the point-of-sale program leaves it: this system
-- never takes an order on a table (only the point-of-sale program does), so development and the
-- robot user need someone to write them.
--
-- caixa.semeia_pedidos_mesa(company) writes, and returns the code of, one closed, not conferred shift
-- of the company's first terminal with four table orders issued today, each of the product "PRATO
-- EXECUTIVO" at 45.00, served by the waiter "JOÃO DA SILVA" to the point of sale's consumer:
--   table 7:  2 plates, cover charge 10.00, tip 9.00  -> net 109.00
--   table 3:  1 plate,  tip 4.50                      -> net  49.50
--   table 7:  1 plate                                  -> net  45.00
--   table 12: 4 plates, cancelled                      -> net 180.00
-- The three live orders, 203.50, were paid in cash, the shift's presented cash in hand.
CREATE OR REPLACE FUNCTION caixa.semeia_pedidos_mesa(p_empresa integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  v_hoje date := current_date;
  v_rede integer := coalesce((SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = p_empresa), 1);
  v_pdv integer; v_usuario integer; v_operador integer; v_garcom integer; v_cliente integer;
  v_grupo integer; v_produto integer; v_caixa integer; v_turno integer; v_numero integer; v_pedido integer;
  r record;
BEGIN
  SELECT pdv_cd_pdv INTO v_pdv FROM public.pdv WHERE pdv_cd_empresa = p_empresa ORDER BY pdv_cd_pdv LIMIT 1;
  IF v_pdv IS NULL THEN
    INSERT INTO public.pdv (pdv_ds_pdv, pdv_cd_codigo_externo, pdv_fl_caixa, pdv_cd_empresa, pdv_ts_ultima_alteracao)
    VALUES ('PDV 01', 1, 'S', p_empresa, localtimestamp) RETURNING pdv_cd_pdv INTO v_pdv;
  END IF;
  SELECT u.usu_cd_usuario INTO v_usuario FROM public.usuario u
   WHERE u.usu_cd_empresa = p_empresa AND u.usu_ds_login = 'OPERADOR.PDV' LIMIT 1;
  IF v_usuario IS NULL THEN
    INSERT INTO public.pessoa (pes_ds_nome, pes_fl_funcionario, pes_fl_cliente, pes_fl_fornecedor, pes_cd_empresa,
                               pes_cd_rede)
    VALUES ('MARIA OPERADORA DE CAIXA', 'S', 'N', 'N', p_empresa, v_rede) RETURNING pes_cd_pessoa INTO v_operador;
    INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_cd_pessoa)
    VALUES ('OPERADOR PDV', 'OPERADOR.PDV', p_empresa, v_operador) RETURNING usu_cd_usuario INTO v_usuario;
  END IF;
  SELECT pes_cd_pessoa INTO v_garcom FROM public.pessoa
   WHERE pes_cd_empresa = p_empresa AND pes_ds_nome = 'JOÃO DA SILVA' AND pes_fl_funcionario = 'S' LIMIT 1;
  IF v_garcom IS NULL THEN
    INSERT INTO public.pessoa (pes_ds_nome, pes_fl_funcionario, pes_fl_cliente, pes_fl_fornecedor, pes_cd_empresa,
                               pes_cd_rede)
    VALUES ('JOÃO DA SILVA', 'S', 'N', 'N', p_empresa, v_rede) RETURNING pes_cd_pessoa INTO v_garcom;
  END IF;
  SELECT pes_cd_pessoa INTO v_cliente FROM public.pessoa
   WHERE pes_cd_empresa = p_empresa AND pes_ds_nome = 'CONSUMIDOR DO PDV' LIMIT 1;
  IF v_cliente IS NULL THEN
    INSERT INTO public.pessoa (pes_ds_nome, pes_fl_funcionario, pes_fl_cliente, pes_fl_fornecedor, pes_cd_empresa,
                               pes_cd_rede)
    VALUES ('CONSUMIDOR DO PDV', 'N', 'S', 'N', p_empresa, v_rede) RETURNING pes_cd_pessoa INTO v_cliente;
  END IF;
  SELECT pro_cd_produto INTO v_produto FROM public.produto
   WHERE pro_cd_rede = v_rede AND pro_ds_nome = 'PRATO EXECUTIVO' LIMIT 1;
  IF v_produto IS NULL THEN
    INSERT INTO public.grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede)
    VALUES ('RESTAURANTE', p_empresa, v_rede) RETURNING gru_cd_grupo INTO v_grupo;
    INSERT INTO public.produto (pro_ds_nome, pro_cd_grupo, pro_cd_tipo, pro_fl_producaoautomatica, pro_fl_ativo,
                                pro_vl_preco, pro_cd_rede)
    VALUES ('PRATO EXECUTIVO', v_grupo, 0, 'N', 'S', 45, v_rede) RETURNING pro_cd_produto INTO v_produto;
  END IF;

  SELECT coalesce(max(cai_cd_turno), 0) + 1 INTO v_turno FROM caixa.caixa
   WHERE cai_cd_empresa = p_empresa AND cai_cd_pdv = v_pdv AND cai_dt_abertura = v_hoje;
  INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_tm_abertura, cai_cd_turno, cai_cd_operador,
                           cai_ts_fechamento, cai_fl_status, cai_vl_sangrias, cai_vl_suprimentos, cai_vl_dinheiro,
                           cai_vl_cartao, cai_vl_cheque, cai_vl_notas, cai_vl_despesas, cai_fl_conferido,
                           cai_cd_empresa, cai_vl_vale_funcionario, cai_vl_creditos, cai_vl_carteira_digital,
                           cai_vl_transferencia_bancaria)
  VALUES (v_pdv, v_hoje, time '00:00', v_turno, v_usuario, date_trunc('minute', localtimestamp), 'F', 0, 0, 203.50,
          0, 0, 0, 0, 'N', p_empresa, 0, 0, 0, 0)
  RETURNING cai_cd_caixa INTO v_caixa;

  SELECT coalesce(max(ped_cd_numeropedido), 0) INTO v_numero FROM public.pedido WHERE ped_cd_empresa = p_empresa;
  FOR r IN SELECT * FROM (VALUES (1, 7, 2, 10.00, 9.00, 'N'), (2, 3, 1, 0.00, 4.50, 'N'), (3, 7, 1, 0.00, 0.00, 'N'),
                                 (4, 12, 4, 0.00, 0.00, 'C'))
                         v(ordem, mesa, pratos, couvert, gorjeta, status) LOOP
    INSERT INTO public.pedido (ped_cd_empresa, ped_cd_numeropedido, ped_dt_emissao, ped_tm_venda, ped_cd_tipodocumento,
                               ped_fl_status, ped_fl_statusfinanceiro, ped_cd_destinatario, ped_cd_vendedor,
                               ped_cd_operador, ped_cd_caixa, ped_cd_mesa, ped_vl_valorbruto, ped_vl_desconto,
                               ped_vl_acrescimo, ped_vl_couvert, ped_vl_gorjeta, ped_vl_valorliquido,
                               ped_fl_gerar_estoque_ao_salvar)
    VALUES (p_empresa, v_numero + r.ordem, v_hoje, time '19:30' + r.ordem * interval '20 minutes', 0, r.status,
            CASE WHEN r.status = 'N' THEN 'R' ELSE 'N' END, v_cliente, v_garcom, v_usuario, v_caixa, r.mesa,
            45 * r.pratos, 0, 0, r.couvert, r.gorjeta, 45 * r.pratos + r.couvert + r.gorjeta, 'N')
    RETURNING ped_cd_pedido INTO v_pedido;
    INSERT INTO public.pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade,
                                    pei_vl_valorunitario, pei_vl_valorliquido, pei_vl_custounitario,
                                    pei_vl_custototal, pei_fl_cancelado, pei_fl_alteraestoque)
    VALUES (v_pedido, 1, v_produto, r.pratos, 45, 45 * r.pratos, 0, 0, 'N', 'N');
  END LOOP;
  RETURN v_caixa;
END
$$;
