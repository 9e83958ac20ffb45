-- The receivable titles' "Documento" is the document the title came from as its user knows it: the
-- order's, the NF-e's, the consignment's or the service order's number, the CT-e's, the trip's code.
-- The list showed the document's key instead (8589934597 for an order numbered 12), a number no user
-- reads anywhere else, and "Filtra Documento" matched that key. A title of no such document (typed,
-- grouped, renegotiated, a monthly fee) has none.
CREATE OR REPLACE FUNCTION financeiro.documento_do_titulo(p_tipo text, p_documento bigint)
RETURNS text LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
  SELECT coalesce(CASE p_tipo
    WHEN '3' THEN (SELECT 'Pedido ' || d.ped_cd_numeropedido FROM public.pedido d WHERE d.ped_cd_pedido = p_documento)
    WHEN '4' THEN (SELECT 'NF-e ' || d.nfe_cd_numeronfe FROM public.nfe d WHERE d.nfe_cd_nfe = p_documento)
    WHEN '7' THEN (SELECT 'Consignação ' || d.con_cd_numeroconsignacao FROM public.consignacao d
                    WHERE d.con_cd_consignacao = p_documento)
    WHEN '6' THEN (SELECT 'OS ' || d.ors_cd_numero_ordem_servico FROM public.ordem_servico d
                    WHERE d.ors_cd_ordem_servico = p_documento)
    WHEN 'C' THEN (SELECT 'CT-e ' || d.cte_cd_nct FROM public.cte d WHERE d.cte_cd_cte = p_documento)
    WHEN '2' THEN (SELECT 'Viagem ' || d.con_cd_codigo_externo FROM public.controleviagens d
                    WHERE d.con_cd_controleviagens = p_documento)
  END, '')
$$;

CREATE OR REPLACE VIEW public.pesquisatituloreceber WITH (security_invoker = true) AS
  SELECT t.tre_cd_titulo_receber AS codigo,
         p.pes_ds_nome AS nomecliente,
         t.tre_dt_vencimento AS vencimento,
         t.tre_vl_titulo_receber AS valor,
         t.tre_cd_centro_custo AS codcentrocusto,
         c.cec_ds_centro_custo AS nomecentrocusto,
         t.tre_cd_documentogerador AS coddocumento,
         t.tre_cd_cliente AS codcliente,
         t.tre_cd_plano_conta AS codplanoconta,
         pl.plc_ds_plano_conta AS nomeplanoconta,
         t.tre_ds_numero_titulo AS numerotitulo,
         t.tre_dt_recebimento AS recebimento,
         t.tre_vl_recebido AS valorrecebido,
         t.tre_ds_titulo_receber AS descricao,
         t.tre_vl_desconto AS desconto,
         t.tre_vl_acrescimo AS acrescimo,
         t.tre_fl_status AS status,
         t.tre_dt_titulo_receber AS datatitulo,
         t.tre_cd_conta_recebimento AS codcontareceb,
         t.tre_cd_titulo_convertido AS codtituloconvert,
         t.tre_fl_tipodocumento AS tipodocumento,
         t.tre_cd_codigo_externo AS codigoexterno,
         p.pes_ds_email AS emailcliente,
         b.numboleto AS boletovinculado,
         financeiro.documento_do_titulo(t.tre_fl_tipodocumento::text, t.tre_cd_documentogerador) AS documento,
         p.pes_cd_codigo_externo AS codexcliente,
         t.tre_cd_empresa AS empresa,
         financeiro.titulo_receber_versao(t.tre_cd_titulo_receber) AS versao,
         COALESCE(p.pes_vl_credito_uso, 0) AS creditocliente
    FROM public.titulo_receber t
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = t.tre_cd_cliente
    LEFT JOIN public.centro_custo c ON c.cec_cd_centro_custo = t.tre_cd_centro_custo
    LEFT JOIN public.plano_conta pl ON pl.plc_cd_plano_conta = t.tre_cd_plano_conta
    LEFT JOIN financeiro.countboletobytitulo b ON b.codtitulo = t.tre_cd_titulo_receber;
