-- A server starting while others serve the same database changes nothing they use. Each step of a
-- start reads what the database holds and changes only what it lacks, so a start on a database another
-- start left whole writes no row of the catalog at all:
--   - the rights of the program's and the pre-login roles are made exactly what their classes give, by
--     what each object's list of rights holds (a right held is not granted again, one not held not
--     revoked): taking every right away and giving it back rewrote every table's row of the catalog at
--     every start, and made every running session plan its statements again;
--   - the row rules, the row security flags, the children's tenancy triggers and their functions are
--     made only where missing or different: dropping and making them again took every table's
--     strongest lock at every start, all in one transaction, so the running servers' saves waited for
--     the whole step, and a save holding one table while it waited for another deadlocked with it;
--   - the tables' key record (sigilo.chave_de_tabela) is written only where it changed.
-- The starts themselves take turns under one lock (server/AppServer.cpp), so no two make the same
-- change at once.

-- papel's rights on an object of `catalogo` (pg_class, pg_proc, pg_namespace, pg_database) as its list
-- holds them, PUBLIC's for 'PUBLIC'; the default list where the object has none.
CREATE OR REPLACE FUNCTION sigilo.direitos_de(catalogo regclass, objeto oid, papel text) RETURNS text[]
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
  lista aclitem[];
  dono oid;
  tipo "char";
  quem oid := CASE WHEN papel = 'PUBLIC' THEN 0 ELSE (SELECT r.oid FROM pg_roles r WHERE r.rolname = papel) END;
BEGIN
  CASE catalogo
    WHEN 'pg_class'::regclass THEN
      SELECT c.relacl, c.relowner, CASE WHEN c.relkind = 'S' THEN 's' ELSE 'r' END INTO lista, dono, tipo
        FROM pg_class c WHERE c.oid = objeto;
    WHEN 'pg_proc'::regclass THEN
      SELECT p.proacl, p.proowner, 'f' INTO lista, dono, tipo FROM pg_proc p WHERE p.oid = objeto;
    WHEN 'pg_namespace'::regclass THEN
      SELECT n.nspacl, n.nspowner, 'n' INTO lista, dono, tipo FROM pg_namespace n WHERE n.oid = objeto;
    WHEN 'pg_database'::regclass THEN
      SELECT d.datacl, d.datdba, 'd' INTO lista, dono, tipo FROM pg_database d WHERE d.oid = objeto;
  END CASE;
  IF dono IS NULL THEN
    RETURN '{}';
  END IF;
  RETURN ARRAY(SELECT DISTINCT x.privilege_type FROM aclexplode(coalesce(lista, acldefault(tipo, dono))) x
                WHERE x.grantee = quem ORDER BY 1);
END
$$;
REVOKE ALL ON FUNCTION sigilo.direitos_de(regclass, oid, text) FROM PUBLIC;

-- Grants papel the rights of `dados` it lacks on the object and revokes those of `tirados` it holds
-- (every other one where `tirados` is null): nothing where it holds them already. True when it changed.
CREATE OR REPLACE FUNCTION sigilo.acerta_direitos(catalogo regclass, objeto oid, papel text, dados text[],
                                                  tirados text[] DEFAULT NULL) RETURNS boolean
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
  tem text[] := sigilo.direitos_de(catalogo, objeto, papel);
  faltam text[] := ARRAY(SELECT unnest(dados) EXCEPT SELECT unnest(tem) ORDER BY 1);
  sobram text[] := ARRAY(SELECT unnest(tem) INTERSECT SELECT unnest(coalesce(tirados, tem))
                         EXCEPT SELECT unnest(dados) ORDER BY 1);
  alvo text;
  quem text := CASE WHEN papel = 'PUBLIC' THEN 'PUBLIC' ELSE quote_ident(papel) END;
BEGIN
  IF cardinality(faltam) = 0 AND cardinality(sobram) = 0 THEN
    RETURN false;
  END IF;
  alvo := CASE catalogo
            WHEN 'pg_class'::regclass THEN
              CASE WHEN (SELECT c.relkind FROM pg_class c WHERE c.oid = objeto) = 'S' THEN 'SEQUENCE ' ELSE 'TABLE ' END
              || objeto::regclass::text
            WHEN 'pg_proc'::regclass THEN 'FUNCTION ' || objeto::regprocedure::text
            WHEN 'pg_namespace'::regclass THEN 'SCHEMA ' || quote_ident((SELECT n.nspname FROM pg_namespace n WHERE n.oid = objeto))
            WHEN 'pg_database'::regclass THEN 'DATABASE ' || quote_ident((SELECT d.datname FROM pg_database d WHERE d.oid = objeto))
          END;
  IF cardinality(sobram) > 0 THEN
    EXECUTE format('REVOKE %s ON %s FROM %s', array_to_string(sobram, ', '), alvo, quem);
  END IF;
  IF cardinality(faltam) > 0 THEN
    EXECUTE format('GRANT %s ON %s TO %s', array_to_string(faltam, ', '), alvo, quem);
  END IF;
  RETURN true;
