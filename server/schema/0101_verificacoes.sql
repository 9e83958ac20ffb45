-- Server functions of the check queries. Bodies are PL/pgSQL so that they bind to the mapped
-- tables when they run (those tables are created from the mapping after the schema files).

-- The date of the company's last MD-e download and the number of notes addressed to it in the
-- period that have no entry note yet; notes issued under its own CNPJ root (its branches) are
-- left out.
CREATE FUNCTION public.verifica_mde_fechamento_mensal(p_empresa integer, p_inicio date, p_fim date, p_raiz_cnpj text)
RETURNS TABLE (data date, quantidade integer)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT (SELECT e.emp_dh_consulta_mde::date FROM public.empresa e WHERE e.emp_cd_empresa = p_empresa),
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

-- Quotation items whose quantity exceeds the product's stock. The quotation items and the stock
-- figures belong to the sales and stock data models; until they are mapped it answers no row.
CREATE FUNCTION public.verifica_estoque_produto_orcamento(p_empresa integer)
RETURNS TABLE (codigoexproduto integer, nomedoproduto varchar(120), quantitem numeric,
               quantidadeestoqueatual numeric, totalrestestoque numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN;
END
$$;
