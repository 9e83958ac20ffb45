-- "Relação NFC-e" detailed by date prints a period's items by the day of issue, the status's text, the
-- receipt's number and the item (its statement orders by DATAEMISSAO, STATUSSTR, NUMERONFCE, CONTROLE).
-- The function used to number each receipt's items over the whole join sorted by the receipt's key and
-- then sort that whole join again for the report's order: two sorts of a month's 200,000 items, both
-- spilling to disk at the reports' 16 MB, and no row out before the last one is read. Here the
-- function sorts the period's receipts alone, a row each, before their items join them: the items are
-- read by the receipt's key in that order, the numbering and the report's order are each finished
-- within the few items of one day, status and number (incremental sorts), and the rows leave in the
-- report's order as they are read.
--
-- The items are numbered within their receipt as before; the receipt's day, status text and number
-- lead the partition only because the receipt decides them, so the partitions are the same and the
-- numbering takes the rows in the order they arrive. The numbering stays over all of a receipt's
-- items: a filter of the statement on the CFOP or the CST keeps each item's number.
--
-- The day is a column of its own, DATAEMISSAO, added at the end of the columns: the order of the
-- receipts reaches the statement through the function's columns, not through an expression over
-- them. The period stays on DATAHORAEMISSAO, which the index of the company and moment of issue
-- bounds under the row rules (a cast to a date is not leakproof, so a condition on the day alone
-- could not bound an index under them).
DROP FUNCTION relatorio.relacao_nfce_detalhada(bigint, bigint, date, date);
CREATE FUNCTION relatorio.relacao_nfce_detalhada(p_empresa bigint, p_ambiente bigint, p_inicio date, p_fim date)
RETURNS TABLE (datahoraemissao timestamp, status varchar, codcliente integer, cfop varchar, codcfop integer,
               descricaocstcsosn varchar, aliquota numeric, descricaoproduto varchar, modelo integer,
               numeronfce integer, serie integer, chaveacesso varchar, destinatario varchar, quantidade numeric,
               valorunitario numeric, valordesconto numeric, valoroutrasdespesas numeric, valortotal numeric,
               controle integer, protocolo varchar, totalnota numeric, datahorasaida timestamp, codproduto bigint,
               codvendedor bigint, nomevendedor varchar, statusstr varchar, idcliente bigint, codpdv bigint,
               turnopdv integer, dataemissao date)
LANGUAGE sql STABLE AS $$
  SELECT n.datahoraemissao, n.status::varchar, n.codexcliente::integer, cf.cfo_ds_cfop::varchar,
         i.nci_cd_cfop,
         coalesce(CASE WHEN i.nci_cd_csosn IS NOT NULL THEN so.cso_ds_csosn END, st.cst_ds_cst, '')::varchar(20),
         coalesce(i.nci_pc_icms, 0), pr.pro_ds_nome::varchar, 65,
         n.numero, n.serie, n.chaveacesso::varchar, n.nomecliente::varchar,
         coalesce(i.nci_qt_quantidade, 0), coalesce(i.nci_vl_unitario, 0), coalesce(i.nci_vl_desconto, 0),
         coalesce(i.nci_vl_outrasdespesas, 0), coalesce(i.nci_vl_total, 0),
         (row_number() OVER (PARTITION BY n.dataemissao, n.statusstr, n.numero, n.chave
                             ORDER BY i.nci_cd_nfce_item))::integer,
         n.protocolo::varchar, n.valor, n.datahoraemissao, pr.pro_cd_codigo_externo::bigint,
         n.codvendedor::bigint, n.nomevendedor::varchar, n.statusstr, n.idcliente::bigint, n.codpdv::bigint,
         n.turnopdv::integer, n.dataemissao
    FROM (SELECT n.chave, n.datahoraemissao, n.datahoraemissao::date AS dataemissao, n.status,
                 relatorio.status_nfce(n.status)::varchar AS statusstr, n.serie, n.numero, n.chaveacesso,
                 n.protocolo, n.valor, n.idcliente, n.codexcliente, n.nomecliente, n.codpdv, n.codvendedor,
                 n.nomevendedor, n.turnopdv
            FROM relatorio.nfce_periodo n
           WHERE n.codempresa = p_empresa AND n.ambiente = p_ambiente
             AND n.datahoraemissao >= p_inicio AND n.datahoraemissao < p_fim + 1
           ORDER BY dataemissao, statusstr, n.numero, n.chave) n
    JOIN public.nfce_item i ON i.nci_cd_nfce = n.chave
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.nci_cd_produto
    LEFT JOIN auxiliares.cfop cf ON cf.cfo_cd_cfop = i.nci_cd_cfop
    LEFT JOIN auxiliares.cst st ON st.cst_cd_cst = i.nci_cd_cst
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = i.nci_cd_csosn
$$;
