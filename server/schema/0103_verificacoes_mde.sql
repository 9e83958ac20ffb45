-- The company's last MD-e download is kept under the company record's column name.
CREATE OR REPLACE FUNCTION public.verifica_mde_fechamento_mensal(p_empresa integer, p_inicio date, p_fim date,
                                                                 p_raiz_cnpj text)
RETURNS TABLE (data date, quantidade integer)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT (SELECT e.emp_ts_consulta_mde::date FROM public.empresa e WHERE e.emp_cd_empresa = p_empresa),
         (SELECT COUNT(*)::integer
            FROM public.mde m
           WHERE m.mde_cd_empresa = p_empresa
             AND m.mde_dh_emissao >= p_inicio
             AND m.mde_dh_emissao < p_fim + 1
             AND COALESCE(left(m.mde_ds_cnpj_emitente, 8), '') <> COALESCE(p_raiz_cnpj, '')
             AND NOT EXISTS (SELECT 1 FROM public.notaentrada n
                              WHERE n.nen_cd_empresa = p_empresa AND n.nen_ds_chave = m.mde_ds_chave));
END
$$;
