-- More columns hold a key under a name of their own, which the house's naming rule does not tell
-- apart: a CT-e's parties (`cte_cd_rem`, `_dest`, `_exped`, `_receb`, `_codtoma` are people), a slip's
-- "seu número" (its title), a return's conflict (its return), an MDF-e's waterway and toll rows (the
-- manifest), an account's financial institution (a person), the automatic postings' accounts, a
-- production's product, a vehicle expense's authoriser (a person) and a trip's billing (the payable
-- title it became). A count, a pre-count, a use-and-consumption withdrawal and a production take
-- their own key as their code on insert, and a return receipt is numbered by its first return's key.
-- They stayed 32-bit, and a CT-e, a slip, a closing, a stock document, a vehicle expense or a trip
-- naming a row past 2^31 failed with "integer out of range" and nothing of it was stored.
-- The conversion takes them too: its rule is kept as it was under another name, and the columns
-- named here are added to what it finds.
ALTER FUNCTION public.chaves_estreitas() RENAME TO chaves_estreitas_pela_regra;

CREATE FUNCTION public.chaves_estreitas() RETURNS TABLE(tabela oid, coluna name)
LANGUAGE sql VOLATILE SET search_path = pg_catalog, public AS $$
  SELECT r.tabela, r.coluna FROM public.chaves_estreitas_pela_regra() r
  UNION
  SELECT a.attrelid, a.attname
    FROM (VALUES ('public.cte', 'cte_cd_rem'), ('public.cte', 'cte_cd_dest'), ('public.cte', 'cte_cd_exped'),
                 ('public.cte', 'cte_cd_receb'), ('public.cte', 'cte_cd_codtoma'), ('public.cte_nf', 'cnf_cd_ct'),
                 ('public.cte_doc_anteriores', 'ctd_cd_codigoemissor'),
                 ('public.cteos_cartao_correcao_item', 'cti_cd_carta_correcao'),
                 ('public.mdfe_aquaviario', 'mda_cd_mfe'), ('public.mdfe_valepedagio', 'mvp_cd_mfde'),
                 ('financeiro.boleto', 'bol_cd_seu_numero'), ('financeiro.retorno_conflito', 'rtc_cd_retorno'),
                 ('public.funcionario_despesa', 'fud_cd_codigo_titulo'), ('public.cheque_pagar', 'chp_cd_contro_custo'),
                 ('public.conta', 'con_cd_instfinanceira'),
                 ('public.conta_lancamento_automatico', 'cca_cd_saida_automatica'),
                 ('public.conta_lancamento_automatico', 'cca_cd_saida_juros'),
                 ('public.conta_lancamento_automatico', 'cca_cd_saida_iof'),
                 ('public.conta_lancamento_automatico', 'cca_cd_saida_desconto'),
                 ('public.conta_lancamento_automatico', 'cca_cd_entrada_automatica'),
                 ('public.conta_lancamento_automatico', 'cca_cd_entrada_juros'),
                 ('public.conta_lancamento_automatico', 'cca_cd_entrada_iof'),
                 ('public.conta_lancamento_automatico', 'cca_cd_entrada_desconto'),
                 ('public.plano_conta', 'plc_cd_pc_debito'), ('public.plano_conta', 'plc_cd_pc_credito'),
                 ('public.producao_produto', 'prp_cd_producao'), ('public.complementos', 'com_cd_codigo'),
                 ('public.contagem_estoque', 'con_cd_nfetipoentrada'), ('public.contagem_estoque', 'con_cd_nfetiposaida'),
                 ('public.ciap', 'cia_cd_prod_ativoimobilizado'), ('public.ciap_item', 'cii_cd_prod_ativoimobilizado'),
                 ('public.funcionario', 'fun_cd_comissao'),
                 ('public.veiculo_despesa', 'ved_cd_autorizador'), ('public.controleviagens', 'con_cd_faturamento'),
                 ('public.contagem_estoque', 'con_cd_codigo_externo'), ('public.pre_contagem', 'prc_cd_codigo_externo'),
                 ('public.controleusoconsumo', 'con_cd_codigo_externo'), ('public.producao', 'prd_cd_codigo_externo'),
                 ('public.produto_devolucao_recibo', 'pdr_cd_numero_recibo')) v(tabela, coluna)
    JOIN pg_attribute a ON a.attrelid = to_regclass(v.tabela) AND a.attname = v.coluna AND NOT a.attisdropped
   WHERE a.atttypid IN ('int2'::regtype, 'int4'::regtype)
$$;
REVOKE ALL ON FUNCTION public.chaves_estreitas() FROM PUBLIC;
REVOKE ALL ON FUNCTION public.chaves_estreitas_pela_regra() FROM PUBLIC;

SELECT public.chaves_de_64_bits();
