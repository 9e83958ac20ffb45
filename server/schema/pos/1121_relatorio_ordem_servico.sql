-- The service-order reports: orders with their product and service lines, payments, costs and the
-- lines' next exchanges. Issue, delivery, warranty and receipt dates are days. A line's VALORTOTAL
-- is its quantity times its unit value, its discount its own (DESCONTOITEM) and its net value what
-- it was sold for; DESCONTO_OS is the line's share of the order's discount.

-- Every line of every order, products and services alike ("Produto", "Serviço"), with the order's
-- data on each; an order without lines comes once, its line columns empty.
CREATE OR REPLACE VIEW relatorio.ordem_servico_linha AS
  WITH linha AS (
    SELECT l.osp_cd_ordem_servico AS ordem, 'Produto'::varchar(10) AS tipo, l.osp_cd_ordem AS item,
           l.osp_cd_produto AS codigo, p.pro_cd_codigo_externo AS codexterno,
           coalesce(nullif(l.osp_ds_nomeproduto, ''), p.pro_ds_nome)::varchar(120) AS descricao,
           coalesce(l.osp_vl_quantidade, 0) AS quantidade, coalesce(l.osp_vl_valorunitario, 0) AS valorunitario,
           coalesce(l.osp_vl_valorliquido, 0) AS valorliquido, coalesce(l.osp_vl_desconto, 0) AS descontoitem,
           coalesce(l.osp_vl_desconto_os, 0) AS descontoos, l.osp_dt_dataproximatroca::date AS proximatroca,
           m.mar_ds_marca::varchar(60) AS marca, l.osp_cd_responsavel AS responsavel, l.osp_cd_recebedor AS recebedor,
           coalesce(l.osp_vl_custounitario, 0) AS custounitario,
           coalesce(l.osp_vl_custototal, coalesce(l.osp_vl_quantidade, 0) * coalesce(l.osp_vl_custounitario, 0))
             AS custototal,
           p.pro_cd_grupo AS grupo, NULL::integer AS tiposervico
      FROM public.ordem_servico_produtos l
      JOIN public.produto p ON p.pro_cd_produto = l.osp_cd_produto
      LEFT JOIN public.marca m ON m.mar_cd_marca = p.pro_cd_marca
    UNION ALL
    SELECT l.oss_cd_ordem_servico, 'Serviço'::varchar(10), l.oss_cd_ordem, l.oss_cd_servico, s.tse_cd_codigo_externo,
           coalesce(nullif(l.oss_ds_nomeservico, ''), s.tse_ds_descricao)::varchar(120),
           coalesce(l.oss_vl_quantidade, 0), coalesce(l.oss_vl_valorunitario, 0), coalesce(l.oss_vl_valorliquido, 0),
           coalesce(l.oss_vl_desconto, 0), coalesce(l.oss_vl_desconto_os, 0), l.oss_dt_dataproximatroca::date,
           NULL::varchar(60), l.oss_cd_responsavel, NULL::integer, 0, 0, NULL::integer, s.tse_cd_servicotipo
      FROM public.ordem_servico_servico l
      JOIN public.servico s ON s.tse_cd_servico = l.oss_cd_servico
  )
  SELECT o.ors_cd_ordem_servico AS codordemservico,
         o.ors_cd_empresa AS codempresa,
         o.ors_cd_numero_ordem_servico AS numeroordemservico,
         o.ors_dt_emissao::date AS dataemissao,
         o.ors_dt_entrega::date AS dataentrega,
         o.ors_dt_garantia::date AS datagarantia,
         o.ors_dt_recebimento::date AS datarecebimento,
         o.ors_tx_defeito_apresentado AS defeitoapresentado,
         o.ors_tx_observacao AS observacao,
         o.ors_tx_solucao_encontrada AS solucao,
         coalesce(o.ors_vl_valorbruto, 0) AS valorbrutoordemservico,
         coalesce(o.ors_vl_desconto, 0) AS valordescontoordemservico,
         coalesce(o.ors_vl_valorliquido, 0) AS valorliquidoordemservico,
         b.bem_ds_descricao::varchar(60) AS descricaobem,
         o.ors_cd_bem AS codbem,
         o.ors_cd_destinatario AS coddestinatario,
         d.pes_cd_codigo_externo AS codexdestinatario,
         coalesce(d.pes_ds_nome, '')::varchar(60) AS nomedestinatario,
         o.ors_cd_responsavel AS codresponsavel,
         r.pes_cd_codigo_externo AS codexresponsavel,
         coalesce(r.pes_ds_nome, '')::varchar(60) AS nomeresponsavel,
         o.ors_fl_status::varchar(1) AS status,
         o.ors_fl_statusfinanceiro::varchar(1) AS statusfinanceiro,
         o.ors_vl_kmveiculo AS kmveiculo,
         l.tipo, l.item, l.codigo, l.codexterno, l.descricao, l.quantidade, l.valorunitario, l.valorliquido,
         l.descontoitem, l.descontoos, l.proximatroca, l.marca, l.responsavel, l.recebedor, l.custounitario,
         l.custototal, l.grupo, l.tiposervico
    FROM public.ordem_servico o
    LEFT JOIN linha l ON l.ordem = o.ors_cd_ordem_servico
    LEFT JOIN public.bem b ON b.bem_cd_bem = o.ors_cd_bem
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = o.ors_cd_destinatario
    LEFT JOIN public.pessoa r ON r.pes_cd_pessoa = o.ors_cd_responsavel;

