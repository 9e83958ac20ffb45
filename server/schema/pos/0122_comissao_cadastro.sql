-- The commission register: its two kinds, its search list and the product rows a table shows.

INSERT INTO auxiliares.comissao_tipo (cti_cd_comissao_tipo, cti_ds_descricao)
VALUES (1, 'Geral'), (2, 'Produto Individual')
ON CONFLICT (cti_cd_comissao_tipo) DO NOTHING;

-- Users know a table by the code the database numbers within its company.
SELECT public.cria_gatilho_codigo_externo('comissao_dados', 'cod_cd_codigo_externo', 'cod_cd_empresa');

-- Rows of a table go with it, and a product appears once per table.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'comissao_dados_produto_tabela_fk') THEN
    DELETE FROM public.comissao_dados_produto c
     WHERE NOT EXISTS (SELECT 1 FROM public.comissao_dados d WHERE d.cod_cd_comissao_dados = c.cdp_cd_comissao_dados);
    ALTER TABLE public.comissao_dados_produto ADD CONSTRAINT comissao_dados_produto_tabela_fk
      FOREIGN KEY (cdp_cd_comissao_dados) REFERENCES public.comissao_dados (cod_cd_comissao_dados) ON DELETE CASCADE;
  END IF;
END $$;
CREATE UNIQUE INDEX IF NOT EXISTS comissao_dados_produto_unico
  ON public.comissao_dados_produto (cdp_cd_comissao_dados, cdp_cd_produto);

CREATE OR REPLACE VIEW public.pesquisacomissao_dados AS
SELECT d.cod_cd_comissao_dados AS codigo,
       d.cod_cd_codigo_externo AS codexterno,
       d.cod_ds_descricao AS descricao,
       t.cti_ds_descricao AS tipocomissao,
       d.cod_cd_empresa AS codempresa
  FROM public.comissao_dados d
  LEFT JOIN auxiliares.comissao_tipo t ON t.cti_cd_comissao_tipo = d.cod_cd_comissao_tipo;

-- The product rows of table p_tabela of company p_empresa, followed by the active products of the
-- company's network that have none yet (no key, percentages 0); for p_tabela 0, those products only.
CREATE OR REPLACE FUNCTION public.pesquisacomissaodadosproduto(p_empresa integer, p_tabela integer)
RETURNS TABLE (codigo integer, codcomissaodados integer, codprodutocomissaodados integer,
               codigoexternoproduto integer, nomeproduto varchar, percentcomissaoavista numeric,
               percentcomissaoaprazo numeric, codgrupo integer)
LANGUAGE sql STABLE AS $$
  WITH tabela AS (
    SELECT d.cod_cd_comissao_dados FROM public.comissao_dados d
     WHERE d.cod_cd_comissao_dados = p_tabela AND d.cod_cd_empresa = p_empresa
  ), linhas AS (
    SELECT c.cdp_cd_comissao_dados_produto AS codigo, c.cdp_cd_comissao_dados AS codcomissaodados,
           c.cdp_cd_produto AS codproduto, COALESCE(c.cdp_vl_percent_avista, 0) AS avista,
           COALESCE(c.cdp_vl_percent_aprazo, 0) AS aprazo
      FROM public.comissao_dados_produto c JOIN tabela t ON t.cod_cd_comissao_dados = c.cdp_cd_comissao_dados
  )
  SELECT l.codigo, l.codcomissaodados, p.pro_cd_produto, p.pro_cd_codigo_externo, p.pro_ds_nome::varchar,
         COALESCE(l.avista, 0), COALESCE(l.aprazo, 0), p.pro_cd_grupo
    FROM public.produto p
    LEFT JOIN linhas l ON l.codproduto = p.pro_cd_produto
   WHERE l.codigo IS NOT NULL
      OR (p.pro_fl_ativo = 'S'
          AND p.pro_cd_rede = (SELECT e.emp_cd_rede FROM public.empresa e WHERE e.emp_cd_empresa = p_empresa))
   ORDER BY p.pro_cd_codigo_externo, p.pro_cd_produto
$$;
