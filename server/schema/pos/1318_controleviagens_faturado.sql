-- A trip is invoiced once. Two workstations, or a window still showing the trip as not invoiced,
-- would otherwise raise a second title for it or write the trip back as not invoiced; the row lock
-- of the update makes two invoicing batches meet here one after the other, and the later one is
-- rolled back whole with its title.
CREATE OR REPLACE FUNCTION public.controleviagens_faturado_uma_vez() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF COALESCE(OLD.con_fl_faturado, 'N') = 'S'
     AND (COALESCE(NEW.con_fl_faturado, 'N') <> 'S'
          OR NEW.con_cd_faturamento IS DISTINCT FROM OLD.con_cd_faturamento) THEN
    RAISE EXCEPTION 'Controle de viagem já faturado!' USING ERRCODE = 'P0001';
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS controleviagens_faturado_uma_vez ON public.controleviagens;
CREATE TRIGGER controleviagens_faturado_uma_vez
  BEFORE UPDATE OF con_fl_faturado, con_cd_faturamento ON public.controleviagens
  FOR EACH ROW EXECUTE FUNCTION public.controleviagens_faturado_uma_vez();
