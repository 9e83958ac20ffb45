-- The server answers the shared code lists from its memory, read once for each version of their
-- content: every statement that changes one of them (a migration, the owner by hand) counts one
-- more change here, in its own transaction, so a server that sees the count move reads them again.
-- The count is the owner's to write, whoever changed the list (a trigger's function: granted to
-- no role). A table of the schema under a company's rule is no shared list and counts nothing.
CREATE TABLE IF NOT EXISTS auxiliares.versao_conteudo (
  vco_cd_versao integer PRIMARY KEY DEFAULT 1 CHECK (vco_cd_versao = 1),
  vco_nr_alteracoes bigint NOT NULL DEFAULT 0
);
INSERT INTO auxiliares.versao_conteudo DEFAULT VALUES ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION sigilo.conta_alteracao_auxiliar() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
BEGIN
  UPDATE auxiliares.versao_conteudo SET vco_nr_alteracoes = vco_nr_alteracoes + 1;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION sigilo.conta_alteracao_auxiliar() FROM PUBLIC;

-- Every table of the schema counts its changes, those the mapping adds at a later start too (the
-- server calls this after its migrations).
CREATE OR REPLACE FUNCTION sigilo.versiona_auxiliares() RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  t regclass;
BEGIN
  FOR t IN SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname = 'auxiliares' AND c.relkind IN ('r', 'p') AND c.relname <> 'versao_conteudo'
              AND public.tenancia_classe(c.oid) IS NOT DISTINCT FROM 'C'
              AND NOT EXISTS (SELECT FROM pg_trigger g WHERE g.tgrelid = c.oid AND g.tgname = 'conta_alteracao') LOOP
    EXECUTE format('CREATE TRIGGER conta_alteracao AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %s '
                   'FOR EACH STATEMENT EXECUTE FUNCTION sigilo.conta_alteracao_auxiliar()', t);
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION sigilo.versiona_auxiliares() FROM PUBLIC;
SELECT sigilo.versiona_auxiliares();
