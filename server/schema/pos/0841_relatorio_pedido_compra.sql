-- Purchase orders by the company the goods go to, with supplier, cost centre and status. The
-- issue and consumption dates are days, so a period of days keeps its last day whole.
CREATE OR REPLACE VIEW relatorio.relacao_pedido_compra_sintetico AS
  SELECT pc.pdc_cd_numero AS numeropedidocompra,
         f.pes_cd_codigo_externo AS codexfornecedor,
         f.pes_ds_nome AS nomefornecedor,
         pc.pdc_dt_emissao::date AS dataemissao,
         pc.pdc_dt_vencimento::date AS datavencimento,
         pc.pdc_dt_consumo_inicio::date AS datainicioconsumo,
         pc.pdc_dt_consumo_fim::date AS datafimconsumo,
         coalesce(d.emp_ds_fantasia, '') AS empresadestinofantasia,
         c.cec_ds_centro_custo AS nomecentrocusto,
         coalesce(pc.pdc_vl_total, 0)::float8 AS valorpedidocompra,
         pc.pdc_cd_empresa AS codempresa,
         pc.pdc_cd_fornecedor AS codfornecedor,
         pc.pdc_cd_centro_custo AS centrocusto,
         pc.pdc_fl_status AS status
    FROM public.pedido_compra pc
    LEFT JOIN public.pessoa f ON f.pes_cd_pessoa = pc.pdc_cd_fornecedor
    LEFT JOIN public.empresa d ON d.emp_cd_empresa = pc.pdc_cd_empresa_pedido
    LEFT JOIN public.centro_custo c ON c.cec_cd_centro_custo = pc.pdc_cd_centro_custo;
