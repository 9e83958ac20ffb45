-- A new order without a number takes the company's next one from the server's counter as it is
-- written, in the save's own request: an order the user opened and cancelled uses up no number, and
-- the save needs no request of its own to learn it. A number the writer gives (an import) is kept.
CREATE OR REPLACE FUNCTION public.pedido_numero_ao_gravar() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.ped_cd_numeropedido IS NULL OR NEW.ped_cd_numeropedido <= 0 THEN
    NEW.ped_cd_numeropedido := public.proximo_numero_documento('PEDIDO', NEW.ped_cd_empresa);
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS pedido_numero_ao_gravar ON public.pedido;
CREATE TRIGGER pedido_numero_ao_gravar BEFORE INSERT ON public.pedido
  FOR EACH ROW EXECUTE FUNCTION public.pedido_numero_ao_gravar();
