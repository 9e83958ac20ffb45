-- The NF-e relation's three readings of the company's notes: one row per note, one row per item
-- summed by CFOP, CST (or CSOSN) and rate, and one row per item with its note's header.
-- CODEMPRESA, AMBIENTE, DATAHORAEMISSAO and TIPOOPERACAO are the columns the dialog filters on;
-- the status is the letter stored on the note ('' for a note never sent).

-- The detailed reading walks every item of a period's notes.
CREATE INDEX IF NOT EXISTS nfe_item_nota ON public.nfe_item (nit_cd_nfe);

-- One row per note. CODCLIENTE is the recipient's key; CFOP is the note's own.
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
         n.nfe_cd_tipooperacaonf AS tipooperacao
    FROM public.nfe n
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfe_cd_destinatario
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = n.nfe_cd_cfop;

-- One row per item: its CFOP, its CSOSN where it has one or else its CST, its ICMS rate and value.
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
         n.nfe_cd_tipooperacaonf AS tipooperacao
    FROM public.nfe n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nit_cd_cfop
    LEFT JOIN auxiliares.cst st ON st.cst_cd_cst = i.nit_cd_cst
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = i.nit_cd_csosn;

-- One row per item with its note. CODCLIENTE and CODPRODUTO are the codes users type; IDCLIENTE is
-- the recipient's key the filter compares. Texts are whole: the layouts wrap them.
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
         n.nfe_cd_tipooperacaonf AS tipooperacao
    FROM public.nfe n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.nit_cd_produto
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfe_cd_destinatario
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nit_cd_cfop
    LEFT JOIN auxiliares.cst st ON st.cst_cd_cst = i.nit_cd_cst
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = i.nit_cd_csosn;
