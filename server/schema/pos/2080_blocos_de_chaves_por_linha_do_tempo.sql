-- A network's keys are handed by the servers from blocks they hold in memory: a server draws a block
-- of a table's count in one short transaction of its own (public.bloco_de_chaves) and hands its keys
-- to the network's saves without going to the database again, so a network's saves into one table
-- never wait for one another on its count's row; the block grows with the network's pace. A server
-- that stops loses the rest of its blocks: gaps, never a key twice.
--
-- A block is never handed twice, whatever the replication does. Its draw commits on the synchronous
-- standbys as well (synchronous_commit on for that transaction, whatever the cluster's or the role's
-- default). And a count is of the database's timeline: a promoted standby starts a timeline of its
-- own (higher than any before it), and a timeline draws a count last drawn by another only past a
-- fence: from its own part of the count, and at least a whole part past the count it finds, whichever
-- is higher. So a block the old primary drew after the standby's last replayed draw, lost with it and
-- perhaps already in a workstation's hands, is never drawn again: it lies in the old timeline's part
-- (below the new one's), or within a part past what the standby replayed. The first draw of a table
-- on a timeline starts at that timeline's part.
--
-- The layout, in one place (sigilo.leiaute_das_chaves, which the server reads too):
--
--     key = space × 2^32 + n       space: 31 bits (2 .. 2^31 - 1)     n: 32 bits (1 .. 2^32 - 1)
--     n's 7 high bits: the part of the timeline that first drew it (2^25 = 33,554,432 keys a part)
--
-- Timelines 1 to 128 have parts of their own, the 129th the first part again and so on: the keys an
-- old primary lost are of the timeline just before the new one, never 128 timelines back. A timeline
-- whose table runs past its part draws on into the next parts; a table's count lasts through at most
-- 127 promotions it is drawn across (each spends at least a part of it), less what its network took,
-- and past its last key (2^32 - 1) its draws are refused (54000), the network's table alone, never a
-- key twice. The guarantee holds while the keys a lost primary drew unseen by its standby stayed
-- within its own part or were fewer than a part (2^25) of one table of one network: some eight
-- thousand of the largest blocks, hours of a network's saves with the standby dropped.
--
-- The row check stays in the database (sigilo.chave_da_rede): a row the program's role writes carries
-- a key of its session's network's space, however the server handed it.

CREATE OR REPLACE FUNCTION sigilo.leiaute_das_chaves(OUT bits_do_espaco integer, OUT bits_da_contagem integer,
                                                     OUT bits_da_linha integer)
LANGUAGE sql IMMUTABLE AS $$ SELECT 31, 32, 7 $$;
REVOKE ALL ON FUNCTION sigilo.leiaute_das_chaves() FROM PUBLIC;

-- A network's space, drawn as its row is written (see 2040), within the layout's bits.
CREATE OR REPLACE FUNCTION sigilo.da_espaco_de_chaves() RETURNS trigger
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  ultimo bigint := (1::bigint << (sigilo.leiaute_das_chaves()).bits_do_espaco) - 1;
  espaco bigint;
BEGIN
  IF EXISTS (SELECT FROM sigilo.espaco_de_chaves e WHERE e.red_cd_rede = NEW.red_cd_rede) THEN
    RETURN NULL;
  END IF;
  espaco := sigilo.tira_numero_de_cadastro('espaco');
  IF espaco > ultimo THEN
    RAISE EXCEPTION 'o servidor já deu todos os seus % espaços de chaves; nenhuma rede nova cabe nele', ultimo - 1
      USING ERRCODE = '54000';
  END IF;
  INSERT INTO sigilo.espaco_de_chaves (red_cd_rede, esc_nr_espaco) VALUES (NEW.red_cd_rede, espaco);
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION sigilo.da_espaco_de_chaves() FROM PUBLIC;

-- The timeline the primary writes on (a promotion starts a new one, higher than any before it): the
-- first eight hexadecimal digits of the name of the WAL file it writes.
CREATE OR REPLACE FUNCTION sigilo.linha_do_tempo() RETURNS bigint
LANGUAGE sql VOLATILE SET search_path = pg_catalog AS $$
  SELECT ('x' || substr(pg_walfile_name(pg_current_wal_lsn()), 1, 8))::bit(32)::bigint
$$;
REVOKE ALL ON FUNCTION sigilo.linha_do_tempo() FROM PUBLIC;

-- The timeline of a table's last draw (a count written by hand, the timeline it is written on).
ALTER TABLE sigilo.contagem_de_chaves ADD COLUMN IF NOT EXISTS cdc_nr_linha bigint;
UPDATE sigilo.contagem_de_chaves SET cdc_nr_linha = sigilo.linha_do_tempo() WHERE cdc_nr_linha IS NULL;
ALTER TABLE sigilo.contagem_de_chaves ALTER COLUMN cdc_nr_linha SET DEFAULT sigilo.linha_do_tempo(),
  ALTER COLUMN cdc_nr_linha SET NOT NULL;

-- `quantas` keys of network `rede` for table `tabela`: the first of the run (the others follow it),
-- past the fence of the timeline the primary writes on. One statement on the network's row.
CREATE OR REPLACE FUNCTION sigilo.tira_chaves(rede bigint, tabela oid, quantas bigint) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  espaco bigint := (SELECT e.esc_nr_espaco FROM sigilo.espaco_de_chaves e WHERE e.red_cd_rede = rede);
  bits integer := (sigilo.leiaute_das_chaves()).bits_da_contagem;
  linhas integer := (sigilo.leiaute_das_chaves()).bits_da_linha;
  parte integer := bits - linhas;  -- a part holds 2^parte keys
  linha bigint := sigilo.linha_do_tempo();
  inicio bigint := ((linha - 1) % (1::bigint << linhas)) << parte;
  contagem bigint;
BEGIN
  IF espaco IS NULL THEN
    RAISE EXCEPTION 'a rede % não tem espaço de chaves (a empresa desta sessão não está numa rede)', rede
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF quantas IS NULL OR quantas < 1 OR quantas > 100000 THEN
    RAISE EXCEPTION 'um passo de chaves tira de 1 a 100000 chaves; foram pedidas %', quantas USING ERRCODE = '54000';
  END IF;
  INSERT INTO sigilo.contagem_de_chaves AS c (red_cd_rede, cdc_cd_tabela, cdc_nr_contagem, cdc_nr_linha)
  VALUES (rede, tabela, inicio + quantas, linha)
  ON CONFLICT (red_cd_rede, cdc_cd_tabela) DO UPDATE SET
    cdc_nr_contagem = CASE
      WHEN c.cdc_nr_linha = EXCLUDED.cdc_nr_linha THEN c.cdc_nr_contagem
      ELSE greatest(inicio, c.cdc_nr_contagem + (1::bigint << parte))
    END + quantas,
    cdc_nr_linha = EXCLUDED.cdc_nr_linha
  RETURNING c.cdc_nr_contagem INTO contagem;
  IF contagem >= (1::bigint << bits) THEN
    RAISE EXCEPTION 'a rede tirou todas as chaves da tabela %', tabela::regclass USING ERRCODE = '54000';
  END IF;
  RETURN (espaco << bits) | (contagem - quantas + 1);
END
$$;
REVOKE ALL ON FUNCTION sigilo.tira_chaves(bigint, oid, bigint) FROM PUBLIC;

-- A server's block: `quantas` keys of `tabela` for the session's network, in a transaction that
-- commits on the synchronous standbys too; with `conta`, counted against its keys of the minute and of
-- the hour (a block for key steps: the keys a save's rows take by their default are counted only where
-- its statements draw them by the thousand, public.conta_chaves). Answers
-- "first:oid" (the block's first key, the others follow it; the table's oid, which names its run in
-- the save's transaction), or null for a table whose keys are no network's count (a user's code, drawn
-- from its sequence by public.passo_de_chaves). A table the session does not take keys of is refused
-- as a key step's is.
CREATE OR REPLACE FUNCTION public.bloco_de_chaves(tabela text, quantas bigint, conta boolean) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  rede bigint := (sigilo.rede_da_sessao()).rede;
  alvo regclass := sigilo.tabela_das_chaves(tabela, session_user);
BEGIN
  IF rede IS NULL THEN
    RAISE EXCEPTION 'um passo de chaves pede uma sessão que o servidor guarde' USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF alvo IS NULL THEN
    RAISE EXCEPTION 'esta sessão não recebe chaves da tabela %', tabela USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF sigilo.sequencia_da_tabela(alvo) IS NOT NULL THEN
    RETURN NULL;
  END IF;
  IF quantas IS NULL OR quantas < 1 OR quantas > 100000 THEN
    RAISE EXCEPTION 'um passo de chaves tira de 1 a 100000 chaves; foram pedidas %', quantas USING ERRCODE = '54000';
  END IF;
  IF conta THEN
    PERFORM sigilo.conta_chaves(rede, quantas);
  END IF;
  PERFORM set_config('synchronous_commit', 'on', true);
  RETURN sigilo.tira_chaves(rede, alvo::oid, quantas) || ':' || alvo::oid;
END
$$;
REVOKE ALL ON FUNCTION public.bloco_de_chaves(text, bigint, boolean) FROM PUBLIC;
INSERT INTO sigilo.funcao_do_programa (fun_ds_esquema, fun_ds_nome, fun_fl_comando) VALUES ('public', 'bloco_de_chaves', 'N')
ON CONFLICT (fun_ds_esquema, fun_ds_nome) DO UPDATE SET fun_fl_comando = EXCLUDED.fun_fl_comando;

-- A table made while the servers run (a migration of another server's start, a helper table) reaches
-- the program's role only through its rights, given by public.concede_acesso_programa: that is where
-- its key is registered too, in the same step, so its first save takes its network's keys and no
-- server needs to start again. The rights themselves are public.concede_direitos_programa's.
DO $$
BEGIN
  IF to_regprocedure('public.concede_direitos_programa(text)') IS NULL THEN
    ALTER FUNCTION public.concede_acesso_programa(text) RENAME TO concede_direitos_programa;
  END IF;
END
$$;
REVOKE ALL ON FUNCTION public.concede_direitos_programa(text) FROM PUBLIC;

-- A table another session drops while the catalog is read is gone at the next reading: tried again.
CREATE OR REPLACE FUNCTION public.concede_acesso_programa(papel text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
BEGIN
  FOR tentativa IN 1..5 LOOP
    BEGIN
      PERFORM sigilo.guarda_chaves_das_tabelas();
      EXIT;
    EXCEPTION WHEN OTHERS THEN
      IF tentativa = 5 THEN
        RAISE;
      END IF;
    END;
  END LOOP;
  PERFORM public.concede_direitos_programa(papel);
END
$$;
REVOKE ALL ON FUNCTION public.concede_acesso_programa(text) FROM PUBLIC;
