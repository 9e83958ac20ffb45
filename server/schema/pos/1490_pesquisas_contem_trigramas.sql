-- "Contains" searches (a part of a name, a phone, a description) served by an index. A LIKE
-- '%…%' cannot use a b-tree, so PostgreSQL read every person or product of the network and
-- upper-cased each row's text to compare it (a third of a second over a million persons). Trigram
-- indexes (pg_trgm, shipped with PostgreSQL) answer such a match from the typed text's trigrams.
-- Each index is over one immutable expression, the one the search compares: upper case without
-- accents for names and descriptions, so "joao" finds "João". A text of fewer than three letters
-- has no trigram to look up; the windows ask for more.
--
-- pg_trgm is a trusted extension: the database's owner creates it without a superuser, in the
-- test fixture's cluster and in scripts/run's alike. It lives in a schema of its own, so none of
-- its functions is taken for one of the schema's own.
CREATE SCHEMA IF NOT EXISTS extensoes;
CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA extensoes;

-- The accents of Portuguese (and the few others a name brings) taken off, case kept.
CREATE OR REPLACE FUNCTION public.sem_acentos(texto text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT translate(texto, 'áàâãäåéèêëíìîïóòôõöúùûüçñýÿÁÀÂÃÄÅÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑÝ',
                          'aaaaaaeeeeiiiiooooouuuucnyyAAAAAAEEEEIIIIOOOOOUUUUCNY')
$$;

-- ---- the indexes ----
-- Over the expressions the searches below compare, upper-cased as the windows upper-case what is
-- typed. The person's three names are one text, as the search by name reads them; the phones are
-- the four without blanks, as the person list's TELEFONES.
CREATE INDEX IF NOT EXISTS pessoa_nomes_trgm ON public.pessoa USING gin (
  upper(public.sem_acentos(COALESCE(pes_ds_nome, '') || ' ' || COALESCE(pes_ds_fantasia_pesquisa, '') || ' ' ||
                           COALESCE(pes_ds_razao_pesquisa, ''))) extensoes.gin_trgm_ops);
CREATE INDEX IF NOT EXISTS pessoa_telefones_trgm ON public.pessoa USING gin (
  upper(replace(COALESCE(pes_ds_telefone1, '') || COALESCE(pes_ds_telefone2, '') || COALESCE(pes_ds_celular1, '') ||
                COALESCE(pes_ds_celular2, ''), ' ', '')) extensoes.gin_trgm_ops);
CREATE INDEX IF NOT EXISTS produto_nome_trgm ON public.produto USING gin (
  upper(public.sem_acentos(pro_ds_nome)) extensoes.gin_trgm_ops);
CREATE INDEX IF NOT EXISTS produto_codigobarras_trgm ON public.produto USING gin (
  upper(pro_ds_codigobarras) extensoes.gin_trgm_ops);
CREATE INDEX IF NOT EXISTS produto_referencia_trgm ON public.produto USING gin (
  upper(pro_ds_referencia) extensoes.gin_trgm_ops);

-- ---- the searches ----
-- The keys of the session's network's persons or products whose column contains the text (a LIKE
-- pattern, '%…%', already upper case without accents). Under the program's row rule no index could
-- serve the match: PostgreSQL compares a condition that is not leak-proof (LIKE, upper) only after
-- the rule's own, row by row. Run as the owner, the match takes its index, and the network is the
-- session's own setting, never one passed in; a role that may not read the table gets nothing.
CREATE OR REPLACE FUNCTION public.pessoas_contendo(coluna text, padrao text) RETURNS SETOF integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public ROWS 100 AS $$
DECLARE
  rede integer := NULLIF(current_setting('quorvane.rede', true), '')::integer;
BEGIN
  IF rede IS NULL OR NOT has_table_privilege(session_user, 'public.pessoa', 'SELECT') THEN
    RETURN;
  END IF;
  CASE upper(coluna)
    WHEN 'NOMES' THEN
      RETURN QUERY EXECUTE
        'SELECT pes_cd_pessoa FROM public.pessoa WHERE pes_cd_rede = $1 AND '
        'upper(public.sem_acentos(COALESCE(pes_ds_nome, '''') || '' '' || COALESCE(pes_ds_fantasia_pesquisa, '''') || '
        ''' '' || COALESCE(pes_ds_razao_pesquisa, ''''))) LIKE $2' USING rede, padrao;
    WHEN 'TELEFONES' THEN
      RETURN QUERY EXECUTE
        'SELECT pes_cd_pessoa FROM public.pessoa WHERE pes_cd_rede = $1 AND '
        'upper(replace(COALESCE(pes_ds_telefone1, '''') || COALESCE(pes_ds_telefone2, '''') || '
        'COALESCE(pes_ds_celular1, '''') || COALESCE(pes_ds_celular2, ''''), '' '', '''')) LIKE $2' USING rede, padrao;
    ELSE
      RAISE EXCEPTION 'pesquisa de pessoa por % não existe', coluna USING ERRCODE = 'invalid_parameter_value';
  END CASE;
END
$$;

CREATE OR REPLACE FUNCTION public.produtos_contendo(coluna text, padrao text) RETURNS SETOF integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public ROWS 100 AS $$
DECLARE
  rede integer := NULLIF(current_setting('quorvane.rede', true), '')::integer;
BEGIN
  IF rede IS NULL OR NOT has_table_privilege(session_user, 'public.produto', 'SELECT') THEN
    RETURN;
  END IF;
  CASE upper(coluna)
    WHEN 'DESCRICAO' THEN
      RETURN QUERY EXECUTE 'SELECT pro_cd_produto FROM public.produto WHERE pro_cd_rede = $1 AND '
                           'upper(public.sem_acentos(pro_ds_nome)) LIKE $2' USING rede, padrao;
    WHEN 'CODBARRAS' THEN
      RETURN QUERY EXECUTE 'SELECT pro_cd_produto FROM public.produto WHERE pro_cd_rede = $1 AND '
                           'upper(pro_ds_codigobarras) LIKE $2' USING rede, padrao;
    WHEN 'REFERENCIA' THEN
      RETURN QUERY EXECUTE 'SELECT pro_cd_produto FROM public.produto WHERE pro_cd_rede = $1 AND '
                           'upper(pro_ds_referencia) LIKE $2' USING rede, padrao;
    ELSE
      RAISE EXCEPTION 'pesquisa de produto por % não existe', coluna USING ERRCODE = 'invalid_parameter_value';
  END CASE;
END
$$;
