-- The consumption-tax reform's taxes (Lei Complementar 214/2025) beside the ICMS, PIS and COFINS the
-- fiscal reports list: the NF-e relation's three readings, the products of the fiscal documents, the
-- outbound values per CFOP and the CT-e relation carry the IBS, the CBS and the selective tax (IS) of
-- each note or line, and the CT-e its total with them. The columns are added at the end of each
-- reading, so the statements that name the others read them as before. An NFC-e of the older table
-- carries none of them.

-- One row per note: its IBS, CBS and IS totals.
CREATE OR REPLACE VIEW relatorio.relacao_nfe_sintetico AS
  SELECT n.nfe_cd_modelo AS modelo,
         n.nfe_cd_serie AS serie,
         n.nfe_cd_numeronfe AS numero,
         n.nfe_dt_dhemi AS datahoraemissao,
         n.nfe_dt_dhsaient AS datahorasaida,
         n.nfe_ds_chaveacesso AS chaveacesso,
         n.nfe_ds_protocolo AS protocolo,
         coalesce(n.nfe_vl_totalnota, 0) AS valor,
         coalesce(n.nfe_fl_status, '')::varchar(1) AS status,
         n.nfe_cd_destinatario AS codcliente,
         p.pes_ds_nome AS nomecliente,
         c.cfo_ds_cfop AS cfop,
         n.nfe_cd_empresa AS codempresa,
         n.nfe_fl_ambiente AS ambiente,
         n.nfe_cd_tipooperacaonf AS tipooperacao,
         n.nfe_cd_tipooperacaonf AS tipoemissao,
         coalesce(n.nfe_vl_totalibs, 0) AS valoribs,
         coalesce(n.nfe_vl_totalcbs, 0) AS valorcbs,
         coalesce(n.nfe_vl_totalis, 0) AS valoris
    FROM public.nfe n
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfe_cd_destinatario
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = n.nfe_cd_cfop;

-- One row per item: its IBS, CBS and IS.
CREATE OR REPLACE VIEW relatorio.relacao_nfe_cst_cfop AS
  SELECT c.cfo_ds_cfop AS cfop,
         coalesce(CASE WHEN i.nit_cd_csosn IS NOT NULL THEN so.cso_ds_csosn END, st.cst_ds_cst, '')::varchar(20)
           AS descricaocstcsosn,
         coalesce(i.nit_pc_aliquotaicms, 0) AS aliquota,
         coalesce(n.nfe_fl_status, '')::varchar(1) AS status,
         coalesce(i.nit_vl_total, 0) AS valor,
         n.nfe_cd_empresa AS codempresa,
         n.nfe_fl_ambiente AS ambiente,
         n.nfe_dt_dhemi AS datahoraemissao,
         n.nfe_cd_destinatario AS codcliente,
         n.nfe_cd_tipooperacaonf AS tipooperacao,
         coalesce(i.nit_vl_ibs, 0) AS valoribs,
         coalesce(i.nit_vl_cbs, 0) AS valorcbs,
         coalesce(i.nit_vl_is, 0) AS valoris
    FROM public.nfe n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nit_cd_cfop
    LEFT JOIN auxiliares.cst st ON st.cst_cd_cst = i.nit_cd_cst
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = i.nit_cd_csosn;

