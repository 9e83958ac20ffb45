-- The reversal of a service order's billing, guarded inside its batch: the order must still be
-- received (or written off) and have made no NF-e or NFS-e, and every receivable its receipt wrote
-- must still be open, as another workstation may have changed either since the list was read.
CREATE OR REPLACE FUNCTION public.ordem_servico_confere_status(p_codigo bigint, p_acao text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  st text;
  fin text;
  nfe bigint;
  nfse bigint;
BEGIN
  SELECT upper(coalesce(ors_fl_status, '')), upper(coalesce(ors_fl_statusfinanceiro, '')),
         coalesce(ors_cd_codnfe, 0), coalesce(ors_cd_codnfse, 0)
    INTO st, fin, nfe, nfse
    FROM public.ordem_servico WHERE ors_cd_ordem_servico = p_codigo FOR UPDATE;
  IF NOT FOUND
     OR (upper(p_acao) = 'FINALIZAR' AND st = 'F')
     OR (upper(p_acao) = 'REABRIR' AND (st = 'A' OR fin = 'R'))
     OR (upper(p_acao) = 'EXCLUIR' AND st = 'F')
     OR (upper(p_acao) = 'ESTORNAR' AND (st = 'C' OR fin NOT IN ('R', 'B'))) THEN
    RAISE EXCEPTION 'QV_ORDEM_SERVICO_STATUS[%]', upper(p_acao) USING ERRCODE = 'P0001';
  END IF;
  IF upper(p_acao) = 'ESTORNAR' AND (nfe > 0 OR nfse > 0) THEN
    RAISE EXCEPTION 'QV_ORDEM_SERVICO_STATUS[ESTORNAR NOTA]' USING ERRCODE = 'P0001';
  END IF;
  RETURN 1;
END
$$;

CREATE OR REPLACE FUNCTION public.ordem_servico_confere_recebimentos_abertos(p_ordem bigint) RETURNS integer
LANGUAGE sql AS $$ SELECT public.documento_confere_recebimentos_abertos('TOrdemServico', p_ordem) $$;
