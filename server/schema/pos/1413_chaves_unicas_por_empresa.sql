-- A key unique over every company's rows can be taken by naming it: a company's row that names
-- another company's order, CT-e, account, e-commerce order or supplier's product code occupies it,
-- and the other company's own row then fails. These keys are unique within their company or network
-- (the column the row rule compares). And a child names its parent by a key no other row holds: a
-- container's seals and documents find their container by its key alone. (The children's columns
-- of the row rules exist from the server's first start; a new database makes them here.)
SELECT public.tenancia_descobre();
SELECT public.tenancia_prepara_filhas();
DROP INDEX IF EXISTS public.romaneio_pedido_pedido_uk;
CREATE UNIQUE INDEX IF NOT EXISTS romaneio_pedido_empresa_pedido_uk ON public.romaneio_pedido (tenancia_empresa, rop_cd_pedido);
DROP INDEX IF EXISTS public.doccob_cte_cte_uk;
CREATE UNIQUE INDEX IF NOT EXISTS doccob_cte_empresa_cte_uk ON public.doccob_cte (tenancia_empresa, dct_cd_cte);
DROP INDEX IF EXISTS financeiro.boleto_configuracao_conta;
CREATE UNIQUE INDEX IF NOT EXISTS boleto_configuracao_empresa_conta ON financeiro.boleto_configuracao (cbl_cd_empresa, cbl_cd_conta);
DROP INDEX IF EXISTS public.pedido_tray_chave;
CREATE UNIQUE INDEX IF NOT EXISTS pedido_tray_empresa_chave ON public.pedido_tray (tenancia_empresa, ptr_cd_pedido_tray);
DROP INDEX IF EXISTS public.vinculoproduto_pessoa_codigo_uidx;
CREATE UNIQUE INDEX IF NOT EXISTS vinculoproduto_rede_pessoa_codigo_uidx
  ON public.vinculoproduto (tenancia_rede, vip_cd_pessoa, vip_ds_codprodutofornecedor);
CREATE UNIQUE INDEX IF NOT EXISTS cte_aqua_container_chave ON public.cte_aqua_container (cac_cd_cac);