CREATE OR REPLACE VIEW relatorio.relacao_nfe_detalhada AS
  SELECT n.nfe_dt_dhemi AS datahoraemissao,
         coalesce(n.nfe_fl_status, '')::varchar(1) AS status,
         p.pes_cd_codigo_externo AS codcliente,
         c.cfo_ds_cfop AS cfop,
         coalesce(CASE WHEN i.nit_cd_csosn IS NOT NULL THEN so.cso_ds_csosn END, st.cst_ds_cst, '')::varchar(20)
           AS descricaocstcsosn,
         coalesce(i.nit_pc_aliquotaicms, 0) AS aliquota,
         pr.pro_ds_nome AS descricaoproduto,
         n.nfe_cd_modelo AS modelo,
         n.nfe_cd_numeronfe AS numeronfe,
         n.nfe_cd_serie AS serie,
         n.nfe_ds_chaveacesso AS chaveacesso,
         p.pes_ds_nome AS destinatario,
         coalesce(i.nit_qt_quantidade, 0) AS quantidade,
         coalesce(i.nit_vl_unitario, 0) AS valorunitario,
         coalesce(i.nit_vl_total, 0) AS valortotal,
         i.nit_cd_controleitem AS controle,
         n.nfe_ds_protocolo AS protocolo,
         coalesce(n.nfe_vl_totalnota, 0) AS totalnota,
         n.nfe_dt_dhsaient AS datahorasaida,
         pr.pro_cd_codigo_externo AS codproduto,
         n.nfe_cd_empresa AS codempresa,
         n.nfe_fl_ambiente AS ambiente,
         n.nfe_cd_destinatario AS idcliente,
         n.nfe_cd_tipooperacaonf AS tipooperacao,
         coalesce(i.nit_vl_ibs, 0) AS valoribs,
         coalesce(i.nit_vl_cbs, 0) AS valorcbs,
         coalesce(i.nit_vl_is, 0) AS valoris
    FROM public.nfe n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.nit_cd_produto
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfe_cd_destinatario
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nit_cd_cfop
    LEFT JOIN auxiliares.cst st ON st.cst_cd_cst = i.nit_cd_cst
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = i.nit_cd_csosn;

-- Two functions answer more columns: each is made anew, whatever argument types the conversion to 64-bit
-- keys gave the one before (it runs after every file and at every start); a key they answer is read as
-- the 64-bit value it is.
DO $$
DECLARE
  f regprocedure;
BEGIN
  FOR f IN SELECT p.oid::regprocedure FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE n.nspname = 'relatorio'
              AND p.proname IN ('relacao_produto_documentofiscal', 'relacao_saida_notas_informacao_cfop') LOOP
    EXECUTE format('DROP FUNCTION %s', f);
  END LOOP;
END
$$;

-- The products' lines of the fiscal documents, with each line's IBS, CBS and IS.
CREATE OR REPLACE VIEW relatorio.itens_documentos_fiscais_saida AS
  SELECT 1 AS tipodocumentofiscal, n.nfe_cd_empresa AS codempresa, n.nfe_cd_numeronfe::integer AS numerodocumento,
         n.nfe_dt_dhemi::date AS dataemissao, coalesce(n.nfe_fl_status, '')::varchar(1) AS status,
         n.nfe_cd_destinatario AS coddestinatario, i.nit_cd_produto AS codproduto,
         coalesce(i.nit_qt_quantidade, 0) AS quantidade, coalesce(i.nit_vl_unitario, 0) AS valorunitario,
         coalesce(i.nit_vl_total, 0) AS valortotal, coalesce(i.nit_vl_valordesconto, 0) AS valordesconto,
         NULL::integer AS codpdv, NULL::integer AS turnopdv, coalesce(i.nit_vl_ibs, 0) AS valoribs,
         coalesce(i.nit_vl_cbs, 0) AS valorcbs, coalesce(i.nit_vl_is, 0) AS valoris
    FROM public.nfe n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
   WHERE n.nfe_cd_tipooperacaonf = 1 AND n.nfe_cd_modelo::text <> '65' AND i.nit_cd_produto IS NOT NULL
  UNION ALL
  SELECT 2, c.nfc_cd_empresa, c.nfc_cd_numero, c.nfc_dh_emissao::date, coalesce(c.nfc_fl_status, '')::varchar(1),
         c.nfc_cd_destinatario, i.nci_cd_produto, coalesce(i.nci_qt_quantidade, 0), coalesce(i.nci_vl_unitario, 0),
         coalesce(i.nci_vl_total, 0), coalesce(i.nci_vl_desconto, 0), c.nfc_cd_pdv, cx.cai_cd_turno, 0, 0, 0
    FROM public.nfce c
    JOIN public.nfce_item i ON i.nci_cd_nfce = c.nfc_cd_nfce
    LEFT JOIN LATERAL (SELECT p.ped_cd_caixa
                         FROM public.pedido p
                        WHERE p.ped_cd_tipodocumento = 2 AND p.ped_cd_coddocumento = c.nfc_cd_nfce
                        ORDER BY p.ped_cd_pedido
                        LIMIT 1) pe ON true
    LEFT JOIN caixa.caixa cx ON cx.cai_cd_caixa = pe.ped_cd_caixa
   WHERE i.nci_cd_produto IS NOT NULL;

