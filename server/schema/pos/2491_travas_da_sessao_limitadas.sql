-- No function the program's role may call takes a lock on a key its caller chooses, nor one that
-- outlives its statement's transaction, in the one lock table every session of the cluster shares:
-- a session that filled it (one lock of its own for each of 20,000 numbers it named) made every other
-- session's first write fail (53200, "out of shared memory"), every network's saves and logins with it,
-- since a transaction takes an entry of that table for its own id, and the key draws theirs.
--   - What a numbering guards (a fiscal document's series, a bank's remittances, a code of a table's
--     scope) is held by a row of its own (sigilo.trava_de_numeracao), locked to the commit as the
--     guard always was: a row's lock lives in the row, not in the shared table, so however many series a
--     transaction holds, no other session pays for them. The rows are of the scope the caller's session
--     serves (its company, or its network for a network's codes), a hundred thousand at most each.
--   - A tax file's generation holds its kind and company by a row too (sigilo.geracao_em_curso), for its
--     transaction, which now writes the file's history before it ends; the server reads again, in a new
--     snapshot, when it had to wait for the generation before (40001 from public.trava_geracao). The
--     lock of the session that outlived the transaction (and a kind of any number) is gone, and with it
--     public.solta_geracao.
--   - The key draws take slots of a network's count by locks that never wait, each for its transaction
--     (sigilo.toma_fatia): a transaction that holds past 1,024 slots (four million keys, four times what
--     a request may draw) is refused (54000), so one session's draws too hold a bounded part of the table.

CREATE TABLE IF NOT EXISTS sigilo.trava_de_numeracao (
  tdn_cd_escopo bigint NOT NULL,
  tdn_ds_numeracao text NOT NULL,
  PRIMARY KEY (tdn_cd_escopo, tdn_ds_numeracao)
);
REVOKE ALL ON sigilo.trava_de_numeracao FROM PUBLIC;
-- How many numberings each scope keeps: counted as each is made, so the bound costs nothing after.
CREATE TABLE IF NOT EXISTS sigilo.numeracoes_do_escopo (
  nde_cd_escopo bigint PRIMARY KEY,
  nde_qt_numeracoes bigint NOT NULL DEFAULT 0
);
REVOKE ALL ON sigilo.numeracoes_do_escopo FROM PUBLIC;

-- Holds `numeracao` of the scope `escopo` (a company's or network's key; 0 for the owner's own work)
-- until the transaction ends: the second of two waits for the first.
CREATE OR REPLACE FUNCTION sigilo.trava_da_numeracao(escopo bigint, numeracao text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog SET enable_seqscan = off SET jit = off AS $$
BEGIN
  IF numeracao IS NULL OR length(numeracao) > 200 THEN
    RAISE EXCEPTION 'numeração sem nome ou de nome longo demais (até 200 caracteres)' USING ERRCODE = '22023';
  END IF;
  PERFORM FROM sigilo.trava_de_numeracao t WHERE t.tdn_cd_escopo = escopo AND t.tdn_ds_numeracao = numeracao FOR UPDATE;
  IF FOUND THEN
    RETURN;
  END IF;
  INSERT INTO sigilo.trava_de_numeracao (tdn_cd_escopo, tdn_ds_numeracao) VALUES (escopo, numeracao) ON CONFLICT DO NOTHING;
  IF FOUND THEN
    INSERT INTO sigilo.numeracoes_do_escopo AS n (nde_cd_escopo, nde_qt_numeracoes) VALUES (escopo, 1)
    ON CONFLICT (nde_cd_escopo) DO UPDATE SET nde_qt_numeracoes = n.nde_qt_numeracoes + 1;
    IF (SELECT n.nde_qt_numeracoes FROM sigilo.numeracoes_do_escopo n WHERE n.nde_cd_escopo = escopo) > 100000 THEN
      RAISE EXCEPTION 'a empresa já guarda 100000 numerações' USING ERRCODE = '54000';
    END IF;
  END IF;
  PERFORM FROM sigilo.trava_de_numeracao t WHERE t.tdn_cd_escopo = escopo AND t.tdn_ds_numeracao = numeracao FOR UPDATE;
END
$$;
REVOKE ALL ON FUNCTION sigilo.trava_da_numeracao(bigint, text) FROM PUBLIC;

CREATE OR REPLACE FUNCTION public.trava_numeracao(numeracao text) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT sigilo.trava_da_numeracao(coalesce(public.sessao_empresa(), 0), numeracao)
$$;

CREATE TABLE IF NOT EXISTS sigilo.geracao_em_curso (
  gec_nr_tipo integer NOT NULL,
  gec_cd_empresa bigint NOT NULL,
  gec_nr_vezes bigint NOT NULL DEFAULT 0,
  PRIMARY KEY (gec_nr_tipo, gec_cd_empresa)
);
REVOKE ALL ON sigilo.geracao_em_curso FROM PUBLIC;

-- The generation of a tax file of kind `classe` (the Sintegra, the two EFD files, the monthly package)
-- for the session's company, held until its transaction ends. Called first in a REPEATABLE READ
-- transaction: where another generation of that kind and company ended after the transaction's snapshot
-- (this one waited for it), it fails with 40001 and the transaction is to be made again, so that every
-- generation reads what the one before it wrote.
CREATE OR REPLACE FUNCTION public.trava_geracao(classe integer, empresa bigint) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  IF empresa IS DISTINCT FROM public.sessao_empresa() THEN
    RAISE EXCEPTION 'A geração só pode travar a empresa da sessão.' USING ERRCODE = '42501';
  END IF;
  IF classe IS NULL OR classe NOT IN (165001, 165002, 165003, 165004) THEN
    RAISE EXCEPTION 'geração de arquivo desconhecida: %', classe USING ERRCODE = '22023';
  END IF;
  -- An older server asks outside its generation's transaction, which writes nothing: it is let through
  -- unheld (and its release, a function no longer there, fails unheard) until it is started again.
  IF current_setting('transaction_read_only') = 'on' THEN
    RETURN;
  END IF;
  INSERT INTO sigilo.geracao_em_curso (gec_nr_tipo, gec_cd_empresa) VALUES (classe, empresa) ON CONFLICT DO NOTHING;
  PERFORM FROM sigilo.geracao_em_curso g WHERE g.gec_nr_tipo = classe AND g.gec_cd_empresa = empresa FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'outra geração deste arquivo terminou: leia de novo' USING ERRCODE = '40001';
  END IF;
  UPDATE sigilo.geracao_em_curso g SET gec_nr_vezes = g.gec_nr_vezes + 1 WHERE g.gec_nr_tipo = classe AND g.gec_cd_empresa = empresa;
END
$$;

DROP FUNCTION IF EXISTS public.solta_geracao(integer, bigint);
DELETE FROM sigilo.funcao_do_programa WHERE fun_ds_esquema = 'public' AND fun_ds_nome = 'solta_geracao';

-- An order of the shop online is imported once per company.
CREATE OR REPLACE FUNCTION public.pedido_tray_unico() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public SET enable_seqscan = off SET jit = off AS $$
DECLARE
  empresa bigint;
BEGIN
  SELECT ped_cd_empresa INTO empresa FROM public.pedido WHERE ped_cd_pedido = NEW.ptr_cd_pedido;
  PERFORM sigilo.trava_da_numeracao(coalesce(empresa, 0), 'pedido_tray:' || coalesce(NEW.ptr_cd_idpedidotray::text, ''));
  IF EXISTS (SELECT 1 FROM public.pedido_tray t JOIN public.pedido p ON p.ped_cd_pedido = t.ptr_cd_pedido
              WHERE t.ptr_cd_idpedidotray = NEW.ptr_cd_idpedidotray AND p.ped_cd_empresa = empresa
                AND t.ptr_cd_pedido <> NEW.ptr_cd_pedido) THEN
    RAISE EXCEPTION 'Pedido % do E-commerce já importado.', NEW.ptr_cd_idpedidotray USING ERRCODE = 'unique_violation';
  END IF;
  RETURN NEW;
END
$$;

CREATE OR REPLACE FUNCTION public.nfs_numero_livre() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public SET enable_seqscan = off SET jit = off AS $$
BEGIN
  IF NEW.nfs_cd_serie IS NULL THEN
    RETURN NEW;
  END IF;
  PERFORM sigilo.trava_da_numeracao(coalesce(NEW.nfs_cd_empresa, 0), concat_ws(':', 'nfs', NEW.nfs_fl_ambiente));
  IF NEW.nfs_cd_numero IS NULL OR NEW.nfs_cd_numero <= 0
     OR EXISTS (SELECT 1 FROM public.nfs n
                 WHERE n.nfs_cd_empresa = NEW.nfs_cd_empresa AND n.nfs_fl_ambiente = NEW.nfs_fl_ambiente
                   AND n.nfs_cd_serie = NEW.nfs_cd_serie AND n.nfs_cd_numero = NEW.nfs_cd_numero)
     OR EXISTS (SELECT 1 FROM public.nfs_inutilizado i
                 WHERE i.inu_cd_empresa = NEW.nfs_cd_empresa AND i.inu_fl_ambiente = NEW.nfs_fl_ambiente
                   AND i.inu_cd_serie = public.nfs_serie_inteira(NEW.nfs_cd_serie)
                   AND i.inu_cd_nfse = NEW.nfs_cd_numero) THEN
    NEW.nfs_cd_numero := 1 + GREATEST(
      (SELECT COALESCE(max(n.nfs_cd_numero), 0) FROM public.nfs n
        WHERE n.nfs_cd_empresa = NEW.nfs_cd_empresa AND n.nfs_fl_ambiente = NEW.nfs_fl_ambiente
          AND n.nfs_cd_serie = NEW.nfs_cd_serie),
      (SELECT COALESCE(max(i.inu_cd_nfse), 0) FROM public.nfs_inutilizado i
        WHERE i.inu_cd_empresa = NEW.nfs_cd_empresa AND i.inu_fl_ambiente = NEW.nfs_fl_ambiente
          AND i.inu_cd_serie = public.nfs_serie_inteira(NEW.nfs_cd_serie)));
  END IF;
  IF COALESCE(NEW.nfs_cd_numero_rps, 0) > 0
     AND EXISTS (SELECT 1 FROM public.nfs n
                  WHERE n.nfs_cd_empresa = NEW.nfs_cd_empresa AND n.nfs_fl_ambiente = NEW.nfs_fl_ambiente
                    AND n.nfs_cd_serie_rps IS NOT DISTINCT FROM NEW.nfs_cd_serie_rps
                    AND n.nfs_cd_numero_rps = NEW.nfs_cd_numero_rps) THEN
    NEW.nfs_cd_numero_rps := 1 + (SELECT COALESCE(max(n.nfs_cd_numero_rps), 0) FROM public.nfs n
                                   WHERE n.nfs_cd_empresa = NEW.nfs_cd_empresa
                                     AND n.nfs_fl_ambiente = NEW.nfs_fl_ambiente
                                     AND n.nfs_cd_serie_rps IS NOT DISTINCT FROM NEW.nfs_cd_serie_rps);
  END IF;
  RETURN NEW;
END
$$;

CREATE OR REPLACE FUNCTION public.numera_codigo_externo() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public SET enable_seqscan = off SET jit = off AS $_$
DECLARE
  coluna text := TG_ARGV[0];
  escopo text := TG_ARGV[1];
  linha jsonb := to_jsonb(NEW);
  valor bigint := (linha ->> escopo)::bigint;
  proximo bigint;
BEGIN
  IF linha ->> coluna IS NOT NULL THEN
    RETURN NEW;
  END IF;
  PERFORM sigilo.trava_da_numeracao(coalesce(valor, 0), 'codigo:' || TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME);
  -- The highest code as the index's last entry of the scope: one entry read, not the scope's rows.
  EXECUTE format('SELECT %1$I FROM %2$I.%3$I WHERE %4$s AND %1$I IS NOT NULL ORDER BY %5$I DESC, %1$I DESC LIMIT 1',
                 coluna, TG_TABLE_SCHEMA, TG_TABLE_NAME,
                 CASE WHEN valor IS NULL THEN format('%I IS NULL', escopo) ELSE format('%I = $1', escopo) END,
                 escopo)
     INTO proximo USING valor;
  RETURN jsonb_populate_record(NEW, jsonb_build_object(coluna, COALESCE(proximo, 0) + 1));
END
$_$;

CREATE OR REPLACE FUNCTION sigilo.toma_fatia(rede bigint, tabela oid, fatia bigint, contagem boolean) RETURNS boolean
LANGUAGE plpgsql SET search_path = pg_catalog SET enable_seqscan = off SET jit = off AS $$
BEGIN
  IF NOT pg_try_advisory_xact_lock(hashtextextended('chave:' || rede || ':' || tabela || ':' || fatia, 0)) THEN
    RETURN false;
  END IF;
  INSERT INTO sigilo.fatia_de_chaves (red_cd_rede, fac_cd_tabela, fac_nr_fatia, fac_fl_contagem)
  VALUES (rede, tabela, fatia, contagem) ON CONFLICT DO NOTHING;
  IF FOUND AND (SELECT count(*) FROM pg_catalog.pg_locks l WHERE l.pid = pg_backend_pid() AND l.locktype = 'advisory') > 1024 THEN
    RAISE EXCEPTION 'uma transação tira no máximo 1024 fatias de % chaves sem as gravar; grave em partes',
      sigilo.tamanho_da_fatia() USING ERRCODE = '54000';
  END IF;
  RETURN FOUND OR (contagem AND EXISTS (SELECT FROM sigilo.fatia_de_chaves f WHERE f.red_cd_rede = rede
                                          AND f.fac_cd_tabela = tabela AND f.fac_nr_fatia = fatia AND f.fac_fl_contagem));
END
$$;
