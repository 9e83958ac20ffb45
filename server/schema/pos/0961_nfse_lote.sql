-- Service-invoice batches: each company's batch numbers come from its own counter, so that two
-- sends in the same second (or a day with many sends) never share a number.
-- The numbering of 0540 with the service-invoice batch added.
CREATE OR REPLACE FUNCTION public.proximo_numero_documento(p_documento text, p_empresa integer)
RETURNS integer
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_documento text := upper(p_documento);
  v_ultimo integer;
  v_maior integer;
BEGIN
  IF v_documento IS NULL OR v_documento NOT IN ('PEDIDO', 'ORCAMENTO', 'ROMANEIO', 'PEDIDOCOMPRA', 'BEM',
                                                'ORDEMSERVICO', 'CONSIGNACAO', 'DEMONSTRATIVOLOCACAO', 'LOTENFSE') THEN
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
  ELSIF v_documento = 'ORDEMSERVICO' THEN
    SELECT COALESCE(MAX(ors_cd_numero_ordem_servico), 0) INTO v_maior FROM public.ordem_servico
     WHERE ors_cd_empresa = p_empresa;
  ELSIF v_documento = 'CONSIGNACAO' THEN
    SELECT COALESCE(MAX(con_cd_numeroconsignacao), 0) INTO v_maior FROM public.consignacao
     WHERE con_cd_empresa = p_empresa;
  ELSIF v_documento = 'DEMONSTRATIVOLOCACAO' THEN
    EXECUTE 'SELECT COALESCE(MAX(dem_cd_codigo_externo), 0) FROM public.demonstrativo_locacao WHERE dem_cd_empresa = $1'
      INTO v_maior USING p_empresa;
  ELSIF v_documento = 'LOTENFSE' THEN
    -- The first batch goes on after the batches already sent; once the counter runs, it alone
    -- counts, so that reaching the end of the 32-bit range starts again at 1.
    v_maior := 0;
    IF v_ultimo = 0 THEN
      SELECT COALESCE(MAX(nfs_cd_lote), 0) INTO v_maior FROM public.nfs WHERE nfs_cd_empresa = p_empresa;
    END IF;
    IF GREATEST(v_ultimo, v_maior) >= 2147483647 THEN
      v_ultimo := 0;
      v_maior := 0;
    END IF;
  ELSE
    SELECT COALESCE(MAX(rom_cd_numero), 0) INTO v_maior FROM public.romaneio WHERE rom_cd_empresa = p_empresa;
  END IF;
  v_ultimo := GREATEST(v_ultimo, v_maior) + 1;
  UPDATE public.numeracao_documento SET ultimo = v_ultimo
    WHERE documento = v_documento AND empresa = p_empresa;
  RETURN v_ultimo;
END
$$;
