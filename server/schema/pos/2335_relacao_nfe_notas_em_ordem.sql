-- "Relação NF-e" detailed by date prints a period's items by the day of issue, the status, the note's
-- number and the item (its statement orders by DATAEMISSAO, STATUS, NUMERONFE, CONTROLE). Sorting the
-- whole join for that order (a month of 20,000 notes with 200,000 items, ~500 bytes a row) spills to
-- disk at the reports' 16 MB and holds back every row until the last one is read. Here the view sorts
-- the period's notes alone, a row each, before their items join them: the planner then reads each
-- note's items by the note's key in that order and finishes the order within each note (an
-- incremental sort of the few items of the notes of one day, status and number), so the rows leave in
-- the report's order as they are read.
--
-- The day is a column of its own, DATAEMISSAO: the order of the notes reaches the statement through
-- the view's columns, not through an expression over them. The period stays on DATAHORAEMISSAO, which
-- the index of the company, environment and moment of issue bounds under the row rules (a cast to a
-- date is not leakproof, so a condition on the day alone could not bound an index under them).
--
-- The texts of the CST and of the CSOSN come from their small tables, one look-up an item. Items of
-- companies outside the Simples Nacional leave the CSOSN empty, those of companies inside it the CST:
-- a database of only one kind has one column empty in every row, which gives the planner no count of
-- its codes, and it then takes every item's look-up as a new one, 200,000 probes it prices above the
-- sort of the whole join. Their codes are the keys of those tables, a few dozen at most, and the
-- planner is told so.
CREATE OR REPLACE VIEW relatorio.relacao_nfe_detalhada AS
  SELECT n.datahoraemissao,
         n.status,
         n.codcliente,
         c.cfo_ds_cfop AS cfop,
         coalesce(CASE WHEN i.nit_cd_csosn IS NOT NULL THEN so.cso_ds_csosn END, st.cst_ds_cst, '')::varchar(20)
           AS descricaocstcsosn,
         coalesce(i.nit_pc_aliquotaicms, 0) AS aliquota,
         pr.pro_ds_nome AS descricaoproduto,
         n.modelo,
         n.numeronfe,
         n.serie,
         n.chaveacesso,
         n.destinatario,
         coalesce(i.nit_qt_quantidade, 0) AS quantidade,
         coalesce(i.nit_vl_unitario, 0) AS valorunitario,
         coalesce(i.nit_vl_total, 0) AS valortotal,
         i.nit_cd_controleitem AS controle,
         n.protocolo,
         n.totalnota,
         n.datahorasaida,
         pr.pro_cd_codigo_externo AS codproduto,
         n.codempresa,
         n.ambiente,
         n.idcliente,
         n.tipooperacao,
         coalesce(i.nit_vl_ibs, 0) AS valoribs,
         coalesce(i.nit_vl_cbs, 0) AS valorcbs,
         coalesce(i.nit_vl_is, 0) AS valoris,
         n.dataemissao
    FROM (SELECT n.nfe_cd_nfe,
                 n.nfe_dt_dhemi AS datahoraemissao,
                 n.nfe_dt_dhemi::date AS dataemissao,
                 coalesce(n.nfe_fl_status, '')::varchar(1) AS status,
                 p.pes_cd_codigo_externo AS codcliente,
                 n.nfe_cd_modelo AS modelo,
                 n.nfe_cd_numeronfe AS numeronfe,
                 n.nfe_cd_serie AS serie,
                 n.nfe_ds_chaveacesso AS chaveacesso,
                 p.pes_ds_nome AS destinatario,
                 n.nfe_ds_protocolo AS protocolo,
                 coalesce(n.nfe_vl_totalnota, 0) AS totalnota,
                 n.nfe_dt_dhsaient AS datahorasaida,
                 n.nfe_cd_empresa AS codempresa,
                 n.nfe_fl_ambiente AS ambiente,
                 n.nfe_cd_destinatario AS idcliente,
                 n.nfe_cd_tipooperacaonf AS tipooperacao
            FROM public.nfe n
            LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfe_cd_destinatario
           ORDER BY dataemissao, status, numeronfe) n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.nit_cd_produto
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nit_cd_cfop
    LEFT JOIN auxiliares.cst st ON st.cst_cd_cst = i.nit_cd_cst
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = i.nit_cd_csosn;

ALTER TABLE public.nfe_item ALTER COLUMN nit_cd_cst SET (n_distinct = 20),
                            ALTER COLUMN nit_cd_csosn SET (n_distinct = 10);
ANALYZE public.nfe_item (nit_cd_cst, nit_cd_csosn);
