-- The sources of the NF-e built from referenced documents. Each view gives one row per document
-- item; the query catalogue filters by document and groups equal items itself, so items of several
-- documents become one row.

-- Inbound-invoice items with the product's outbound settings, for returns.
CREATE OR REPLACE VIEW public.pesquisanotaentradaitens AS
  SELECT i.nei_cd_nota_entrada AS codigonf,
         i.nei_cd_notaentrada_item AS codigoitem,
         i.nei_cd_produto AS codproduto,
         p.pro_cd_codigo_externo AS codigoexternoproduto,
         left(p.pro_ds_nome, 80)::varchar(80) AS nomeproduto,
         i.nei_tx_infadicionais AS infadicionais,
         i.nei_cd_indicadortotal AS indicadortotal,
         coalesce(i.nei_pc_icms, 0) AS aliquotaicms,
         coalesce(i.nei_pc_pis, 0) AS aliquotapis,
         coalesce(i.nei_pc_cofins, 0) AS aliquotacofins,
         coalesce(i.nei_pc_redbc, 0) AS percentualredbc,
         coalesce(i.nei_cd_cstipi, 0) AS codcstipi,
         coalesce(i.nei_fl_descontopercentual, 'N') AS descontopercentual,
         coalesce(i.nei_fl_ipipercentual, 'N') AS ipipercentual,
         coalesce(i.nei_vl_unitario, 0) AS valorunitario,
         p.pro_cd_unidademedidasaida AS codunidade,
         p.pro_cd_cstsaida AS codcst,
         p.pro_cd_origemcstsaida AS codcstorigem,
         p.pro_cd_cstpissaida AS codcstpis,
         p.pro_cd_cstcofinssaida AS codcstcofins,
         p.pro_cd_csosn AS codcsosn,
         coalesce(p.pro_cd_anp, 0) AS anp,
         coalesce(p.pro_cd_unidadetributada, 0) AS codunidadetributada,
         coalesce(p.pro_vl_quantidadetributada, 0) AS quantidadetributada,
         coalesce(p.pro_vl_percdescontomaximo, 0) AS percdescmxm,
         coalesce(i.nei_qt_entrada, 0) AS quantidade,
         coalesce(i.nei_vl_desconto, 0) AS valordesconto,
         coalesce(i.nei_vl_outrasdespesas, 0) AS valoroutrasdespesas,
         coalesce(i.nei_vl_bcicms, 0) AS valorbcicms,
         coalesce(i.nei_vl_icms, 0) AS valoricms,
         coalesce(i.nei_vl_bcicmsst, 0) AS valorbcicmsst,
         coalesce(i.nei_vl_icmsst, 0) AS valoricmsst,
         coalesce(i.nei_vl_bcpis, 0) AS valorbcpis,
         coalesce(i.nei_vl_bccofins, 0) AS valorbccofins,
         coalesce(i.nei_vl_pis, 0) AS valorpis,
         coalesce(i.nei_vl_cofins, 0) AS valorcofins,
         coalesce(i.nei_vl_outros, 0) AS valoroutros,
         coalesce(i.nei_vl_isento, 0) AS valorisento,
         coalesce(i.nei_vl_ipi, 0) AS valoripi,
         coalesce(i.nei_vl_desconto_informado, 0) AS desconto,
         coalesce(i.nei_vl_ipi_informado, 0) AS ipi
    FROM public.notaentrada_item i
    JOIN public.produto p ON p.pro_cd_produto = i.nei_cd_produto;

-- What NF-e still standing (generated, pending or authorised) have already returned of the products
-- of inbound invoices they reference, counted once per NF-e however many of the invoices it names.
CREATE OR REPLACE VIEW public.nfedevolucaonotaentrada AS
  SELECT r.nrf_cd_documento AS codigonf,
         n.nfe_cd_nfe AS codnfe,
         i.nit_cd_nfe_item AS codigoitem,
         i.nit_cd_produto AS codproduto,
         coalesce(i.nit_qt_quantidade, 0) AS quantidade
    FROM public.nfe_nfereferenciada r
    JOIN public.nfe n ON n.nfe_cd_nfe = r.nrf_cd_nfe
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
   WHERE r.nrf_cd_tipodocumento = 2
     AND n.nfe_fl_status IN ('G', 'N', 'A', 'X');

