-- The state of an order its billing was filled from (its row, its items, its payments and
-- pre-payments), read with what the
-- billing shows; the order's save may have read it for the billing that mostly follows, a while
-- before the billing's own save. That save carries it back: the order is refused when another
-- workstation changed it since (its items, values, payments, customer or state), nothing of the
-- billing written.
CREATE OR REPLACE FUNCTION public.pedido_versao(p_pedido bigint) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT md5(p::text
             || coalesce((SELECT string_agg(i::text, '|' ORDER BY i.pei_cd_pedidoitem)
                            FROM public.pedido_item i WHERE i.pei_cd_pedido = p.ped_cd_pedido), '')
             || coalesce((SELECT string_agg(g::text, '|' ORDER BY g::text)
                            FROM public.pedido_pagamento g WHERE g.ppa_cd_pedido = p.ped_cd_pedido), '')
             || coalesce((SELECT string_agg(a::text, '|' ORDER BY a::text)
                            FROM public.pedido_pre_pagamento a WHERE a.ppp_cd_pedido = p.ped_cd_pedido), ''))
    FROM public.pedido p WHERE p.ped_cd_pedido = p_pedido
$$;

-- Locks the order's row (a second billing waits and then sees the first one's change) and fails the
-- batch unless the order is as it was read.
CREATE OR REPLACE FUNCTION public.pedido_confere_versao(p_pedido bigint, p_versao text) RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM 1 FROM public.pedido WHERE ped_cd_pedido = p_pedido FOR UPDATE;
  IF public.pedido_versao(p_pedido) IS DISTINCT FROM p_versao THEN
    RAISE EXCEPTION 'Pedido alterado por outra estação depois de lido (itens, valores ou situação). Nada foi gravado: pesquise-o novamente.'
      USING ERRCODE = 'P0001';
  END IF;
  RETURN 1;
END
$$;
