-- A supplier's product code links to one product: a second link of the same code would make the
-- next invoice of that supplier enter whichever product the search met first.
CREATE UNIQUE INDEX IF NOT EXISTS vinculoproduto_pessoa_codigo_uidx
  ON public.vinculoproduto (vip_cd_pessoa, vip_ds_codprodutofornecedor);
