-- Every table of the database is classified, and the server's start stops on one that is not: under a
-- row rule (a company's, a network's, or a child of such a row), a shared reference table (read by the
-- program's roles, written by the owner's migrations only) or the server's own (no right at all).
-- Nothing is reached by default: the program's roles get rights on a table by its class alone.
--   E, R  a company or network column; found by its name (public.tenancia_descobre)
--   P     a child: the table, its column of the parent's key, the parent and that key
--   C     shared reference; every table of the schema `auxiliares` is one without a row here
--   S     the server's own; every table of the schema `sigilo` is one without a row here
ALTER TABLE public.tenancia_tabela DROP CONSTRAINT IF EXISTS tenancia_tabela_tet_fl_escopo_check,
  DROP CONSTRAINT IF EXISTS tenancia_tabela_escopo;
ALTER TABLE public.tenancia_tabela ADD CONSTRAINT tenancia_tabela_escopo CHECK (tet_fl_escopo IN ('E', 'R', 'P', 'C', 'S'));
-- A table under a rule whose rows the program's role reads and never writes (the schema's functions do).
ALTER TABLE public.tenancia_tabela ADD COLUMN IF NOT EXISTS tet_fl_leitura char(1) NOT NULL DEFAULT 'N'
  CHECK (tet_fl_leitura IN ('S', 'N'));