END
$$;
REVOKE ALL ON FUNCTION sigilo.acerta_direitos(regclass, oid, text, text[], text[]) FROM PUBLIC;

-- The schemas whose objects the start gives rights on: the owner's own, and public.
CREATE OR REPLACE FUNCTION sigilo.esquemas_do_dono() RETURNS SETOF oid
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
  SELECT n.oid FROM pg_namespace n
   WHERE n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
     AND (n.nspowner = (SELECT r.oid FROM pg_roles r WHERE r.rolname = current_user) OR n.nspname = 'public')
$$;
REVOKE ALL ON FUNCTION sigilo.esquemas_do_dono() FROM PUBLIC;

-- A policy as the row rules want it: present with these terms, else made again (true) after the one of
-- that name is dropped.
CREATE OR REPLACE FUNCTION sigilo.acerta_regra(tabela regclass, nome name, permissiva boolean, papel text, regra text,
                                               como_fica text) RETURNS boolean
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  p pg_policy;
  papeis oid[] := CASE WHEN papel = 'PUBLIC' THEN ARRAY[0::oid] ELSE ARRAY[(SELECT r.oid FROM pg_roles r WHERE r.rolname = papel)] END;
BEGIN
  SELECT * INTO p FROM pg_policy x WHERE x.polrelid = tabela AND x.polname = nome;
  IF FOUND AND p.polpermissive = permissiva AND p.polcmd = '*' AND p.polroles = papeis
     AND pg_get_expr(p.polqual, p.polrelid) = como_fica AND pg_get_expr(p.polwithcheck, p.polrelid) = como_fica THEN
    RETURN false;
  END IF;
  IF FOUND THEN
    EXECUTE format('DROP POLICY %I ON %s', nome, tabela);
  END IF;
  EXECUTE format('CREATE POLICY %I ON %s AS %s TO %s USING (%s) WITH CHECK (%s)', nome, tabela,
                 CASE WHEN permissiva THEN 'PERMISSIVE' ELSE 'RESTRICTIVE' END,
                 CASE WHEN papel = 'PUBLIC' THEN 'PUBLIC' ELSE quote_ident(papel) END, regra, regra);
  RETURN true;
END
$$;
REVOKE ALL ON FUNCTION sigilo.acerta_regra(regclass, name, boolean, text, text, text) FROM PUBLIC;

CREATE OR REPLACE FUNCTION public.tenancia_prepara_filhas() RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  f record;
  filha regclass;
  pai regclass;
  coluna text;
  origem text;
  nova boolean;
  corpo text;
  funcao text;
  gatilho text;
