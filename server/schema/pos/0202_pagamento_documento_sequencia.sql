-- The payment lines of orders, consignments and service orders take their keys from the tables'
-- sequences from now on: "highest key plus one" gave two workstations billing at once the same key,
-- and the second receipt failed. Rows written before took such keys, so each sequence starts past them.
DO $$
DECLARE
  t text[];
  tabelas text[][] := ARRAY[
    ['pedido_pagamento', 'ppa_cd_pedido_pagamento'],
    ['consignacao_pagamento', 'cop_cd_consignacao_pagamento'],
    ['ordem_servico_pagamento', 'orp_cd_ordem_servico_pagamento']];
  maior bigint;
BEGIN
  FOREACH t SLICE 1 IN ARRAY tabelas LOOP
    EXECUTE format('SELECT max(%I) FROM public.%I', t[2], t[1]) INTO maior;
    IF maior IS NOT NULL THEN
      EXECUTE format('SELECT setval(%L, greatest(%s, (SELECT last_value FROM public.%I)))',
                     'public.' || t[1] || '_' || t[2] || '_seq', maior, t[1] || '_' || t[2] || '_seq');
    END IF;
  END LOOP;
END
$$;