CREATE FUNCTION relatorio.relacao_produto_documentofiscal(p_empresa integer, p_fornecedor integer)
RETURNS TABLE (numerodocumento integer, codexproduto integer, nomeproduto varchar, codexgrupo integer,
               nomegrupo varchar, valorunitario numeric, quantidade numeric, valortotal numeric,
               valordesconto numeric, dataemissao date, nomedestinatario varchar, status varchar,
               tipodocumentofiscal integer, codpdv integer, turnopdv integer, coddestinatario integer,
               codgrupo integer, codproduto integer, codfabricante integer, codsubgrupo integer, codmarca integer,
               valoribs numeric, valorcbs numeric, valoris numeric)
LANGUAGE sql STABLE AS $$
  SELECT x.numerodocumento, pr.pro_cd_codigo_externo, pr.pro_ds_nome::varchar(120), g.gru_cd_codigo_externo,
         coalesce(g.gru_ds_grupo, '')::varchar(60), x.valorunitario, x.quantidade, x.valortotal, x.valordesconto,
         x.dataemissao, coalesce(d.pes_ds_nome, 'CONSUMIDOR FINAL')::varchar(60), x.status, x.tipodocumentofiscal,
         x.codpdv, x.turnopdv, x.coddestinatario, pr.pro_cd_grupo, x.codproduto, pr.pro_cd_fabricante,
         pr.pro_cd_subgrupo, pr.pro_cd_marca, x.valoribs, x.valorcbs, x.valoris
    FROM relatorio.itens_documentos_fiscais_saida x
    JOIN public.produto pr ON pr.pro_cd_produto = x.codproduto
    LEFT JOIN public.grupo g ON g.gru_cd_grupo = pr.pro_cd_grupo
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = x.coddestinatario AND x.coddestinatario > 0
   WHERE x.codempresa = p_empresa
     AND (p_fornecedor IS NULL OR EXISTS (
           SELECT 1 FROM public.nota_entrada ne
             JOIN public.notaentrada_item ni ON ni.nei_cd_nota_entrada = ne.nen_cd_nota_entrada
            WHERE ne.nen_cd_empresa = p_empresa AND ne.nen_cd_fornecedor = p_fornecedor
              AND ni.nei_cd_produto = x.codproduto))
$$;

-- The outbound values per CFOP, with the lines' IBS, CBS and IS.
CREATE FUNCTION relatorio.relacao_saida_notas_informacao_cfop(p_empresa integer, p_inicio date, p_fim date,
                                                              p_ambiente integer)
RETURNS TABLE (dataemissao date, cfopcodigo varchar, descricaocfop text, numeronf integer, serienf integer,
               cpfcnpj varchar, nomedestinatario varchar, valorcontabil numeric, aliquotaicms numeric,
               valoricms numeric, valorbcicms numeric, valorisento numeric, valoroutro numeric, valoripi numeric,
               modelonf integer, tipocontribuente varchar, coddestinatario bigint, tiponfenfce integer,
               codcfop integer, valoribs numeric, valorcbs numeric, valoris numeric)
