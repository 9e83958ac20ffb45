-- The lines of a month's stock closing, one per product and location of the company that has any ledger
-- line or a line in the previous closing. The initial quantity is the previous closing's month-end stock
-- when the company has closed a month before this one, else the ledger up to the month; inputs and outputs
-- (negative) are the month's lines; the current stock is the whole ledger and the movements after the
-- month are those dated later. A line thus asks for an adjustment only where the ledger drifted from the
-- closed figures, or where the first closing's initial quantity is typed.
CREATE OR REPLACE FUNCTION public.consultafechamentoestoque(p_inicio date, p_fim date, p_empresa integer)
RETURNS TABLE (codproduto integer, codigoexterno integer, nomeproduto varchar, codestoque integer,
               nomeestoque varchar, valorcusto numeric, valorvenda numeric, inicial float8, entradas float8,
               saidas float8, atual float8, posperiodo float8)
LANGUAGE sql STABLE AS $$
  WITH anterior AS (
    SELECT f.esf_cd_estoque_fechamento AS codigo
      FROM public.estoque_fechamento f
     WHERE f.esf_cd_empresa = p_empresa AND f.esf_dt_data < p_inicio
     ORDER BY f.esf_dt_data DESC
     LIMIT 1),
  razao AS (
    SELECT m.esm_cd_produto AS produto, m.esm_cd_local_estoque AS local,
           SUM(m.esm_vl_quantidade_movimentada) FILTER (WHERE m.esm_dt_documento_origem < p_inicio) AS antes,
           SUM(m.esm_vl_quantidade_movimentada)
             FILTER (WHERE m.esm_dt_documento_origem BETWEEN p_inicio AND p_fim
                       AND m.esm_vl_quantidade_movimentada > 0) AS entradas,
           SUM(m.esm_vl_quantidade_movimentada)
             FILTER (WHERE m.esm_dt_documento_origem BETWEEN p_inicio AND p_fim
                       AND m.esm_vl_quantidade_movimentada < 0) AS saidas,
           SUM(m.esm_vl_quantidade_movimentada) AS atual,
           SUM(m.esm_vl_quantidade_movimentada) FILTER (WHERE m.esm_dt_documento_origem > p_fim) AS pos
      FROM public.estoque_movimento m
     WHERE m.esm_cd_empresa = p_empresa
     GROUP BY 1, 2),
  fechado AS (
    SELECT i.esf_cd_produto AS produto, i.esf_cd_estoque AS local, i.esf_vl_quantidadeperiodo AS mensal
      FROM public.estoque_fechamento_item i
      JOIN anterior a ON a.codigo = i.esf_cd_estoque_fechamento),
  linhas AS (
    SELECT COALESCE(r.produto, f.produto) AS produto, COALESCE(r.local, f.local) AS local,
           CASE WHEN EXISTS (SELECT 1 FROM anterior) THEN COALESCE(f.mensal, 0) ELSE COALESCE(r.antes, 0) END
             AS inicial,
           COALESCE(r.entradas, 0) AS entradas, COALESCE(r.saidas, 0) AS saidas, COALESCE(r.atual, 0) AS atual,
           COALESCE(r.pos, 0) AS pos
      FROM razao r
      FULL JOIN fechado f ON f.produto = r.produto AND f.local = r.local)
  SELECT p.pro_cd_produto::integer, p.pro_cd_codigo_externo::integer, p.pro_ds_nome::varchar,
         l.local::integer, le.loe_ds_descricao::varchar, COALESCE(p.pro_vl_custo, 0)::numeric,
         COALESCE(p.pro_vl_preco, 0)::numeric, l.inicial::float8, l.entradas::float8, l.saidas::float8,
         l.atual::float8, l.pos::float8
    FROM linhas l
    JOIN public.produto p ON p.pro_cd_produto = l.produto
    LEFT JOIN public.local_estoque le ON le.loe_cd_local_estoque = l.local
   ORDER BY p.pro_cd_codigo_externo, l.local
$$;

-- The month's lines of a company are read by date.
CREATE INDEX IF NOT EXISTS estoque_movimento_empresa_data_idx
  ON public.estoque_movimento (esm_cd_empresa, esm_dt_documento_origem);
CREATE INDEX IF NOT EXISTS estoque_fechamento_empresa_data_idx ON public.estoque_fechamento (esf_cd_empresa, esf_dt_data);