-- The children: each carries the company (or network) of its parent in a column of its own
-- (tenancia_empresa or tenancia_rede), filled by a trigger from the parent on every insert and every
-- change of its parent's key, so its rule compares one indexed column, as a company table's does.
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai)
SELECT t, 'P', c, p, k FROM (VALUES
  ('caixa.despesa', 'des_cd_caixa', 'caixa.caixa', 'cai_cd_caixa'),
  ('caixa.fechamento_caixa', 'fec_cd_caixa', 'caixa.caixa', 'cai_cd_caixa'),
  ('caixa.sangria', 'san_cd_caixa', 'caixa.caixa', 'cai_cd_caixa'),
  ('caixa.suprimento', 'sup_cd_caixa', 'caixa.caixa', 'cai_cd_caixa'),
  ('financeiro.boleto_configuracao', 'cbl_cd_conta', 'public.conta', 'con_cd_conta'),
  ('public.cliente', 'cli_cd_pessoa', 'public.pessoa', 'pes_cd_pessoa'),
  ('public.cliente_prazo', 'clp_cd_cliente', 'public.cliente', 'cli_cd_cliente'),
  ('public.comissao_dados_produto', 'cdp_cd_comissao_dados', 'public.comissao_dados', 'cod_cd_comissao_dados'),
  ('public.conta_lancamento_automatico', 'cca_cd_conta', 'public.conta', 'con_cd_conta'),
  ('public.contagem_estoque_item', 'coi_cd_contagem_estoque', 'public.contagem_estoque', 'con_cd_contagem_estoque'),
  ('public.controleusoconsumo_produto', 'cop_cd_controleusoconsumo', 'public.controleusoconsumo', 'con_cd_controleusoconsumo'),
  ('public.cte_aqua', 'caq_cd_cte', 'public.cte', 'cte_cd_cte'),
  ('public.cte_aqua_balsa', 'cab_cd_cte_aqua', 'public.cte_aqua', 'caq_cd_caq'),
  ('public.cte_aqua_container', 'cac_cd_cte_aqua', 'public.cte_aqua', 'caq_cd_caq'),
  ('public.cte_aqua_container_infdoc', 'ccn_cd_cte_aqua_container', 'public.cte_aqua_container', 'cac_cd_cac'),
  ('public.cte_aqua_container_lacre', 'ccl_cd_cte_aqua_container', 'public.cte_aqua_container', 'cac_cd_cac'),
  ('public.cte_carta_correcao_itens', 'cci_cd_cte_carta_correcao', 'public.cte_carta_correcao', 'ccc_cd_cte_carta_correcao'),
  ('public.cte_despesa', 'des_cd_cte', 'public.cte', 'cte_cd_cte'),
  ('public.cte_doc_anteriores', 'ctd_cd_codigocte', 'public.cte', 'cte_cd_cte'),
  ('public.cte_info_contribuinte', 'icc_cd_cte', 'public.cte', 'cte_cd_cte'),
  ('public.cte_motorista', 'ctm_cd_cte', 'public.cte', 'cte_cd_cte'),
  ('public.cte_nf', 'cnf_cd_ct', 'public.cte', 'cte_cd_cte'),
  ('public.cte_nfe', 'cfe_cd_cte', 'public.cte', 'cte_cd_cte'),
  ('public.cte_nfoutros', 'cno_cd_cte', 'public.cte', 'cte_cd_cte'),
  ('public.cte_quantidade_carga', 'qtc_cd_cte', 'public.cte', 'cte_cd_cte'),
  ('public.cte_veiculo', 'ctv_cd_cte', 'public.cte', 'cte_cd_cte'),
  ('public.cteos_cartao_correcao_item', 'cti_cd_carta_correcao', 'public.cteos_carta_correcao', 'ctc_cd_cteos_carta_correcao'),
  ('public.cteos_info_contribuinte', 'ico_cd_cte', 'public.cteos', 'cto_cd_cto'),
  ('public.cteos_percurso', 'ctp_cd_cteos', 'public.cteos', 'cto_cd_cto'),
  ('public.cteos_valores', 'ctv_cd_cteos', 'public.cteos', 'cto_cd_cto'),
  ('public.estoque', 'est_cd_local_estoque', 'public.local_estoque', 'loe_cd_local_estoque'),
  ('public.estoque_fechamento_item', 'esf_cd_estoque_fechamento', 'public.estoque_fechamento', 'esf_cd_estoque_fechamento'),
  ('public.estoque_grade', 'esg_cd_local_estoque', 'public.local_estoque', 'loe_cd_local_estoque'),
  ('public.estoque_inventario_item', 'efi_cd_estoque_inventario', 'public.estoque_inventario', 'esi_cd_estoque_inventario'),
  ('public.estoque_lote', 'esl_cd_local_estoque', 'public.local_estoque', 'loe_cd_local_estoque'),
  ('public.estoque_movimento_lote', 'eml_cd_local_estoque', 'public.local_estoque', 'loe_cd_local_estoque'),
  ('public.estoque_movimento_remessa', 'eme_cd_local_estoque', 'public.local_estoque', 'loe_cd_local_estoque'),
  ('public.estoque_movimento_reserva', 'emr_cd_local_estoque', 'public.local_estoque', 'loe_cd_local_estoque'),
  ('public.estoque_movimento_uso_consumo', 'emu_cd_local_estoque', 'public.local_estoque', 'loe_cd_local_estoque'),
  ('public.estoque_remessa', 'ere_cd_local_estoque', 'public.local_estoque', 'loe_cd_local_estoque'),
  ('public.estoque_reserva', 'esr_cd_local_estoque', 'public.local_estoque', 'loe_cd_local_estoque'),
  ('public.estoque_uso_consumo', 'euc_cd_local_estoque', 'public.local_estoque', 'loe_cd_local_estoque'),
  ('public.fornecedor', 'for_cd_pessoa', 'public.pessoa', 'pes_cd_pessoa'),
  ('public.funcionario', 'fun_cd_pessoa', 'public.pessoa', 'pes_cd_pessoa'),
  ('public.grade_item', 'gri_cd_grade', 'public.grade', 'gra_cd_gra'),
  ('public.grupo_complemento', 'gco_cd_produto', 'public.produto', 'pro_cd_produto'),
  ('public.manutencao_pneu_veiculo_item', 'mpi_cd_manutencao_pneu_veiculo', 'public.manutencao_pneu_veiculo', 'mpv_cd_manutencao_pneu_veiculo'),
  ('public.mdfe_aquaviario', 'mda_cd_mfe', 'public.mdfe', 'mdf_cd_mdf'),
  ('public.mdfe_cte', 'mde_cd_mdfe', 'public.mdfe', 'mdf_cd_mdf'),
  ('public.mdfe_cte_infunitransp', 'mut_cd_mcte', 'public.mdfe_cte', 'mde_cd_mcte'),
  ('public.mdfe_cte_infunitransp_lacre', 'mul_cd_munitransp', 'public.mdfe_cte_infunitransp', 'mut_cd_munitransp'),
  ('public.mdfe_cte_prodperigosos', 'mpp_cd_mcte', 'public.mdfe_cte', 'mde_cd_mcte'),
  ('public.mdfe_embarcacao_comboio', 'mdc_cd_mdfe', 'public.mdfe', 'mdf_cd_mdf'),
  ('public.mdfe_form_pag_frete_componente', 'mff_cd_forma_pag_frete', 'public.mdfe_forma_pagamento_frete', 'mfp_cd_forma_pag_frete'),
  ('public.mdfe_forma_pagamento_frete', 'mfp_cd_mdfe', 'public.mdfe', 'mdf_cd_mdf'),
  ('public.mdfe_forma_pagamento_prazo', 'mfp_cd_forma_pag_frete', 'public.mdfe_forma_pagamento_frete', 'mfp_cd_forma_pag_frete'),
  ('public.mdfe_motorista', 'mdm_cd_mdfe', 'public.mdfe', 'mdf_cd_mdf'),
  ('public.mdfe_nfe', 'mde_cd_mdfe', 'public.mdfe', 'mdf_cd_mdf'),
  ('public.mdfe_percurso', 'mdp_cd_mdfe', 'public.mdfe', 'mdf_cd_mdf'),
  ('public.mdfe_produto_predominante', 'mpp_cd_mdfe', 'public.mdfe', 'mdf_cd_mdf'),
  ('public.mdfe_seguro', 'mds_cd_mdfe', 'public.mdfe', 'mdf_cd_mdf'),
  ('public.mdfe_seguro_averbacao', 'mda_cd_seguro', 'public.mdfe_seguro', 'mds_cd_seguro'),
  ('public.mdfe_terminais', 'mdt_cd_mdfe', 'public.mdfe', 'mdf_cd_mdf'),
  ('public.mdfe_unidade_carga', 'mca_cd_mdfe', 'public.mdfe', 'mdf_cd_mdf'),
  ('public.mdfe_unidade_transporte', 'mdt_cd_mdfe', 'public.mdfe', 'mdf_cd_mdf'),
  ('public.mdfe_valepedagio', 'mvp_cd_mfde', 'public.mdfe', 'mdf_cd_mdf'),
  ('public.mdfe_veiculo', 'mdv_cd_mdfe', 'public.mdfe', 'mdf_cd_mdf'),
  ('public.nfce_item', 'nci_cd_nfce', 'public.nfce', 'nfc_cd_nfce'),
  ('public.nfe_item_exportacao', 'nex_cd_nfe_item', 'public.nfe_item', 'nit_cd_nfe_item'),
  ('public.nfe_item_importacao', 'nim_cd_nfe_item', 'public.nfe_item', 'nit_cd_nfe_item'),
  ('public.nfe_item_importacao_adicao', 'nad_cd_nfe_item_importacao', 'public.nfe_item_importacao', 'nim_cd_nfe_item_importacao'),
  ('public.nfe_item_rastreabilidade', 'nra_cd_nfe_item', 'public.nfe_item', 'nit_cd_nfe_item'),
  ('public.nfe_item_veiculos_novos', 'nve_cd_nfe_item', 'public.nfe_item', 'nit_cd_nfe_item'),
  ('public.nfs_item', 'nsi_cd_nota_fiscal_servico', 'public.nfs', 'nfs_cd_nota_fiscal_servico'),
  ('public.nfsentrada_item', 'nsi_cd_nse', 'public.nfsentrada', 'nse_cd_nes'),
  ('public.notaentrada_item_rastreabilidade', 'nir_cd_notaentrada_item', 'public.notaentrada_item', 'nei_cd_notaentrada_item'),
  ('public.pedido_item_complemento', 'pic_cd_pedidoitem', 'public.pedido_item', 'pei_cd_pedidoitem'),
  ('public.pessoa_endereco', 'end_cd_pessoa', 'public.pessoa', 'pes_cd_pessoa'),
  ('public.pessoa_fisica', 'pfi_cd_pessoa', 'public.pessoa', 'pes_cd_pessoa'),
  ('public.pessoa_fisica_simples', 'pfs_cd_pessoa', 'public.pessoa', 'pes_cd_pessoa'),
  ('public.pessoa_juridica', 'pju_cd_pessoa', 'public.pessoa', 'pes_cd_pessoa'),
  ('public.pessoa_transportadora', 'ptr_cd_pessoa', 'public.pessoa', 'pes_cd_pessoa'),
  ('public.pre_contagem_item', 'pri_cd_pre_contagem', 'public.pre_contagem', 'prc_cd_pre_contagem'),
  ('public.producao_produto', 'prp_cd_producao', 'public.producao', 'prd_cd_prd'),
  ('public.producao_produto_insumo', 'ppi_cd_producaoproduto', 'public.producao_produto', 'prp_cd_prp'),
  ('public.produto_alteracao_preco', 'pap_cd_produto', 'public.produto', 'pro_cd_produto'),
  ('public.produto_fcp', 'prf_cd_produto', 'public.produto', 'pro_cd_produto'),
  ('public.produto_grade', 'pgr_cd_produto', 'public.produto', 'pro_cd_produto'),
  ('public.produto_grade_item', 'pgt_cd_produto_grade', 'public.produto_grade', 'pgr_cd_grd'),
  ('public.produto_imagem', 'pri_cd_produto', 'public.produto', 'pro_cd_produto'),
  ('public.produto_insumo', 'pin_cd_produto_composto', 'public.produto', 'pro_cd_produto'),
  ('public.produto_preco_item', 'pri_cd_produto_preco', 'public.produto_preco', 'prp_cd_produto_preco'),
  ('public.produto_tabela_nutricional', 'ptn_cd_produto', 'public.produto', 'pro_cd_produto'),
  ('public.produto_venda_online', 'pvo_cd_produto', 'public.produto', 'pro_cd_produto'),
  ('public.sistema_permissao', 'spe_cd_usuario', 'public.usuario', 'usu_cd_usuario'),
  ('public.vinculoproduto', 'vip_cd_produto', 'public.produto', 'pro_cd_produto')
) AS f (t, c, p, k)
ON CONFLICT (tet_ds_tabela) DO NOTHING;