BEGIN
  FOR f IN
    WITH RECURSIVE nivel(t, acima, n) AS (
      SELECT tet_ds_tabela, tet_ds_pai, 0 FROM public.tenancia_tabela WHERE tet_fl_escopo = 'P'
      UNION ALL
      SELECT x.t, p.tet_ds_pai, x.n + 1 FROM nivel x
        JOIN public.tenancia_tabela p ON p.tet_ds_tabela = x.acima AND p.tet_fl_escopo = 'P' WHERE x.n < 20)
    SELECT t.*, max(nv.n) AS profundidade FROM public.tenancia_tabela t JOIN nivel nv ON nv.t = t.tet_ds_tabela
     GROUP BY t.tet_ds_tabela ORDER BY max(nv.n), t.tet_ds_tabela
  LOOP
    filha := to_regclass(f.tet_ds_tabela);
    pai := to_regclass(f.tet_ds_pai);
    coluna := public.tenancia_coluna(f.tet_ds_tabela);
    origem := public.tenancia_coluna(f.tet_ds_pai);
    IF filha IS NULL OR pai IS NULL OR coluna IS NULL OR origem IS NULL THEN
      RAISE EXCEPTION 'a tabela % não chega a uma empresa ou rede pela tabela-mãe %', f.tet_ds_tabela, f.tet_ds_pai;
    END IF;
    nova := NOT EXISTS (SELECT FROM pg_attribute WHERE attrelid = filha AND attname = coluna AND NOT attisdropped);
    IF nova THEN
      EXECUTE format('ALTER TABLE %s ADD COLUMN %I integer', filha, coluna);
    END IF;
    corpo := format(
      'BEGIN SELECT p.%I INTO NEW.%I FROM %s p WHERE p.%I = NEW.%I; RETURN NEW; END',
      origem, coluna, pai, f.tet_ds_chave_pai, f.tet_ds_coluna);
    funcao := 'preenche_' || filha::oid;
    PERFORM public.tenancia_funcao(funcao, corpo);
    gatilho := format('CREATE TRIGGER tenancia_preenche BEFORE INSERT OR UPDATE OF %I, %I ON %s FOR EACH ROW '
                      'EXECUTE FUNCTION tenancia.%I()', f.tet_ds_coluna, coluna, public.tenancia_nome_inteiro(filha), funcao);
    PERFORM public.tenancia_gatilho(filha, 'tenancia_preenche', gatilho, gatilho);
    IF nova THEN
      EXECUTE format('ALTER TABLE %s DISABLE TRIGGER USER', filha);
      EXECUTE format('UPDATE %s c SET %I = p.%I FROM %s p WHERE p.%I = c.%I', filha, coluna, origem, pai,
                     f.tet_ds_chave_pai, f.tet_ds_coluna);
      EXECUTE format('ALTER TABLE %s ENABLE TRIGGER USER', filha);
    END IF;
  END LOOP;

  -- Each parent passes a change of its company or network to its children (who pass it on).
  FOR pai, origem IN SELECT DISTINCT to_regclass(tet_ds_pai), public.tenancia_coluna(tet_ds_pai)
                       FROM public.tenancia_tabela WHERE tet_fl_escopo = 'P' AND to_regclass(tet_ds_pai) IS NOT NULL LOOP
    SELECT string_agg(format('UPDATE %s SET %I = NEW.%I WHERE %I = NEW.%I AND %I IS DISTINCT FROM NEW.%I;',
                             to_regclass(c.tet_ds_tabela), public.tenancia_coluna(c.tet_ds_tabela), origem, c.tet_ds_coluna,
                             c.tet_ds_chave_pai, public.tenancia_coluna(c.tet_ds_tabela), origem), ' '
                      ORDER BY c.tet_ds_tabela)
      INTO corpo FROM public.tenancia_tabela c WHERE c.tet_fl_escopo = 'P' AND to_regclass(c.tet_ds_pai) = pai
                                                 AND to_regclass(c.tet_ds_tabela) IS NOT NULL;
    funcao := 'propaga_' || pai::oid;
    PERFORM public.tenancia_funcao(funcao, 'BEGIN ' || corpo || ' RETURN NULL; END');
    gatilho := format('CREATE TRIGGER tenancia_propaga AFTER UPDATE OF %I ON %s FOR EACH ROW '
                      'WHEN ((old.%I IS DISTINCT FROM new.%I)) EXECUTE FUNCTION tenancia.%I()', origem,
                      public.tenancia_nome_inteiro(pai), origem, origem, funcao);
    PERFORM public.tenancia_gatilho(pai, 'tenancia_propaga', gatilho, gatilho);
  END LOOP;
END
$$;

-- A table's name with its schema, as PostgreSQL writes a trigger's table back.
CREATE OR REPLACE FUNCTION public.tenancia_nome_inteiro(tabela regclass) RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
  SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = tabela
$$;

-- A tenancy trigger's function, made (again) only where its text is not `corpo` already: made again,
-- it would lose the settings its plans take (public.gatilhos_pelo_indice), given again at every start.
CREATE OR REPLACE FUNCTION public.tenancia_funcao(nome text, corpo text) RETURNS boolean
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  f oid := (SELECT p.oid FROM pg_proc p WHERE p.pronamespace = 'tenancia'::regnamespace AND p.proname = nome AND p.pronargs = 0);
BEGIN
  IF f IS NOT NULL AND (SELECT p.prosrc = corpo AND p.prosecdef FROM pg_proc p WHERE p.oid = f) THEN
    PERFORM sigilo.acerta_direitos('pg_proc', f, 'PUBLIC', '{}');
    RETURN false;
  END IF;
  EXECUTE format('CREATE OR REPLACE FUNCTION tenancia.%I() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER '
                 'SET search_path = pg_catalog, public AS %L', nome, corpo);
  EXECUTE format('REVOKE ALL ON FUNCTION tenancia.%I() FROM PUBLIC', nome);
  RETURN true;
END
$$;
REVOKE ALL ON FUNCTION public.tenancia_funcao(text, text) FROM PUBLIC;

