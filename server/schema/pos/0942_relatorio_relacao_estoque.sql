-- The stock list: one row per product and location of the company that holds a balance row, with
-- the product's register data the dialog filters on. Internal keys (CODPRODUTO, CODLOCALESTOQUE)
-- are what the filters compare; the external codes are what prints. ESTOQUEMINIMO marks a product
-- at or below a minimum it has (a product without a minimum is never short of it).
CREATE SCHEMA IF NOT EXISTS relatorio;

CREATE OR REPLACE VIEW relatorio.relacao_estoque AS
  SELECT l.loe_cd_empresa AS codempresa,
         p.pro_cd_produto AS codproduto,
         p.pro_cd_codigo_externo AS codprodutoext,
         p.pro_ds_nome::varchar(120) AS nomeproduto,
         p.pro_ds_codigobarras::varchar(15) AS codigobarras,
         p.pro_ds_referencia::varchar(20) AS referencia,
         l.loe_cd_local_estoque AS codlocalestoque,
         l.loe_cd_codigo_externo AS codlocalestoqueext,
         l.loe_ds_descricao::varchar(20) AS localestoque,
         e.quantidade::numeric AS quantidade,
         coalesce(p.pro_vl_custo, 0)::numeric AS custoproduto,
         coalesce(p.pro_vl_preco, 0)::numeric AS valorproduto,
         (e.quantidade * coalesce(p.pro_vl_custo, 0))::numeric AS custototal,
         coalesce(p.pro_vl_quantidademinima, 0)::numeric AS quantestoqueminimo,
         (CASE WHEN coalesce(p.pro_vl_quantidademinima, 0) > 0 AND e.quantidade <= p.pro_vl_quantidademinima
               THEN 'S' ELSE 'N' END)::varchar(1) AS estoqueminimo,
         p.pro_cd_grupo AS codgrupo,
         p.pro_cd_subgrupo AS codsubgrupo,
         p.pro_cd_marca AS codmarca,
         p.pro_cd_fabricante AS codfabricante,
         p.pro_ds_tag::varchar AS tag,
         coalesce(p.pro_fl_ativo, 'S')::varchar(1) AS ativo
    FROM (SELECT est_cd_produto, est_cd_local_estoque, sum(coalesce(est_vl_quantidade, 0)) AS quantidade
            FROM public.estoque
           GROUP BY 1, 2) e
    JOIN public.produto p ON p.pro_cd_produto = e.est_cd_produto
    JOIN public.local_estoque l ON l.loe_cd_local_estoque = e.est_cd_local_estoque;

-- The cash-desk stock check sheet: the same rows with the data of the company's current shift (the
-- latest opened, an open one before a closed one) on every row, so the sheet names who counts.
-- Without any shift the rows still come, the shift's columns empty. Rows come by group, product
-- and location unless the caller orders them.
CREATE OR REPLACE FUNCTION relatorio.contagemestoquecaixa(p_empresa integer)
RETURNS TABLE (codigoproduto integer, codigoexterno integer, nomepro varchar(120), codgru integer,
               nomegru varchar(100), codigolocalestoque integer, nomelocalestoquee varchar(100), valpro numeric,
               codigolocalestoqueexterno integer, codempresa integer, nomeoperador varchar(120),
               dataabertura date, turno integer, horaabertura time, quantidade numeric, codigobarras varchar(15),
               referencia varchar(20), codfabricante integer, codsubgrupo integer, codmarca integer,
               ativo varchar(1))
LANGUAGE sql STABLE AS $$
  WITH turno AS (
    SELECT u.usu_ds_nome::varchar(120) AS operador, c.cai_dt_abertura::date AS data, c.cai_cd_turno AS turno,
           c.cai_tm_abertura::time AS hora
      FROM caixa.caixa c
      LEFT JOIN public.usuario u ON u.usu_cd_usuario = c.cai_cd_operador
     WHERE c.cai_cd_empresa = p_empresa
     ORDER BY (c.cai_fl_status = 'A') DESC, c.cai_dt_abertura DESC, c.cai_tm_abertura DESC NULLS LAST,
              c.cai_cd_caixa DESC
     LIMIT 1)
  SELECT r.codproduto::integer, r.codprodutoext::integer, r.nomeproduto, r.codgrupo::integer,
         g.gru_ds_grupo::varchar(100), r.codlocalestoque::integer, r.localestoque::varchar(100), r.valorproduto,
         r.codlocalestoqueext::integer, r.codempresa::integer, t.operador, t.data, t.turno::integer, t.hora,
         r.quantidade, r.codigobarras, r.referencia, r.codfabricante::integer, r.codsubgrupo::integer,
         r.codmarca::integer, r.ativo
    FROM relatorio.relacao_estoque r
    LEFT JOIN public.grupo g ON g.gru_cd_grupo = r.codgrupo
    LEFT JOIN turno t ON true
   WHERE r.codempresa = p_empresa
   ORDER BY 5, 3, 7;
$$;
