-- The guard of a service order's status changes and deletion: it locks the order's row and fails the
-- batch when the order's state no longer allows the action (another workstation finished, reopened,
-- billed or deleted it since it was read). The exception names the action; the program shows its
-- own message for it.
CREATE OR REPLACE FUNCTION public.ordem_servico_confere_status(p_codigo bigint, p_acao text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  st text;
  fin text;
BEGIN
  SELECT upper(coalesce(ors_fl_status, '')), upper(coalesce(ors_fl_statusfinanceiro, '')) INTO st, fin
    FROM public.ordem_servico WHERE ors_cd_ordem_servico = p_codigo FOR UPDATE;
  IF NOT FOUND
     OR (upper(p_acao) = 'FINALIZAR' AND st = 'F')
     OR (upper(p_acao) = 'REABRIR' AND (st = 'A' OR fin = 'R'))
     OR (upper(p_acao) = 'EXCLUIR' AND st = 'F') THEN
    RAISE EXCEPTION 'QV_ORDEM_SERVICO_STATUS[%]', upper(p_acao) USING ERRCODE = 'P0001';
  END IF;
  RETURN 1;
END
$$;
