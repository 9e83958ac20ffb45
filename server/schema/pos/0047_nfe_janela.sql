-- The NF-e window's save of a note it read earlier: another workstation may have sent, cancelled
-- or had the note denied meanwhile. Run first in the save's batch, this refuses (and so rolls the
-- batch back) unless the note can still be changed, and locks it until the batch ends.
CREATE OR REPLACE FUNCTION public.exige_nfe_editavel(p_nfe bigint) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  st text;
BEGIN
  SELECT upper(COALESCE(nfe_fl_status, 'G')) INTO st FROM public.nfe WHERE nfe_cd_nfe = p_nfe FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Nota não localizada: foi excluída por outra estação.' USING ERRCODE = 'P0001';
  END IF;
  IF st IN ('A', 'X') THEN
    RAISE EXCEPTION 'Nota já autorizada, não é possível realizar alterações.' USING ERRCODE = 'P0001';
  ELSIF st = 'C' THEN
    RAISE EXCEPTION 'Nota já cancelada, não é possível realizar alterações.' USING ERRCODE = 'P0001';
  ELSIF st = 'D' THEN
    RAISE EXCEPTION 'Nota já denegada, não é possível realizar alterações.' USING ERRCODE = 'P0001';
  ELSIF NOT public.nfe_editavel(st) THEN
    RAISE EXCEPTION 'Nota já processada (status %), não é possível realizar alterações.', st USING ERRCODE = 'P0001';
  END IF;
  RETURN 1;
END
$$;
