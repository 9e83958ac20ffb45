-- The CFOP register's search says whether each national CFOP is still in force: the last day of one
-- that left the table, which the register's list shows beside it.
DROP FUNCTION IF EXISTS public.pesquisacfopcliente(integer);
DROP FUNCTION IF EXISTS public.pesquisacfopcliente(bigint);
CREATE FUNCTION public.pesquisacfopcliente(p_empresa bigint)
RETURNS TABLE (codigo integer, movimentaestoque varchar, cfop varchar, descricao text, padrao varchar, tipo varchar,
               fimvigencia date)
LANGUAGE sql STABLE AS $$
  SELECT c.cfo_cd_cfop, COALESCE(o.cfp_fl_movimenta_estoque, c.cfo_fl_movimenta_estoque)::varchar,
         c.cfo_ds_cfop::varchar, c.cfo_ds_descricao::text,
         CASE WHEN o.cfp_cd_cfp IS NULL THEN 'S' ELSE 'N' END::varchar, c.cfo_fl_tipo::varchar,
         c.cfo_dt_fim_vigencia
    FROM auxiliares.cfop c
    LEFT JOIN public.cfop_cliente o ON o.cfp_cd_cfop = c.cfo_cd_cfop AND o.cfp_cd_empresa = p_empresa
   ORDER BY c.cfo_ds_cfop
$$;
