-- The product's last purchase in a company, for its price formation: the inbound-invoice item of
-- the latest entry date with the highest unit value, the discount per unit entered, and the
-- product's own rates. The items of inbound invoices are kept by their own register; until it
-- stores them no product has a purchase, and the price formation starts from the stored cost.
DROP FUNCTION IF EXISTS public.ultimo_lancamento_produto(integer, integer);
CREATE FUNCTION public.ultimo_lancamento_produto(p_empresa integer, p_produto integer)
RETURNS TABLE (valorunitario numeric, ipipercentual varchar, ipi numeric, valoripi numeric, valordesconto numeric,
               valoricmsst numeric, valorfrete numeric, valorseguro numeric, valoroutrasdespesas numeric,
               aliquotaicms numeric, perirproduto numeric, percsllproduto numeric, codigo integer,
               codigoexterno integer, descricao varchar)
LANGUAGE sql STABLE AS $$
  SELECT 0::numeric, 'N'::varchar, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric,
         0::numeric, p.pro_vl_aliquotaicms, p.pro_vl_percentirproduto, p.pro_vl_percentcsllproduto, p.pro_cd_produto,
         p.pro_cd_codigo_externo, p.pro_ds_nome
    FROM public.produto p
    JOIN public.notaentrada n ON n.nen_cd_empresa = p_empresa
   WHERE p.pro_cd_produto = p_produto AND false
$$;
