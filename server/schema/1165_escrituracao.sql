-- The extraction functions of the tax files the server writes (Sintegra, and the EFD files): each
-- answers rows of one kind for a company's period, the same for every file, so the writers only turn
-- rows into lines. Bodies are PL/pgSQL so they bind to the mapped tables when they run (those tables
-- are created from the mapping after the schema files). They run as the reader, under the row rules
-- of the company whose session asked.
--
-- Documents are those of the fiscal document kinds the program keeps: NF-e it issued (either
-- direction), inbound notes, NFC-e, CF-e, received service notes, CT-e and CT-e OS. Only documents
-- in a final state count: A authorised, C cancelled, D denied, I voided numbers; those still unsent
-- or in contingency are what the period checks warn about. Own documents are those of the asked
-- environment (1 production), dated by their issue; received ones are dated by their entry. Texts
-- are codes as the layouts write them (CFOP "5102", CST "000", NCM and documents as digits).
CREATE SCHEMA IF NOT EXISTS escrituracao;

-- The establishment itself.
CREATE FUNCTION escrituracao.estabelecimento(p_empresa integer)
RETURNS TABLE (cnpj text, ie text, im text, nome text, fantasia text, cod_mun integer, municipio text, uf text,
               logradouro text, numero text, complemento text, bairro text, cep text, fone text, email text,
               responsavel text)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT upper(regexp_replace(coalesce(e.emp_ds_cnpj, ''), '[^0-9A-Za-z]', '', 'g')),
         upper(regexp_replace(coalesce(e.emp_ds_inscricaoestadual, ''), '[^0-9A-Za-z]', '', 'g')),
         coalesce(e.emp_ds_inscricaomunicipal, '')::text, coalesce(e.emp_ds_razao, '')::text,
         coalesce(e.emp_ds_fantasia, '')::text, e.emp_cd_municipio::integer, coalesce(m.mun_ds_municipio, '')::text,
         coalesce(m.mun_ds_uf, '')::text, coalesce(e.emp_ds_logradouro, '')::text, coalesce(e.emp_ds_numero, '')::text,
         coalesce(e.emp_ds_complementologradouro, '')::text, coalesce(e.emp_ds_bairro, '')::text,
         regexp_replace(coalesce(e.emp_ds_cep, ''), '\D', '', 'g'), regexp_replace(coalesce(e.emp_ds_fone, ''), '\D', '', 'g'),
         coalesce(e.emp_ds_email, '')::text, coalesce(e.emp_ds_responsavel, '')::text
    FROM public.empresa e
    LEFT JOIN auxiliares.municipio m ON m.mun_cd_municipio = e.emp_cd_municipio
   WHERE e.emp_cd_empresa = p_empresa;
END
$$;

