-- Paying commission entries: the payment's batch first locks the entries it pays and fails when one
-- is no longer open (paid or deleted on another workstation after the payment read them), so an
-- entry's money never leaves the account twice. A payment that comes later waits here for the first
-- and then finds the entry paid; the program tells the user and pays only what is still open.
CREATE OR REPLACE FUNCTION public.comissao_pagamento_confere_abertas(p_empresa bigint, p_codigos bigint[])
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  abertas integer;
BEGIN
  SELECT count(*) FILTER (WHERE coalesce(t.cop_fl_comissaopaga, 'N') = 'N') INTO abertas
    FROM (SELECT cop_cd_comissao_pagamento, cop_fl_comissaopaga FROM public.comissao_pagamento
           WHERE cop_cd_comissao_pagamento = ANY (p_codigos) AND cop_cd_empresa = p_empresa
           ORDER BY cop_cd_comissao_pagamento
             FOR UPDATE) t;
  IF abertas <> cardinality(p_codigos) THEN
    RAISE EXCEPTION 'QV_COMISSAO_NAO_ABERTA' USING ERRCODE = 'P0001';
  END IF;
  RETURN abertas;
END
$$;
