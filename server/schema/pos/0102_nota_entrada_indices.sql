-- The list of inbound invoices reads a company's invoices by entry or issue date; the save looks for
-- an invoice of the company with the same number, series and supplier; an invoice's children and
-- titles are read by the invoice's key.
CREATE INDEX IF NOT EXISTS notaentrada_empresa_entrada_idx ON public.nota_entrada (nen_cd_empresa, nen_dt_entrada);
CREATE INDEX IF NOT EXISTS notaentrada_empresa_emissao_idx ON public.nota_entrada (nen_cd_empresa, nen_dt_emissao);
CREATE INDEX IF NOT EXISTS notaentrada_empresa_numero_idx
  ON public.nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_cd_fornecedor);
CREATE INDEX IF NOT EXISTS notaentrada_item_nota_idx ON public.notaentrada_item (nei_cd_nota_entrada);
CREATE INDEX IF NOT EXISTS notaentrada_item_rastreabilidade_item_idx
  ON public.notaentrada_item_rastreabilidade (nir_cd_notaentrada_item);
CREATE INDEX IF NOT EXISTS notaentrada_nfe_referencia_nota_idx ON public.notaentrada_nfe_referencia (ner_cd_nota_entrada);
CREATE INDEX IF NOT EXISTS notaentrada_forma_pagamento_nota_idx
  ON public.notaentrada_forma_pagamento (nep_cd_nota_entrada);
