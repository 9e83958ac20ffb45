-- The key of an order's progress status at the e-commerce platform was the last key still 32-bit:
-- its sequence is 64-bit, and once past 2^31 the next status of any company failed with "integer
-- out of range". The shared code lists are left out of the conversion's rule (they keep the codes
-- of their own sources); this one's key is drawn from a sequence like any company's record.
ALTER FUNCTION public.chaves_estreitas() RENAME TO chaves_estreitas_das_empresas;

CREATE FUNCTION public.chaves_estreitas() RETURNS TABLE(tabela oid, coluna name)
LANGUAGE sql VOLATILE SET search_path = pg_catalog, public AS $$
  SELECT r.tabela, r.coluna FROM public.chaves_estreitas_das_empresas() r
  UNION
  SELECT a.attrelid, a.attname
    FROM pg_attribute a
   WHERE a.attrelid = to_regclass('auxiliares.pedido_status_andamento_tray')
     AND a.attname = 'pst_cd_pedido_status_andamento_tray' AND NOT a.attisdropped
     AND a.atttypid IN ('int2'::regtype, 'int4'::regtype)
$$;
REVOKE ALL ON FUNCTION public.chaves_estreitas() FROM PUBLIC;
REVOKE ALL ON FUNCTION public.chaves_estreitas_das_empresas() FROM PUBLIC;

SELECT public.chaves_de_64_bits();