-- Shared reference tables outside `auxiliares`, and the server's own outside `sigilo`.
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna) VALUES
  ('public.formapagamento', 'C', ''),
  ('public.servidor', 'C', ''),
  ('public.servidor_aplicacao', 'C', ''),
  ('public.quorvane_migracao', 'S', ''),
  ('public.tenancia_tabela', 'S', ''),
  ('public.tenancia_documento', 'S', '')
ON CONFLICT (tet_ds_tabela) DO NOTHING;

-- A receipt's record of what it wrote names its document by class and key, of whichever class: it
-- carries the company it was written for, the session's, so it is found by its column as well.
ALTER TABLE public.documento_recebimento_registro ADD COLUMN IF NOT EXISTS drr_cd_empresa integer
  DEFAULT nullif(current_setting('quorvane.empresa', true), '')::integer;
UPDATE public.documento_recebimento_registro r SET drr_cd_empresa = p.ped_cd_empresa
  FROM public.pedido p WHERE r.drr_cd_empresa IS NULL AND r.drr_ds_documento = 'TPedido' AND p.ped_cd_pedido = r.drr_cd_documento;

-- The triggers that fill and follow the children's columns live apart from the program's schemas.
CREATE SCHEMA IF NOT EXISTS tenancia;
REVOKE ALL ON SCHEMA tenancia FROM PUBLIC;

