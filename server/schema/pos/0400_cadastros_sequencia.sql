-- Brands, makers, grades, tags, complementary notes, commission entries and the other tables below take
-- their keys from their tables' sequences from now on: "highest key plus one", computed inside the INSERT, gave two
-- workstations saving at once the same key, and a row written with the sequence's key later met one that
-- had taken its number first. Rows written before took such keys, so each sequence starts past them.
DO $$
DECLARE
  t text[];
  tabelas text[][] := ARRAY[
    ['marca', 'mar_cd_marca'],
    ['fabricante', 'fab_cd_fabricante'],
    ['grade', 'gra_cd_gra'],
    ['informacao_complementar', 'inf_cd_informacao_complementar'],
    ['tags', 'tag_cd_tag'],
    ['fcp_transporte', 'fcp_cd_fcp_transporte'],
    ['plano_contas_contabil', 'pcc_cd_pcc'],
    ['produto_grade_item', 'pgt_cd_pgt'],
    ['complementos', 'com_cd_complemento'],
    ['produto_setor', 'prs_cd_produto_setor'],
    ['produto_tabela_nutricional', 'ptn_cd_produto_tabela_nutricional'],
    ['produto_venda_online', 'pvo_cd_produto_venda_online'],
    ['produto_imagem', 'pri_cd_produto_imagem'],
    ['ncm_mva', 'ncv_cd_ncm_mva'],
    ['pessoa_fisica_simples', 'pfs_cd_pessoasimples'],
    ['pessoa_transportadora', 'ptr_cd_pessoa_transportadora'],
    ['formapagamento', 'for_cd_formapagamento'],
    ['cfop_cliente', 'cfp_cd_cfp'],
    ['versaoauxiliares_empresa', 'vae_cd_vae'],
    ['cte_inutilizado', 'cti_cd_cte_inutilizado'],
    ['cteos_inutilizado', 'coi_cd_cteos_inutilizado'],
    ['comissao_pagamento', 'cop_cd_comissao_pagamento']];
  sequencia text;
  maior bigint;
BEGIN
  FOREACH t SLICE 1 IN ARRAY tabelas LOOP
    -- Names longer than PostgreSQL's 63 characters are cut as the program's nextval cuts them.
    sequencia := left(t[1] || '_' || t[2] || '_seq', 63);
    EXECUTE format('CREATE SEQUENCE IF NOT EXISTS public.%I OWNED BY public.%I.%I', sequencia, t[1], t[2]);
    EXECUTE format('ALTER TABLE public.%I ALTER COLUMN %I SET DEFAULT nextval(%L)', t[1], t[2],
                   'public.' || sequencia);
    EXECUTE format('SELECT max(%I) FROM public.%I', t[2], t[1]) INTO maior;
    IF maior IS NOT NULL THEN
      EXECUTE format('SELECT setval(%L, greatest(%s, (SELECT last_value FROM public.%I)))',
                     'public.' || sequencia, maior, sequencia);
    END IF;
  END LOOP;
END
$$;