-- A table's trigger as `definicao` makes it, made (again) only where the catalog holds another than
-- `como_fica` (as PostgreSQL writes it back).
CREATE OR REPLACE FUNCTION public.tenancia_gatilho(tabela regclass, nome name, definicao text, como_fica text) RETURNS boolean
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  g oid := (SELECT t.oid FROM pg_trigger t WHERE t.tgrelid = tabela AND t.tgname = nome);
BEGIN
  IF g IS NOT NULL AND pg_get_triggerdef(g) = como_fica THEN
    RETURN false;
  END IF;
  IF g IS NOT NULL THEN
    EXECUTE format('DROP TRIGGER %I ON %s', nome, tabela);
  END IF;
  EXECUTE definicao;
  RETURN true;
END
$$;
REVOKE ALL ON FUNCTION public.tenancia_gatilho(regclass, name, text, text) FROM PUBLIC;

CREATE OR REPLACE FUNCTION public.concede_direitos_programa(papel text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  obj record;
  classe char;
  leitura char;
  coluna text;
  regra text;
  funcao text;
  faltam text;
  s text;
  dados text[];
  eu oid := (SELECT oid FROM pg_roles WHERE rolname = current_user);
BEGIN
  IF papel IS NULL OR NOT EXISTS (SELECT FROM pg_roles WHERE rolname = papel) THEN
    RAISE EXCEPTION 'papel % desconhecido', papel;
  END IF;
  IF papel = current_user
     OR EXISTS (SELECT FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member WHERE r.rolname = papel)
     OR EXISTS (SELECT FROM pg_roles WHERE rolname = papel AND (rolsuper OR rolcreaterole OR rolcreatedb OR rolbypassrls)) THEN
    RAISE EXCEPTION 'o papel do programa (%) não pode ser o dono do banco, pertencer a outro papel nem ter atributos de administração', papel;
  END IF;
  PERFORM public.tenancia_descobre();
  SELECT string_agg(x, ', ') INTO faltam FROM public.tenancia_nao_classificadas() x;
  IF faltam IS NOT NULL THEN
    RAISE EXCEPTION 'tabelas sem classificação de acesso: %', faltam
      USING HINT = 'dê a cada tabela uma coluna de empresa ou de rede, ou uma linha em public.tenancia_tabela '
                   '(filha, compartilhada ou do servidor): veja server/README.md';
  END IF;
  SELECT string_agg(tet_ds_tabela, ', ') INTO faltam FROM public.tenancia_tabela
   WHERE tet_fl_ativa <> 'S' AND tet_fl_escopo IN ('E', 'R', 'P') AND to_regclass(tet_ds_tabela) IS NOT NULL;
  IF faltam IS NOT NULL THEN
    RAISE EXCEPTION 'tabelas com a regra de linhas desligada: %', faltam;
  END IF;
  PERFORM public.tenancia_prepara_filhas();

  -- The schemas: used but for the server's own; made in by none but the owner.
  FOR obj IN SELECT n.oid, n.nspname FROM pg_namespace n WHERE n.oid IN (SELECT sigilo.esquemas_do_dono()) LOOP
    PERFORM sigilo.acerta_direitos('pg_namespace', obj.oid, papel,
                                   CASE WHEN obj.nspname IN ('sigilo', 'tenancia') THEN '{}'::text[] ELSE '{USAGE}' END);
  END LOOP;
  PERFORM sigilo.acerta_direitos('pg_namespace', 'public'::regnamespace, 'PUBLIC', '{}', '{CREATE}');
  PERFORM sigilo.acerta_direitos('pg_database', (SELECT d.oid FROM pg_database d WHERE d.datname = current_database()),
                                 'PUBLIC', '{}', '{TEMPORARY}');
  -- What the owner makes later is reached by no one until a start gives it its class.
  IF EXISTS (SELECT FROM pg_default_acl a, aclexplode(a.defaclacl) x
              WHERE a.defaclrole = eu AND a.defaclnamespace = 0 AND x.grantee = (SELECT oid FROM pg_roles WHERE rolname = papel)) THEN
    EXECUTE format('ALTER DEFAULT PRIVILEGES REVOKE ALL ON TABLES FROM %I', papel);
    EXECUTE format('ALTER DEFAULT PRIVILEGES REVOKE ALL ON SEQUENCES FROM %I', papel);
    EXECUTE format('ALTER DEFAULT PRIVILEGES REVOKE ALL ON FUNCTIONS FROM %I', papel);
  END IF;
  IF EXISTS (SELECT FROM pg_policy p WHERE p.polrelid = 'public.usuario'::regclass AND p.polname = 'empresa_da_sessao') THEN
    DROP POLICY empresa_da_sessao ON public.usuario;
  END IF;

  -- Each table by its class; its row rules where it has one.
  FOR obj IN
    SELECT c.oid::regclass AS tabela, c.relrowsecurity, c.relforcerowsecurity, c.relowner = eu AS propria
      FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
     WHERE c.relkind IN ('r', 'p') AND NOT c.relispartition AND n.nspname NOT LIKE 'pg\_%'
       AND n.nspname <> 'information_schema' ORDER BY 1 LOOP
    classe := public.tenancia_classe(obj.tabela);
    IF classe IN ('S', 'C') AND EXISTS (SELECT FROM pg_policy p WHERE p.polrelid = obj.tabela AND p.polname = 'tenancia') THEN
      EXECUTE format('DROP POLICY tenancia ON %s', obj.tabela);
    END IF;
    IF classe = 'S' THEN
      PERFORM sigilo.acerta_direitos('pg_class', obj.tabela, papel, '{}');
      CONTINUE;
    END IF;
    IF NOT obj.relrowsecurity THEN
      EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', obj.tabela);
    END IF;
    IF NOT obj.relforcerowsecurity THEN
      EXECUTE format('ALTER TABLE %s FORCE ROW LEVEL SECURITY', obj.tabela);
    END IF;
    PERFORM sigilo.acerta_regra(obj.tabela, 'acesso_comum', true, 'PUBLIC', 'true', 'true');
    IF classe = 'C' THEN
      PERFORM sigilo.acerta_direitos('pg_class', obj.tabela, papel, '{SELECT}');
      CONTINUE;
    END IF;
    SELECT tet_ds_tabela, tet_fl_leitura INTO s, leitura FROM public.tenancia_tabela WHERE to_regclass(tet_ds_tabela) = obj.tabela;
    coluna := public.tenancia_coluna(s);
    funcao := CASE public.tenancia_escopo_raiz(s) WHEN 'E' THEN 'sessao_empresa' ELSE 'sessao_rede' END;
    -- The session's company or network as the server recorded it, read once per statement (the
    -- sub-select), not once per row.
    regra := format('%I = (SELECT public.%s())', coluna, funcao);
    PERFORM sigilo.acerta_regra(obj.tabela, 'tenancia', false, papel, regra,
                                format('(%I = ( SELECT %s() AS %s))', coluna, funcao, funcao));
    dados := CASE leitura WHEN 'S' THEN '{SELECT}'::text[] WHEN 'A' THEN '{SELECT,UPDATE}' ELSE '{SELECT,INSERT,UPDATE,DELETE}' END;
    PERFORM sigilo.acerta_direitos('pg_class', obj.tabela, papel, dados);
    IF NOT EXISTS (SELECT FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0]
                    WHERE i.indrelid = obj.tabela AND a.attname = coluna) THEN
      EXECUTE format('CREATE INDEX ON %s (%I)', obj.tabela, coluna);
    END IF;
  END LOOP;

  -- The owner's views, read with the reader's rights (but those over the server's own tables, which
  -- answer for the session themselves); every other relation of the owner's schemas, nothing.
  FOR obj IN
    SELECT c.oid::regclass AS objeto, c.relkind, c.reloptions, n.nspname, c.relowner = eu AS propria
      FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
     WHERE n.oid IN (SELECT sigilo.esquemas_do_dono()) AND c.relkind IN ('v', 'm', 'f', 'S', 'p', 'r')
       AND (c.relkind NOT IN ('r', 'p') OR c.relispartition) LOOP
    IF obj.relkind = 'v' AND obj.propria AND obj.nspname NOT IN ('sigilo', 'tenancia') THEN
      IF NOT coalesce(obj.reloptions @> '{security_invoker=true}', false)
         AND NOT EXISTS (SELECT FROM pg_rewrite w JOIN pg_depend d ON d.classid = 'pg_rewrite'::regclass AND d.objid = w.oid
                           JOIN pg_class x ON x.oid = d.refobjid JOIN pg_namespace xn ON xn.oid = x.relnamespace
                          WHERE w.ev_class = obj.objeto AND xn.nspname = 'sigilo') THEN
        EXECUTE format('ALTER VIEW %s SET (security_invoker = true)', obj.objeto);
      END IF;
      PERFORM sigilo.acerta_direitos('pg_class', obj.objeto, papel, '{SELECT}');
    ELSIF obj.propria THEN
      PERFORM sigilo.acerta_direitos('pg_class', obj.objeto, papel, '{}');
    END IF;
  END LOOP;