-- The class of a table by the conventions above; NULL for an unclassified one.
CREATE OR REPLACE FUNCTION public.tenancia_classe(tabela regclass) RETURNS char
LANGUAGE sql STABLE SET search_path = pg_catalog, public AS $$
  SELECT coalesce(
    (SELECT t.tet_fl_escopo FROM public.tenancia_tabela t WHERE to_regclass(t.tet_ds_tabela) = tabela),
    (SELECT CASE n.nspname WHEN 'auxiliares' THEN 'C' WHEN 'sigilo' THEN 'S' END
       FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = tabela))
$$;

-- The tables no class holds, by name: the start stops on them.
CREATE OR REPLACE FUNCTION public.tenancia_nao_classificadas() RETURNS SETOF text
LANGUAGE sql STABLE SET search_path = pg_catalog, public AS $$
  SELECT format('%I.%I', n.nspname, c.relname)
    FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
   WHERE c.relkind IN ('r', 'p') AND NOT c.relispartition
     AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
     AND public.tenancia_classe(c.oid) IS NULL
   ORDER BY 1
$$;

-- Where a child's company or network comes from: 'E' or 'R' of the first ancestor with its own column.
CREATE OR REPLACE FUNCTION public.tenancia_escopo_raiz(tabela text) RETURNS char
LANGUAGE sql STABLE SET search_path = pg_catalog, public AS $$
  WITH RECURSIVE sobe(t, escopo, nivel) AS (
    SELECT tet_ds_pai, tet_fl_escopo, 0 FROM public.tenancia_tabela WHERE tet_ds_tabela = tabela
    UNION ALL
    SELECT p.tet_ds_pai, p.tet_fl_escopo, s.nivel + 1 FROM sobe s JOIN public.tenancia_tabela p ON p.tet_ds_tabela = s.t
     WHERE s.escopo = 'P' AND s.nivel < 20)
  SELECT CASE WHEN (SELECT tet_fl_escopo FROM public.tenancia_tabela WHERE tet_ds_tabela = tabela) <> 'P'
              THEN (SELECT tet_fl_escopo FROM public.tenancia_tabela WHERE tet_ds_tabela = tabela)
              ELSE (SELECT p.tet_fl_escopo FROM sobe s JOIN public.tenancia_tabela p ON p.tet_ds_tabela = s.t
                     WHERE p.tet_fl_escopo IN ('E', 'R') LIMIT 1) END
