-- The reversal of an order's receipt writes off the receivables the receipt created; this guard of
-- its batch locks each of them and fails the batch when one is no longer open (received, paid or
-- written off on another workstation after the reversal read it), so money received is never
-- written off with its received value set to 0. A receipt that comes later waits for the reversal
-- and then finds the title written off. The exception names the first record found.
CREATE OR REPLACE FUNCTION public.pedido_confere_recebimentos_abertos(p_pedido bigint) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  r record;
  st text;
BEGIN
  FOR r IN SELECT drr_ds_classe, drr_cd_chave FROM public.documento_recebimento_registro
            WHERE drr_ds_documento = 'TPedido' AND drr_cd_documento = p_pedido
            ORDER BY drr_cd_registro LOOP
    CASE r.drr_ds_classe
      WHEN 'TTituloReceber' THEN
        SELECT tre_fl_status INTO st FROM public.titulo_receber WHERE tre_cd_titulo_receber = r.drr_cd_chave FOR UPDATE;
      WHEN 'TCartao' THEN
        SELECT car_fl_status INTO st FROM public.cartao WHERE car_cd_cartao = r.drr_cd_chave FOR UPDATE;
      WHEN 'TChequeReceber' THEN
        SELECT chr_fl_status INTO st FROM public.cheque_receber WHERE chr_cd_cheque = r.drr_cd_chave FOR UPDATE;
      WHEN 'TCarteiraDigital' THEN
        SELECT cad_fl_status INTO st FROM public.carteira_digital WHERE cad_cd_carteira_digital = r.drr_cd_chave
          FOR UPDATE;
      WHEN 'TTransferenciaBancaria' THEN
        SELECT trb_fl_status INTO st FROM public.transferencia_bancaria
         WHERE trb_cd_transferencia_bancaria = r.drr_cd_chave FOR UPDATE;
      ELSE
        CONTINUE;  -- cash movements and customer credit are given back, not written off
    END CASE;
    IF FOUND AND coalesce(st, '') <> 'A' THEN
      RAISE EXCEPTION 'QV_PEDIDO_RECEBIMENTO_BAIXADO[% % (%)]', r.drr_ds_classe, r.drr_cd_chave, coalesce(st, '')
        USING ERRCODE = 'P0001';
    END IF;
  END LOOP;
  RETURN 1;
END
$$;

-- Deleting commission entries: only the open ones among those chosen go, and only the sales orders
-- whose entries were deleted are marked as not generated. An entry another workstation paid in the
-- meantime stays (the delete waits for that payment and then skips the row), and so does its order's
-- mark: that order does not generate its commission a second time.
CREATE OR REPLACE FUNCTION public.comissao_pagamento_exclui(p_empresa bigint, p_codigos bigint[]) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  WITH apagadas AS (
    DELETE FROM public.comissao_pagamento
     WHERE cop_cd_comissao_pagamento = ANY (p_codigos) AND cop_cd_empresa = p_empresa
       AND cop_fl_comissaopaga = 'N'
    RETURNING cop_cd_pedido, cop_cd_tipocomissaogerada
  )
  UPDATE public.pedido SET ped_fl_geroucomissao = 'N'
   WHERE ped_cd_empresa = p_empresa
     AND ped_cd_pedido IN (SELECT cop_cd_pedido FROM apagadas WHERE coalesce(cop_cd_tipocomissaogerada, 0) = 0);
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;
