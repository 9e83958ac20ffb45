-- The times of the companies' and networks' tables that the database writes or compares with its
-- own clock are instants: the hour between two MD-e queries (a trigger that compares the last with
-- now), a price change (written by its default, read by day), a network's request to join and its
-- acceptance. Kept without a zone, each was written on the clock of the session that wrote it (a
-- company's state, or the database's for the server's own work and the actions before a login) and
-- compared on another's: a query written on São Paulo's clock looked three hours older to a session
-- on UTC and let a second query through within the hour. A company's last query was written on its
-- own clock and is read so; the other rows, written mostly before a login or by sessions whose
-- company the row does not name, are read in this session's zone, the database's.
-- The trigger that guards the query's hour names the column: it goes while the column changes.
DROP TRIGGER IF EXISTS empresa_guarda_consulta_mde ON public.empresa;
ALTER TABLE public.empresa ALTER COLUMN emp_ts_consulta_mde TYPE timestamptz
  USING emp_ts_consulta_mde AT TIME ZONE coalesce(public.fuso_da_empresa(emp_cd_empresa), current_setting('TimeZone'));
ALTER TABLE public.produto_alteracao_preco ALTER COLUMN pap_ts_alteracao TYPE timestamptz,
  ALTER COLUMN pap_ts_alteracao SET DEFAULT now();
ALTER TABLE public.rede_adesao ALTER COLUMN rad_dt_pedido TYPE timestamptz,
  ALTER COLUMN rad_dt_pedido SET DEFAULT now(),
  ALTER COLUMN rad_dt_aceite TYPE timestamptz;

-- The hour is kept on the instant: whichever clock the session that asks keeps, the last query
-- is an hour old an hour after it was made; the time of the next one is shown on the asker's clock.
CREATE OR REPLACE FUNCTION public.empresa_guarda_consulta_mde() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.emp_ts_consulta_mde IS NOT NULL
     AND (OLD.emp_ts_consulta_mde IS NULL OR NEW.emp_ts_consulta_mde > OLD.emp_ts_consulta_mde) THEN
    IF OLD.emp_ts_consulta_mde IS NOT NULL AND OLD.emp_ts_consulta_mde > now() - interval '1 hour' THEN
      RAISE EXCEPTION 'Proxima consulta permitida somente as: %',
        to_char(OLD.emp_ts_consulta_mde + interval '1 hour', 'DD/MM/YYYY HH24:MI:SS');
    END IF;
    NEW.emp_ts_consulta_mde := now();
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER empresa_guarda_consulta_mde BEFORE UPDATE OF emp_ts_consulta_mde ON public.empresa
  FOR EACH ROW EXECUTE FUNCTION public.empresa_guarda_consulta_mde();
