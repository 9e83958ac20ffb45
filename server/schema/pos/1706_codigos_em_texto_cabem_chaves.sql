-- A stock location's key, and a pre-count's, kept as text in a column of ten characters: a key the
-- database draws has fourteen digits and more (its millisecond times 2^11), so a pre-count or a count
-- of a location drawn so failed with "value too long for type character varying(10)". The columns
-- take twenty characters, which every 64-bit key fits; the views over them are made again as they
-- were, with their options and their grants.
DO $migracao$
DECLARE
  alvo record;
  v record;
  visoes jsonb := '[]'::jsonb;
BEGIN
  FOR v IN
    WITH RECURSIVE colunas AS (
      SELECT a.attrelid AS tabela, a.attnum FROM pg_attribute a
       WHERE (a.attrelid, a.attname) IN (('public.contagem_estoque'::regclass, 'con_cd_local_estoque'),
                                         ('public.pre_contagem'::regclass, 'prc_cd_local_estoque'),
                                         ('public.pre_contagem'::regclass, 'prc_cd_pre_contagem_convertida'))
         AND a.atttypmod < 20 + 4),
    dependentes(oid, nivel) AS (
      SELECT DISTINCT r.ev_class, 1 FROM colunas c JOIN pg_depend d ON d.refobjid = c.tabela AND d.refobjsubid = c.attnum
        JOIN pg_rewrite r ON r.oid = d.objid WHERE r.ev_class <> c.tabela
      UNION
      SELECT r.ev_class, x.nivel + 1 FROM dependentes x JOIN pg_depend d ON d.refobjid = x.oid
        JOIN pg_rewrite r ON r.oid = d.objid WHERE r.ev_class <> x.oid)
    SELECT c.oid::regclass::text AS nome, max(x.nivel) AS nivel, pg_get_viewdef(c.oid) AS definicao,
           coalesce(' WITH (' || array_to_string(c.reloptions, ', ') || ')', '') AS opcoes,
           coalesce((SELECT jsonb_agg(jsonb_build_object('papel', CASE WHEN g.grantee = 0 THEN 'PUBLIC' ELSE quote_ident(r.rolname) END,
                                                         'direito', g.privilege_type))
                       FROM aclexplode(c.relacl) g LEFT JOIN pg_roles r ON r.oid = g.grantee WHERE g.grantee <> c.relowner),
                    '[]'::jsonb) AS direitos
      FROM dependentes x JOIN pg_class c ON c.oid = x.oid WHERE c.relkind = 'v'
     GROUP BY c.oid ORDER BY max(x.nivel) DESC
  LOOP
    EXECUTE format('DROP VIEW %s', v.nome);
    visoes := jsonb_build_object('nome', v.nome, 'definicao', v.definicao, 'opcoes', v.opcoes, 'direitos', v.direitos) || '[]'::jsonb
              || visoes;
  END LOOP;
  FOR alvo IN
    SELECT a.attrelid::regclass AS tabela, a.attname FROM pg_attribute a
     WHERE (a.attrelid, a.attname) IN (('public.contagem_estoque'::regclass, 'con_cd_local_estoque'),
                                       ('public.pre_contagem'::regclass, 'prc_cd_local_estoque'),
                                       ('public.pre_contagem'::regclass, 'prc_cd_pre_contagem_convertida'))
       AND a.atttypmod < 20 + 4
  LOOP
    EXECUTE format('ALTER TABLE %s ALTER COLUMN %I TYPE varchar(20)', alvo.tabela, alvo.attname);
  END LOOP;
  -- Made again in the order they were dropped reversed: a view over another comes after it.
  FOR v IN SELECT e AS visao FROM jsonb_array_elements(visoes) e LOOP
    EXECUTE 'CREATE VIEW ' || (v.visao ->> 'nome') || (v.visao ->> 'opcoes') || ' AS ' || (v.visao ->> 'definicao');
    EXECUTE (SELECT coalesce(string_agg(format('GRANT %s ON %s TO %s', d ->> 'direito', v.visao ->> 'nome', d ->> 'papel'), '; '), 'SELECT 1')
               FROM jsonb_array_elements(v.visao -> 'direitos') d);
  END LOOP;
END
$migracao$;
