-- A tax file's statements read the month's documents, items and analytic lines more than once. A
-- generation keeps each of those sets once, in a temporary table of its transaction (analysed, so
-- the statements over it are planned on its real rows: a set function is planned at a thousand rows
-- whatever it answers, and a month of a hundred thousand notes met nested loops that ran for
-- minutes). The program's role may make temporary tables for that: its requests' statements cannot
-- (a read is read-only, and the statement check refuses CREATE and SELECT INTO), so only the
-- server's own generations do.
CREATE OR REPLACE FUNCTION public.concede_temporarias_geracao(papel text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, public AS $$
BEGIN
  IF papel IS NULL OR NOT EXISTS (SELECT FROM pg_roles WHERE rolname = papel) THEN
    RAISE EXCEPTION 'papel % desconhecido', papel;
  END IF;
  EXECUTE format('GRANT TEMPORARY ON DATABASE %I TO %I', current_database(), papel);
END
$$;
REVOKE ALL ON FUNCTION public.concede_temporarias_geracao(text) FROM PUBLIC;

-- The analytic lines (the items summed by CST, CFOP and ICMS rate) of the item rows `p_itens` names
-- (a FROM item with escrituracao.itens's columns): one text for the month's function and for the
-- items a generation already holds.
CREATE OR REPLACE FUNCTION escrituracao.analitico_consulta(p_itens text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT 'SELECT i.tipo, i.documento, i.cst, i.cfop, i.aliquota_icms, '
         'sum(i.valor - i.desconto + i.frete + i.seguro + i.outras + i.ipi + i.st), sum(i.bc_icms), sum(i.icms), '
         'sum(i.bc_st), sum(i.st), sum(i.valor - i.desconto - i.bc_icms) FILTER (WHERE i.reducao_bc > 0), sum(i.ipi), '
         'sum(i.isento), sum(i.outros) FROM ' || p_itens || ' i GROUP BY i.tipo, i.documento, i.cst, i.cfop, i.aliquota_icms'
$$;

CREATE OR REPLACE FUNCTION escrituracao.analitico(p_empresa integer, p_inicio date, p_fim date, p_ambiente integer DEFAULT 1)
RETURNS TABLE (tipo text, documento bigint, cst text, cfop text, aliquota_icms numeric, valor_operacao numeric,
               bc_icms numeric, icms numeric, bc_st numeric, st numeric, reducao_bc numeric, ipi numeric,
               isento numeric, outros numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY EXECUTE escrituracao.analitico_consulta('escrituracao.itens($1, $2, $3, $4)')
    USING p_empresa, p_inicio, p_fim, p_ambiente;
END
$$;

-- The analytic lines of the items in table `p_itens` (a generation's own).
CREATE OR REPLACE FUNCTION escrituracao.analitico_de(p_itens regclass)
RETURNS TABLE (tipo text, documento bigint, cst text, cfop text, aliquota_icms numeric, valor_operacao numeric,
               bc_icms numeric, icms numeric, bc_st numeric, st numeric, reducao_bc numeric, ipi numeric,
               isento numeric, outros numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY EXECUTE escrituracao.analitico_consulta(p_itens::text);
END
$$;

-- The items (one row per item of the documents that have items) of the documents `p_documentos` names
-- (a FROM item with escrituracao.documentos's columns), as a statement's text.
CREATE OR REPLACE FUNCTION escrituracao.itens_consulta(p_documentos text) RETURNS text
LANGUAGE sql IMMUTABLE AS $f$
  SELECT replace($q$
  WITH d AS (SELECT x.tipo, x.documento FROM {documentos} x
              WHERE x.tipo IN ('NFE', 'ENTRADA', 'NFCE', 'NFSE_ENTRADA'))
  SELECT d.tipo, d.documento, coalesce(i.nit_cd_controleitem, 0)::integer, i.nit_cd_produto::bigint,
         coalesce(pr.pro_cd_codigo_externo::text, i.nit_cd_produto::text, ''), replace(coalesce(cf.cfo_ds_cfop, ''), '.', ''),
         CASE WHEN coalesce(i.nit_cd_csosn, 0) > 0 THEN coalesce(so.cso_ds_csosn, '')
              ELSE coalesce(o.cor_ds_origem, '0') || coalesce(ct.cst_ds_cst, '') END::text,
         coalesce(u.uni_ds_unidade, '')::text, coalesce(i.nit_qt_quantidade, 0)::numeric, coalesce(i.nit_vl_total, 0)::numeric,
         coalesce(i.nit_vl_valordesconto, 0)::numeric, coalesce(i.nit_vl_frete, 0)::numeric,
         coalesce(i.nit_vl_seguro, 0)::numeric, coalesce(i.nit_vl_outrasdespesas, 0)::numeric,
         coalesce(i.nit_vl_bcicms, 0)::numeric, coalesce(i.nit_pc_aliquotaicms, 0)::numeric, coalesce(i.nit_vl_icms, 0)::numeric,
         coalesce(i.nit_pc_redbc, 0)::numeric, coalesce(i.nit_vl_isento, 0)::numeric, coalesce(i.nit_vl_outros, 0)::numeric,
         coalesce(i.nit_vl_bcicmsst, 0)::numeric, coalesce(i.nit_vl_icmsst, 0)::numeric, coalesce(i.nit_vl_valoripi, 0)::numeric,
         (CASE WHEN i.nit_fl_ipipercentual = 'S' THEN coalesce(i.nit_vl_ipi, 0) ELSE 0 END)::numeric,
         coalesce(cp.cpi_ds_cstpis, '')::text, coalesce(i.nit_vl_bcpis, 0)::numeric, coalesce(i.nit_pc_aliquotapis, 0)::numeric,
         coalesce(i.nit_vl_pis, 0)::numeric, coalesce(cc.cco_ds_cstcofins, '')::text, coalesce(i.nit_vl_bccofins, 0)::numeric,
         coalesce(i.nit_pc_aliquotacofins, 0)::numeric, coalesce(i.nit_vl_cofins, 0)::numeric
    FROM d
    JOIN public.nfe_item i ON d.tipo = 'NFE' AND i.nit_cd_nfe = d.documento
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.nit_cd_produto
    LEFT JOIN auxiliares.cfop cf ON cf.cfo_cd_cfop = i.nit_cd_cfop
    LEFT JOIN auxiliares.cst ct ON ct.cst_cd_cst = i.nit_cd_cst
    LEFT JOIN auxiliares.cst_origem o ON o.cor_cd_cst_origem = i.nit_cd_cstorigem
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = i.nit_cd_csosn
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = i.nit_cd_unidade
    LEFT JOIN auxiliares.cstpis cp ON cp.cpi_cd_cstpis = i.nit_cd_cstpis
    LEFT JOIN auxiliares.cstcofins cc ON cc.cco_cd_cstcofins = i.nit_cd_cstcofins
  UNION ALL
  SELECT d.tipo, d.documento, coalesce(i.nei_cd_controleitem, 0)::integer, i.nei_cd_produto::bigint,
         coalesce(pr.pro_cd_codigo_externo::text, i.nei_cd_produto::text, ''), replace(coalesce(cf.cfo_ds_cfop, ''), '.', ''),
         CASE WHEN coalesce(i.nei_cd_csosn, 0) > 0 THEN coalesce(so.cso_ds_csosn, '')
              ELSE coalesce(o.cor_ds_origem, '0') || coalesce(ct.cst_ds_cst, '') END::text,
         coalesce(u.uni_ds_unidade, '')::text, coalesce(i.nei_qt_quantidade, 0)::numeric,
         round(coalesce(i.nei_qt_quantidade, 0) * coalesce(i.nei_vl_unitario, 0), 2)::numeric,
         coalesce(i.nei_vl_desconto, 0)::numeric, coalesce(i.nei_vl_frete, 0)::numeric, coalesce(i.nei_vl_seguro, 0)::numeric,
         coalesce(i.nei_vl_outrasdespesas, 0)::numeric, coalesce(i.nei_vl_bcicms, 0)::numeric,
         coalesce(i.nei_pc_icms, 0)::numeric, coalesce(i.nei_vl_icms, 0)::numeric, coalesce(i.nei_pc_redbc, 0)::numeric,
         coalesce(i.nei_vl_isento, 0)::numeric, coalesce(i.nei_vl_outros, 0)::numeric,
         coalesce(i.nei_vl_bcicmsst, 0)::numeric, coalesce(i.nei_vl_icmsst, 0)::numeric, coalesce(i.nei_vl_ipi, 0)::numeric,
         (CASE WHEN i.nei_fl_ipipercentual = 'S' THEN coalesce(i.nei_vl_ipi_informado, 0) ELSE 0 END)::numeric,
         coalesce(cp.cpi_ds_cstpis, '')::text, coalesce(i.nei_vl_bcpis, 0)::numeric, coalesce(i.nei_pc_pis, 0)::numeric,
         coalesce(i.nei_vl_pis, 0)::numeric, coalesce(cc.cco_ds_cstcofins, '')::text, coalesce(i.nei_vl_bccofins, 0)::numeric,
         coalesce(i.nei_pc_cofins, 0)::numeric, coalesce(i.nei_vl_cofins, 0)::numeric
    FROM d
    JOIN public.notaentrada_item i ON d.tipo = 'ENTRADA' AND i.nei_cd_nota_entrada = d.documento
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.nei_cd_produto
    LEFT JOIN auxiliares.cfop cf ON cf.cfo_cd_cfop = i.nei_cd_cfop
    LEFT JOIN auxiliares.cst ct ON ct.cst_cd_cst = i.nei_cd_cst
    LEFT JOIN auxiliares.cst_origem o ON o.cor_cd_cst_origem = i.nei_cd_cstorigem
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = i.nei_cd_csosn
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = i.nei_cd_unidade
    LEFT JOIN auxiliares.cstpis cp ON cp.cpi_cd_cstpis = i.nei_cd_cstpis
    LEFT JOIN auxiliares.cstcofins cc ON cc.cco_cd_cstcofins = i.nei_cd_cstcofins
  UNION ALL
  SELECT d.tipo, d.documento, (row_number() OVER (PARTITION BY i.nci_cd_nfce ORDER BY i.nci_cd_nfce_item))::integer,
         i.nci_cd_produto::bigint, coalesce(pr.pro_cd_codigo_externo::text, i.nci_cd_produto::text, ''),
         replace(coalesce(cf.cfo_ds_cfop, ''), '.', ''),
         CASE WHEN coalesce(i.nci_cd_csosn, 0) > 0 THEN coalesce(so.cso_ds_csosn, '')
              ELSE coalesce(o.cor_ds_origem, '0') || coalesce(ct.cst_ds_cst, '') END::text,
         coalesce(u.uni_ds_unidade, '')::text, coalesce(i.nci_qt_quantidade, 0)::numeric, coalesce(i.nci_vl_total, 0)::numeric,
         coalesce(i.nci_vl_desconto, 0)::numeric, 0::numeric, 0::numeric, coalesce(i.nci_vl_outrasdespesas, 0)::numeric,
         coalesce(i.nci_vl_bcicms, 0)::numeric, coalesce(i.nci_pc_icms, 0)::numeric, coalesce(i.nci_vl_icms, 0)::numeric,
         coalesce(i.nci_pc_redbc, 0)::numeric, coalesce(i.nci_vl_isento, 0)::numeric, coalesce(i.nci_vl_outros, 0)::numeric,
         coalesce(i.nci_vl_bcicmsst, 0)::numeric, coalesce(i.nci_vl_icmsst, 0)::numeric, coalesce(i.nci_vl_ipi, 0)::numeric,
         0::numeric, coalesce(cp.cpi_ds_cstpis, '')::text, coalesce(i.nci_vl_bcpis, 0)::numeric,
         coalesce(i.nci_pc_pis, 0)::numeric, coalesce(i.nci_vl_pis, 0)::numeric, coalesce(cc.cco_ds_cstcofins, '')::text,
         coalesce(i.nci_vl_bccofins, 0)::numeric, coalesce(i.nci_pc_cofins, 0)::numeric, coalesce(i.nci_vl_cofins, 0)::numeric
    FROM d
    JOIN public.nfce_item i ON d.tipo = 'NFCE' AND i.nci_cd_nfce = d.documento
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.nci_cd_produto
    LEFT JOIN auxiliares.cfop cf ON cf.cfo_cd_cfop = i.nci_cd_cfop
    LEFT JOIN auxiliares.cst ct ON ct.cst_cd_cst = i.nci_cd_cst
    LEFT JOIN auxiliares.cst_origem o ON o.cor_cd_cst_origem = i.nci_cd_cstorigem
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = i.nci_cd_csosn
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = i.nci_cd_unidade
    LEFT JOIN auxiliares.cstpis cp ON cp.cpi_cd_cstpis = i.nci_cd_cstpis
    LEFT JOIN auxiliares.cstcofins cc ON cc.cco_cd_cstcofins = i.nci_cd_cstcofins
  UNION ALL
  SELECT d.tipo, d.documento, coalesce(i.nsi_cd_controle, 0)::integer, NULL::bigint, ''::text,
         replace(coalesce(cf.cfo_ds_cfop, ''), '.', ''), (coalesce(o.cor_ds_origem, '0') || coalesce(ct.cst_ds_cst, ''))::text,
         'UN'::text, 1::numeric, coalesce(i.nsi_vl_valorbruto, 0)::numeric, coalesce(i.nsi_vl_desconto, 0)::numeric,
         coalesce(i.nsi_vl_valorfrete, 0)::numeric, 0::numeric, coalesce(i.nsi_vl_outrosvalores, 0)::numeric,
         coalesce(i.nsi_vl_bcicms, 0)::numeric, coalesce(i.nsi_vl_aliquotaicms, 0)::numeric, coalesce(i.nsi_vl_icms, 0)::numeric,
         0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric,
         coalesce(cp.cpi_ds_cstpis, '')::text, coalesce(i.nsi_vl_bcpis, 0)::numeric, coalesce(i.nsi_vl_aliquotapis, 0)::numeric,
         coalesce(i.nsi_vl_pis, 0)::numeric, coalesce(cc.cco_ds_cstcofins, '')::text, coalesce(i.nsi_vl_bccofins, 0)::numeric,
         coalesce(i.nsi_vl_aliquotacofins, 0)::numeric, coalesce(i.nsi_vl_cofins, 0)::numeric
    FROM d
    JOIN public.nfsentrada_item i ON d.tipo = 'NFSE_ENTRADA' AND i.nsi_cd_nse = d.documento
    LEFT JOIN auxiliares.cfop cf ON cf.cfo_cd_cfop = i.nsi_cd_cfop
    LEFT JOIN auxiliares.cst ct ON ct.cst_cd_cst = i.nsi_cd_csticms
    LEFT JOIN auxiliares.cst_origem o ON o.cor_cd_cst_origem = i.nsi_cd_cstorigem
    LEFT JOIN auxiliares.cstpis cp ON cp.cpi_cd_cstpis = i.nsi_cd_cstpis
    LEFT JOIN auxiliares.cstcofins cc ON cc.cco_cd_cstcofins = i.nsi_cd_cstcofins
  $q$, '{documentos}', p_documentos)
$f$;

CREATE OR REPLACE FUNCTION escrituracao.itens(p_empresa integer, p_inicio date, p_fim date, p_ambiente integer DEFAULT 1)
RETURNS TABLE (tipo text, documento bigint, item integer, produto bigint, codigo_produto text, cfop text, cst text,
               unidade text,
               quantidade numeric, valor numeric, desconto numeric, frete numeric, seguro numeric, outras numeric,
               bc_icms numeric, aliquota_icms numeric, icms numeric, reducao_bc numeric, isento numeric, outros numeric,
               bc_st numeric, st numeric, ipi numeric, aliquota_ipi numeric, cst_pis text, bc_pis numeric,
               aliquota_pis numeric, pis numeric, cst_cofins text, bc_cofins numeric, aliquota_cofins numeric,
               cofins numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY EXECUTE escrituracao.itens_consulta('escrituracao.documentos($1, $2, $3, $4)')
    USING p_empresa, p_inicio, p_fim, p_ambiente;
END
$$;

-- The items of the documents in table `p_documentos` (a generation's own).
CREATE OR REPLACE FUNCTION escrituracao.itens_de(p_documentos regclass)
RETURNS TABLE (tipo text, documento bigint, item integer, produto bigint, codigo_produto text, cfop text, cst text,
               unidade text,
               quantidade numeric, valor numeric, desconto numeric, frete numeric, seguro numeric, outras numeric,
               bc_icms numeric, aliquota_icms numeric, icms numeric, reducao_bc numeric, isento numeric, outros numeric,
               bc_st numeric, st numeric, ipi numeric, aliquota_ipi numeric, cst_pis text, bc_pis numeric,
               aliquota_pis numeric, pis numeric, cst_cofins text, bc_cofins numeric, aliquota_cofins numeric,
               cofins numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY EXECUTE escrituracao.itens_consulta(p_documentos::text);
END
$$;

-- The products the items `p_itens` names (a FROM item with escrituracao.itens's columns) and
-- inventory closing $2 of company $1 name, as a statement's text.
CREATE OR REPLACE FUNCTION escrituracao.produtos_consulta(p_itens text) RETURNS text
LANGUAGE sql IMMUTABLE AS $f$
  SELECT replace($q$
  WITH usados AS (
    SELECT i.produto, max(i.aliquota_ipi) AS ipi, max(i.bc_st / nullif(i.quantidade, 0)) AS st
      FROM {itens} i
     WHERE i.produto IS NOT NULL
     GROUP BY i.produto
    UNION
    SELECT v.produto, 0, 0 FROM escrituracao.inventario($1, $2) v WHERE $2 > 0
  ), um AS (
    SELECT u.produto, max(u.ipi) AS ipi, max(u.st) AS st FROM usados u GROUP BY u.produto
  )
  SELECT um.produto, coalesce(p.pro_cd_codigo_externo::text, um.produto::text), coalesce(p.pro_ds_nome, '')::text,
         regexp_replace(coalesce(n.ncm_ds_ncm, ''), '\D', '', 'g'), coalesce(u.uni_ds_unidade, '')::text,
         coalesce(um.ipi, 0)::numeric, coalesce(p.pro_vl_aliquotaicms, 0)::numeric,
         coalesce(p.pro_vl_percentreducaobc, 0)::numeric, round(coalesce(um.st, 0), 2)::numeric
    FROM um
    LEFT JOIN public.produto p ON p.pro_cd_produto = um.produto
    LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida
  $q$, '{itens}', p_itens)
$f$;

CREATE OR REPLACE FUNCTION escrituracao.produtos(p_empresa integer, p_inicio date, p_fim date, p_ambiente integer DEFAULT 1,
                                      p_fechamento bigint DEFAULT 0)
RETURNS TABLE (produto bigint, codigo text, descricao text, ncm text, unidade text, aliquota_ipi numeric,
               aliquota_icms numeric, reducao_bc numeric, bc_st numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY EXECUTE escrituracao.produtos_consulta('escrituracao.itens($1, $3, $4, $5)')
    USING p_empresa, p_fechamento, p_inicio, p_fim, p_ambiente;
END
$$;

-- The products of the items in table `p_itens` (a generation's own) and of inventory closing
-- `p_fechamento` (none: 0 or less) of company `p_empresa`.
CREATE OR REPLACE FUNCTION escrituracao.produtos_de(p_itens regclass, p_empresa integer, p_fechamento bigint)
RETURNS TABLE (produto bigint, codigo text, descricao text, ncm text, unidade text, aliquota_ipi numeric,
               aliquota_icms numeric, reducao_bc numeric, bc_st numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY EXECUTE escrituracao.produtos_consulta(p_itens::text) USING p_empresa, p_fechamento;
END
$$;

-- The people on the other side of the documents `p_documentos` names (a FROM item with
-- escrituracao.documentos's columns), as a statement's text.
CREATE OR REPLACE FUNCTION escrituracao.participantes_consulta(p_documentos text) RETURNS text
LANGUAGE sql IMMUTABLE AS $f$
  SELECT replace($q$
  SELECT p.pes_cd_pessoa::bigint, coalesce(p.pes_ds_nome, '')::text,
         upper(regexp_replace(coalesce(j.pju_ds_cnpj, ''), '[^0-9A-Za-z]', '', 'g')), regexp_replace(coalesce(f.pfi_ds_cpf, ''), '\D', '', 'g'),
         upper(regexp_replace(coalesce(j.pju_ds_inscricaoestadual, f.pfi_ds_ie, ''), '[^0-9A-Za-z]', '', 'g')),
         coalesce(j.pju_ds_suframa, '')::text, coalesce(a.uf, '')::text, a.codmunicipio::integer,
         coalesce(a.logradouro, '')::text, coalesce(a.numero::text, ''), coalesce(a.complementoendereco, '')::text,
         coalesce(a.bairro, '')::text, a.codpais::integer
    FROM public.pessoa p
    LEFT JOIN public.pessoa_juridica j ON j.pju_cd_pessoa = p.pes_cd_pessoa
    LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = p.pes_cd_pessoa
    LEFT JOIN public.pessoaenderecoprincipal a ON a.codigopessoa = p.pes_cd_pessoa
   WHERE p.pes_cd_pessoa IN (SELECT DISTINCT d.participante
                                FROM {documentos} d
                               WHERE d.participante IS NOT NULL)
  $q$, '{documentos}', p_documentos)
$f$;

CREATE OR REPLACE FUNCTION escrituracao.participantes(p_empresa integer, p_inicio date, p_fim date, p_ambiente integer DEFAULT 1)
RETURNS TABLE (participante bigint, nome text, cnpj text, cpf text, ie text, suframa text, uf text, cod_mun integer,
               logradouro text, numero text, complemento text, bairro text, cod_pais integer)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY EXECUTE escrituracao.participantes_consulta('escrituracao.documentos($1, $2, $3, $4)')
    USING p_empresa, p_inicio, p_fim, p_ambiente;
END
$$;

-- The people of the documents in table `p_documentos` (a generation's own).
CREATE OR REPLACE FUNCTION escrituracao.participantes_de(p_documentos regclass)
RETURNS TABLE (participante bigint, nome text, cnpj text, cpf text, ie text, suframa text, uf text, cod_mun integer,
               logradouro text, numero text, complemento text, bairro text, cod_pais integer)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY EXECUTE escrituracao.participantes_consulta(p_documentos::text);
END
$$;
