-- What the company's issued fiscal documents received, per payment form: one row per NFC-e (its
-- order's payment lines) and per outbound NF-e (the note's own payment group), with the document's
-- kind (1 NFC-e, 2 NF-e), status, terminal and cash shift for the report's filters. A document
-- without payment lines still has its row, every value 0. The codes are the NF-e's payment methods
-- (tPag): 20, the static Pix, counts as Pix; 21, the store credit of a return, as the return
-- adjustment; the order's "99", the customer's credit, as virtual credit, as the other payment
-- reports count it. The period is of days: the whole of its last day counts.

DROP FUNCTION IF EXISTS relatorio.relacao_formapagamento_documentosfiscais(integer, date, date);
CREATE FUNCTION relatorio.relacao_formapagamento_documentosfiscais(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (codempresa integer, tipodocumento integer, dataemissao date, numeronota integer,
               serienota integer, chaveacesso varchar(44), modelonota integer, status varchar(1),
               codpdv integer, turnopdv integer,
               valordinheiro numeric, valorcheque numeric, valorcartaocredito numeric,
               valorcartaodebito numeric, valorcreditoloja numeric, valorvalealimentacao numeric,
               valorvalerefeicao numeric, valorvalepresente numeric, valorvalecombustivel numeric,
               valorduplicatamercantil numeric, valorboleto numeric, valordepbancario numeric,
               valorpix numeric, valortransfcartdigital numeric, valorprogfidcashcred numeric,
               valorajustedevolucao numeric)
LANGUAGE sql STABLE AS $$
  WITH documentos AS (
    SELECT n.nfc_cd_empresa AS codempresa, 1 AS tipodocumento, n.nfc_dh_emissao::date AS dataemissao,
           n.nfc_cd_numero AS numeronota, n.nfc_cd_serie AS serienota,
           n.nfc_ds_chaveacesso::varchar(44) AS chaveacesso, 65 AS modelonota,
           coalesce(n.nfc_fl_status, '')::varchar(1) AS status, n.nfc_cd_pdv AS codpdv,
           (SELECT cx.cai_cd_turno
              FROM public.pedido p
              JOIN caixa.caixa cx ON cx.cai_cd_caixa = p.ped_cd_caixa
             WHERE p.ped_cd_tipodocumento = 2 AND p.ped_cd_coddocumento = n.nfc_cd_nfce
             ORDER BY p.ped_cd_pedido LIMIT 1) AS turnopdv,
           n.nfc_cd_nfce AS chave
      FROM public.nfce n
     WHERE n.nfc_cd_empresa = p_empresa
       AND n.nfc_dh_emissao >= p_inicio AND n.nfc_dh_emissao < p_fim + 1
    UNION ALL
    SELECT e.nfe_cd_empresa, 2, e.nfe_dt_dhemi::date, e.nfe_cd_numeronfe, e.nfe_cd_serie,
           e.nfe_ds_chaveacesso::varchar(44), e.nfe_cd_modelo, coalesce(e.nfe_fl_status, '')::varchar(1),
           NULL::integer, NULL::integer, e.nfe_cd_nfe
      FROM public.nfe e
     WHERE e.nfe_cd_empresa = p_empresa AND e.nfe_cd_tipooperacaonf = 1
       AND e.nfe_dt_dhemi >= p_inicio AND e.nfe_dt_dhemi < p_fim + 1
  ),
  pagamentos AS (
    SELECT 1 AS tipodocumento, p.ped_cd_coddocumento AS chave, g.ppa_fl_tipopagamento::text AS codigo,
           coalesce(g.ppa_vl_valor, 0)::numeric AS valor
      FROM public.pedido p
      JOIN public.pedido_pagamento g ON g.ppa_cd_pedido = p.ped_cd_pedido
     WHERE p.ped_cd_tipodocumento = 2 AND p.ped_cd_empresa = p_empresa
    UNION ALL
    SELECT 2, f.nfp_cd_nfe, f.nfp_ds_tipopagamento::text, coalesce(f.nfp_vl_valor, 0)::numeric
      FROM public.nfe_forma_pagamento f
  )
  SELECT d.codempresa::integer, d.tipodocumento::integer, d.dataemissao, d.numeronota::integer,
         d.serienota::integer, d.chaveacesso, d.modelonota::integer, d.status, d.codpdv::integer,
         d.turnopdv::integer,
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '01'), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '02'), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '03'), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '04'), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '05'), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '10'), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '11'), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '12'), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '13'), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '14'), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '15'), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '16'), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo IN ('17', '20')), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '18'), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '19' OR (g.codigo = '99' AND d.tipodocumento = 1)), 0),
         coalesce(sum(g.valor) FILTER (WHERE g.codigo = '21'), 0)
    FROM documentos d
    LEFT JOIN pagamentos g ON g.tipodocumento = d.tipodocumento AND g.chave = d.chave
   GROUP BY d.codempresa, d.tipodocumento, d.dataemissao, d.numeronota, d.serienota, d.chaveacesso,
            d.modelonota, d.status, d.codpdv, d.turnopdv, d.chave
$$;