-- Receipt items with the product's fuel and cost data, for the NF-e over NFC-e.
CREATE OR REPLACE VIEW public.pesquisanfceitens AS
  SELECT i.nci_cd_nfce AS codigonfce,
         i.nci_cd_nfce_item AS codigoitem,
         i.nci_cd_produto AS codproduto,
         p.pro_cd_codigo_externo AS codigoexternoproduto,
         left(coalesce(p.pro_ds_nome, ''), 80)::varchar(80) AS nomeproduto,
         coalesce(i.nci_fl_gorjeta, 'N') AS gorjeta,
         coalesce(i.nci_fl_couvert, 'N') AS couvert,
         i.nci_cd_unidade AS codunidade,
         i.nci_tx_infadicionais AS infadicionais,
         coalesce(i.nci_cd_indicadortotal, 1) AS indicadortotal,
         i.nci_cd_cfop AS codcfop,
         i.nci_cd_cst AS codcst,
         i.nci_cd_cstorigem AS codcstorigem,
         coalesce(i.nci_pc_icms, 0) AS aliquotaicms,
         coalesce(i.nci_pc_pis, 0) AS aliquotapis,
         coalesce(i.nci_pc_cofins, 0) AS aliquotacofins,
         coalesce(i.nci_pc_redbc, 0) AS percentualredbc,
         i.nci_cd_cstpis AS codcstpis,
         i.nci_cd_cstcofins AS codcstcofins,
         i.nci_cd_csosn AS codcsosn,
         coalesce(i.nci_cd_cstipi, 0) AS codcstipi,
         coalesce(i.nci_fl_descontopercentual, 'N') AS descontopercentual,
         coalesce(i.nci_fl_ipipercentual, 'N') AS ipipercentual,
         coalesce(i.nci_vl_impostofederal, 0) AS impostofederal,
         coalesce(i.nci_vl_impostoestadual, 0) AS impostoestadual,
         coalesce(i.nci_vl_impostomunicipal, 0) AS impostomunicipal,
         coalesce(i.nci_vl_unitario, 0) AS valorunitario,
         coalesce(i.nci_pc_iss, 0) AS aliquotaiss,
         coalesce(p.pro_cd_anp, 0) AS anp,
         coalesce(p.pro_cd_unidadetributada, 0) AS codunidadetributada,
         coalesce(p.pro_vl_quantidadetributada, 0) AS quantidadetributada,
         coalesce(p.pro_vl_percdescontomaximo, 0) AS percdescmxm,
         coalesce(p.pro_vl_custo, 0) AS custoitem,
         p.pro_cd_tipo AS tipo,
         coalesce(i.nci_qt_quantidade, 0) AS quantidade,
         coalesce(i.nci_vl_desconto, 0) AS valordesconto,
         coalesce(i.nci_vl_outrasdespesas, 0) AS valoroutrasdespesas,
         coalesce(i.nci_vl_bcicms, 0) AS valorbcicms,
         coalesce(i.nci_vl_icms, 0) AS valoricms,
         coalesce(i.nci_vl_bcicmsst, 0) AS valorbcicmsst,
         coalesce(i.nci_vl_icmsst, 0) AS valoricmsst,
         coalesce(i.nci_vl_impostoitem, 0) AS valorimpostoitem,
         coalesce(i.nci_vl_bcpis, 0) AS valorbcpis,
         coalesce(i.nci_vl_bccofins, 0) AS valorbccofins,
         coalesce(i.nci_vl_pis, 0) AS valorpis,
         coalesce(i.nci_vl_cofins, 0) AS valorcofins,
         coalesce(i.nci_vl_outros, 0) AS valoroutros,
         coalesce(i.nci_vl_isento, 0) AS valorisento,
         coalesce(i.nci_vl_ipi, 0) AS valoripi,
         coalesce(i.nci_vl_desconto_informado, 0) AS desconto,
         coalesce(i.nci_vl_ipi_informado, 0) AS ipi,
         coalesce(i.nci_vl_total, 0) AS valortotal,
         coalesce(i.nci_vl_icmsmonoret, 0) AS valoricmsmonoret,
         coalesce(i.nci_vl_bcmonoret, 0) AS bcmonoret
    FROM public.nfce_item i
    LEFT JOIN public.produto p ON p.pro_cd_produto = i.nci_cd_produto;
