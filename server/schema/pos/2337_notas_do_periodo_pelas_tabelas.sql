-- The notes of a period whose items a tax file reads (NF-e, inbound notes, NFC-e), as a FROM item of
-- escrituracao.documentos' kind and key for escrituracao.itens_consulta, read from the notes' own tables by
-- the company and the dates alone, so that the planner counts them from those tables' statistics. Taken
-- from the month's documents (escrituracao.documentos, planned at a thousand rows whatever it answers,
-- then its kinds and situations filtered at the default selectivities), a month of 100,000 notes was
-- planned as a note or none, and each of its 300,000 items looked up its product, CST, unit and CFOP one
-- at a time (about a second of the file). Under the row rules the planner takes a table's statistics
-- only through leakproof comparisons: each bound is of its column's own type (a timestamp's bound a
-- timestamp, a date's a date), never a date against a timestamp. The set holds every note of those kinds
-- escrituracao.documentos answers for the period and may hold more (another environment, a status it
-- leaves out): the file joins the items to the month's documents, which leaves those out.
CREATE OR REPLACE FUNCTION escrituracao.notas_do_periodo_consulta(p_empresa bigint, p_inicio date, p_fim date)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT format('(SELECT ''NFE''::text AS tipo, n.nfe_cd_nfe::bigint AS documento FROM public.nfe n '
                'WHERE n.nfe_cd_empresa = %1$s::bigint AND n.nfe_dt_dhemi >= %2$L::timestamp '
                'AND n.nfe_dt_dhemi < %3$L::timestamp '
                'UNION ALL SELECT ''ENTRADA'', ne.nen_cd_nota_entrada::bigint FROM public.nota_entrada ne '
                'WHERE ne.nen_cd_empresa = %1$s::bigint AND ne.nen_dt_entrada >= %2$L::date '
                'AND ne.nen_dt_entrada < %3$L::date '
                'UNION ALL SELECT ''NFCE'', f.nfc_cd_nfce::bigint FROM public.nfce f '
                'WHERE f.nfc_cd_empresa = %1$s::bigint AND f.nfc_dh_emissao >= %2$L::timestamp '
                'AND f.nfc_dh_emissao < %3$L::timestamp)',
                p_empresa, to_char(p_inicio, 'YYYY-MM-DD'), to_char(p_fim + 1, 'YYYY-MM-DD'))
$$;
