-- Cost, price-change and markup reports of the products.

-- One row per product and company of its network: cost, sale price and the markup over the cost
-- in percent; a product without cost has markup 0 rather than failing the whole report.
CREATE OR REPLACE VIEW relatorio.relacao_produto_markup AS
  SELECT p.pro_cd_produto AS codproduto,
         e.emp_cd_empresa AS codempresa,
         p.pro_cd_codigo_externo AS codexproduto,
         p.pro_ds_nome AS descricao,
         coalesce(p.pro_vl_custo, 0)::float8 AS valorcusto,
         coalesce(p.pro_vl_preco, 0)::float8 AS preco,
         coalesce((p.pro_vl_preco - p.pro_vl_custo) * 100 / nullif(p.pro_vl_custo, 0), 0)::float8 AS markup,
         p.pro_cd_grupo AS codgrupo,
         g.gru_ds_grupo AS nomegrupo
    FROM public.produto p
    JOIN public.empresa e ON e.emp_cd_rede = p.pro_cd_rede
    LEFT JOIN public.grupo g ON g.gru_cd_grupo = p.pro_cd_grupo;

-- The latest sale-price change of each product of the company's network within the two days,
-- the whole last day included.
CREATE OR REPLACE FUNCTION relatorio.relacao_ultima_alteracao_preco_produto(p_empresa integer, p_inicio date,
                                                                           p_fim date)
RETURNS TABLE (dataalteracao date, codexproduto integer, descricaoproduto varchar, precovenda float8,
               codproduto integer)
LANGUAGE sql STABLE AS $$
  SELECT u.pap_ts_alteracao::date, p.pro_cd_codigo_externo, p.pro_ds_nome::varchar, u.pap_vl_preco::float8,
         p.pro_cd_produto
    FROM (SELECT DISTINCT ON (a.pap_cd_produto) a.pap_cd_produto, a.pap_ts_alteracao, a.pap_vl_preco
            FROM public.produto_alteracao_preco a
           WHERE a.pap_ts_alteracao >= p_inicio AND a.pap_ts_alteracao < p_fim + 1
           ORDER BY a.pap_cd_produto, a.pap_ts_alteracao DESC) u
    JOIN public.produto p ON p.pro_cd_produto = u.pap_cd_produto
   WHERE p.pro_cd_rede = (SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = p_empresa)
   ORDER BY p.pro_ds_nome, p.pro_cd_codigo_externo
$$;

-- The entry items of the inbound invoices with their unit cost parts. The entry day is a date, so
-- a period of days keeps its last day whole; the month comes as its number and as "MM/YYYY", named
-- by the client. An item entered without quantity has no unit cost and is left out.
CREATE OR REPLACE VIEW relatorio.relacao_variacao_custo_entrada AS
  SELECT extract(month FROM n.nen_dt_entrada)::integer AS numeromes,
         to_char(n.nen_dt_entrada, 'MM/YYYY') AS dataentrada,
         p.pro_cd_codigo_externo AS codexproduto,
         p.pro_ds_nome AS descricao,
         coalesce(i.nei_vl_totalliquido, 0)::float8 AS valortotalitem,
         i.nei_qt_quantidade::float8 AS quantidadeentrada,
         n.nen_dt_entrada::date AS dataentradafiltro,
         n.nen_cd_empresa AS codempresa,
         p.pro_cd_produto AS codigoproduto,
         p.pro_cd_grupo AS codgrupo,
         p.pro_cd_subgrupo AS codsubgrupo
    FROM public.nota_entrada n
    JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = n.nen_cd_nota_entrada
    JOIN public.produto p ON p.pro_cd_produto = i.nei_cd_produto
   WHERE coalesce(i.nei_qt_quantidade, 0) <> 0 AND n.nen_dt_entrada IS NOT NULL;
