-- A production is authorised or cancelled once: a save that sets the status it already has (two
-- workstations acting on the same production, each having read it before the other saved) is
-- refused, so its stock is not moved twice. Saves that leave the status out are not concerned.
CREATE OR REPLACE FUNCTION public.producao_status_unico() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION 'Esta produção já foi % em outra estação. Pesquise-a novamente.',
    CASE NEW.prd_fl_status WHEN 'A' THEN 'autorizada' ELSE 'cancelada' END
    USING ERRCODE = 'check_violation';
END
$$;

DROP TRIGGER IF EXISTS producao_status_unico ON public.producao;
CREATE TRIGGER producao_status_unico
  BEFORE UPDATE OF prd_fl_status ON public.producao
  FOR EACH ROW WHEN (OLD.prd_fl_status = NEW.prd_fl_status AND NEW.prd_fl_status IN ('A', 'C'))
  EXECUTE FUNCTION public.producao_status_unico();
