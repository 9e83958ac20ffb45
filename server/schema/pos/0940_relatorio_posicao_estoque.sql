-- The stock position of one product: its ledger lines with the running balance, and the quantities
-- of conversion documents per product.
--
-- Document kinds of the ledger as the position names them; kind 6 is a conversion between
-- products, kind 9 a transfer between the company's locations (one line leaving, one arriving).
CREATE SCHEMA IF NOT EXISTS relatorio;

CREATE OR REPLACE FUNCTION relatorio.descricao_tipo_documento_estoque(p_tipo integer)
RETURNS varchar(60)
LANGUAGE sql IMMUTABLE AS $$
  SELECT (CASE p_tipo WHEN 1 THEN 'Nota de Entrada' WHEN 2 THEN 'NF-e' WHEN 4 THEN 'Fechamento de Estoque'
                      WHEN 5 THEN 'Produção' WHEN 6 THEN 'Conversão' WHEN 7 THEN 'Alteração Manual'
                      WHEN 8 THEN 'Pedido' WHEN 9 THEN 'Transferência' WHEN 10 THEN 'Devolução MEI'
                      WHEN 11 THEN 'Contagem de Estoque' WHEN 12 THEN 'Devolução de Pedido'
                      ELSE 'Outros' END)::varchar(60);
$$;

-- The opening balance is the month-end stock of the company's last closing on or before
-- `p_fechamento` plus the lines after that closing and before `p_inicio`; without a closing, every
-- line before `p_inicio`. The interval a caller sends is that stretch between the closing and the
-- start: it is recomputed from the closing actually found, so a month nobody closed still counts.
-- A location above 0 keeps both the lines and the balances to that location. `psequencia` orders
-- the lines of one day as they were written, which the running balance follows.
CREATE OR REPLACE FUNCTION relatorio.posicao_estoque(p_produto integer, p_empresa integer, p_fechamento date,
                                                     p_inicio date, p_fim date, p_intervalo_inicio date,
                                                     p_intervalo_fim date, p_local integer)
RETURNS TABLE (pdatadocumento date, pdescricao varchar(100), pquantidade float8, psaldo float8,
               psaldoinicial float8, pnomeestoque varchar(20), pcodestoque integer, ptipodocorigem integer,
               pdescricaotipodocorigem varchar(60), psequencia bigint)
LANGUAGE sql STABLE AS $$
  WITH fechamento AS (
    SELECT f.esf_cd_estoque_fechamento AS codigo, f.esf_dt_data::date AS data
      FROM public.estoque_fechamento f
     WHERE f.esf_cd_empresa = p_empresa AND f.esf_dt_data::date <= p_fechamento
     ORDER BY f.esf_dt_data DESC, f.esf_cd_estoque_fechamento DESC
     LIMIT 1),
  inicial AS (
    SELECT (coalesce((SELECT sum(i.esf_vl_quantidadeperiodo)
                        FROM public.estoque_fechamento_item i
                        JOIN fechamento f ON f.codigo = i.esf_cd_estoque_fechamento
                       WHERE i.esf_cd_produto = p_produto
                         AND (coalesce(p_local, 0) <= 0 OR i.esf_cd_estoque = p_local)), 0)
            + coalesce((SELECT sum(m.esm_vl_quantidade_movimentada)
                          FROM public.estoque_movimento m
                         WHERE m.esm_cd_produto = p_produto AND m.esm_cd_empresa = p_empresa
                           AND (coalesce(p_local, 0) <= 0 OR m.esm_cd_local_estoque = p_local)
                           AND m.esm_dt_documento_origem < p_inicio
                           AND m.esm_dt_documento_origem > coalesce((SELECT f.data FROM fechamento f),
                                                                    '-infinity'::date)), 0))::float8 AS saldo)
  SELECT m.esm_dt_documento_origem::date,
         (relatorio.descricao_tipo_documento_estoque(m.esm_cd_tipo_doc_origem)
            || CASE WHEN coalesce(m.esm_cd_documento_origem, 0) > 0 THEN ' Nº ' || m.esm_cd_documento_origem
                    ELSE '' END)::varchar(100),
         coalesce(m.esm_vl_quantidade_movimentada, 0)::float8,
         (i.saldo + sum(coalesce(m.esm_vl_quantidade_movimentada, 0))
                      OVER (ORDER BY m.esm_dt_documento_origem, m.esm_cd_movimento
                            ROWS UNBOUNDED PRECEDING))::float8,
         i.saldo,
         le.loe_ds_descricao::varchar(20), m.esm_cd_local_estoque, m.esm_cd_tipo_doc_origem,
         relatorio.descricao_tipo_documento_estoque(m.esm_cd_tipo_doc_origem),
         m.esm_cd_movimento::bigint
    FROM public.estoque_movimento m
    CROSS JOIN inicial i
    LEFT JOIN public.local_estoque le ON le.loe_cd_local_estoque = m.esm_cd_local_estoque
   WHERE m.esm_cd_produto = p_produto AND m.esm_cd_empresa = p_empresa
     AND (coalesce(p_local, 0) <= 0 OR m.esm_cd_local_estoque = p_local)
     AND m.esm_dt_documento_origem BETWEEN p_inicio AND p_fim;
$$;

-- A product's lines come in the position's order.
CREATE INDEX IF NOT EXISTS estoque_movimento_posicao_idx
  ON public.estoque_movimento (esm_cd_produto, esm_dt_documento_origem, esm_cd_movimento);

-- Ledger lines of conversion documents (and of the rest, which the listing filters away), one per
-- line with its product.
CREATE OR REPLACE VIEW relatorio.posicao_estoque_conversao AS
  SELECT p.pro_cd_codigo_externo AS codexproduto,
         p.pro_ds_nome AS nomeproduto,
         coalesce(m.esm_vl_quantidade_movimentada, 0)::float8 AS quantidade,
         m.esm_cd_empresa AS codempresa,
         m.esm_cd_tipo_doc_origem AS tipodocumentoorigem,
         m.esm_dt_documento_origem::date AS datadocumento,
         m.esm_cd_produto AS codproduto
    FROM public.estoque_movimento m
    JOIN public.produto p ON p.pro_cd_produto = m.esm_cd_produto;
