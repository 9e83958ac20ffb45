-- Two fleet columns hold a key under a name of their own: a vehicle expense's authoriser
-- (`ved_cd_autorizador`, a person) and a trip's billing (`con_cd_faturamento`, the payable title it
-- became). They stayed 32-bit, so an expense authorised by a person past 2^31, or a trip billed into
-- a title past 2^31, failed with "integer out of range" and nothing of it was stored. The conversion
-- takes them too: what it found before is kept under another name, and these are added to it.
ALTER FUNCTION public.chaves_estreitas() RENAME TO chaves_estreitas_sem_frota;

CREATE FUNCTION public.chaves_estreitas() RETURNS TABLE(tabela oid, coluna name)
LANGUAGE sql VOLATILE SET search_path = pg_catalog, public AS $$
  SELECT r.tabela, r.coluna FROM public.chaves_estreitas_sem_frota() r
  UNION
  SELECT a.attrelid, a.attname
    FROM (VALUES ('public.veiculo_despesa', 'ved_cd_autorizador'),
                 ('public.controleviagens', 'con_cd_faturamento')) v(tabela, coluna)
    JOIN pg_attribute a ON a.attrelid = to_regclass(v.tabela) AND a.attname = v.coluna AND NOT a.attisdropped
   WHERE a.atttypid IN ('int2'::regtype, 'int4'::regtype)
$$;
REVOKE ALL ON FUNCTION public.chaves_estreitas() FROM PUBLIC;

SELECT public.chaves_de_64_bits();
