-- An NFC-e as the point-of-sale program leaves it after a sale: this system never issues one (the
-- point of sale does), so development and the robot user need someone to write it.
--
-- caixa.semeia_venda_nfce(company, nfeproc) stores, and returns the code of, the authorised receipt
-- `nfeproc` (an nfeProc of model 65) under the company's first point-of-sale terminal, as the
-- point-of-sale program stores it: its XML in Base64 of its UTF-8 text, status A (authorised), for a
-- consumer without registration, with the number, series, issue time (on the session's clock),
-- environment, access key, protocol and total read from the receipt itself.
CREATE OR REPLACE FUNCTION caixa.semeia_venda_nfce(p_empresa integer, p_xml text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  v_chave text := substring(p_xml from 'Id="NFe([0-9]{44})"');
  v_numero integer := substring(p_xml from '<nNF>([0-9]+)</nNF>')::integer;
  v_serie integer := substring(p_xml from '<serie>([0-9]+)</serie>')::integer;
  v_ambiente integer := substring(p_xml from '<tpAmb>([12])</tpAmb>')::integer;
  v_emissao timestamptz := substring(p_xml from '<dhEmi>([^<]+)</dhEmi>')::timestamptz;
  v_total numeric := substring(p_xml from '<vNF>([0-9.]+)</vNF>')::numeric;
  v_protocolo text := substring(p_xml from '<nProt>([0-9]+)</nProt>');
  v_pdv integer; v_nfce integer;
BEGIN
  IF v_chave IS NULL OR substr(v_chave, 21, 2) <> '65' OR v_numero IS NULL OR v_serie IS NULL OR v_emissao IS NULL
     OR v_total IS NULL OR v_protocolo IS NULL THEN
    RAISE EXCEPTION 'NFC-e sem chave de modelo 65, nNF, série, dhEmi, vNF ou protocolo';
  END IF;
  SELECT pdv_cd_pdv INTO v_pdv FROM public.pdv WHERE pdv_cd_empresa = p_empresa ORDER BY pdv_cd_pdv LIMIT 1;
  IF v_pdv IS NULL THEN
    INSERT INTO public.pdv (pdv_ds_pdv, pdv_fl_caixa, pdv_cd_empresa, pdv_ts_ultima_alteracao)
    VALUES ('PDV 01', 'S', p_empresa, localtimestamp) RETURNING pdv_cd_pdv INTO v_pdv;
  END IF;
  INSERT INTO public.nfce (nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, nfc_dh_emissao,
                           nfc_ds_chaveacesso, nfc_ds_protocolo, nfc_tx_xml, nfc_vl_totalnota, nfc_cd_pdv,
                           nfc_cd_destinatario, nfc_cd_tipoemissao)
  VALUES (p_empresa, v_ambiente, 'A', v_serie, v_numero, v_emissao::timestamp, v_chave, v_protocolo,
          encode(convert_to(p_xml, 'UTF8'), 'base64'), v_total, v_pdv, 0, 1)
  RETURNING nfc_cd_nfce INTO v_nfce;
  RETURN v_nfce;
END
$$;
