-- Loyalty points earned by the sales themselves, as the company's loyalty rules name them (its row of
-- public.fidelidade with no customer and no order: "Ativo Por Pontos", "Gera Pontos Cliente", the
-- "Valor para Pontuação" that earns one point and the days the points stay valid). Only the points
-- window wrote points, so billing an order to a customer under such a rule wrote none.
--
-- A sale is an order billed (its financial status becoming "R"), an NF-e authorised in production that
-- no order, service order, consignment, loss, return, transfer or count made (theirs are not sales, or
-- their order earned the points), and an NFC-e authorised in production (the point of sale's receipt).
-- Its points are one a whole "Valor para Pontuação" of its value, credited to its customer in a row of
-- public.fidelidade naming the document's kind (fid_fl_origem: "P", "N", "C") and key (fid_cd_pedido),
-- dated now and valid for the rule's days (none: with no end). Reversing the order's billing or
-- cancelling the note writes the row that takes them back; the document billed again earns them again.
-- Each is written in the transaction that changes the document, whose row it holds: a document earns
-- its points once, whatever workstations do at once.

-- When a row of points was written is an instant, compared with the clock by whoever reads the balance.
ALTER TABLE public.fidelidade ALTER COLUMN fid_dt_movimento TYPE timestamptz;

CREATE OR REPLACE FUNCTION public.fidelidade_pontua(p_empresa bigint, p_pessoa bigint, p_origem text,
                                                    p_documento bigint, p_valor numeric, p_descricao text,
                                                    p_credita boolean)
RETURNS void LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
  regra record;
  saldo numeric;
  pontos numeric;
BEGIN
  IF p_pessoa IS NULL OR p_documento IS NULL THEN
    RETURN;
  END IF;
  SELECT coalesce(sum(f.fid_vl_pontos), 0) INTO saldo FROM public.fidelidade f
   WHERE f.fid_cd_empresa = p_empresa AND f.fid_fl_origem = p_origem AND f.fid_cd_pedido = p_documento;
  IF NOT p_credita THEN
    -- What the document's points still hold goes back, whatever the rule says now.
    IF saldo > 0 THEN
      INSERT INTO public.fidelidade (fid_cd_empresa, fid_cd_pessoa, fid_cd_pedido, fid_fl_origem, fid_ds_descricao,
                                     fid_vl_pontos, fid_dt_movimento)
      VALUES (p_empresa, p_pessoa, p_documento, p_origem, left(p_descricao, 120), -saldo, now());
    END IF;
    RETURN;
  END IF;
  IF saldo > 0 THEN
    RETURN;
  END IF;
  SELECT r.fid_vl_valor_pontuacao AS valor, coalesce(r.fid_dt_vencimento, 0) AS dias INTO regra
    FROM public.fidelidade r
   WHERE r.fid_cd_empresa = p_empresa AND r.fid_cd_pessoa IS NULL AND r.fid_cd_pedido IS NULL
     AND coalesce(r.fid_fl_ativo_pontuacao, 'S') = 'S' AND coalesce(r.fid_fl_gera_pontos_cliente, 'S') = 'S';
  IF NOT FOUND OR coalesce(regra.valor, 0) <= 0 THEN
    RETURN;
  END IF;
  pontos := floor(coalesce(p_valor, 0) / regra.valor);
  IF pontos <= 0 THEN
    RETURN;
  END IF;
  INSERT INTO public.fidelidade (fid_cd_empresa, fid_cd_pessoa, fid_cd_pedido, fid_fl_origem, fid_ds_descricao,
                                 fid_vl_pontos, fid_dt_movimento, fid_dt_validade)
  VALUES (p_empresa, p_pessoa, p_documento, p_origem, left(p_descricao, 120), pontos, now(),
          CASE WHEN regra.dias > 0 THEN current_date + regra.dias END);
END
$$;

CREATE OR REPLACE FUNCTION public.fidelidade_pedido() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
BEGIN
  IF NEW.ped_fl_statusfinanceiro = 'R' AND (TG_OP = 'INSERT' OR OLD.ped_fl_statusfinanceiro IS DISTINCT FROM 'R') THEN
    PERFORM public.fidelidade_pontua(NEW.ped_cd_empresa, NEW.ped_cd_destinatario, 'P', NEW.ped_cd_pedido,
                                     NEW.ped_vl_valorliquido, 'PEDIDO ' || coalesce(NEW.ped_cd_numeropedido::text, ''),
                                     true);
  ELSIF TG_OP = 'UPDATE' AND OLD.ped_fl_statusfinanceiro = 'R' AND NEW.ped_fl_statusfinanceiro IS DISTINCT FROM 'R' THEN
    PERFORM public.fidelidade_pontua(NEW.ped_cd_empresa, NEW.ped_cd_destinatario, 'P', NEW.ped_cd_pedido, 0,
                                     'ESTORNO DO FATURAMENTO DO PEDIDO ' || coalesce(NEW.ped_cd_numeropedido::text, ''),
                                     false);
  END IF;
  RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS fidelidade_pedido ON public.pedido;
CREATE TRIGGER fidelidade_pedido AFTER INSERT OR UPDATE OF ped_fl_statusfinanceiro ON public.pedido
  FOR EACH ROW EXECUTE FUNCTION public.fidelidade_pedido();

CREATE OR REPLACE FUNCTION public.fidelidade_nfe() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
BEGIN
  IF NEW.nfe_fl_ambiente IS DISTINCT FROM 1 OR NEW.nfe_cd_tipooperacaonf IS DISTINCT FROM 1
     OR NEW.nfe_cd_finalidadenf IS DISTINCT FROM 1
     OR 'S' IN (coalesce(NEW.nfe_fl_nfeviapedido, 'N'), coalesce(NEW.nfe_fl_nfeviaordemservico, 'N'),
                coalesce(NEW.nfe_fl_nfeviaprodutoperda, 'N'), coalesce(NEW.nfe_fl_nfeviaconsignacao, 'N'),
                coalesce(NEW.nfe_fl_nfeviaprodutodevolucao, 'N'), coalesce(NEW.nfe_fl_nfeviaprodutotransfnotaentrada, 'N'),
                coalesce(NEW.nfe_fl_nfeviacontagemestoque, 'N')) THEN
    RETURN NULL;
  END IF;
  IF NEW.nfe_fl_status = 'A' AND (TG_OP = 'INSERT' OR OLD.nfe_fl_status IS DISTINCT FROM 'A') THEN
    PERFORM public.fidelidade_pontua(NEW.nfe_cd_empresa, NEW.nfe_cd_destinatario, 'N', NEW.nfe_cd_nfe,
                                     NEW.nfe_vl_totalnota, 'NF-E ' || coalesce(NEW.nfe_cd_numeronfe::text, ''), true);
  ELSIF NEW.nfe_fl_status = 'C' AND TG_OP = 'UPDATE' AND OLD.nfe_fl_status IS DISTINCT FROM 'C' THEN
    PERFORM public.fidelidade_pontua(NEW.nfe_cd_empresa, NEW.nfe_cd_destinatario, 'N', NEW.nfe_cd_nfe, 0,
                                     'CANCELAMENTO DA NF-E ' || coalesce(NEW.nfe_cd_numeronfe::text, ''), false);
  END IF;
  RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS fidelidade_nfe ON public.nfe;
CREATE TRIGGER fidelidade_nfe AFTER INSERT OR UPDATE OF nfe_fl_status ON public.nfe
  FOR EACH ROW EXECUTE FUNCTION public.fidelidade_nfe();

CREATE OR REPLACE FUNCTION public.fidelidade_nfce() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
BEGIN
  IF NEW.nfc_cd_ambiente IS DISTINCT FROM 1 THEN
    RETURN NULL;
  END IF;
  IF NEW.nfc_fl_status = 'A' AND (TG_OP = 'INSERT' OR OLD.nfc_fl_status IS DISTINCT FROM 'A') THEN
    PERFORM public.fidelidade_pontua(NEW.nfc_cd_empresa, NEW.nfc_cd_destinatario, 'C', NEW.nfc_cd_nfce,
                                     NEW.nfc_vl_totalnota, 'NFC-E ' || coalesce(NEW.nfc_cd_numero::text, ''), true);
  ELSIF NEW.nfc_fl_status = 'C' AND TG_OP = 'UPDATE' AND OLD.nfc_fl_status IS DISTINCT FROM 'C' THEN
    PERFORM public.fidelidade_pontua(NEW.nfc_cd_empresa, NEW.nfc_cd_destinatario, 'C', NEW.nfc_cd_nfce, 0,
                                     'CANCELAMENTO DA NFC-E ' || coalesce(NEW.nfc_cd_numero::text, ''), false);
  END IF;
  RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS fidelidade_nfce ON public.nfce;
CREATE TRIGGER fidelidade_nfce AFTER INSERT OR UPDATE OF nfc_fl_status ON public.nfce
  FOR EACH ROW EXECUTE FUNCTION public.fidelidade_nfce();

-- A document's points are found by its kind and key.
CREATE INDEX IF NOT EXISTS fidelidade_documento ON public.fidelidade (fid_cd_empresa, fid_fl_origem, fid_cd_pedido)
  WHERE fid_cd_pessoa IS NOT NULL;

SELECT public.gatilhos_pelo_indice();
