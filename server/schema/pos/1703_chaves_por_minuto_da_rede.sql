-- A network's keys are bounded by the minute too: past 1,000,000 in a minute its key steps (and the
-- draws its requests' statements make by the thousand) are refused before any key is drawn, so one
-- network's storm of steps of 100,000 costs the server a refusal, not the draws. The counts of past
-- hours and minutes go by the server's housekeeping, not inside a tenant's request.
CREATE TABLE IF NOT EXISTS sigilo.chave_contagem_minuto (
  red_cd_rede bigint NOT NULL,
  chm_ts_minuto timestamp NOT NULL,
  chm_qt_chaves bigint NOT NULL DEFAULT 0,
  PRIMARY KEY (red_cd_rede, chm_ts_minuto)
);

CREATE OR REPLACE FUNCTION sigilo.conta_chaves(rede bigint, quantas bigint) RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  total bigint;
BEGIN
  INSERT INTO sigilo.chave_contagem_minuto AS c (red_cd_rede, chm_ts_minuto, chm_qt_chaves)
  VALUES (rede, date_trunc('minute', now()), quantas)
  ON CONFLICT (red_cd_rede, chm_ts_minuto) DO UPDATE SET chm_qt_chaves = c.chm_qt_chaves + EXCLUDED.chm_qt_chaves
  RETURNING chm_qt_chaves INTO total;
  IF total > 1000000 THEN
    RAISE EXCEPTION 'a rede já tirou % chaves neste minuto; o limite é de 1000000 por minuto', total - quantas
      USING ERRCODE = '54000';
  END IF;
  INSERT INTO sigilo.chave_contagem AS c (red_cd_rede, chc_ts_hora, chc_qt_chaves)
  VALUES (rede, date_trunc('hour', now()), quantas)
  ON CONFLICT (red_cd_rede, chc_ts_hora) DO UPDATE SET chc_qt_chaves = c.chc_qt_chaves + EXCLUDED.chc_qt_chaves
  RETURNING chc_qt_chaves INTO total;
  IF total > 10000000 THEN
    RAISE EXCEPTION 'a rede já tirou % chaves nesta hora; o limite é de 10000000', total - quantas
      USING ERRCODE = '54000';
  END IF;
END
$$;
REVOKE ALL ON FUNCTION sigilo.conta_chaves(bigint, bigint) FROM PUBLIC;

-- The housekeeping's pass (see 1700), with the counts of past minutes and days.
CREATE OR REPLACE FUNCTION sigilo.arruma_chaves(ociosa interval) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public AS $$
DECLARE
  n bigint;
  total bigint := 0;
BEGIN
  LOOP
    DELETE FROM sigilo.chave_faixa WHERE chf_cd_faixa IN (
      SELECT f.chf_cd_faixa FROM sigilo.chave_faixa f
       WHERE f.chf_ts_entrega < LOCALTIMESTAMP - (sigilo.chave_limites()).validade
          OR NOT EXISTS (SELECT FROM sigilo.sessao s WHERE s.ses_ds_hash = f.ses_ds_hash)
       LIMIT 5000);
    GET DIAGNOSTICS n = ROW_COUNT;
    total := total + n;
    EXIT WHEN n < 5000;
  END LOOP;
  DELETE FROM sigilo.sessao WHERE ses_ts_uso < now() - ociosa;
  DELETE FROM sigilo.chave_contagem_minuto WHERE chm_ts_minuto < date_trunc('minute', now()) - interval '1 hour';
  DELETE FROM sigilo.chave_contagem WHERE chc_ts_hora < date_trunc('hour', now()) - interval '1 day';
  RETURN total;
END
$$;
REVOKE ALL ON FUNCTION sigilo.arruma_chaves(interval) FROM PUBLIC;