-- One row per document of the period. `documento` is the key in its kind's table (none for a CF-e,
-- whose key is its access key); `participante` the person on the other side (recipient, supplier,
-- service taker). Totals are the header's.
CREATE FUNCTION escrituracao.documentos(p_empresa integer, p_inicio date, p_fim date, p_ambiente integer DEFAULT 1)
RETURNS TABLE (tipo text, documento bigint, modelo text, propria boolean, saida boolean, participante bigint,
               serie text, numero bigint, chave text, data_emissao date, data_es date, situacao text, cfop text,
               valor_total numeric, bc_icms numeric, icms numeric, bc_st numeric, st numeric, ipi numeric,
               frete numeric, seguro numeric, desconto numeric, outras numeric, pis numeric, cofins numeric,
               modalidade_frete integer)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT 'NFE'::text, n.nfe_cd_nfe::bigint, lpad(coalesce(n.nfe_cd_modelo, 55)::text, 2, '0'), true,
         coalesce(n.nfe_cd_tipooperacaonf, 1) = 1, n.nfe_cd_destinatario::bigint, coalesce(n.nfe_cd_serie, 0)::text,
         coalesce(n.nfe_cd_numeronfe, 0)::bigint, coalesce(n.nfe_ds_chaveacesso, '')::text, n.nfe_dt_dhemi::date,
         coalesce(n.nfe_dt_dhsaient::date, n.nfe_dt_dhemi::date), n.nfe_fl_status::text,
         replace(coalesce(c.cfo_ds_cfop, ''), '.', ''), coalesce(n.nfe_vl_totalnota, 0)::numeric,
         coalesce(n.nfe_vl_totalbcicms, 0)::numeric, coalesce(n.nfe_vl_totalicms, 0)::numeric,
         coalesce(n.nfe_vl_totalbcicmsst, 0)::numeric, coalesce(n.nfe_vl_totalicmsst, 0)::numeric,
         coalesce(n.nfe_vl_totalipi, 0)::numeric, coalesce(n.nfe_vl_totalfrete, 0)::numeric,
         coalesce(n.nfe_vl_totalseguro, 0)::numeric, coalesce(n.nfe_vl_totaldesconto, 0)::numeric,
         coalesce(n.nfe_vl_totaloutrasdespesas, 0)::numeric, coalesce(n.nfe_vl_totalpis, 0)::numeric,
         coalesce(n.nfe_vl_totalcofins, 0)::numeric, coalesce(n.nfe_cd_modalidadefrete, 9)::integer
    FROM public.nfe n
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = n.nfe_cd_cfop
   WHERE n.nfe_cd_empresa = p_empresa AND coalesce(n.nfe_fl_ambiente, 2) = p_ambiente
     AND n.nfe_fl_status IN ('A', 'C', 'D', 'I')
     AND n.nfe_dt_dhemi >= p_inicio AND n.nfe_dt_dhemi < p_fim + 1
  UNION ALL
  SELECT 'ENTRADA', ne.nen_cd_nota_entrada::bigint, lpad(coalesce(ne.nen_cd_modelo, 55)::text, 2, '0'), false, false,
         ne.nen_cd_fornecedor::bigint, coalesce(ne.nen_cd_serie, 0)::text, coalesce(ne.nen_cd_numero, 0)::bigint,
         coalesce(ne.nen_ds_chave, '')::text, ne.nen_dt_emissao::date, ne.nen_dt_entrada::date, 'A',
         replace(coalesce(c.cfo_ds_cfop, ''), '.', ''), coalesce(ne.nen_vl_nota, 0)::numeric,
         coalesce(ne.nen_vl_bcicms, 0)::numeric, coalesce(ne.nen_vl_icms, 0)::numeric,
         coalesce(ne.nen_vl_bcicmsst, 0)::numeric, coalesce(ne.nen_vl_icmsst, 0)::numeric,
         coalesce(ne.nen_vl_ipi, 0)::numeric, coalesce(ne.nen_vl_frete, 0)::numeric, coalesce(ne.nen_vl_seguro, 0)::numeric,
         coalesce(ne.nen_vl_desconto, 0)::numeric, coalesce(ne.nen_vl_outrasdespesas, 0)::numeric,
         coalesce(ne.nen_vl_pis, 0)::numeric, coalesce(ne.nen_vl_cofins, 0)::numeric,
         coalesce(ne.nen_cd_situacaofrete, 9)::integer
    FROM public.nota_entrada ne
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = ne.nen_cd_cfop
   WHERE ne.nen_cd_empresa = p_empresa AND ne.nen_dt_entrada >= p_inicio AND ne.nen_dt_entrada < p_fim + 1
  UNION ALL
  SELECT 'NFCE', f.nfc_cd_nfce::bigint, '65', true, true, f.nfc_cd_destinatario::bigint,
         coalesce(f.nfc_cd_serie, 0)::text, coalesce(f.nfc_cd_numero, 0)::bigint, coalesce(f.nfc_ds_chaveacesso, '')::text,
         f.nfc_dh_emissao::date, f.nfc_dh_emissao::date, f.nfc_fl_status::text, '', coalesce(f.nfc_vl_totalnota, 0)::numeric,
         0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric,
         0::numeric, 0::numeric, 9
    FROM public.nfce f
   WHERE f.nfc_cd_empresa = p_empresa AND coalesce(f.nfc_cd_ambiente, 2) = p_ambiente
     AND f.nfc_fl_status IN ('A', 'C', 'D', 'I')
     AND f.nfc_dh_emissao >= p_inicio AND f.nfc_dh_emissao < p_fim + 1
  UNION ALL
  SELECT 'CFE', NULL::bigint, '59', true, true, s.sat_cd_destinatario::bigint,
         coalesce(s.sat_cd_serie, 0)::text, coalesce(s.sat_cd_numero, 0)::bigint, coalesce(s.sat_ds_chaveacesso, '')::text,
         s.sat_dh_emissao::date, s.sat_dh_emissao::date, s.sat_fl_status::text, '', coalesce(s.sat_vl_totalnota, 0)::numeric,
         0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric,
         0::numeric, 0::numeric, 9
    FROM public.sat s
   WHERE s.sat_cd_empresa = p_empresa AND s.sat_fl_status IN ('A', 'C', 'D', 'I')
     AND s.sat_dh_emissao >= p_inicio AND s.sat_dh_emissao < p_fim + 1
  UNION ALL
  SELECT 'NFSE_ENTRADA', v.nse_cd_nes::bigint, lpad(coalesce(v.nse_cd_modelo, 0)::text, 2, '0'), false, false,
         v.nse_cd_codfornecedor::bigint, coalesce(v.nse_ds_serie, '')::text,
         CASE WHEN v.nse_ds_numero ~ '^[0-9]{1,18}$' THEN v.nse_ds_numero::bigint ELSE 0 END,
         coalesce(v.nse_ds_chave, '')::text, v.nse_dt_emissao::date, v.nse_dt_entrada::date, 'A',
         replace(coalesce(c.cfo_ds_cfop, ''), '.', ''), coalesce(v.nse_vl_servico_liquido, 0)::numeric,
         coalesce(v.nse_vl_bcicms, 0)::numeric, coalesce(v.nse_vl_icms, 0)::numeric, 0::numeric, 0::numeric, 0::numeric,
         0::numeric, 0::numeric, coalesce(v.nse_vl_desconto, 0)::numeric, 0::numeric, coalesce(v.nse_vl_pis, 0)::numeric,
         coalesce(v.nse_vl_cofins, 0)::numeric, 9
    FROM public.nfsentrada v
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = v.nse_cd_cfop
   WHERE v.nse_cd_empresa = p_empresa AND v.nse_dt_entrada >= p_inicio AND v.nse_dt_entrada < p_fim + 1
  UNION ALL
  SELECT 'CTE', t.cte_cd_cte::bigint, lpad(coalesce(t.cte_cd_mod, 57)::text, 2, '0'), true, true,
         (CASE t.cte_cd_toma WHEN 0 THEN t.cte_cd_rem WHEN 1 THEN t.cte_cd_rem WHEN 4 THEN t.cte_cd_codtoma
                             ELSE t.cte_cd_dest END)::bigint,
         coalesce(t.cte_cd_serie, 0)::text, coalesce(t.cte_cd_nct, 0)::bigint, coalesce(t.cte_ds_chave, '')::text,
         t.cte_dt_dhemi::date, t.cte_dt_dhemi::date, t.cte_fl_status::text, replace(coalesce(c.cfo_ds_cfop, ''), '.', ''),
         coalesce(t.cte_vl_vtprest, 0)::numeric, coalesce(t.cte_vl_vbc, 0)::numeric, coalesce(t.cte_vl_vicms, 0)::numeric,
         0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric,
         coalesce(t.cte_vl_pis, 0)::numeric, coalesce(t.cte_vl_cofins, 0)::numeric, 9
    FROM public.cte t
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = t.cte_cd_cfop
   WHERE t.cte_cd_empresa = p_empresa AND coalesce(t.cte_fl_ambiente, 2) = p_ambiente
     AND t.cte_fl_status IN ('A', 'C', 'D', 'I')
     AND t.cte_dt_dhemi >= p_inicio AND t.cte_dt_dhemi < p_fim + 1
  UNION ALL
  SELECT 'CTEOS', o.cto_cd_cto::bigint, lpad(coalesce(o.cto_cd_modelo, 67)::text, 2, '0'), true, true,
         o.cto_cd_tomador::bigint, coalesce(o.cto_ds_serie, '')::text, coalesce(o.cto_cd_numero, 0)::bigint,
         coalesce(o.cto_ds_chave, '')::text, o.cto_dt_dhemi::date, o.cto_dt_dhemi::date, o.cto_fl_status::text,
         replace(coalesce(c.cfo_ds_cfop, ''), '.', ''), coalesce(o.cto_vl_total, 0)::numeric,
         coalesce(o.cto_vl_basecalculoicms, 0)::numeric, coalesce(o.cto_vl_icms, 0)::numeric, 0::numeric, 0::numeric,
         0::numeric, 0::numeric, 0::numeric, 0::numeric, 0::numeric, coalesce(o.cto_vl_pis, 0)::numeric,
         coalesce(o.cto_vl_cofins, 0)::numeric, 9
    FROM public.cteos o
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = o.cto_cd_cfop
   WHERE o.cto_cd_empresa = p_empresa AND coalesce(o.cto_fl_ambiente, 2) = p_ambiente
     AND o.cto_fl_status IN ('A', 'C', 'D', 'I')
     AND o.cto_dt_dhemi >= p_inicio AND o.cto_dt_dhemi < p_fim + 1;
