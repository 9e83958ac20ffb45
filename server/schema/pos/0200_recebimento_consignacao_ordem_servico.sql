-- The guard of the consignment and service-order receipts: it locks the document's row and fails
-- the batch when the document was billed since the screen read it (another workstation received
-- it meanwhile), so a document is never billed twice. A second batch on the same document waits for
-- the first and then sees its result. The exception names the document's class; the program shows
-- its own message for it.
CREATE OR REPLACE FUNCTION public.documento_confere_faturamento(p_classe text, p_codigo bigint) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  fin text;
BEGIN
  IF p_classe = 'TConsignacao' THEN
    SELECT coalesce(con_fl_statusfinanceiro, 'A') INTO fin
      FROM public.consignacao WHERE con_cd_consignacao = p_codigo FOR UPDATE;
    IF NOT FOUND OR fin = 'F' THEN
      RAISE EXCEPTION 'QV_DOCUMENTO_FATURADO[TCONSIGNACAO]' USING ERRCODE = 'P0001';
    END IF;
  ELSIF p_classe = 'TOrdemServico' THEN
    SELECT coalesce(ors_fl_statusfinanceiro, 'N') INTO fin
      FROM public.ordem_servico WHERE ors_cd_ordem_servico = p_codigo FOR UPDATE;
    IF NOT FOUND OR fin = 'R' THEN
      RAISE EXCEPTION 'QV_DOCUMENTO_FATURADO[TORDEMSERVICO]' USING ERRCODE = 'P0001';
    END IF;
  ELSE
    RAISE EXCEPTION 'documento_confere_faturamento: classe % desconhecida', p_classe;
  END IF;
  RETURN 1;
END
$$;
