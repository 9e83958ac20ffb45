-- Price tables, unsold products, composite products and duplicated products of the network.

-- Each price table's products with the table's cash and term values, the product's price and cost
-- and the promotion in force now (0 without one); TIPO is "S" when that promotion is a percentage.
CREATE OR REPLACE VIEW relatorio.relacao_tabela_preco AS
  SELECT t.prp_cd_codigo_externo AS codexttabela,
         t.prp_ds_descricao::varchar AS descricaotabela,
         p.pro_cd_codigo_externo AS codextproduto,
         p.pro_ds_nome::varchar AS descricaoproduto,
         coalesce(i.pri_vl_valoravista, 0) AS valoravista,
         coalesce(i.pri_vl_valoraprazo, 0) AS valoraprazo,
         coalesce(p.pro_vl_preco, 0) AS preco,
         coalesce(p.pro_vl_custo, 0) AS custo,
         coalesce(pv.valor_promocional, 0) AS valorpromocional,
         coalesce(pv.descpercentpromocional, 'N')::varchar(1) AS tipo,
         t.prp_cd_empresa AS codempresa,
         t.prp_cd_produto_preco AS codtabela,
         p.pro_cd_produto AS codproduto,
         p.pro_cd_grupo AS codgrupo
    FROM public.produto_preco t
    JOIN public.produto_preco_item i ON i.pri_cd_produto_preco = t.prp_cd_produto_preco
    JOIN public.produto p ON p.pro_cd_produto = i.pri_cd_produto
    LEFT JOIN public.produto_promocao_vigente pv ON pv.codproduto = p.pro_cd_produto;

-- The network's products without a sale in the period. A sale is a line, not cancelled, of one of
-- the company's orders that is not cancelled, or an item of the company's authorised NF-e of
-- output issued for a sale (normal purpose). The days without a sale run from the last sale up to
-- the end of the period, or from the product's registration when it never sold. The columns carry
-- doubled first letters, the names the client filters and orders by.
CREATE OR REPLACE FUNCTION relatorio.relacao_produtos_nao_vendidos(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (ccodigoexterno integer, ddescricao varchar, qqtdeat numeric, ddtultimaentrada date,
               ddtultimavenda date, ddiasnaovendido integer, ccusto numeric, ppreco numeric, aativo varchar,
               ccodgrupo integer, ccodproduto integer)
LANGUAGE sql STABLE AS $$
  WITH vendas AS (
    SELECT i.pei_cd_produto AS produto, p.ped_dt_emissao::date AS dia
      FROM public.pedido p
      JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido
     WHERE p.ped_cd_empresa = p_empresa AND coalesce(p.ped_fl_status, 'N') <> 'C'
       AND coalesce(i.pei_fl_cancelado, 'N') <> 'S' AND p.ped_dt_emissao <= p_fim
    UNION ALL
    SELECT i.nit_cd_produto, n.nfe_dt_dhemi::date
      FROM public.nfe n
      JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
     WHERE n.nfe_cd_empresa = p_empresa AND n.nfe_fl_status = 'A' AND n.nfe_cd_tipooperacaonf = 1
       AND coalesce(n.nfe_cd_finalidadenf, 1) = 1 AND n.nfe_dt_dhemi::date <= p_fim
  ), ultima AS (
    SELECT produto, max(dia) AS dia, bool_or(dia >= p_inicio) AS no_periodo FROM vendas GROUP BY produto
  ), entrada AS (
    SELECT i.nei_cd_produto AS produto, max(n.nen_dt_entrada)::date AS dia
      FROM public.nota_entrada n
      JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = n.nen_cd_nota_entrada
     WHERE n.nen_cd_empresa = p_empresa
     GROUP BY i.nei_cd_produto
  ), saldo AS (
    SELECT e.est_cd_produto AS produto, sum(e.est_vl_quantidade) AS quantidade
      FROM public.estoque e
      JOIN public.local_estoque l ON l.loe_cd_local_estoque = e.est_cd_local_estoque
     WHERE l.loe_cd_empresa = p_empresa
     GROUP BY e.est_cd_produto
  )
  SELECT p.pro_cd_codigo_externo, p.pro_ds_nome::varchar, coalesce(s.quantidade, 0), en.dia, u.dia,
         (p_fim - coalesce(u.dia, p.pro_dt_cadastro::date))::integer, coalesce(p.pro_vl_custo, 0),
         coalesce(p.pro_vl_preco, 0), p.pro_fl_ativo::varchar, p.pro_cd_grupo, p.pro_cd_produto
    FROM public.produto p
    LEFT JOIN ultima u ON u.produto = p.pro_cd_produto
    LEFT JOIN entrada en ON en.produto = p.pro_cd_produto
    LEFT JOIN saldo s ON s.produto = p.pro_cd_produto
   WHERE p.pro_cd_rede = (SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = p_empresa)
     AND NOT coalesce(u.no_periodo, false)
$$;

-- Each input of each composite product, with its quantity in one composite and its unit cost.
CREATE OR REPLACE VIEW relatorio.relacao_produto_composto_insumo AS
  SELECT c.pro_cd_produto AS codigocomposto,
         c.pro_cd_codigo_externo AS codigoexternocomposto,
         c.pro_ds_nome::varchar AS nomecomposto,
         n.pro_cd_produto AS codigoinsumo,
         n.pro_cd_codigo_externo AS codigoexternoinsumo,
         n.pro_ds_nome::varchar AS nomeinsumo,
         coalesce(i.pin_vl_quantidade, 0) AS quantidadeinsumo,
         coalesce(n.pro_vl_custo, 0) AS custoinsumo,
         c.pro_cd_rede AS codrede
    FROM public.produto_insumo i
    JOIN public.produto c ON c.pro_cd_produto = i.pin_cd_produto_composto
    JOIN public.produto n ON n.pro_cd_produto = i.pin_cd_produto_insumo;

-- The network's products whose barcode, description or reference another product of the network
-- shares (each column NULL where it is not shared; blanks never count, and descriptions compare
-- without case or surrounding blanks). With p_ativo 'S' only active products take part; NULL
-- takes active and inactive alike.
CREATE OR REPLACE FUNCTION relatorio.relacao_produto_duplicado(p_empresa integer, p_ativo varchar)
RETURNS TABLE (codigo integer, descricaoproduto varchar, codbarrasduplicado varchar, descricaoduplicado varchar,
               referenciaduplicado varchar)
LANGUAGE sql STABLE AS $$
  WITH produtos AS (
    SELECT p.pro_cd_codigo_externo AS codigo, p.pro_ds_nome::varchar AS nome,
           nullif(btrim(p.pro_ds_codigobarras), '') AS barras, nullif(upper(btrim(p.pro_ds_nome)), '') AS descricao,
           nullif(btrim(p.pro_ds_referencia), '') AS referencia
      FROM public.produto p
     WHERE p.pro_cd_rede = (SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = p_empresa)
       AND (p_ativo IS NULL OR p.pro_fl_ativo = p_ativo)
  )
  SELECT x.codigo, x.nome,
         CASE WHEN count(*) FILTER (WHERE x.barras IS NOT NULL) OVER (PARTITION BY x.barras) > 1 THEN x.barras END::varchar,
         CASE WHEN count(*) FILTER (WHERE x.descricao IS NOT NULL) OVER (PARTITION BY x.descricao) > 1
              THEN x.descricao END::varchar,
         CASE WHEN count(*) FILTER (WHERE x.referencia IS NOT NULL) OVER (PARTITION BY x.referencia) > 1
              THEN x.referencia END::varchar
    FROM produtos x
$$;