-- The order list's columns over the lines, in the order the reports read them.
CREATE OR REPLACE VIEW relatorio.relacao_ordemservico_base AS
  SELECT numeroordemservico, dataemissao, dataentrega, datagarantia, defeitoapresentado, observacao, solucao,
         valorbrutoordemservico, valordescontoordemservico, valorliquidoordemservico, descricaobem,
         codexdestinatario, nomedestinatario, codexresponsavel, nomeresponsavel,
         codexterno AS codexprodutoservico, descricao AS produtoservicodescricao,
         quantidade AS quantidadeprodutoservico, valorunitario AS valorunitarioprodutoservico,
         valorliquido AS valorliquidoprodutoservico, tipo AS tipoprodutoservico, status,
         proximatroca AS dataproximatrocaprodutoservico, kmveiculo, marca AS marcaprodutoservico,
         coalesce(descontoos, 0) AS desconto_os, coalesce(descontoitem, 0) AS descontoitem,
         coddestinatario, codbem, codresponsavel, codempresa
    FROM relatorio.ordem_servico_linha;

-- The company's orders issued in the period.
CREATE OR REPLACE FUNCTION relatorio.relacao_ordemservico(p_inicio date, p_fim date, p_empresa integer)
RETURNS SETOF relatorio.relacao_ordemservico_base
LANGUAGE sql STABLE AS $$
  SELECT * FROM relatorio.relacao_ordemservico_base b
   WHERE b.codempresa = p_empresa AND b.dataemissao BETWEEN p_inicio AND p_fim
$$;

-- Every order of one client of the company, whatever its date.
CREATE OR REPLACE FUNCTION relatorio.relacao_ordemservico_historico(p_pessoa integer, p_empresa integer)
RETURNS SETOF relatorio.relacao_ordemservico_base
LANGUAGE sql STABLE AS $$
  SELECT * FROM relatorio.relacao_ordemservico_base b
   WHERE b.codempresa = p_empresa AND b.coddestinatario = p_pessoa
$$;

-- One row per payment received for an order; NOMETIPOPAGAMENTO is the form's printed name.
CREATE OR REPLACE VIEW relatorio.relacao_formapagamento_ordemservico AS
  SELECT g.orp_ds_tipopagamento::varchar(2) AS tipopagamento,
         relatorio.nome_forma_pagamento_pedido(g.orp_ds_tipopagamento)::varchar(30) AS nometipopagamento,
         coalesce(g.orp_vl_valor_pago, 0) AS valorpago,
         o.ors_dt_emissao::date AS dataemissao,
         o.ors_dt_recebimento::date AS datarecebimento,
         coalesce(d.pes_ds_nome, '')::varchar(60) AS nomecliente,
         o.ors_cd_numero_ordem_servico AS numeroordemservico,
         o.ors_cd_empresa AS codempresa
    FROM public.ordem_servico o
    JOIN public.ordem_servico_pagamento g ON g.orp_cd_ordem_servico = o.ors_cd_ordem_servico
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = o.ors_cd_destinatario;

