-- What the integration window's product page reads: a product's publication data (its online-sale
-- texts, the promotion in force, its brand and its group's category on the platform) and its
-- picture addresses in the order they were registered. Both were empty stand-ins. The published
-- products' list takes the same data, so an update sends what a register sent.
CREATE OR REPLACE VIEW public.pesquisa_produto_imagem_integracao_tray WITH (security_invoker = true) AS
SELECT i.pri_ds_url AS url, p.pro_cd_codigo_externo AS codexterno, p.pro_cd_empresa AS codempresa,
       i.pri_cd_produto_imagem AS ordem
  FROM public.produto_imagem i JOIN public.produto p ON p.pro_cd_produto = i.pri_cd_produto;

CREATE OR REPLACE FUNCTION public.pesquisa_produto_integracao_tray(p_empresa integer)
RETURNS TABLE (codigoproduto integer, codigoexterno integer, ean varchar, descricao varchar, produtoncm varchar,
               descricaototal text, descricaoresumida varchar, valorvenda numeric, valorcusto numeric,
               valorpromocional numeric, iniciopromocao date, fimpromocao date, valoripi numeric, marca varchar,
               modelo varchar, peso numeric, quantidadeatual numeric, urlimagem1 text, urlimagem2 text,
               urlimagem3 text, urlimagem4 text, urlimagem5 text, urlimagem6 text, referencia varchar,
               grupoidtray integer, vendaonline varchar)
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_produto, p.pro_cd_codigo_externo, p.pro_ds_codigobarras::varchar, p.pro_ds_nome::varchar,
         n.ncm_ds_ncm::varchar, v.pvo_tx_descricao_completa::text, v.pvo_ds_descricao::varchar, p.pro_vl_preco::numeric,
         p.pro_vl_custo, pv.valor_promocional::numeric, pv.iniciopromocao::date, pv.finalpromocao::date,
         p.pro_vl_valoripisaida::numeric,
         m.mar_ds_marca::varchar, NULL::varchar, p.pro_vl_peso, p.pro_vl_quantidadeatual,
         img.u[1], img.u[2], img.u[3], img.u[4], img.u[5], img.u[6], p.pro_ds_referencia::varchar,
         g.grt_cd_idtray::integer, p.pro_fl_produto_venda_online::varchar
    FROM public.produto p
    LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm
    LEFT JOIN public.marca m ON m.mar_cd_marca = p.pro_cd_marca
    LEFT JOIN public.produto_promocao_vigente pv ON pv.codproduto = p.pro_cd_produto
    LEFT JOIN public.grupo_tray g ON g.grt_cd_grupo = p.pro_cd_grupo AND g.grt_cd_empresa = p_empresa
    LEFT JOIN LATERAL (SELECT o.pvo_ds_descricao, o.pvo_tx_descricao_completa FROM public.produto_venda_online o
                        WHERE o.pvo_cd_produto = p.pro_cd_produto
                        ORDER BY o.pvo_cd_produto_venda_online DESC LIMIT 1) v ON true
    LEFT JOIN LATERAL (SELECT array_agg(i.pri_ds_url::text ORDER BY i.pri_cd_produto_imagem) AS u
                         FROM public.produto_imagem i WHERE i.pri_cd_produto = p.pro_cd_produto) img ON true
   WHERE p.pro_cd_empresa = p_empresa
   ORDER BY 1
$$;

CREATE OR REPLACE FUNCTION public.pesquisa_produto_integrados_tray(p_empresa integer)
RETURNS TABLE (codigoproduto integer, codigoexterno integer, ean varchar, descricao varchar, produtoncm varchar,
               descricaototal text, descricaoresumida varchar, valorvenda numeric, valorcusto numeric,
               valorpromocional numeric, iniciopromocao date, fimpromocao date, valoripi numeric, marca varchar,
               modelo varchar, peso numeric, quantidade numeric, urlimagem1 text, urlimagem2 text,
               urlimagem3 text, urlimagem4 text, urlimagem5 text, urlimagem6 text, referencia varchar,
               idtray integer, grupoidtray integer, quantidadeatual numeric)
LANGUAGE sql STABLE AS $$
  -- The price and quantity are those last sent, kept on the link.
  SELECT d.codigoproduto, d.codigoexterno, d.ean, d.descricao, d.produtoncm, d.descricaototal, d.descricaoresumida,
         t.prt_vl_valorvenda, d.valorcusto, d.valorpromocional, d.iniciopromocao, d.fimpromocao, d.valoripi, d.marca,
         d.modelo, d.peso, t.prt_vl_quantidade, d.urlimagem1, d.urlimagem2, d.urlimagem3, d.urlimagem4, d.urlimagem5,
         d.urlimagem6, d.referencia, t.prt_cd_idtray, d.grupoidtray, d.quantidadeatual
    FROM public.produto_tray t
    JOIN public.pesquisa_produto_integracao_tray(p_empresa) d ON d.codigoproduto = t.prt_cd_produto
   WHERE t.prt_cd_empresa = p_empresa
   ORDER BY 1
$$;
