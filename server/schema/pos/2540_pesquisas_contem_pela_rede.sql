-- A "contains" search's first page reads what the page needs, whatever the word and whatever the
-- other networks hold. The keys of 2260 came from trigram indexes over every network's rows: a
-- word another network holds in a hundred thousand rows had each of them read from the table and
-- refused by its network before the session's own were found; and a word of more than a thousand
-- rows (1,111 of a million) fell back to reading the list in its order, testing each row, which
-- for a word whose rows stand late in that order read 424,199 rows for the page.
--
-- Here the trigram indexes lead with the network (btree_gin, shipped with PostgreSQL, puts the
-- network's number into the same inverted index), so the index alone gives the session's
-- network's candidates and no other network's row is read. The search then answers, by the cost of
-- each way and never by the planner's figures:
--   * when the first rows of the list in its order hold a tenth of them or more, NULL: the program
--     reads the list in its order testing each row, and the page is filled within ten times its
--     rows;
--   * otherwise the keys of every match, up to `ate` (ten thousand from the program), in the
--     list's order: the program reads the page by those keys alone, so the page costs the matches
--     and not where they stand in the list;
--   * past `ate` matches rarer than a tenth at the start, NULL again: the one case whose page still
--     costs the rows before its matches (a word of more than ten thousand rows that the first
--     thousand nearly lack).
CREATE EXTENSION IF NOT EXISTS btree_gin SCHEMA extensoes;

CREATE INDEX IF NOT EXISTS pessoa_rede_nomes_trgm ON public.pessoa USING gin (pes_cd_rede,
  upper(public.sem_acentos(COALESCE(pes_ds_nome, '') || ' ' || COALESCE(pes_ds_fantasia_pesquisa, '') || ' ' ||
                           COALESCE(pes_ds_razao_pesquisa, ''))) extensoes.gin_trgm_ops);
CREATE INDEX IF NOT EXISTS pessoa_rede_telefones_trgm ON public.pessoa USING gin (pes_cd_rede,
  upper(replace(COALESCE(pes_ds_telefone1, '') || COALESCE(pes_ds_telefone2, '') || COALESCE(pes_ds_celular1, '') ||
                COALESCE(pes_ds_celular2, ''), ' ', '')) extensoes.gin_trgm_ops);
CREATE INDEX IF NOT EXISTS produto_rede_nome_trgm ON public.produto USING gin (pro_cd_rede,
  upper(public.sem_acentos(pro_ds_nome)) extensoes.gin_trgm_ops);
CREATE INDEX IF NOT EXISTS produto_rede_codigobarras_trgm ON public.produto USING gin (pro_cd_rede,
  upper(pro_ds_codigobarras) extensoes.gin_trgm_ops);
CREATE INDEX IF NOT EXISTS produto_rede_referencia_trgm ON public.produto USING gin (pro_cd_rede,
  upper(pro_ds_referencia) extensoes.gin_trgm_ops);
DROP INDEX IF EXISTS public.pessoa_nomes_trgm;
DROP INDEX IF EXISTS public.pessoa_telefones_trgm;
DROP INDEX IF EXISTS public.produto_nome_trgm;
DROP INDEX IF EXISTS public.produto_codigobarras_trgm;
DROP INDEX IF EXISTS public.produto_referencia_trgm;

-- The keys of the session's network's rows of `tabela` whose text `expressao` holds `texto`, as the
-- head of this file says: the list's first thousand rows read by the index of its order (`ordem`,
-- the key last), then the matches through the network's trigram index, at most `ate` + 1. The
-- plans are the function's own settings', never a guess from statistics that may not be there
-- yet. The owner's alone: the two searches call it.
CREATE OR REPLACE FUNCTION public.chaves_contendo(tabela text, chave text, rede_coluna text, ordem text,
                                                  expressao text, rede bigint, texto text, ate bigint)
RETURNS bigint[]
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, public SET enable_seqscan = off SET enable_sort = off
SET enable_indexscan = on SET jit = off AS $$
DECLARE
  primeiras constant integer := 1000;
  lidas integer;
  achadas bigint[];
BEGIN
  EXECUTE format('SELECT count(*), array_agg(k) FILTER (WHERE bate) FROM (SELECT %1$I AS k, strpos(%2$s, $2) > 0 AS bate '
                 'FROM public.%3$I WHERE %4$I = $1 ORDER BY %5$s LIMIT $3) primeiras',
                 chave, expressao, tabela, rede_coluna, ordem)
    INTO lidas, achadas USING rede, texto, primeiras;
  IF lidas < primeiras THEN
    RETURN coalesce(achadas, '{}');
  END IF;
  IF coalesce(cardinality(achadas), 0) * 10 >= primeiras THEN
    RETURN NULL;
  END IF;
  -- The network's trigram index alone, as a bitmap: back on when the function returns.
  PERFORM set_config('enable_indexscan', 'off', true);
  PERFORM set_config('enable_sort', 'on', true);
  EXECUTE format('SELECT array_agg(%1$I ORDER BY %5$s) FROM (SELECT %5$s FROM public.%2$I WHERE %3$I = $1 AND %4$s LIKE $2 '
                 'LIMIT $3 + 1) achadas', chave, tabela, rede_coluna, expressao, ordem)
    INTO achadas USING rede, public.padrao_contem(texto), ate;
  RETURN CASE WHEN coalesce(cardinality(achadas), 0) > ate THEN NULL ELSE coalesce(achadas, '{}') END;
END
$$;
REVOKE ALL ON FUNCTION public.chaves_contendo(text, text, text, text, text, bigint, text, bigint) FROM PUBLIC;
