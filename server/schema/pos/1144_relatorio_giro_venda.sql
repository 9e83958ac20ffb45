-- The sales turnover.

-- What a complement line added to its order item, as the point-of-sale program records it.
ALTER TABLE public.pedido_item_complemento ADD COLUMN IF NOT EXISTS pic_vl_valor numeric(18, 2);

-- A text array in ascending order (the turnover's tag sets compare as sorted lists).
CREATE OR REPLACE FUNCTION public.array_sort(anyarray)
RETURNS anyarray
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT coalesce(array_agg(x ORDER BY x), '{}') FROM unnest($1) AS x
$$;

-- The turnover reads returns, entries and exits per product of the company.
CREATE INDEX IF NOT EXISTS produto_devolucao_empresa_produto ON public.produto_devolucao (prd_cd_empresa, prd_cd_produto);
CREATE INDEX IF NOT EXISTS nfe_item_produto ON public.nfe_item (nit_cd_produto);
CREATE INDEX IF NOT EXISTS notaentrada_item_produto ON public.notaentrada_item (nei_cd_produto);
