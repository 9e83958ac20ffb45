-- Products of the company's network against their minimum stock: the current quantity is the sum
-- of the company's own locations, a product it never held has 0.
CREATE SCHEMA IF NOT EXISTS relatorio;

CREATE OR REPLACE FUNCTION relatorio.relacao_reposicao_estoque(p_empresa integer)
RETURNS TABLE (codigo integer, codigoexterno integer, descricao varchar(120), quantidademinima numeric(15,4),
               quantidadeatual numeric(15,4))
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_produto::integer, p.pro_cd_codigo_externo::integer, p.pro_ds_nome::varchar(120),
         coalesce(p.pro_vl_quantidademinima, 0)::numeric(15,4), coalesce(s.quantidade, 0)::numeric(15,4)
    FROM public.produto p
    JOIN public.empresa e ON e.emp_cd_empresa = p_empresa AND e.emp_cd_rede = p.pro_cd_rede
    LEFT JOIN (SELECT est.est_cd_produto AS produto, sum(est.est_vl_quantidade) AS quantidade
                 FROM public.estoque est
                 JOIN public.local_estoque l ON l.loe_cd_local_estoque = est.est_cd_local_estoque
                WHERE l.loe_cd_empresa = p_empresa
                GROUP BY 1) s ON s.produto = p.pro_cd_produto;
$$;
