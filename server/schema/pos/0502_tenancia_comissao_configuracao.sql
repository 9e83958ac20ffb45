-- Commission entries, the company's configuration, the versions of its auxiliary tables, the cash
-- counts and the user-number counters come under the row rules: each is one company's.
UPDATE public.tenancia_tabela SET tet_fl_ativa = 'S'
 WHERE tet_ds_tabela IN ('public.comissao_pagamento', 'public.empresa_configuracao', 'public.versaoauxiliares_empresa',
                         'caixa.conferencia', 'public.numero_externo');

-- The counters are the numbering triggers' own: they run as the schema owner, so a row is numbered
-- whatever its table's rule (the row itself is held by that rule), and a session reaches its own
-- company's counters only.
DO $$
DECLARE
  f regprocedure;
BEGIN
  FOR f IN SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE n.nspname = 'public' AND p.prorettype = 'trigger'::regtype AND p.prosrc LIKE '%numero_externo%' LOOP
    EXECUTE format('ALTER FUNCTION %s SECURITY DEFINER SET search_path = pg_catalog, public', f);
  END LOOP;
END
$$;
