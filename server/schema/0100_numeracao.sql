-- Numbers handed out by the server: next order, quotation and load-list numbers per company, and
-- ranges of key-sequence values.

-- One counter per document kind and company. The row lock makes concurrent workstations wait for
-- each other, and the count never falls below the highest number already stored.
CREATE TABLE public.numeracao_documento (
  documento varchar(20) NOT NULL,
  empresa integer NOT NULL,
  ultimo integer NOT NULL,
  PRIMARY KEY (documento, empresa)
);

CREATE FUNCTION public.proximo_numero_documento(p_documento text, p_empresa integer)
RETURNS integer
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_documento text := upper(p_documento);
  v_ultimo integer;
  v_maior integer;
BEGIN
  IF v_documento IS NULL OR v_documento NOT IN ('PEDIDO', 'ORCAMENTO', 'ROMANEIO') THEN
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
  ELSE
    SELECT COALESCE(MAX(rom_cd_numero), 0) INTO v_maior FROM public.romaneio WHERE rom_cd_empresa = p_empresa;
  END IF;
  v_ultimo := GREATEST(v_ultimo, v_maior) + 1;
  UPDATE public.numeracao_documento SET ultimo = v_ultimo
    WHERE documento = v_documento AND empresa = p_empresa;
  RETURN v_ultimo;
END
$$;

-- n values of a sequence as a JSON array, in one column. The values are consecutive unless another
-- session draws from the same sequence meanwhile; after a few tries the last draw is answered,
-- whose values are reserved all the same.
CREATE FUNCTION public.set_range_generator(seq text, n integer)
RETURNS TABLE (retorno text)
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_valores bigint[];
  v_tentativa integer := 0;
BEGIN
  IF n IS NULL OR n < 1 THEN
    RETURN QUERY SELECT '[]'::text;
    RETURN;
  END IF;
  LOOP
    v_tentativa := v_tentativa + 1;
    v_valores := ARRAY[]::bigint[];
    FOR i IN 1 .. n LOOP
      v_valores := v_valores || nextval(seq::regclass);
    END LOOP;
    EXIT WHEN v_valores[n] - v_valores[1] = n - 1 OR v_tentativa >= 5;
  END LOOP;
  RETURN QUERY SELECT array_to_json(v_valores)::text;
END
$$;
