-- Serviced assets: the fuels a vehicle runs on, the server's per-company asset codes, and the
-- references that keep an asset's owner and fuel from vanishing under it.

-- Fuel keys follow the vehicle fuel codes of the NF-e layout where one fits.
INSERT INTO auxiliares.combustivel (cmb_cd_combustivel, cmb_ds_descricao) VALUES
  (1, 'ÁLCOOL'),
  (2, 'GASOLINA'),
  (3, 'DIESEL'),
  (15, 'GÁS NATURAL VEICULAR'),
  (16, 'ÁLCOOL/GASOLINA'),
  (17, 'GASOLINA/ÁLCOOL/GNV'),
  (18, 'GASOLINA/ELÉTRICO'),
  (20, 'ELÉTRICO')
ON CONFLICT DO NOTHING;

-- The numbering of 0190 with the asset kind added.
CREATE OR REPLACE FUNCTION public.proximo_numero_documento(p_documento text, p_empresa integer)
RETURNS integer
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_documento text := upper(p_documento);
  v_ultimo integer;
  v_maior integer;
BEGIN
  IF v_documento IS NULL OR v_documento NOT IN ('PEDIDO', 'ORCAMENTO', 'ROMANEIO', 'PEDIDOCOMPRA', 'BEM') THEN
    RAISE EXCEPTION 'documento sem numeração: %', p_documento;
  END IF;
  INSERT INTO public.numeracao_documento (documento, empresa, ultimo)
    VALUES (v_documento, p_empresa, 0)
    ON CONFLICT (documento, empresa) DO NOTHING;
  SELECT ultimo INTO v_ultimo FROM public.numeracao_documento
    WHERE documento = v_documento AND empresa = p_empresa FOR UPDATE;
  IF v_documento = 'PEDIDO' THEN
    SELECT COALESCE(MAX(ped_cd_numero), 0) INTO v_maior FROM public.pedido WHERE ped_cd_empresa = p_empresa;
  ELSIF v_documento = 'ORCAMENTO' THEN
    SELECT COALESCE(MAX(orc_cd_numero), 0) INTO v_maior FROM public.orcamento WHERE orc_cd_empresa = p_empresa;
  ELSIF v_documento = 'PEDIDOCOMPRA' THEN
    SELECT COALESCE(MAX(pdc_cd_numero), 0) INTO v_maior FROM public.pedido_compra WHERE pdc_cd_empresa = p_empresa;
  ELSIF v_documento = 'BEM' THEN
    SELECT COALESCE(MAX(bem_cd_codigo_externo), 0) INTO v_maior FROM public.bem WHERE bem_cd_empresa = p_empresa;
  ELSE
    SELECT COALESCE(MAX(rom_cd_numero), 0) INTO v_maior FROM public.romaneio WHERE rom_cd_empresa = p_empresa;
  END IF;
  v_ultimo := GREATEST(v_ultimo, v_maior) + 1;
  UPDATE public.numeracao_documento SET ultimo = v_ultimo
    WHERE documento = v_documento AND empresa = p_empresa;
  RETURN v_ultimo;
END
$$;

-- The client never writes the asset's code: every new asset takes its company's next one, and an
-- update cannot change it.
CREATE OR REPLACE FUNCTION public.bem_numero() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.bem_cd_codigo_externo := public.proximo_numero_documento('BEM', NEW.bem_cd_empresa);
  ELSE
    NEW.bem_cd_codigo_externo := OLD.bem_cd_codigo_externo;
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS bem_numero ON public.bem;
CREATE TRIGGER bem_numero BEFORE INSERT OR UPDATE ON public.bem
  FOR EACH ROW EXECUTE FUNCTION public.bem_numero();

CREATE UNIQUE INDEX IF NOT EXISTS bem_empresa_codigo_externo ON public.bem (bem_cd_empresa, bem_cd_codigo_externo);
CREATE INDEX IF NOT EXISTS bem_empresa_placa ON public.bem (bem_cd_empresa, bem_ds_placaveiculo);

-- An asset's owner and fuel cannot be deleted while it points at them.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'bem_cliente_fk') THEN
    ALTER TABLE public.bem ADD CONSTRAINT bem_cliente_fk FOREIGN KEY (bem_cd_cliente)
      REFERENCES public.pessoa (pes_cd_pessoa);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'bem_combustivel_fk') THEN
    ALTER TABLE public.bem ADD CONSTRAINT bem_combustivel_fk FOREIGN KEY (bem_cd_combustivelveiculo)
      REFERENCES auxiliares.combustivel (cmb_cd_combustivel);
  END IF;
END
$$;
