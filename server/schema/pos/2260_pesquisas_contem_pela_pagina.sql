-- A "contains" search's first page in the time of the page, whatever the planner knows of the
-- network. The searches of 1490 answered every key whose text held the typed one, as a set the
-- planner sized by the function's ROWS and the table's statistics: a company whose products were
-- not yet analysed had its products taken for one row and the function called again for each of
-- them (30,000 products, the server's 60 s), and a word every product holds made a million keys
-- before the first page. Here the search asks first which keys match, once, and gets them (at most
-- `ate`, which the program then writes into its statement as a list of constants, sized exactly),
-- or NULL when they are more, or when the first rows of the list already hold a page's worth: the
-- program then reads the list in its order, testing each row's own text, and stops at the page.
--
-- The lists read in their order (the user's code, then the key) from an index of that order within
-- the network, so no plan sorts a network it took for one row: the order without its key left the
-- key's ties to a sort, which a planner that sized the network at one row made a sort of the whole
-- network.
CREATE INDEX IF NOT EXISTS produto_rede_codigo_idx ON public.produto (pro_cd_rede, pro_cd_codigo_externo, pro_cd_produto);
DROP INDEX IF EXISTS public.produto_rede_idx;
CREATE INDEX IF NOT EXISTS pessoa_rede_codigo_idx ON public.pessoa (pes_cd_rede, pes_cd_codigo_externo, pes_cd_pessoa);
DROP INDEX IF EXISTS public.pessoa_codigo_externo_idx;

-- `texto` as a LIKE pattern that finds it anywhere, its wildcards taken as they are.
CREATE OR REPLACE FUNCTION public.padrao_contem(texto text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT '%' || replace(replace(replace(texto, '\', '\\'), '%', '\%'), '_', '\_') || '%'
$$;

-- The keys of the session's network's rows of `tabela` whose text `expressao` (over the table's
-- columns) holds `texto`, when they are at most `ate`; NULL when they are more, or when `ate` of the
-- first rows in the list's order (`ordem`) hold a tenth of `ate` of them, so reading the list in its
-- order fills a page at once. The first rows are read by the index of that order, the rest through
-- the text's trigram index alone (the network's column written so that no index of the network
-- serves it: a network taken for one row would have its every row read), and the plans are the
-- function's own settings', never a guess from statistics that may not be there yet. The owner's
-- alone: the two searches below call it.
CREATE OR REPLACE FUNCTION public.chaves_contendo(tabela text, chave text, rede_coluna text, ordem text,
                                                  expressao text, rede bigint, texto text, ate bigint)
RETURNS bigint[]
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, public SET enable_seqscan = off SET enable_sort = off
SET enable_indexscan = on AS $$
DECLARE
  lidas integer;
  achadas bigint[];
BEGIN
  EXECUTE format('SELECT count(*), array_agg(k) FILTER (WHERE bate) FROM (SELECT %1$I AS k, strpos(%2$s, $2) > 0 AS bate '
                 'FROM public.%3$I WHERE %4$I = $1 ORDER BY %5$s LIMIT $3) primeiras',
                 chave, expressao, tabela, rede_coluna, ordem)
    INTO lidas, achadas USING rede, texto, ate;
  IF lidas < ate THEN
    RETURN coalesce(achadas, '{}');
  END IF;
  IF coalesce(cardinality(achadas), 0) * 10 >= ate THEN
    RETURN NULL;
  END IF;
  -- Back on when the function returns (its own setting above).
  PERFORM set_config('enable_indexscan', 'off', true);
  EXECUTE format('SELECT array_agg(%1$I) FROM (SELECT %1$I FROM public.%2$I WHERE %3$I + 0 = $1 AND %4$s LIKE $2 '
                 'LIMIT $3 + 1) achadas', chave, tabela, rede_coluna, expressao)
    INTO achadas USING rede, public.padrao_contem(texto), ate;
  RETURN CASE WHEN coalesce(cardinality(achadas), 0) > ate THEN NULL ELSE coalesce(achadas, '{}') END;
END
$$;
REVOKE ALL ON FUNCTION public.chaves_contendo(text, text, text, text, text, bigint, text, bigint) FROM PUBLIC;

-- The persons (by 'NOMES': the name, the trade name and the company name as one text; by 'TELEFONES':
-- the four numbers without blanks) and the products (by 'DESCRICAO', 'CODBARRAS', 'REFERENCIA') of the
-- session's network whose text holds `texto` (upper case without accents, as the windows compare
-- it), as chaves_contendo answers. Run as the owner: under the program's row rule no index could
-- serve the match. The texts are those the trigram indexes of 1490 are over, and the program's list
-- tests a row by the same text of its own columns (reports/Consulta.cpp, SetFiltroContem).
CREATE OR REPLACE FUNCTION public.pessoas_contendo(coluna text, texto text, ate bigint) RETURNS bigint[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  rede bigint := public.sessao_rede();
  expressao text;
BEGIN
  IF rede IS NULL OR NOT has_table_privilege(session_user, 'public.pessoa', 'SELECT') THEN
    RETURN '{}';
  END IF;
  CASE upper(coluna)
    WHEN 'NOMES' THEN
      expressao := 'upper(public.sem_acentos(COALESCE(pes_ds_nome, '''') || '' '' || '
                   'COALESCE(pes_ds_fantasia_pesquisa, '''') || '' '' || COALESCE(pes_ds_razao_pesquisa, '''')))';
    WHEN 'TELEFONES' THEN
      expressao := 'upper(replace(COALESCE(pes_ds_telefone1, '''') || COALESCE(pes_ds_telefone2, '''') || '
                   'COALESCE(pes_ds_celular1, '''') || COALESCE(pes_ds_celular2, ''''), '' '', ''''))';
    ELSE
      RAISE EXCEPTION 'pesquisa de pessoa por % não existe', coluna USING ERRCODE = 'invalid_parameter_value';
  END CASE;
  RETURN public.chaves_contendo('pessoa', 'pes_cd_pessoa', 'pes_cd_rede', 'pes_cd_codigo_externo, pes_cd_pessoa',
                                expressao, rede, texto, ate);
END
$$;

CREATE OR REPLACE FUNCTION public.produtos_contendo(coluna text, texto text, ate bigint) RETURNS bigint[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  rede bigint := public.sessao_rede();
  expressao text;
BEGIN
  IF rede IS NULL OR NOT has_table_privilege(session_user, 'public.produto', 'SELECT') THEN
    RETURN '{}';
  END IF;
  CASE upper(coluna)
    WHEN 'DESCRICAO' THEN expressao := 'upper(public.sem_acentos(pro_ds_nome))';
    WHEN 'CODBARRAS' THEN expressao := 'upper(pro_ds_codigobarras)';
    WHEN 'REFERENCIA' THEN expressao := 'upper(pro_ds_referencia)';
    ELSE
      RAISE EXCEPTION 'pesquisa de produto por % não existe', coluna USING ERRCODE = 'invalid_parameter_value';
  END CASE;
  RETURN public.chaves_contendo('produto', 'pro_cd_produto', 'pro_cd_rede', 'pro_cd_codigo_externo, pro_cd_produto',
                                expressao, rede, texto, ate);
END
$$;
