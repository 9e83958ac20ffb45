-- The receipt of an order (and of the documents that are billed the same way) records the class and
-- key of every record it wrote, in its own batch: the reversal then undoes exactly those records,
-- never another document's movement that happens to carry the same number.
CREATE TABLE IF NOT EXISTS public.documento_recebimento_registro (
  drr_cd_registro bigserial PRIMARY KEY,
  drr_ds_documento varchar(40) NOT NULL,
  drr_cd_documento bigint NOT NULL,
  drr_ds_classe varchar(40) NOT NULL,
  drr_cd_chave bigint NOT NULL
);
CREATE INDEX IF NOT EXISTS documento_recebimento_registro_documento
  ON public.documento_recebimento_registro (drr_ds_documento, drr_cd_documento);

-- The guard of every action that changes an order's billing state: it locks the order's row and
-- fails the batch when the order no longer is in the state the action read (another workstation
-- billed, reversed or cancelled it meanwhile). A second batch on the same order waits for the first
-- and then sees its result, so an order is never billed or reversed twice. The exception text names
-- the action; the program shows its own message for it.
CREATE OR REPLACE FUNCTION public.pedido_confere_status(p_pedido bigint, p_status text, p_financeiro text,
                                                        p_estoque text, p_acao text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  st text;
  fin text;
  est text;
BEGIN
  SELECT ped_fl_status, ped_fl_statusfinanceiro, coalesce(ped_fl_gerar_estoque_ao_salvar, 'N')
    INTO st, fin, est
    FROM public.pedido WHERE ped_cd_pedido = p_pedido FOR UPDATE;
  IF NOT FOUND
     OR (p_status <> '' AND position(coalesce(st, 'N') IN p_status) = 0)
     OR (p_financeiro <> '' AND position(coalesce(fin, 'N') IN p_financeiro) = 0)
     OR (p_estoque <> '' AND position(est IN p_estoque) = 0) THEN
    RAISE EXCEPTION 'QV_PEDIDO_STATUS_ALTERADO[%]', upper(p_acao) USING ERRCODE = 'P0001';
  END IF;
  RETURN 1;
END
$$;
