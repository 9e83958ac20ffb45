-- A text key a workstation writes (a SAT receipt's code, a pre-payment's id given by the payment's
-- provider, ...) was unique over every company of the server: the value one company wrote first
-- blocked another's, and its refusal told that another company holds it. Such a key is unique within
-- its company or network: every unique key of a company's or a network's table (or of a child of
-- one) over a text column, found in the catalog, that holds neither the row rule's column (the
-- company's or network's, or a child's parent key) nor a child's copy of its parent's company or
-- network, takes that copy (or the row rule's column) first. A primary key so made becomes a unique
-- key (the company's column may be empty on rows the owner wrote).
CREATE OR REPLACE FUNCTION public.chaves_de_texto_da_empresa() RETURNS TABLE(tabela regclass, indice regclass, escopo name)
LANGUAGE sql STABLE SET search_path = pg_catalog, public AS $$
  WITH tabelas AS (
    SELECT c.oid, public.tenancia_classe(c.oid) AS classe,
           (SELECT t.tet_ds_coluna FROM public.tenancia_tabela t WHERE to_regclass(t.tet_ds_tabela) = c.oid) AS coluna
      FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
     WHERE c.relkind IN ('r', 'p') AND NOT c.relispartition
       AND n.nspname NOT LIKE 'pg\_%' AND n.nspname NOT IN ('information_schema', 'sigilo', 'chaves', 'tenancia', 'acesso')),
  escopos AS (
    SELECT t.oid, CASE WHEN t.classe IN ('E', 'R') THEN t.coluna::name
                       ELSE (SELECT a.attname FROM pg_attribute a WHERE a.attrelid = t.oid AND NOT a.attisdropped
                                AND a.attname IN ('tenancia_empresa', 'tenancia_rede') ORDER BY a.attname LIMIT 1) END AS escopo
      FROM tabelas t WHERE t.classe IN ('E', 'R', 'P'))
  SELECT i.indrelid::regclass, i.indexrelid::regclass, e.escopo
    FROM pg_index i JOIN escopos e ON e.oid = i.indrelid JOIN tabelas t ON t.oid = i.indrelid
   WHERE i.indisunique AND e.escopo IS NOT NULL
     AND EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
                    AND a.atttypid IN ('text'::regtype, 'varchar'::regtype, 'bpchar'::regtype))
     AND NOT EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
                        AND a.attname IN (e.escopo, t.coluna, 'tenancia_empresa', 'tenancia_rede'))
$$;
REVOKE ALL ON FUNCTION public.chaves_de_texto_da_empresa() FROM PUBLIC;

DO $$
DECLARE
  k record;
  definicao text;
  restricao name;
BEGIN
  FOR k IN SELECT * FROM public.chaves_de_texto_da_empresa() LOOP
    definicao := pg_get_indexdef(k.indice);
    definicao := regexp_replace(definicao, ' USING (\w+) \(', ' USING \1 (' || quote_ident(k.escopo) || ', ');
    SELECT conname INTO restricao FROM pg_constraint WHERE conindid = k.indice AND conrelid = k.tabela;
    IF restricao IS NOT NULL THEN
      EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', k.tabela, restricao);
    ELSE
      EXECUTE format('DROP INDEX %s', k.indice);
    END IF;
    EXECUTE definicao;
  END LOOP;
END
$$;