$$;

-- The column a table's rule compares: its own company or network column, or the one a child carries.
CREATE OR REPLACE FUNCTION public.tenancia_coluna(tabela text) RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, public AS $$
  SELECT CASE WHEN t.tet_fl_escopo IN ('E', 'R') THEN t.tet_ds_coluna
              WHEN public.tenancia_escopo_raiz(tabela) = 'E' THEN 'tenancia_empresa'
              WHEN public.tenancia_escopo_raiz(tabela) = 'R' THEN 'tenancia_rede' END
    FROM public.tenancia_tabela t WHERE t.tet_ds_tabela = tabela
$$;

-- The children's columns, their indexes and triggers, made for every child listed, parents first.
-- A child's column is filled from its parent on insert and whenever its parent's key (or the column
-- itself) is written, so no statement sets it to another company; a parent whose company changes
-- (the owner's own correction) passes the change on to its children. A child without a parent
-- carries none, and no company's session reaches it.
CREATE OR REPLACE FUNCTION public.tenancia_prepara_filhas() RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  f record;
  filha regclass;
  pai regclass;
  coluna text;
  origem text;
  nova boolean;
  corpo text;
BEGIN
  FOR f IN
    WITH RECURSIVE nivel(t, acima, n) AS (
      SELECT tet_ds_tabela, tet_ds_pai, 0 FROM public.tenancia_tabela WHERE tet_fl_escopo = 'P'
      UNION ALL
      SELECT x.t, p.tet_ds_pai, x.n + 1 FROM nivel x
        JOIN public.tenancia_tabela p ON p.tet_ds_tabela = x.acima AND p.tet_fl_escopo = 'P' WHERE x.n < 20)
    SELECT t.*, max(nv.n) AS profundidade FROM public.tenancia_tabela t JOIN nivel nv ON nv.t = t.tet_ds_tabela
     GROUP BY t.tet_ds_tabela ORDER BY max(nv.n), t.tet_ds_tabela
  LOOP
    filha := to_regclass(f.tet_ds_tabela);
    pai := to_regclass(f.tet_ds_pai);
    coluna := public.tenancia_coluna(f.tet_ds_tabela);
    origem := public.tenancia_coluna(f.tet_ds_pai);
    IF filha IS NULL OR pai IS NULL OR coluna IS NULL OR origem IS NULL THEN
      RAISE EXCEPTION 'a tabela % não chega a uma empresa ou rede pela tabela-mãe %', f.tet_ds_tabela, f.tet_ds_pai;
    END IF;
    nova := NOT EXISTS (SELECT FROM pg_attribute WHERE attrelid = filha AND attname = coluna AND NOT attisdropped);
    IF nova THEN
      EXECUTE format('ALTER TABLE %s ADD COLUMN %I integer', filha, coluna);
    END IF;
    corpo := format(
      'BEGIN SELECT p.%I INTO NEW.%I FROM %s p WHERE p.%I = NEW.%I; RETURN NEW; END',
      origem, coluna, pai, f.tet_ds_chave_pai, f.tet_ds_coluna);
    EXECUTE format('CREATE OR REPLACE FUNCTION tenancia.%I() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER '
                   'SET search_path = pg_catalog, public AS %L', 'preenche_' || filha::oid, corpo);
    EXECUTE format('REVOKE ALL ON FUNCTION tenancia.%I() FROM PUBLIC', 'preenche_' || filha::oid);
    EXECUTE format('DROP TRIGGER IF EXISTS tenancia_preenche ON %s', filha);
    EXECUTE format('CREATE TRIGGER tenancia_preenche BEFORE INSERT OR UPDATE OF %I, %I ON %s FOR EACH ROW '
                   'EXECUTE FUNCTION tenancia.%I()', f.tet_ds_coluna, coluna, filha, 'preenche_' || filha::oid);
    IF nova THEN
      EXECUTE format('ALTER TABLE %s DISABLE TRIGGER USER', filha);
      EXECUTE format('UPDATE %s c SET %I = p.%I FROM %s p WHERE p.%I = c.%I', filha, coluna, origem, pai,
                     f.tet_ds_chave_pai, f.tet_ds_coluna);
      EXECUTE format('ALTER TABLE %s ENABLE TRIGGER USER', filha);
    END IF;
  END LOOP;

  -- Each parent passes a change of its company or network to its children (who pass it on).
  FOR pai, origem IN SELECT DISTINCT to_regclass(tet_ds_pai), public.tenancia_coluna(tet_ds_pai)
                       FROM public.tenancia_tabela WHERE tet_fl_escopo = 'P' AND to_regclass(tet_ds_pai) IS NOT NULL LOOP
    SELECT string_agg(format('UPDATE %s SET %I = NEW.%I WHERE %I = NEW.%I AND %I IS DISTINCT FROM NEW.%I;',
                             to_regclass(c.tet_ds_tabela), public.tenancia_coluna(c.tet_ds_tabela), origem, c.tet_ds_coluna,
                             c.tet_ds_chave_pai, public.tenancia_coluna(c.tet_ds_tabela), origem), ' '
                      ORDER BY c.tet_ds_tabela)
      INTO corpo FROM public.tenancia_tabela c WHERE c.tet_fl_escopo = 'P' AND to_regclass(c.tet_ds_pai) = pai
                                                 AND to_regclass(c.tet_ds_tabela) IS NOT NULL;
    EXECUTE format('CREATE OR REPLACE FUNCTION tenancia.%I() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER '
                   'SET search_path = pg_catalog, public AS %L', 'propaga_' || pai::oid, 'BEGIN ' || corpo || ' RETURN NULL; END');
    EXECUTE format('REVOKE ALL ON FUNCTION tenancia.%I() FROM PUBLIC', 'propaga_' || pai::oid);
    EXECUTE format('DROP TRIGGER IF EXISTS tenancia_propaga ON %s', pai);
    EXECUTE format('CREATE TRIGGER tenancia_propaga AFTER UPDATE OF %I ON %s FOR EACH ROW '
                   'WHEN (OLD.%I IS DISTINCT FROM NEW.%I) EXECUTE FUNCTION tenancia.%I()', origem, pai, origem, origem,
                   'propaga_' || pai::oid);
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION public.tenancia_prepara_filhas(), public.tenancia_nao_classificadas(), public.tenancia_classe(regclass),
  public.tenancia_escopo_raiz(text), public.tenancia_coluna(text) FROM PUBLIC;

-- A lock held to the end of the caller's transaction, for the schema's functions that run as their
-- caller: PostgreSQL's advisory locks are the owner's alone.
CREATE OR REPLACE FUNCTION public.trava_transacao(chave bigint) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$ SELECT pg_advisory_xact_lock(chave) $$;
CREATE OR REPLACE FUNCTION public.trava_transacao(chave1 integer, chave2 integer) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$ SELECT pg_advisory_xact_lock(chave1, chave2) $$;

-- The program's role: reads and writes only the rows of the session's company (quorvane.empresa) or
-- network (quorvane.rede), which the server sets from its own session record for every request and
-- no statement may change; a request without them (none logged in) reaches no such row. Shared
-- tables it reads only; the server's own it does not reach. Rights are given from nothing at every
-- start, by the tables' classes, so a right given before by hand or by an older rule goes. The owner
-- is held by the rules too (FORCE), through the rule every role has (acesso_comum): the restrictive
-- rule names the program's role.
CREATE OR REPLACE FUNCTION public.concede_acesso_programa(papel text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
DECLARE
  t record;
  tabela regclass;
  classe char;
  coluna text;
  regra text;
  faltam text;
  s text;
BEGIN
  IF papel IS NULL OR NOT EXISTS (SELECT FROM pg_roles WHERE rolname = papel) THEN
    RAISE EXCEPTION 'papel % desconhecido', papel;
  END IF;
  IF papel = current_user
     OR EXISTS (SELECT FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member WHERE r.rolname = papel)
     OR EXISTS (SELECT FROM pg_roles WHERE rolname = papel AND (rolsuper OR rolcreaterole OR rolcreatedb OR rolbypassrls)) THEN
    RAISE EXCEPTION 'o papel do programa (%) não pode ser o dono do banco, pertencer a outro papel nem ter atributos de administração', papel;
  END IF;
  PERFORM public.tenancia_descobre();
  SELECT string_agg(x, ', ') INTO faltam FROM public.tenancia_nao_classificadas() x;
  IF faltam IS NOT NULL THEN
    RAISE EXCEPTION 'tabelas sem classificação de acesso: %', faltam
      USING HINT = 'dê a cada tabela uma coluna de empresa ou de rede, ou uma linha em public.tenancia_tabela '
                   '(filha, compartilhada ou do servidor): veja server/README.md';
  END IF;
  SELECT string_agg(tet_ds_tabela, ', ') INTO faltam FROM public.tenancia_tabela
   WHERE tet_fl_ativa <> 'S' AND tet_fl_escopo IN ('E', 'R', 'P') AND to_regclass(tet_ds_tabela) IS NOT NULL;
  IF faltam IS NOT NULL THEN
    RAISE EXCEPTION 'tabelas com a regra de linhas desligada: %', faltam;
  END IF;
  PERFORM public.tenancia_prepara_filhas();
  -- Advisory locks and the sequences' values are the owner's (PostgreSQL's privileges, given by
  -- server/privilegios.sql). The schema's triggers that take or set them run as the owner, on the
  -- keys of the row they write (which the row rule holds to the session's company). The schema's
  -- other functions that lock keep running as their caller, over the caller's rows, and take their
  -- locks through public.trava_transacao: a lock to the end of the transaction, never one held past it.
  FOR s IN SELECT format('%s SECURITY DEFINER SET search_path = pg_catalog, %I, public', p.oid::regprocedure, n.nspname)
             FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) AND NOT p.prosecdef
              AND n.nspname NOT LIKE 'pg\_%' AND n.nspname NOT IN ('information_schema', 'tenancia')
              AND p.prokind = 'f' AND p.prorettype = 'trigger'::regtype
              AND p.prosrc ~ '(pg_(try_)?advisory|setval\s*\()' LOOP
    EXECUTE 'ALTER FUNCTION ' || s;
  END LOOP;
  FOR s IN SELECT regexp_replace(pg_get_functiondef(p.oid), '\mpg_advisory_xact_lock\s*\(', 'public.trava_transacao(', 'g')
             FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) AND NOT p.prosecdef
              AND n.nspname NOT LIKE 'pg\_%' AND n.nspname NOT IN ('information_schema', 'tenancia')
              AND p.prokind = 'f' AND p.prorettype <> 'trigger'::regtype
              AND p.oid <> 'public.concede_acesso_programa(text)'::regprocedure
              AND p.prosrc ~ '\mpg_advisory_xact_lock\s*\(' LOOP
    EXECUTE s;
  END LOOP;

  FOR s IN SELECT nspname FROM pg_namespace
            WHERE nspname NOT LIKE 'pg\_%' AND nspname <> 'information_schema'
              AND (nspowner = (SELECT oid FROM pg_roles WHERE rolname = current_user) OR nspname = 'public') LOOP
    EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM %I', s, papel);
    EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM %I', s, papel);
    EXECUTE format('REVOKE ALL ON ALL FUNCTIONS IN SCHEMA %I FROM %I', s, papel);
    EXECUTE format('REVOKE ALL ON SCHEMA %I FROM %I', s, papel);
    CONTINUE WHEN s IN ('sigilo', 'tenancia', 'chaves');
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', s, papel);
    -- nextval and currval only: setval and a read of a sequence's last value are the owner's.
    EXECUTE format('GRANT USAGE ON ALL SEQUENCES IN SCHEMA %I TO %I', s, papel);
  END LOOP;
  EXECUTE format('ALTER DEFAULT PRIVILEGES REVOKE ALL ON TABLES FROM %I', papel);
  EXECUTE format('ALTER DEFAULT PRIVILEGES REVOKE ALL ON SEQUENCES FROM %I', papel);
  EXECUTE format('ALTER DEFAULT PRIVILEGES REVOKE ALL ON FUNCTIONS FROM %I', papel);
  EXECUTE format('ALTER DEFAULT PRIVILEGES GRANT USAGE ON SEQUENCES TO %I', papel);
  EXECUTE format('REVOKE CREATE ON SCHEMA public FROM %I, PUBLIC', papel);
  EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM %I, PUBLIC', current_database(), papel);
  -- The users' rule from before the list: the list's own rule takes its place.
  DROP POLICY IF EXISTS empresa_da_sessao ON public.usuario;

  FOR tabela IN
    SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
     WHERE c.relkind IN ('r', 'p') AND NOT c.relispartition AND n.nspname NOT LIKE 'pg\_%'
       AND n.nspname <> 'information_schema' ORDER BY 1 LOOP
    classe := public.tenancia_classe(tabela);
    EXECUTE format('DROP POLICY IF EXISTS tenancia ON %s', tabela);
    CONTINUE WHEN classe = 'S';
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', tabela);
    EXECUTE format('ALTER TABLE %s FORCE ROW LEVEL SECURITY', tabela);
    EXECUTE format('DROP POLICY IF EXISTS acesso_comum ON %s', tabela);
    EXECUTE format('CREATE POLICY acesso_comum ON %s USING (true) WITH CHECK (true)', tabela);
    IF classe = 'C' THEN
      EXECUTE format('GRANT SELECT ON %s TO %I', tabela, papel);
      CONTINUE;
    END IF;
    SELECT tet_ds_tabela INTO s FROM public.tenancia_tabela WHERE to_regclass(tet_ds_tabela) = tabela;
    coluna := public.tenancia_coluna(s);
    -- The session's setting is read once per statement (the sub-select), not once per row.
    regra := format('%I = (SELECT nullif(current_setting(%L, true), '''')::integer)', coluna,
                    CASE public.tenancia_escopo_raiz(s) WHEN 'E' THEN 'quorvane.empresa' ELSE 'quorvane.rede' END);
    EXECUTE format('CREATE POLICY tenancia ON %s AS RESTRICTIVE TO %I USING (%s) WITH CHECK (%s)', tabela, papel,
                   regra, regra);
    IF (SELECT tet_fl_leitura FROM public.tenancia_tabela WHERE tet_ds_tabela = s) = 'S' THEN
      EXECUTE format('GRANT SELECT ON %s TO %I', tabela, papel);
    ELSE
      EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %s TO %I', tabela, papel);
    END IF;
    IF NOT EXISTS (SELECT FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0]
                    WHERE i.indrelid = tabela AND a.attname = coluna) THEN
      EXECUTE format('CREATE INDEX ON %s (%I)', tabela, coluna);
    END IF;
  END LOOP;

  -- Views run with the rights of whoever reads them, so the rules hold through a view too.
  FOR tabela IN
    SELECT v.oid FROM pg_class v JOIN pg_namespace n ON n.oid = v.relnamespace
     WHERE v.relkind = 'v' AND v.relowner = (SELECT oid FROM pg_roles WHERE rolname = current_user)
       AND n.nspname NOT IN ('pg_catalog', 'information_schema', 'sigilo', 'tenancia') LOOP
    -- A view over the secret tables keeps its owner's, as the program's role may not read those.
    IF NOT EXISTS (SELECT FROM pg_rewrite w JOIN pg_depend d ON d.classid = 'pg_rewrite'::regclass AND d.objid = w.oid
                     JOIN pg_class x ON x.oid = d.refobjid JOIN pg_namespace xn ON xn.oid = x.relnamespace
                    WHERE w.ev_class = tabela AND xn.nspname = 'sigilo') THEN
      EXECUTE format('ALTER VIEW %s SET (security_invoker = true)', tabela);
    END IF;
    EXECUTE format('GRANT SELECT ON %s TO %I', tabela, papel);
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION public.concede_acesso_programa(text) FROM PUBLIC;