LANGUAGE sql STABLE AS $$
  SELECT n.nfe_dt_dhemi::date, c.cfo_ds_cfop::varchar, c.cfo_ds_descricao::text, n.nfe_cd_numeronfe::integer,
         n.nfe_cd_serie::integer, coalesce(j.pju_ds_cnpj, f.pfi_ds_cpf, '')::varchar, p.pes_ds_nome::varchar,
         coalesce(i.nit_vl_total, 0)::numeric, coalesce(i.nit_pc_aliquotaicms, 0)::numeric,
         coalesce(i.nit_vl_icms, 0)::numeric, coalesce(i.nit_vl_bcicms, 0)::numeric,
         coalesce(i.nit_vl_isento, 0)::numeric, coalesce(i.nit_vl_outros, 0)::numeric,
         coalesce(i.nit_vl_ipi, 0)::numeric, n.nfe_cd_modelo::integer,
         coalesce(j.pju_fl_tipocontribuinte, f.pfi_fl_tipocontribuinte, 'N')::varchar,
         n.nfe_cd_destinatario::bigint, 1, i.nit_cd_cfop::integer, coalesce(i.nit_vl_ibs, 0)::numeric,
         coalesce(i.nit_vl_cbs, 0)::numeric, coalesce(i.nit_vl_is, 0)::numeric
    FROM public.nfe n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nit_cd_cfop
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfe_cd_destinatario
    LEFT JOIN public.pessoa_juridica j ON j.pju_cd_pessoa = n.nfe_cd_destinatario
    LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = n.nfe_cd_destinatario
   WHERE n.nfe_cd_empresa = p_empresa AND n.nfe_fl_ambiente = p_ambiente AND n.nfe_fl_status = 'A'
     AND n.nfe_cd_tipooperacaonf = 1
     AND n.nfe_dt_dhemi >= p_inicio AND n.nfe_dt_dhemi < p_fim + 1
  UNION ALL
  SELECT n.nfc_dh_emissao::date, c.cfo_ds_cfop::varchar, c.cfo_ds_descricao::text, n.nfc_cd_numero::integer,
         n.nfc_cd_serie::integer, coalesce(j.pju_ds_cnpj, f.pfi_ds_cpf, '')::varchar, p.pes_ds_nome::varchar,
         coalesce(i.nci_vl_total, 0)::numeric, coalesce(i.nci_pc_icms, 0)::numeric,
         coalesce(i.nci_vl_icms, 0)::numeric, coalesce(i.nci_vl_bcicms, 0)::numeric,
         coalesce(i.nci_vl_isento, 0)::numeric, coalesce(i.nci_vl_outros, 0)::numeric,
         coalesce(i.nci_vl_ipi, 0)::numeric, 65,
         coalesce(j.pju_fl_tipocontribuinte, f.pfi_fl_tipocontribuinte, 'N')::varchar,
         n.nfc_cd_destinatario::bigint, 2, i.nci_cd_cfop::integer, 0, 0, 0
    FROM public.nfce n
    JOIN public.nfce_item i ON i.nci_cd_nfce = n.nfc_cd_nfce
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nci_cd_cfop
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfc_cd_destinatario AND n.nfc_cd_destinatario > 0
    LEFT JOIN public.pessoa_juridica j ON j.pju_cd_pessoa = n.nfc_cd_destinatario
    LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = n.nfc_cd_destinatario
   WHERE n.nfc_cd_empresa = p_empresa AND n.nfc_cd_ambiente = p_ambiente AND n.nfc_fl_status = 'A'
     AND n.nfc_dh_emissao >= p_inicio AND n.nfc_dh_emissao < p_fim + 1
$$;

-- One row per CT-e: its IBS, its CBS and its total with them.
CREATE OR REPLACE VIEW relatorio.relacao_cte AS
SELECT c.cte_cd_cte AS codigo, c.cte_cd_serie AS serie, c.cte_cd_nct AS numero, c.cte_cd_rem AS codremetente,
       r.pes_ds_nome::varchar(60) AS nomeremetente, c.cte_cd_dest AS coddestinatario,
       d.pes_ds_nome::varchar(60) AS nomedestinatario, c.cte_dt_dhemi AS datahoraemissao,
       coalesce(c.cte_vl_vfrete, 0) AS valorfrete, coalesce(c.cte_vl_vcarga, 0) AS valorcarga,
       c.cte_cd_tpcte::varchar(1) AS tipocte, c.cte_fl_status::varchar(1) AS status, c.cte_cd_empresa AS codempresa,
       f.cfo_ds_cfop::varchar(5) AS cfop, c.cte_fl_ambiente AS ambiente, coalesce(c.cte_vl_ibs, 0) AS valoribs,
       coalesce(c.cte_vl_cbs, 0) AS valorcbs, coalesce(c.cte_vl_totaldfe, 0) AS valortotaldfe
  FROM public.cte c
  LEFT JOIN public.pessoa r ON r.pes_cd_pessoa = c.cte_cd_rem
  LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = c.cte_cd_dest
  LEFT JOIN auxiliares.cfop f ON f.cfo_cd_cfop = c.cte_cd_cfop
 WHERE coalesce(c.cte_cd_mod, 57) = 57;
