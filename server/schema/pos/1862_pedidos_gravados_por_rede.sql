-- A network's recorded saves (their identities and answers, sigilo.pedido_gravado) are bounded: past
-- `limite` of them the oldest go, and so do those of over a day of a network that saves no more (its
-- own saves take its day-old ones only while it saves). Run by the server's housekeeping on its own
-- connection, one network after another by the table's key, so that no save pays for another
-- network's records; a network's bound is what a retried save needs many times over (the program
-- sends a save again for 30 s), so a flood of one network's saves cannot fill the database.
CREATE OR REPLACE FUNCTION sigilo.arruma_pedidos(limite integer) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  rede bigint;
  levados bigint := 0;
  n bigint;
BEGIN
  IF limite IS NULL OR limite < 1 THEN
    RAISE EXCEPTION 'limite de gravações por rede inválido: %', limite USING ERRCODE = '22023';
  END IF;
  rede := (SELECT min(g.red_cd_rede) FROM sigilo.pedido_gravado g);
  WHILE rede IS NOT NULL LOOP
    DELETE FROM sigilo.pedido_gravado g
     WHERE g.red_cd_rede = rede AND g.ped_ts_gravado < now() - interval '1 day';
    GET DIAGNOSTICS n = ROW_COUNT;
    levados := levados + n;
    DELETE FROM sigilo.pedido_gravado g
     WHERE g.ctid = ANY (ARRAY(SELECT v.ctid FROM sigilo.pedido_gravado v WHERE v.red_cd_rede = rede
                                ORDER BY v.ped_ts_gravado DESC, v.ped_ds_pedido OFFSET limite));
    GET DIAGNOSTICS n = ROW_COUNT;
    levados := levados + n;
    rede := (SELECT min(g.red_cd_rede) FROM sigilo.pedido_gravado g WHERE g.red_cd_rede > rede);
  END LOOP;
  RETURN levados;
END
$$;
REVOKE ALL ON FUNCTION sigilo.arruma_pedidos(integer) FROM PUBLIC;