-- The product lines of the orders. CODRESPONSAVEL and CODRECEBEDOR are the line's technician and
-- receiver.
CREATE OR REPLACE VIEW relatorio.relacao_produtos_ordem_servico AS
  SELECT l.numeroordemservico, l.codexterno AS codexproduto, l.descricao AS nomeproduto,
         coalesce(g.gru_ds_grupo, '')::varchar(60) AS nomegrupo, l.valorunitario,
         l.quantidade, l.quantidade * l.valorunitario AS valortotal, l.descontoitem AS valordesconto,
         l.valorliquido, l.codempresa, l.dataemissao, l.status, l.statusfinanceiro, l.codigo AS codproduto,
         l.grupo AS codgrupo, l.recebedor AS codrecebedor, l.responsavel AS codresponsavel
    FROM relatorio.ordem_servico_linha l
    LEFT JOIN public.grupo g ON g.gru_cd_grupo = l.grupo
   WHERE l.tipo = 'Produto';

-- The service lines of the orders, with the service's type; CODDESTINATARIO is the order's client
-- and CODRESPONSAVEL the line's technician.
CREATE OR REPLACE VIEW relatorio.relacao_servicos_ordem_servico AS
  SELECT l.numeroordemservico, l.item AS codordem, l.codexterno AS codexservico, l.descricao AS nomeservico,
         coalesce(t.sev_ds_descricao, '')::varchar(500) AS descricaotiposervico, l.valorunitario, l.quantidade,
         l.quantidade * l.valorunitario AS valortotal, l.descontoitem AS valordesconto, l.valorliquido,
         l.dataemissao, l.nomedestinatario, l.codempresa, l.status, l.statusfinanceiro, l.codigo AS codservico,
         l.tiposervico AS codtiposervico, l.coddestinatario, l.responsavel AS codresponsavel
    FROM relatorio.ordem_servico_linha l
    LEFT JOIN auxiliares.servico_tipo t ON t.sev_cd_servicotipo = l.tiposervico
   WHERE l.tipo = 'Serviço';

-- What each product line cost against what it brought: the cost is the one kept on the line when it
-- was sold, the profit its net value less that cost.
CREATE OR REPLACE VIEW relatorio.relacao_ordemservico_custo_lucro AS
  SELECT l.numeroordemservico, l.dataemissao, l.codexterno AS codexproduto, l.descricao AS nomeproduto,
         l.quantidade, l.custounitario, l.custototal, l.valorunitario, l.quantidade * l.valorunitario AS valortotal,
         l.descontoitem AS valordesconto, l.valorliquido, l.valorliquido - l.custototal AS valorlucro,
         l.status, l.statusfinanceiro, l.codempresa, l.codigo AS codproduto
    FROM relatorio.ordem_servico_linha l
   WHERE l.tipo = 'Produto';

-- The lines of the company's orders whose next exchange falls in the period. CODIGO is the
-- product's or service's key, CODEXTERNO its code.
CREATE OR REPLACE FUNCTION relatorio.relacao_proxima_troca_os(p_inicio date, p_fim date, p_empresa integer)
RETURNS TABLE (numeroordemservico integer, dataemissao date, nomedestinatario varchar, codexdestinatario integer,
               ordem integer, codigo integer, codexterno integer, descricao varchar, dataproximatroca date,
               quantidade numeric, valorunitario numeric, valorliquido numeric, tipoproduto varchar)
LANGUAGE sql STABLE AS $$
  SELECT l.numeroordemservico::integer, l.dataemissao, l.nomedestinatario::varchar(120), l.codexdestinatario::integer,
         l.item::integer, l.codigo::integer, l.codexterno::integer, l.descricao, l.proximatroca, l.quantidade,
         l.valorunitario, l.valorliquido, l.tipo::varchar(30)
    FROM relatorio.ordem_servico_linha l
   WHERE l.codempresa = p_empresa AND l.proximatroca BETWEEN p_inicio AND p_fim
$$;