END
$$;

-- One row per item of the period's documents that have items (NF-e, inbound notes, NFC-e, received
-- service notes). `cst` is the origin and the ICMS CST ("000"), or the CSOSN under the simple regime
-- ("102"). `valor` is the item's gross value, `desconto` apart.
CREATE FUNCTION escrituracao.itens(p_empresa integer, p_inicio date, p_fim date, p_ambiente integer DEFAULT 1)
RETURNS TABLE (tipo text, documento bigint, item integer, produto bigint, codigo_produto text, cfop text, cst text,
               unidade text,
               quantidade numeric, valor numeric, desconto numeric, frete numeric, seguro numeric, outras numeric,
               bc_icms numeric, aliquota_icms numeric, icms numeric, reducao_bc numeric, isento numeric, outros numeric,
               bc_st numeric, st numeric, ipi numeric, aliquota_ipi numeric, cst_pis text, bc_pis numeric,
               aliquota_pis numeric, pis numeric, cst_cofins text, bc_cofins numeric, aliquota_cofins numeric,
               cofins numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  WITH d AS (SELECT x.tipo, x.documento FROM escrituracao.documentos(p_empresa, p_inicio, p_fim, p_ambiente) x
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
    LEFT JOIN auxiliares.cstcofins cc ON cc.cco_cd_cstcofins = i.nsi_cd_cstcofins;
END
$$;

-- The documents' items summed by CST, CFOP and ICMS rate: the analytic registers (one line per CFOP
-- and rate of a document). `valor_operacao` is what the document charges for those items (with
-- freight, insurance, other costs, IPI and ST, less discounts).
CREATE FUNCTION escrituracao.analitico(p_empresa integer, p_inicio date, p_fim date, p_ambiente integer DEFAULT 1)
RETURNS TABLE (tipo text, documento bigint, cst text, cfop text, aliquota_icms numeric, valor_operacao numeric,
               bc_icms numeric, icms numeric, bc_st numeric, st numeric, reducao_bc numeric, ipi numeric,
               isento numeric, outros numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT i.tipo, i.documento, i.cst, i.cfop, i.aliquota_icms,
         sum(i.valor - i.desconto + i.frete + i.seguro + i.outras + i.ipi + i.st), sum(i.bc_icms), sum(i.icms),
         sum(i.bc_st), sum(i.st), sum(i.valor - i.desconto - i.bc_icms) FILTER (WHERE i.reducao_bc > 0), sum(i.ipi),
         sum(i.isento), sum(i.outros)
    FROM escrituracao.itens(p_empresa, p_inicio, p_fim, p_ambiente) i
   GROUP BY i.tipo, i.documento, i.cst, i.cfop, i.aliquota_icms;
END
$$;

-- The people on the other side of the period's documents: document numbers as digits, the state
-- registration as typed (upper case, letters and digits only), the principal address.
CREATE FUNCTION escrituracao.participantes(p_empresa integer, p_inicio date, p_fim date, p_ambiente integer DEFAULT 1)
RETURNS TABLE (participante bigint, nome text, cnpj text, cpf text, ie text, suframa text, uf text, cod_mun integer,
               logradouro text, numero text, complemento text, bairro text, cod_pais integer)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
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
                                FROM escrituracao.documentos(p_empresa, p_inicio, p_fim, p_ambiente) d
                               WHERE d.participante IS NOT NULL);
END
$$;

-- The lines of an inventory closing of the company with a quantity: the month's quantity, the unit
-- cost, the value (quantity and cost each to four decimals, multiplied, in cents) and who owns the
-- goods (1: the company, in its own hands).
CREATE FUNCTION escrituracao.inventario(p_empresa integer, p_fechamento bigint)
RETURNS TABLE (produto bigint, codigo_produto text, data date, unidade text, quantidade numeric, custo numeric,
               valor numeric, posse text)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT i.efi_cd_produto::bigint, coalesce(p.pro_cd_codigo_externo::text, i.efi_cd_produto::text),
         e.esi_dt_data::date, coalesce(u.uni_ds_unidade, '')::text,
         coalesce(i.efi_vl_quantidadeperiodo, 0)::numeric, coalesce(i.efi_vl_custo, 0)::numeric,
         round(round(coalesce(i.efi_vl_quantidadeperiodo, 0)::numeric, 4) * round(coalesce(i.efi_vl_custo, 0)::numeric, 4), 2),
         '1'::text
    FROM public.estoque_inventario e
    JOIN public.estoque_inventario_item i ON i.efi_cd_estoque_inventario = e.esi_cd_estoque_inventario
    LEFT JOIN public.produto p ON p.pro_cd_produto = i.efi_cd_produto
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida
   WHERE e.esi_cd_empresa = p_empresa AND e.esi_cd_estoque_inventario = p_fechamento
     AND coalesce(i.efi_vl_quantidadeperiodo, 0) <> 0;
END
$$;

-- The products the period's items and the inventory closing name (none: `p_fechamento` 0 or less),
-- with the code the user sees (the same the items and the inventory carry), the NCM as digits, the unit and the product's internal ICMS rate and
-- base reduction; the IPI rate is the highest its items of the period carried.
CREATE FUNCTION escrituracao.produtos(p_empresa integer, p_inicio date, p_fim date, p_ambiente integer DEFAULT 1,
                                      p_fechamento bigint DEFAULT 0)
RETURNS TABLE (produto bigint, codigo text, descricao text, ncm text, unidade text, aliquota_ipi numeric,
               aliquota_icms numeric, reducao_bc numeric, bc_st numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  WITH usados AS (
    SELECT i.produto, max(i.aliquota_ipi) AS ipi, max(i.bc_st / nullif(i.quantidade, 0)) AS st
      FROM escrituracao.itens(p_empresa, p_inicio, p_fim, p_ambiente) i
     WHERE i.produto IS NOT NULL
     GROUP BY i.produto
    UNION
    SELECT v.produto, 0, 0 FROM escrituracao.inventario(p_empresa, p_fechamento) v WHERE p_fechamento > 0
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
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida;
END
$$;

-- The units the period's items and the inventory closing use.
CREATE FUNCTION escrituracao.unidades(p_empresa integer, p_inicio date, p_fim date, p_ambiente integer DEFAULT 1,
                                      p_fechamento bigint DEFAULT 0)
RETURNS TABLE (unidade text, descricao text)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  WITH usadas AS (
    SELECT DISTINCT i.unidade FROM escrituracao.itens(p_empresa, p_inicio, p_fim, p_ambiente) i WHERE i.unidade <> ''
    UNION
    SELECT DISTINCT v.unidade FROM escrituracao.inventario(p_empresa, p_fechamento) v WHERE v.unidade <> ''
  )
  SELECT s.unidade, coalesce(max(u.uni_ds_descricao), s.unidade)::text
    FROM usadas s
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_ds_unidade = s.unidade
   GROUP BY s.unidade;
END
$$;

-- The stored XML of the period's electronic documents (NF-e, NFC-e, CT-e, CT-e OS and the inbound
-- notes, whose XML the recipient manifest downloaded), with their events' XML; `caminho_s3` names the
-- copy in cloud storage where the database keeps none. Texts as stored (plain, or Base64 of the XML).
CREATE FUNCTION escrituracao.xmls(p_empresa integer, p_inicio date, p_fim date, p_ambiente integer DEFAULT 1)
RETURNS TABLE (tipo text, chave text, data_emissao date, situacao text, xml text, xml_evento text, caminho_s3 text)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  WITH d AS (SELECT * FROM escrituracao.documentos(p_empresa, p_inicio, p_fim, p_ambiente) x
              WHERE x.tipo IN ('NFE', 'NFCE', 'CTE', 'CTEOS', 'ENTRADA') AND x.chave <> '')
  SELECT d.tipo, d.chave, d.data_emissao, d.situacao, n.nfe_tx_xml::text, n.nfe_tx_xmlevento::text,
         coalesce(n.nfe_ds_caminhoxmls3, '')::text
    FROM d JOIN public.nfe n ON d.tipo = 'NFE' AND n.nfe_cd_nfe = d.documento
  UNION ALL
  SELECT d.tipo, d.chave, d.data_emissao, d.situacao, f.nfc_tx_xml::text, f.nfc_tx_xml_evento::text, ''::text
    FROM d JOIN public.nfce f ON d.tipo = 'NFCE' AND f.nfc_cd_nfce = d.documento
  UNION ALL
  SELECT d.tipo, d.chave, d.data_emissao, d.situacao, t.cte_tx_xml::text, t.cte_tx_xmlevento::text, ''::text
    FROM d JOIN public.cte t ON d.tipo = 'CTE' AND t.cte_cd_cte = d.documento
  UNION ALL
  SELECT d.tipo, d.chave, d.data_emissao, d.situacao, o.cto_tx_xml::text, o.cto_tx_xmlevento::text, ''::text
    FROM d JOIN public.cteos o ON d.tipo = 'CTEOS' AND o.cto_cd_cto = d.documento
  UNION ALL
  SELECT d.tipo, d.chave, d.data_emissao, d.situacao,
         (SELECT m.mnf_tx_xml FROM public.manifesto_nfe m
           WHERE m.mnf_cd_empresa = p_empresa AND m.mnf_ds_chaveacesso = d.chave AND m.mnf_tx_xml IS NOT NULL
           ORDER BY m.mnf_cd_manifesto DESC LIMIT 1)::text,
         NULL::text, coalesce(ne.nen_ds_caminhoxmls3, '')::text
    FROM d JOIN public.nota_entrada ne ON d.tipo = 'ENTRADA' AND ne.nen_cd_nota_entrada = d.documento;
END
$$;
