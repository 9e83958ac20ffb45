-- A key step never waits for a transaction that stays open, nor makes another wait for it. A block's
-- draw moved its network's count of the table on its row, which the drawing transaction holds to its
-- end: drawn inside a transaction of the program's role left open (a key step there, ten seconds), it
-- held every server's next block of that table, and the network's saves of it stopped until its commit.
-- A draw now takes the count's row only where no other transaction holds it; else it takes slots of
-- the count past every key handed, as a save's own draws do, never waiting (sigilo.tira_chaves_sem_espera).
--
-- And the handed slots' records (sigilo.fatia_de_chaves) go once the count has passed them: no draw
-- reads a slot below the count again (a count's draw goes on from it, a save's from above it and above
-- every stripe), so the record of a slot wholly below it keeps nothing from being handed twice, and the
-- housekeeping takes it away, whatever work made it, committed or rolled back.

CREATE OR REPLACE FUNCTION sigilo.tira_chaves(rede bigint, tabela oid, quantas bigint) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog SET enable_seqscan = off SET jit = off AS $$
DECLARE
  espaco bigint := (SELECT e.esc_nr_espaco FROM sigilo.espaco_de_chaves e WHERE e.red_cd_rede = rede);
  bits integer := (sigilo.leiaute_das_chaves()).bits_da_contagem;
  linhas integer := (sigilo.leiaute_das_chaves()).bits_da_linha;
  parte integer := bits - linhas;  -- a part holds 2^parte keys
  linha bigint := sigilo.linha_do_tempo();
  inicio bigint := ((linha - 1) % (1::bigint << linhas)) << parte;
  w bigint := sigilo.tamanho_da_fatia();
  contagem bigint;
  passa bigint;
  k bigint;
  presa boolean := false;
BEGIN
  IF espaco IS NULL THEN
    RAISE EXCEPTION 'a rede % não tem espaço de chaves (a empresa desta sessão não está numa rede)', rede
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF quantas IS NULL OR quantas < 1 OR quantas > 100000 THEN
    RAISE EXCEPTION 'um passo de chaves tira de 1 a 100000 chaves; foram pedidas %', quantas USING ERRCODE = '54000';
  END IF;
  -- The count's row only where no other open transaction holds it, nor is making it: one that holds it,
  -- however long it stays open, is passed by, and the draw takes slots past every count handed instead.
  -- Another block's draw holds it a moment (a few milliseconds, as the servers draw): the draw asks again
  -- for that long before it goes by.
  FOR tentativa IN 1 .. 20 LOOP
    PERFORM FROM sigilo.contagem_de_chaves c WHERE c.red_cd_rede = rede AND c.cdc_cd_tabela = tabela FOR UPDATE SKIP LOCKED;
    presa := FOUND;
    EXIT WHEN presa OR NOT EXISTS (SELECT FROM sigilo.contagem_de_chaves c WHERE c.red_cd_rede = rede AND c.cdc_cd_tabela = tabela);
    IF tentativa = 20 THEN
      RETURN sigilo.tira_chaves_sem_espera(rede, tabela, quantas);
    END IF;
    PERFORM pg_sleep(0.001);
  END LOOP;
  IF NOT presa AND NOT pg_try_advisory_xact_lock(hashtextextended('contagem:' || rede || ':' || tabela, 0)) THEN
    RETURN sigilo.tira_chaves_sem_espera(rede, tabela, quantas);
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
  LOOP
    IF contagem >= (1::bigint << bits) THEN
      RAISE EXCEPTION 'a rede tirou todas as chaves da tabela %', tabela::regclass USING ERRCODE = '54000';
    END IF;
    passa := NULL;
    k := sigilo.alto_das_chaves(rede, tabela, linha, inicio, parte, false);
    IF contagem - quantas + 1 <= k THEN
      passa := k;
    ELSE
      FOR k IN (contagem - quantas) / w .. (contagem - 1) / w LOOP
        IF NOT sigilo.toma_fatia(rede, tabela, k, true) THEN
          passa := (k + 1) * w;
          EXIT;
        END IF;
      END LOOP;
    END IF;
    EXIT WHEN passa IS NULL;
    UPDATE sigilo.contagem_de_chaves c SET cdc_nr_contagem = passa + quantas
     WHERE c.red_cd_rede = rede AND c.cdc_cd_tabela = tabela
    RETURNING c.cdc_nr_contagem INTO contagem;
  END LOOP;
  RETURN (espaco << bits) | (contagem - quantas + 1);
END
$$;

CREATE OR REPLACE FUNCTION sigilo.arruma_fatias(limite integer DEFAULT 10000) RETURNS bigint
LANGUAGE sql SET search_path = pg_catalog AS $$
  WITH passadas AS (
    SELECT f.ctid FROM sigilo.fatia_de_chaves f
      JOIN sigilo.contagem_de_chaves c ON c.red_cd_rede = f.red_cd_rede AND c.cdc_cd_tabela = f.fac_cd_tabela
     WHERE (f.fac_nr_fatia + 1) * sigilo.tamanho_da_fatia() <= c.cdc_nr_contagem
     LIMIT limite FOR UPDATE OF f SKIP LOCKED),
  tiradas AS (DELETE FROM sigilo.fatia_de_chaves f USING passadas p WHERE f.ctid = p.ctid RETURNING 1)
  SELECT count(*) FROM tiradas
$$;
REVOKE ALL ON FUNCTION sigilo.arruma_fatias(integer) FROM PUBLIC;
