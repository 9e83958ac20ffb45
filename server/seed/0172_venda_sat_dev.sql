-- A point-of-sale shift with one CF-e SAT sale, as the point-of-sale program leaves them: this system
-- never drives a SAT device nor opens a shift, so development and the robot user need someone to
-- write them.
--
-- caixa.semeia_venda_sat(company, cfe) writes, and returns the code of, one closed, not conferred
-- shift whose only sale is the CF-e `cfe` (the XML a SAT device answers a sale with), paid in cash:
-- the presented cash in hand is the CF-e's total (vCFe). The CF-e is stored as the point-of-sale
-- program stores it (its XML in Base64, its own identifier as its key), issued now: its dEmi and hEmi
-- are the session's clock and its access key is made again from them by the CF-e layout (cUF, year
-- and month, the issuer's CNPJ, model 59, the SAT's serial, the CF-e number, cNF, and the modulo-11
-- check digit with weights 2 to 9 from the right, 0 for a remainder under 2).
CREATE OR REPLACE FUNCTION caixa.semeia_venda_sat(p_empresa integer, p_cfe text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  v_emissao timestamp := date_trunc('second', localtimestamp);
  v_abertura timestamp := date_trunc('minute', localtimestamp) - interval '8 hours';
  v_rede integer := coalesce((SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = p_empresa), 1);
  v_pdv integer; v_usuario integer; v_funcionario integer; v_caixa integer; v_turno integer;
  v_uf text := substring(p_cfe from '<cUF>([0-9]{2})</cUF>');
  v_cnpj text := substring(p_cfe from '<emit><CNPJ>([0-9]{14})</CNPJ>');
  v_serie text := substring(p_cfe from '<nserieSAT>([0-9]{9})</nserieSAT>');
  v_numero text := substring(p_cfe from '<nCFe>([0-9]{6})</nCFe>');
  v_cnf text := substring(p_cfe from '<cNF>([0-9]{6})</cNF>');
  v_total numeric := substring(p_cfe from '<vCFe>([0-9.]+)</vCFe>')::numeric;
  v_chave text; v_soma integer := 0; v_dv integer; v_xml text;
BEGIN
  IF v_uf IS NULL OR v_cnpj IS NULL OR v_serie IS NULL OR v_numero IS NULL OR v_cnf IS NULL OR v_total IS NULL THEN
    RAISE EXCEPTION 'CF-e sem cUF, CNPJ do emitente, nserieSAT, nCFe, cNF ou vCFe';
  END IF;
  v_chave := v_uf || to_char(v_emissao, 'YYMM') || v_cnpj || '59' || v_serie || v_numero || v_cnf;
  FOR i IN 1..43 LOOP
    v_soma := v_soma + substr(v_chave, 44 - i, 1)::integer * (2 + (i - 1) % 8);
  END LOOP;
  v_dv := CASE WHEN v_soma % 11 < 2 THEN 0 ELSE 11 - v_soma % 11 END;
  v_chave := v_chave || v_dv;
  v_xml := regexp_replace(p_cfe, 'Id="CFe[0-9]{44}"', 'Id="CFe' || v_chave || '"');
  v_xml := regexp_replace(v_xml, '<dEmi>[0-9]{8}</dEmi>', '<dEmi>' || to_char(v_emissao, 'YYYYMMDD') || '</dEmi>');
  v_xml := regexp_replace(v_xml, '<hEmi>[0-9]{6}</hEmi>', '<hEmi>' || to_char(v_emissao, 'HH24MISS') || '</hEmi>');
  v_xml := regexp_replace(v_xml, '<cDV>[0-9]</cDV>', '<cDV>' || v_dv || '</cDV>');

  SELECT pdv_cd_pdv INTO v_pdv FROM public.pdv WHERE pdv_cd_empresa = p_empresa ORDER BY pdv_cd_pdv LIMIT 1;
  IF v_pdv IS NULL THEN
    INSERT INTO public.pdv (pdv_ds_pdv, pdv_fl_caixa, pdv_cd_empresa, pdv_ts_ultima_alteracao)
    VALUES ('PDV 01', 'S', p_empresa, localtimestamp) RETURNING pdv_cd_pdv INTO v_pdv;
  END IF;
  SELECT u.usu_cd_usuario INTO v_usuario FROM public.usuario u
   WHERE u.usu_cd_empresa = p_empresa AND u.usu_ds_login = 'OPERADOR.PDV' LIMIT 1;
  IF v_usuario IS NULL THEN
    INSERT INTO public.pessoa (pes_ds_nome, pes_fl_funcionario, pes_fl_cliente, pes_fl_fornecedor, pes_cd_empresa,
                               pes_cd_rede)
    VALUES ('MARIA OPERADORA DE CAIXA', 'S', 'N', 'N', p_empresa, v_rede) RETURNING pes_cd_pessoa INTO v_funcionario;
    INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_cd_pessoa)
    VALUES ('OPERADOR PDV', 'OPERADOR.PDV', p_empresa, v_funcionario) RETURNING usu_cd_usuario INTO v_usuario;
  END IF;

  SELECT coalesce(max(cai_cd_turno), 0) + 1 INTO v_turno FROM caixa.caixa
   WHERE cai_cd_empresa = p_empresa AND cai_cd_pdv = v_pdv AND cai_dt_abertura = v_abertura::date;
  INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_tm_abertura, cai_cd_turno, cai_cd_operador,
                           cai_ts_fechamento, cai_fl_status, cai_vl_sangrias, cai_vl_suprimentos, cai_vl_dinheiro,
                           cai_vl_cartao, cai_vl_cheque, cai_vl_notas, cai_vl_despesas, cai_fl_conferido,
                           cai_cd_empresa, cai_vl_vale_funcionario, cai_vl_creditos, cai_vl_carteira_digital,
                           cai_vl_transferencia_bancaria)
  VALUES (v_pdv, v_abertura::date, v_abertura::time, v_turno, v_usuario, v_emissao, 'F', 0, 0, v_total,
          0, 0, 0, 0, 'N', p_empresa, 0, 0, 0, 0)
  RETURNING cai_cd_caixa INTO v_caixa;

  INSERT INTO public.sat (sat_cd_sat, sat_cd_empresa, sat_cd_numero, sat_cd_serie, sat_cd_destinatario, sat_dh_emissao,
                          sat_vl_totalnota, sat_fl_status, sat_ds_chaveacesso, sat_tx_xml, sat_cd_pdv)
  VALUES ('CFe' || v_chave, p_empresa, v_numero::integer, v_serie::integer, 0, v_emissao, v_total, 'A', v_chave,
          encode(convert_to(v_xml, 'UTF8'), 'base64'), v_pdv);
  RETURN v_caixa;
END
$$;