END
$$;

CREATE OR REPLACE FUNCTION public.restringe_acesso_programa(papel text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  obj record;
  eu oid := (SELECT oid FROM pg_roles WHERE rolname = current_user);
BEGIN
  IF papel IS NULL OR NOT EXISTS (SELECT FROM pg_roles WHERE rolname = papel) THEN
    RAISE EXCEPTION 'papel % desconhecido', papel;
  END IF;
  IF to_regprocedure('public.usa_relogio_da_empresa(bigint, boolean)') IS NOT NULL THEN
    DROP FUNCTION public.usa_relogio_da_empresa(bigint, boolean);
  END IF;
  -- The sequences are the owner's alone: keys are drawn by the database's functions.
  FOR obj IN SELECT c.oid FROM pg_class c WHERE c.relkind = 'S' AND c.relnamespace IN (SELECT sigilo.esquemas_do_dono()) LOOP
    PERFORM sigilo.acerta_direitos('pg_class', obj.oid, papel, '{}');
    PERFORM sigilo.acerta_direitos('pg_class', obj.oid, 'PUBLIC', '{}');
  END LOOP;
  IF EXISTS (SELECT FROM pg_default_acl a, aclexplode(a.defaclacl) x
              WHERE a.defaclrole = eu AND a.defaclobjtype = 'S'
                AND x.grantee IN (0, (SELECT oid FROM pg_roles WHERE rolname = papel))) THEN
    EXECUTE format('ALTER DEFAULT PRIVILEGES REVOKE ALL ON SEQUENCES FROM %I, PUBLIC', papel);
  END IF;
  -- Functions that run as their owner go to the callers their list names; the role calls no other
  -- function of the owner's schemas by a right of its own.
  FOR obj IN
    SELECT p.oid, p.prosecdef, p.proowner = eu AS propria,
           EXISTS (SELECT FROM sigilo.funcao_do_programa l WHERE l.fun_ds_esquema = n.nspname AND l.fun_ds_nome = p.proname) AS listada
      FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
     WHERE n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema' LOOP
    IF obj.listada THEN
      PERFORM sigilo.acerta_direitos('pg_proc', obj.oid, 'PUBLIC', '{}');
      PERFORM sigilo.acerta_direitos('pg_proc', obj.oid, papel, '{EXECUTE}');
    ELSIF obj.prosecdef AND obj.propria THEN
      PERFORM sigilo.acerta_direitos('pg_proc', obj.oid, 'PUBLIC', '{}');
      PERFORM sigilo.acerta_direitos('pg_proc', obj.oid, papel, '{}');
    ELSIF obj.propria AND (SELECT p.pronamespace FROM pg_proc p WHERE p.oid = obj.oid) IN (SELECT sigilo.esquemas_do_dono()) THEN
      PERFORM sigilo.acerta_direitos('pg_proc', obj.oid, papel, '{}');
    END IF;
  END LOOP;
  FOR obj IN SELECT p.polrelid::regclass AS tabela, pg_get_expr(p.polqual, p.polrelid) AS uso,
                  pg_get_expr(p.polwithcheck, p.polrelid) AS grava
             FROM pg_policy p WHERE p.polname = 'tenancia' AND pg_get_expr(p.polqual, p.polrelid) LIKE '%)::integer%' LOOP
    EXECUTE format('ALTER POLICY tenancia ON %s USING (%s) WITH CHECK (%s)', obj.tabela,
                   replace(obj.uso, ')::integer', ')::bigint'), replace(obj.grava, ')::integer', ')::bigint'));
  END LOOP;
END
$$;

CREATE OR REPLACE FUNCTION public.concede_temporarias_geracao(papel text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
BEGIN
  IF papel IS NULL OR NOT EXISTS (SELECT FROM pg_roles WHERE rolname = papel) THEN
    RAISE EXCEPTION 'papel % desconhecido', papel;
  END IF;
  PERFORM sigilo.acerta_direitos('pg_database', (SELECT d.oid FROM pg_database d WHERE d.datname = current_database()),
                                 papel, '{TEMPORARY}', '{CREATE}');
END
$$;

CREATE OR REPLACE FUNCTION public.concede_acesso_pre_login(papel text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  obj record;
  eu oid := (SELECT oid FROM pg_roles WHERE rolname = current_user);
  banco oid := (SELECT d.oid FROM pg_database d WHERE d.datname = current_database());
BEGIN
  IF papel IS NULL OR NOT EXISTS (SELECT FROM pg_roles WHERE rolname = papel) THEN
    RAISE EXCEPTION 'papel % desconhecido', papel;
  END IF;
  -- A role it belongs to could be taken inside a statement (set_config('role', ...)): it belongs to none.
  IF papel = current_user
     OR EXISTS (SELECT FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member WHERE r.rolname = papel)
     OR EXISTS (SELECT FROM pg_roles WHERE rolname = papel AND (rolsuper OR rolcreaterole OR rolcreatedb OR rolbypassrls)) THEN
    RAISE EXCEPTION 'o papel das sessões antes do login (%) não pode ser o dono do banco, pertencer a outro papel nem ter atributos de administração', papel;
  END IF;
  -- The shared code lists and the named actions' schema, nothing else.
  FOR obj IN SELECT n.oid, n.nspname FROM pg_namespace n WHERE n.oid IN (SELECT sigilo.esquemas_do_dono()) LOOP
    PERFORM sigilo.acerta_direitos('pg_namespace', obj.oid, papel,
                                   CASE WHEN obj.nspname IN ('auxiliares', 'acesso') THEN '{USAGE}'::text[] ELSE '{}' END);
  END LOOP;
  FOR obj IN SELECT c.oid, c.relkind, n.nspname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.oid IN (SELECT sigilo.esquemas_do_dono()) AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S') LOOP
    PERFORM sigilo.acerta_direitos('pg_class', obj.oid, papel,
                                   CASE WHEN obj.nspname = 'auxiliares' AND obj.relkind <> 'S' THEN '{SELECT}'::text[] ELSE '{}' END);
  END LOOP;
  FOR obj IN SELECT p.oid, n.nspname, p.proname FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE n.oid IN (SELECT sigilo.esquemas_do_dono()) LOOP
    PERFORM sigilo.acerta_direitos('pg_proc', obj.oid, papel,
                                   CASE WHEN obj.nspname = 'acesso' AND obj.proname IN ('empresas', 'registra_rede')
                                        THEN '{EXECUTE}'::text[] ELSE '{}' END);
  END LOOP;
  IF EXISTS (SELECT FROM pg_default_acl a, aclexplode(a.defaclacl) x
              WHERE a.defaclrole = eu AND a.defaclnamespace = 'auxiliares'::regnamespace
                AND x.grantee = (SELECT oid FROM pg_roles WHERE rolname = papel)) THEN
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA auxiliares REVOKE ALL ON TABLES FROM %I', papel);
  END IF;
  PERFORM sigilo.acerta_direitos('pg_namespace', 'public'::regnamespace, 'PUBLIC', '{}', '{CREATE}');
  PERFORM sigilo.acerta_direitos('pg_database', banco, 'PUBLIC', '{}', '{TEMPORARY}');
  PERFORM sigilo.acerta_direitos('pg_database', banco, papel, '{}', '{TEMPORARY,CREATE}');
  -- The row rules of the self-registration by statements, gone with it.
  FOR obj IN SELECT p.polrelid::regclass AS tabela, p.polname FROM pg_policy p WHERE p.polname IN ('pre_login_insere', 'pre_login_le') LOOP
    EXECUTE format('DROP POLICY %I ON %s', obj.polname, obj.tabela);
  END LOOP;
END
$$;

-- The tables' key record, written only where a table's key changed.
CREATE OR REPLACE FUNCTION sigilo.guarda_chaves_das_tabelas(so regclass DEFAULT NULL) RETURNS integer
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public SET client_min_messages = warning AS $$
DECLARE
  t record;
  feitas integer := 0;
  sequencia regclass;
  nome text;
  raiz char;
  escopo name;
  argumentos text;
  curta boolean;
BEGIN
  PERFORM public.tenancia_descobre();
  FOR t IN
    SELECT c.oid::regclass AS tabela, format('%I.%I', n.nspname, c.relname) AS nome, a.attname, a.attidentity <> '' AS identidade,
           to_regclass(substring(pg_get_expr(d.adbin, d.adrelid) FROM '^(?:public\.)?(?:nextval|chave_nova)\(''([^'']+)''::regclass\)$')) AS padrao,
           pg_get_expr(d.adbin, d.adrelid) ~ '^(public\.)?chave_tirada_pelo_banco\(\)$' AS marcada,
           k.cht_cd_sequencia::regclass AS listada
      FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
      JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
      LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum
      LEFT JOIN sigilo.chave_de_tabela k ON k.cht_cd_tabela = c.oid AND k.cht_ds_coluna = a.attname
     WHERE c.relkind IN ('r', 'p') AND NOT c.relispartition AND (so IS NULL OR c.oid = so)
       AND n.nspname NOT LIKE 'pg\_%' AND n.nspname NOT IN ('information_schema', 'sigilo', 'chaves', 'tenancia', 'acesso')
       AND a.atttypid IN ('int8'::regtype, 'numeric'::regtype)
       AND (a.attidentity <> '' OR pg_get_expr(d.adbin, d.adrelid) ~ '^(public\.)?(nextval|chave_nova)\(''' OR k.cht_cd_tabela IS NOT NULL)
       AND coalesce(public.tenancia_classe(c.oid), '') NOT IN ('C', 'S')
       AND coalesce((SELECT tt.tet_fl_leitura FROM public.tenancia_tabela tt WHERE tt.tet_ds_tabela = format('%I.%I', n.nspname, c.relname)), '')
           NOT IN ('S', 'A')
       AND c.oid NOT IN (SELECT to_regclass(x) FROM unnest(ARRAY['public.rede', 'public.empresa']) x)
  LOOP
    IF t.identidade THEN
      nome := pg_get_serial_sequence(t.tabela::text, t.attname);
      EXECUTE format('ALTER TABLE %s ALTER COLUMN %I DROP IDENTITY', t.tabela, t.attname);
      EXECUTE format('CREATE SEQUENCE %s OWNED BY %s.%I', nome, t.tabela, t.attname);
      EXECUTE format('SELECT setval(%L, greatest(1, (SELECT max(%I) FROM %s)))', nome, t.attname, t.tabela);
      sequencia := to_regclass(nome);
    ELSE
      sequencia := coalesce(t.padrao, t.listada);
    END IF;
    IF NOT coalesce(t.marcada, false) THEN
      EXECUTE format('ALTER TABLE %s ALTER COLUMN %I SET DEFAULT public.chave_tirada_pelo_banco()', t.tabela, t.attname);
    END IF;
    raiz := public.tenancia_escopo_raiz(t.nome);
    escopo := public.tenancia_coluna(t.nome);
    IF coalesce(raiz, '') NOT IN ('E', 'R') OR escopo IS NULL THEN
      raiz := NULL;
      escopo := NULL;
    END IF;
    curta := t.tabela = 'public.usuario'::regclass AND sequencia IS NOT NULL;
    INSERT INTO sigilo.chave_de_tabela (cht_cd_tabela, cht_ds_coluna, cht_cd_sequencia, cht_fl_escopo, cht_ds_escopo, cht_fl_curta)
    VALUES (t.tabela, t.attname, sequencia, raiz, escopo, curta)
    ON CONFLICT (cht_cd_tabela) DO UPDATE SET cht_ds_coluna = EXCLUDED.cht_ds_coluna, cht_cd_sequencia = EXCLUDED.cht_cd_sequencia,
      cht_fl_escopo = EXCLUDED.cht_fl_escopo, cht_ds_escopo = EXCLUDED.cht_ds_escopo, cht_fl_curta = EXCLUDED.cht_fl_curta
    WHERE (sigilo.chave_de_tabela.cht_ds_coluna, sigilo.chave_de_tabela.cht_cd_sequencia, sigilo.chave_de_tabela.cht_fl_escopo,
           sigilo.chave_de_tabela.cht_ds_escopo, sigilo.chave_de_tabela.cht_fl_curta)
          IS DISTINCT FROM (EXCLUDED.cht_ds_coluna, EXCLUDED.cht_cd_sequencia, EXCLUDED.cht_fl_escopo, EXCLUDED.cht_ds_escopo,
                            EXCLUDED.cht_fl_curta);
    -- A short code's trigger is told its sequence.
    argumentos := format('%L, %L, %L', t.attname, coalesce(raiz, ''), coalesce(escopo, ''))
                  || CASE WHEN curta THEN format(', %L', sequencia::text) ELSE '' END;
    CONTINUE WHEN EXISTS (SELECT FROM pg_trigger g WHERE g.tgrelid = t.tabela AND g.tgname = 'zz_chave_da_rede'
                             AND encode(g.tgargs, 'escape') = t.attname || '\000' || coalesce(raiz, '') || '\000' || coalesce(escopo, '') || '\000'
                                 || CASE WHEN curta THEN sequencia::text || '\000' ELSE '' END);
    EXECUTE format('DROP TRIGGER IF EXISTS zz_chave_da_rede ON %s', t.tabela);
    -- Named to fire after the table's other BEFORE triggers, which fill a child's network or set its key.
    EXECUTE format('CREATE TRIGGER zz_chave_da_rede BEFORE INSERT OR UPDATE OF %I ON %s FOR EACH ROW '
                   'EXECUTE FUNCTION sigilo.chave_da_rede(%s)', t.attname, t.tabela, argumentos);
    feitas := feitas + 1;
  END LOOP;
  DELETE FROM sigilo.chave_de_tabela k WHERE NOT EXISTS (SELECT FROM pg_class c WHERE c.oid = k.cht_cd_tabela);
  RETURN feitas;
END
$$;

