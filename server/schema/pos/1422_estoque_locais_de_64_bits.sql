-- A pre-count keeps its stock location's key as text, and the month's closing reads the ledger's
-- location: both cast that key to a 32-bit integer on the way to the stock row, so past 2^31 the
-- conversion of pre-counts into a count and every stock closing failed with "um número passa do
-- intervalo que o campo guarda". The casts become 64-bit ones; nothing else in them changes.
DO $migracao$
DECLARE
  definicao text;
  opcoes text;
BEGIN
  -- Made again with its options (it reads as its caller), which a replacement without them drops.
  SELECT coalesce(' WITH (' || array_to_string(reloptions, ', ') || ')', '') INTO opcoes
    FROM pg_class WHERE oid = 'public.pesquisa_dados_conversao_pre_contagem_para_contagem'::regclass;
  definicao := pg_get_viewdef('public.pesquisa_dados_conversao_pre_contagem_para_contagem'::regclass);
  definicao := replace(replace(definicao, '(p.prc_cd_local_estoque)::integer', '(p.prc_cd_local_estoque)::bigint'),
                       'ELSE NULL::integer', 'ELSE NULL::bigint');
  EXECUTE 'CREATE OR REPLACE VIEW public.pesquisa_dados_conversao_pre_contagem_para_contagem' || opcoes || ' AS ' || definicao;

  definicao := pg_get_functiondef('public.consultafechamentoestoque(date, date, bigint)'::regprocedure);
  EXECUTE replace(definicao, 'l.local::integer', 'l.local::bigint');
END
$migracao$;
