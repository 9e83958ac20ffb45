-- Purchases and fiscal-product listings of a company.

-- One row per purchase-note item of a company: the supplier, the product with its sale price, its
-- stock in the company's locations, its manufacturer, sub-group and tags (comma-separated), and the
-- item's quantity entered and net value. The dates are days.
CREATE OR REPLACE FUNCTION relatorio.relacao_compra_produto_fornecedor(p_empresa integer)
RETURNS TABLE (codempresa integer, codfornecedor integer, nomefornecedor varchar, codproduto integer,
               codextproduto integer, codprofornecedor varchar, descricao varchar, valorvenda numeric,
               quantatual numeric, valortotal numeric, quantidadeentrada numeric, dataemissao date,
               dataentrada date, numeronf integer, codfabricante integer, codsubgrupo integer, tag varchar)
LANGUAGE sql STABLE AS $$
  SELECT ne.nen_cd_empresa, ne.nen_cd_fornecedor, coalesce(f.pes_ds_nome, '')::varchar(60), pr.pro_cd_produto,
         pr.pro_cd_codigo_externo, coalesce(i.nei_ds_codprodfornecedor, '')::varchar(60), pr.pro_ds_nome::varchar(120),
         coalesce(pr.pro_vl_preco, 0), coalesce(public.estoque_produto_empresa(pr.pro_cd_produto, p_empresa), 0),
         coalesce(i.nei_vl_totalliquido, 0), coalesce(i.nei_qt_entrada, i.nei_qt_quantidade, 0),
         ne.nen_dt_emissao::date, ne.nen_dt_entrada::date, ne.nen_cd_numero::integer, pr.pro_cd_fabricante,
         pr.pro_cd_subgrupo, coalesce(pr.pro_ds_tag, '')::varchar
    FROM public.nota_entrada ne
    JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = ne.nen_cd_nota_entrada
    JOIN public.produto pr ON pr.pro_cd_produto = i.nei_cd_produto
    LEFT JOIN public.pessoa f ON f.pes_cd_pessoa = ne.nen_cd_fornecedor
   WHERE ne.nen_cd_empresa = p_empresa
$$;

-- The same purchase-note items, for the purchases per product in a period.
CREATE OR REPLACE FUNCTION relatorio.relacao_compra_produto_periodo(p_empresa integer)
RETURNS TABLE (codproduto integer, codextproduto integer, descricao varchar, valorvenda numeric, quantatual numeric,
               valortotal numeric, quantidadedentrada numeric, dataentrada date, codfornecedor integer)
LANGUAGE sql STABLE AS $$
  SELECT c.codproduto, c.codextproduto, c.descricao, c.valorvenda, c.quantatual, c.valortotal, c.quantidadeentrada,
         c.dataentrada, c.codfornecedor
    FROM relatorio.relacao_compra_produto_fornecedor(p_empresa) c
$$;
