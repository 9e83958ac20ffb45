-- The product register: the two relations a product and its variants join when read, user codes
-- numbered by the database, the price-table rows that go with their table and the one-of-a-kind
-- rules the windows check.

-- ---- relations the product record joins ----
-- A variant's current stock: the sum of its stock rows over every location.
CREATE OR REPLACE VIEW public.estoquegrade AS
SELECT g.pgr_cd_grd AS codprodutograde,
       COALESCE((SELECT SUM(e.esg_vl_quantidade) FROM public.estoque_grade e
                  WHERE e.esg_cd_produto_grade = g.pgr_cd_grd), 0)::numeric AS quantidade
  FROM public.produto_grade g;

-- The MVA the product's network applies to the product's NCM (one row per product that has one).
CREATE OR REPLACE VIEW public.produto_mva AS
SELECT p.pro_cd_produto AS codigo_produto, m.ncv_vl_mva AS valor_mva
  FROM public.produto p
  JOIN LATERAL (SELECT n.ncv_vl_mva FROM public.ncm_mva n
                 WHERE n.ncv_cd_rede = p.pro_cd_rede AND n.ncv_cd_ncm = p.pro_cd_ncm
                 ORDER BY n.ncv_cd_ncm_mva LIMIT 1) m ON true;

-- ---- user codes (CODIGOEXTERNO) ----
-- Numbered within the row's network or company by the person register's trigger function; later
-- registers call the same helper.
CREATE OR REPLACE FUNCTION public.cria_gatilho_codigo_externo(tabela text, coluna text, escopo text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE format('DROP TRIGGER IF EXISTS %I ON public.%I', tabela || '_codigo_externo', tabela);
  EXECUTE format('CREATE TRIGGER %I BEFORE INSERT ON public.%I FOR EACH ROW '
                 'EXECUTE FUNCTION public.numera_codigo_externo(%L, %L)', tabela || '_codigo_externo', tabela,
                 coluna, escopo);
END
$$;

SELECT public.cria_gatilho_codigo_externo(tabela, coluna, escopo) FROM (VALUES
    ('produto', 'pro_cd_codigo_externo', 'pro_cd_rede'),
    ('grupo', 'gru_cd_codigo_externo', 'gru_cd_rede'),
    ('subgrupo', 'sub_cd_codigo_externo', 'sub_cd_empresa'),
    ('marca', 'mar_cd_codigo_externo', 'mar_cd_rede'),
    ('fabricante', 'fab_cd_codigo_externo', 'fab_cd_rede'),
    ('informacao_complementar', 'inf_cd_codigo_externo', 'inf_cd_empresa'),
    ('servico', 'tse_cd_codigo_externo', 'tse_cd_empresa'),
    ('local_estoque', 'loe_cd_codigo_externo', 'loe_cd_empresa'),
    ('produto_preco', 'prp_cd_codigo_externo', 'prp_cd_empresa')) AS v(tabela, coluna, escopo);

-- ---- rows that go with their parent ----
-- A price table is deleted with its rows; a client that points at the table keeps it (restrict).
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'produto_preco_item_pri_cd_produto_preco_fk') THEN
    DELETE FROM public.produto_preco_item i WHERE i.pri_cd_produto_preco IS NOT NULL AND NOT EXISTS
      (SELECT 1 FROM public.produto_preco p WHERE p.prp_cd_produto_preco = i.pri_cd_produto_preco);
    ALTER TABLE public.produto_preco_item ADD CONSTRAINT produto_preco_item_pri_cd_produto_preco_fk
      FOREIGN KEY (pri_cd_produto_preco) REFERENCES public.produto_preco (prp_cd_produto_preco) ON DELETE CASCADE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'cliente_cli_cd_produto_preco_fk') THEN
    UPDATE public.cliente c SET cli_cd_produto_preco = NULL WHERE c.cli_cd_produto_preco IS NOT NULL AND NOT EXISTS
      (SELECT 1 FROM public.produto_preco p WHERE p.prp_cd_produto_preco = c.cli_cd_produto_preco);
    ALTER TABLE public.cliente ADD CONSTRAINT cliente_cli_cd_produto_preco_fk
      FOREIGN KEY (cli_cd_produto_preco) REFERENCES public.produto_preco (prp_cd_produto_preco) ON DELETE RESTRICT;
  END IF;
END
$$;

-- ---- one of a kind ----
-- Each rule becomes a unique index where the data already keeps it; an installation holding older
-- duplicates keeps working (the windows read the first match) until they are cleaned.
DO $$
DECLARE
  r record;
  repetidas boolean;
BEGIN
  FOR r IN SELECT * FROM (VALUES
      ('local_estoque_um_principal', 'local_estoque', '(loe_cd_empresa) WHERE loe_fl_principal = ''S''',
       'SELECT 1 FROM public.local_estoque WHERE loe_fl_principal = ''S'' GROUP BY loe_cd_empresa HAVING count(*) > 1'),
      ('fcp_transporte_um_por_estado', 'fcp_transporte', '(fcp_cd_empresa, fcp_cd_codestado)',
       'SELECT 1 FROM public.fcp_transporte GROUP BY fcp_cd_empresa, fcp_cd_codestado HAVING count(*) > 1'),
      ('estoque_grade_um_por_local', 'estoque_grade', '(esg_cd_produto_grade, esg_cd_local_estoque)',
       'SELECT 1 FROM public.estoque_grade GROUP BY esg_cd_produto_grade, esg_cd_local_estoque HAVING count(*) > 1'),
      ('ncm_mva_um_por_ncm', 'ncm_mva', '(ncv_cd_rede, ncv_cd_ncm)',
       'SELECT 1 FROM public.ncm_mva GROUP BY ncv_cd_rede, ncv_cd_ncm HAVING count(*) > 1'))
      AS v(nome, tabela, colunas, duplicados)
  LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE indexname = r.nome) THEN
      EXECUTE 'SELECT EXISTS (' || r.duplicados || ')' INTO repetidas;
      IF repetidas THEN
        RAISE NOTICE 'Índice % não criado: a tabela % tem linhas repetidas', r.nome, r.tabela;
      ELSE
        EXECUTE format('CREATE UNIQUE INDEX %I ON public.%I %s', r.nome, r.tabela, r.colunas);
      END IF;
    END IF;
  END LOOP;
END
$$;

-- The searches of the product register and its children go by these columns.
CREATE INDEX IF NOT EXISTS produto_rede_idx ON public.produto (pro_cd_rede, pro_cd_codigo_externo);
CREATE INDEX IF NOT EXISTS estoque_produto_idx ON public.estoque (est_cd_produto);
CREATE INDEX IF NOT EXISTS estoque_grade_grade_idx ON public.estoque_grade (esg_cd_produto_grade);
CREATE INDEX IF NOT EXISTS produto_grade_produto_idx ON public.produto_grade (pgr_cd_produto);
