-- An NF-e authorised offers its e-commerce order to the platform again; the trigger found the order
-- by its document, which no index of the orders held, so every note authorised read the orders whole
-- (20,000 notes authorised at once beside 20,000 orders: 17 s, where the update itself took 0.3 s).
-- The orders are found by their document through an index, and the trigger is called only for a note
-- becoming authorised (the function's own condition, now the trigger's).
CREATE INDEX IF NOT EXISTS pedido_documento ON public.pedido (ped_cd_coddocumento) WHERE ped_cd_tipodocumento = 1;

DROP TRIGGER IF EXISTS pedido_tray_desatualiza ON public.nfe;
CREATE TRIGGER pedido_tray_desatualiza AFTER UPDATE OF nfe_fl_status ON public.nfe
  FOR EACH ROW WHEN (NEW.nfe_fl_status = 'A' AND OLD.nfe_fl_status IS DISTINCT FROM 'A')
  EXECUTE FUNCTION public.pedido_tray_desatualiza_nfe();
