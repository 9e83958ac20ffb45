-- Batch and remittance movements of one product, and the stock with what is still on order.
CREATE SCHEMA IF NOT EXISTS relatorio;

-- Every movement of goods received on remittance, under the inbound invoice they came on: the
-- events that moved them (the invoice itself kind 0, an NF-e kind 1) and what that invoice still
-- holds of the product at the company. The remainder is the sum over the whole origin, so a
-- caller filtering on the product or company (the window's keys, pushed into it) sees it whole,
-- and one filtering on it drops an origin fully consumed at once. Rows of an origin come together,
-- in the order they were written.
CREATE OR REPLACE VIEW relatorio.relacao_movimento_remessa AS
  SELECT ('Nota de Entrada Nº ' || coalesce(o.nen_cd_numero::text, m.eme_cd_doc_entrada_origem::text)
            || coalesce(' - ' || f.pes_ds_nome, ''))::varchar(100) AS notaentradaorigem,
         ((CASE m.eme_cd_tipo_doc_origem WHEN 0 THEN 'Nota de Entrada Nº '
                                           || coalesce(ne.nen_cd_numero::text, m.eme_cd_documento_origem::text)
                                         WHEN 1 THEN 'NF-e Nº '
                                           || coalesce(nf.nfe_cd_numeronfe::text, m.eme_cd_documento_origem::text)
                                         ELSE 'Documento Nº ' || m.eme_cd_documento_origem END)
            || coalesce(' - ' || to_char(m.eme_dt_documento_origem, 'DD/MM/YYYY'), ''))::varchar(100)
           AS descricaoevento,
         coalesce(m.eme_vl_quantidade_movimentada, 0)::float8 AS quantidade,
         (sum(coalesce(m.eme_vl_quantidade_movimentada, 0))
            OVER (PARTITION BY l.loe_cd_empresa, m.eme_cd_produto, m.eme_cd_doc_entrada_origem))::float8
           AS quantidadetotal,
         l.loe_cd_empresa AS codempresa,
         m.eme_cd_produto AS codproduto,
         m.eme_cd_doc_entrada_origem AS codnotaentradaorigem
    FROM public.estoque_movimento_remessa m
    JOIN public.local_estoque l ON l.loe_cd_local_estoque = m.eme_cd_local_estoque
    LEFT JOIN public.nota_entrada o ON o.nen_cd_nota_entrada = m.eme_cd_doc_entrada_origem
    LEFT JOIN public.pessoa f ON f.pes_cd_pessoa = o.nen_cd_fornecedor
    LEFT JOIN public.nota_entrada ne ON m.eme_cd_tipo_doc_origem = 0 AND ne.nen_cd_nota_entrada = m.eme_cd_documento_origem
    LEFT JOIN public.nfe nf ON m.eme_cd_tipo_doc_origem = 1 AND nf.nfe_cd_nfe = m.eme_cd_documento_origem
   ORDER BY m.eme_cd_doc_entrada_origem, m.eme_dt_documento_origem, m.eme_cd_eme;

CREATE INDEX IF NOT EXISTS estoque_movimento_remessa_produto_idx
  ON public.estoque_movimento_remessa (eme_cd_produto, eme_cd_doc_entrada_origem);

-- A product's batch movements at the company's locations, with the documents that made them (an
-- inbound invoice kind 0, an NF-e kind 1, a production kind 2). The status is the production's
-- ("G" waiting, "A" produced, "C" cancelled) for a production's lines; other documents have none.
-- A bound left NULL leaves that side of the period open. The time of a movement is the NF-e's
-- emission time, else its document's day.
CREATE OR REPLACE FUNCTION relatorio.relacao_movimentacao_lote(p_empresa integer, p_produto integer,
                                                               p_inicio date, p_fim date)
RETURNS TABLE (lote varchar(20), datadocumento date, descricao varchar(200), quantidade float8,
               data_hora_movimento timestamp, status varchar(20))
LANGUAGE sql STABLE AS $$
  SELECT m.eml_ds_lote::varchar(20),
         m.eml_dt_documento_origem::date,
         (CASE m.eml_cd_tipo_doc_origem
            WHEN 0 THEN 'Nota de Entrada Nº ' || coalesce(ne.nen_cd_numero::text, m.eml_cd_documento_origem::text)
                          || coalesce(' - ' || fo.pes_ds_nome, '')
            WHEN 1 THEN 'NF-e Nº ' || coalesce(nf.nfe_cd_numeronfe::text, m.eml_cd_documento_origem::text)
            WHEN 2 THEN 'Produção Nº ' || coalesce(pr.prd_cd_codigo_externo::text, m.eml_cd_documento_origem::text)
            ELSE 'Documento Nº ' || m.eml_cd_documento_origem END)::varchar(200),
         coalesce(m.eml_vl_quantidade_movimentada, 0)::float8,
         coalesce(nf.nfe_dt_dhemi::timestamp, m.eml_dt_documento_origem::timestamp),
         (CASE WHEN m.eml_cd_tipo_doc_origem = 2 THEN pr.prd_fl_status END)::varchar(20)
    FROM public.estoque_movimento_lote m
    JOIN public.local_estoque l ON l.loe_cd_local_estoque = m.eml_cd_local_estoque
    LEFT JOIN public.nota_entrada ne ON m.eml_cd_tipo_doc_origem = 0 AND ne.nen_cd_nota_entrada = m.eml_cd_documento_origem
    LEFT JOIN public.pessoa fo ON fo.pes_cd_pessoa = ne.nen_cd_fornecedor
    LEFT JOIN public.nfe nf ON m.eml_cd_tipo_doc_origem = 1 AND nf.nfe_cd_nfe = m.eml_cd_documento_origem
    LEFT JOIN public.producao pr ON m.eml_cd_tipo_doc_origem = 2 AND pr.prd_cd_prd = m.eml_cd_documento_origem
   WHERE l.loe_cd_empresa = p_empresa AND m.eml_cd_produto = p_produto
     AND (p_inicio IS NULL OR m.eml_dt_documento_origem::date >= p_inicio)
     AND (p_fim IS NULL OR m.eml_dt_documento_origem::date <= p_fim);
$$;

CREATE INDEX IF NOT EXISTS estoque_movimento_lote_produto_idx
  ON public.estoque_movimento_lote (eml_cd_produto, eml_ds_lote);

-- The company's products with stock at its locations or on its open purchase orders ("A"), the
-- goods the orders bring to it: the current quantity, and the quantity ordered and not yet in.
CREATE OR REPLACE FUNCTION relatorio.relacao_saldo_produto_mais_pedido_compra(p_empresa integer)
RETURNS TABLE (codigoproduto integer, codigoexterno integer, nomeproduto varchar(120), quantidadeatual float8,
               quantidadepedidocompra float8)
LANGUAGE sql STABLE AS $$
  WITH atual AS (
    SELECT e.est_cd_produto AS produto, sum(coalesce(e.est_vl_quantidade, 0)) AS quantidade
      FROM public.estoque e
      JOIN public.local_estoque l ON l.loe_cd_local_estoque = e.est_cd_local_estoque
     WHERE l.loe_cd_empresa = p_empresa
     GROUP BY 1),
  pedido AS (
    SELECT i.pci_cd_produto AS produto, sum(coalesce(i.pci_qt_quantidade, 0)) AS quantidade
      FROM public.pedido_compra_item i
      JOIN public.pedido_compra p ON p.pdc_cd_pedido_compra = i.pci_cd_pedido_compra
     WHERE p.pdc_cd_empresa_pedido = p_empresa AND p.pdc_fl_status = 'A'
     GROUP BY 1)
  SELECT pr.pro_cd_produto::integer, pr.pro_cd_codigo_externo::integer, pr.pro_ds_nome::varchar(120),
         coalesce(a.quantidade, 0)::float8, coalesce(o.quantidade, 0)::float8
    FROM (SELECT produto FROM atual UNION SELECT produto FROM pedido) k
    JOIN public.produto pr ON pr.pro_cd_produto = k.produto
    LEFT JOIN atual a ON a.produto = k.produto
    LEFT JOIN pedido o ON o.produto = k.produto;
$$;
