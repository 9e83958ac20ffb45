-- A network's administrator registers its branches one by one, and each joins the server's company
-- list: a day's registrations of one network are bounded, so no session can fill the server's list
-- (and every login window's) with companies. Counted where the registration is recorded, inside the
-- registering transaction, with the network's registrations taken one after another.
CREATE OR REPLACE FUNCTION sigilo.filiais_por_dia() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  limite CONSTANT integer := 50;
BEGIN
  PERFORM pg_catalog.pg_advisory_xact_lock(1550, (NEW.red_cd_rede % 2147483647)::integer);
  IF (SELECT count(*) FROM sigilo.empresa_registro
       WHERE red_cd_rede = NEW.red_cd_rede AND reg_fl_origem = 'F'
         AND reg_ts_registro > LOCALTIMESTAMP - interval '1 day') >= limite THEN
    RAISE EXCEPTION 'Esta rede já cadastrou % filiais nas últimas 24 horas; cadastre as próximas amanhã. Nada foi cadastrado.',
      limite USING ERRCODE = 'QV429';
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION sigilo.filiais_por_dia() FROM PUBLIC;

CREATE INDEX IF NOT EXISTS empresa_registro_rede ON sigilo.empresa_registro (red_cd_rede, reg_ts_registro)
  WHERE reg_fl_origem = 'F';
DROP TRIGGER IF EXISTS filiais_por_dia ON sigilo.empresa_registro;
CREATE TRIGGER filiais_por_dia BEFORE INSERT ON sigilo.empresa_registro
  FOR EACH ROW WHEN (NEW.reg_fl_origem = 'F') EXECUTE FUNCTION sigilo.filiais_por_dia();
