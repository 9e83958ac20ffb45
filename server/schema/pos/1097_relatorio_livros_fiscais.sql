-- Tax-book listings: the outbound notes behind the values per municipality, and the production and
-- stock control book (model P3).

-- One row per authorised outbound NF-e of a company, under the municipality of its recipient's
-- main address (the first address when none is marked main). DATA_EMISSAO is a day, so a period
-- compared with BETWEEN takes the whole of its last day.
CREATE OR REPLACE VIEW relatorio.relacao_registro_1400 AS
  SELECT n.nfe_cd_numeronfe AS numero,
         n.nfe_dt_dhemi::date AS data_emissao,
         e.end_cd_municipio AS codmunicipio,
         coalesce(m.mun_ds_municipio, '')::varchar(150) AS municipio,
         coalesce(n.nfe_vl_totalnota, 0) AS valor,
         coalesce(p.pes_ds_nome, '')::varchar(80) AS destinatario,
         n.nfe_cd_empresa AS codempresa
    FROM public.nfe n
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfe_cd_destinatario
    LEFT JOIN LATERAL (SELECT pe.end_cd_municipio
                         FROM public.pessoa_endereco pe
                        WHERE pe.end_cd_pessoa = n.nfe_cd_destinatario
                        ORDER BY pe.end_fl_endereco_principal DESC NULLS LAST, pe.end_cd_endereco
                        LIMIT 1) e ON true
    LEFT JOIN auxiliares.municipio m ON m.mun_cd_municipio = e.end_cd_municipio
   WHERE n.nfe_fl_status = 'A' AND n.nfe_cd_tipooperacaonf = 1;

-- The book's lines of a company in a period: its purchase notes as entries and its authorised
-- NF-e and NFC-e as entries or exits, each item a line under its product, in date order. CODIGO is
-- the book's code (a): "3 - DIVERSAS" for purchases and sales alike. QUANTATUAL is the product's
-- stock after the line, counted from every earlier line of the company, so a period that starts
-- late still shows the balance it inherits.
CREATE OR REPLACE FUNCTION relatorio.relacao_registro_p3(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (codextproduto integer, descricao varchar, uni varchar, codncm varchar, quantatual numeric,
               especie varchar, serie integer, numero integer, data date, dia integer, codcfop varchar,
               tipo varchar, codigo varchar, quantidade numeric, valor numeric, valoripi numeric)
LANGUAGE sql STABLE AS $$
  WITH linhas AS (
    SELECT i.nei_cd_produto AS produto, 'NF'::varchar AS especie, ne.nen_cd_serie::integer AS serie,
           ne.nen_cd_numero::integer AS numero, ne.nen_dt_entrada::date AS data, c.cfo_ds_cfop::varchar AS cfop,
           'E'::varchar AS tipo, coalesce(i.nei_qt_quantidade, 0) AS quantidade,
           coalesce(i.nei_vl_totalliquido, 0) AS valor, coalesce(i.nei_vl_ipi, 0) AS ipi,
           0 AS ordem, i.nei_cd_notaentrada_item AS item
      FROM public.nota_entrada ne
      JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = ne.nen_cd_nota_entrada
      LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nei_cd_cfop
     WHERE ne.nen_cd_empresa = p_empresa AND ne.nen_dt_entrada::date <= p_fim
    UNION ALL
    SELECT i.nit_cd_produto, (CASE WHEN n.nfe_cd_modelo::text = '65' THEN 'NFC-e' ELSE 'NF-e' END)::varchar,
           n.nfe_cd_serie::integer, n.nfe_cd_numeronfe::integer, n.nfe_dt_dhemi::date, c.cfo_ds_cfop::varchar,
           (CASE WHEN n.nfe_cd_tipooperacaonf = 0 THEN 'E' ELSE 'S' END)::varchar,
           coalesce(i.nit_qt_quantidade, 0), coalesce(i.nit_vl_total, 0), coalesce(i.nit_vl_valoripi, 0),
           1, i.nit_cd_nfe_item
      FROM public.nfe n
      JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
      LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nit_cd_cfop
     WHERE n.nfe_cd_empresa = p_empresa AND n.nfe_fl_status = 'A' AND n.nfe_dt_dhemi::date <= p_fim
  ), saldos AS (
    SELECT l.*, sum(CASE WHEN l.tipo = 'E' THEN l.quantidade ELSE -l.quantidade END)
                  OVER (PARTITION BY l.produto ORDER BY l.data, l.ordem, l.numero, l.item) AS saldo
      FROM linhas l
  )
  SELECT pr.pro_cd_codigo_externo, pr.pro_ds_nome::varchar, coalesce(u.uni_ds_unidade, '')::varchar,
         coalesce(ncm.ncm_ds_ncm, '')::varchar, s.saldo, s.especie, s.serie, s.numero, s.data,
         extract(day FROM s.data)::integer, coalesce(s.cfop, '')::varchar, s.tipo, '3'::varchar,
         s.quantidade, s.valor, s.ipi
    FROM saldos s
    JOIN public.produto pr ON pr.pro_cd_produto = s.produto
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = pr.pro_cd_unidademedidasaida
    LEFT JOIN auxiliares.ncm ncm ON ncm.ncm_cd_ncm = pr.pro_cd_ncm
   WHERE s.data >= p_inicio
   ORDER BY pr.pro_cd_codigo_externo, s.data, s.ordem, s.numero, s.item
$$;
