-- Stock documents whose columns hold a key under a name the keys' conversion does not know: a count,
-- a pre-count, a use-and-consumption withdrawal and a production take their own key as their code
-- (`CODIGOEXTERNO` is `CODIGO` on insert), and a return receipt is numbered by its first return's
-- key. Past 2^31 every insert of those documents failed with "um número passa do intervalo que o
-- campo guarda". The conversion takes them too: its rule is kept as it was under another name, and
-- the columns named here are added to what it finds.
ALTER FUNCTION public.chaves_estreitas() RENAME TO chaves_estreitas_sem_documentos_estoque;

CREATE FUNCTION public.chaves_estreitas() RETURNS TABLE(tabela oid, coluna name)
LANGUAGE sql VOLATILE SET search_path = pg_catalog, public AS $$
  SELECT r.tabela, r.coluna FROM public.chaves_estreitas_sem_documentos_estoque() r
  UNION
  SELECT a.attrelid, a.attname
    FROM (VALUES ('public.contagem_estoque', 'con_cd_codigo_externo'), ('public.pre_contagem', 'prc_cd_codigo_externo'),
                 ('public.controleusoconsumo', 'con_cd_codigo_externo'), ('public.producao', 'prd_cd_codigo_externo'),
                 ('public.produto_devolucao_recibo', 'pdr_cd_numero_recibo')) v(tabela, coluna)
    JOIN pg_attribute a ON a.attrelid = to_regclass(v.tabela) AND a.attname = v.coluna AND NOT a.attisdropped
   WHERE a.atttypid IN ('int2'::regtype, 'int4'::regtype)
$$;
REVOKE ALL ON FUNCTION public.chaves_estreitas() FROM PUBLIC;
REVOKE ALL ON FUNCTION public.chaves_estreitas_sem_documentos_estoque() FROM PUBLIC;

SELECT public.chaves_de_64_bits();
