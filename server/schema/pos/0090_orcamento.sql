-- The quotation takes its own column names. Rows written under the earlier number column keep their
-- values; the earlier name stays as a read-only column that follows the new one, so the number
-- counter and reports written against it read the same numbers.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'orcamento' AND column_name = 'orc_cd_numero'
                AND is_generated = 'NEVER') THEN
    UPDATE public.orcamento SET orc_cd_numeroorcamento = orc_cd_numero WHERE orc_cd_numeroorcamento IS NULL;
    ALTER TABLE public.orcamento DROP COLUMN orc_cd_numero;
  END IF;
END
$$;
ALTER TABLE public.orcamento ADD COLUMN IF NOT EXISTS orc_cd_numero integer
  GENERATED ALWAYS AS (orc_cd_numeroorcamento) STORED;

-- A new quotation reads as the window writes it.
ALTER TABLE public.orcamento ALTER COLUMN orc_fl_status SET DEFAULT 'A';

-- One number per company. Numbers come from the server's counter; rows carried over that share a
-- number keep the first and the others take new numbers after the company's highest.
WITH repetidos AS (
  SELECT orc_cd_orcamento, orc_cd_empresa,
         row_number() OVER (PARTITION BY orc_cd_empresa, orc_cd_numeroorcamento ORDER BY orc_cd_orcamento) AS n
    FROM public.orcamento WHERE orc_cd_numeroorcamento IS NOT NULL
), novos AS (
  SELECT r.orc_cd_orcamento,
         (SELECT max(o.orc_cd_numeroorcamento) FROM public.orcamento o WHERE o.orc_cd_empresa = r.orc_cd_empresa)
           + row_number() OVER (PARTITION BY r.orc_cd_empresa ORDER BY r.orc_cd_orcamento) AS numero
    FROM repetidos r WHERE r.n > 1
)
UPDATE public.orcamento o SET orc_cd_numeroorcamento = novos.numero FROM novos
 WHERE o.orc_cd_orcamento = novos.orc_cd_orcamento;
CREATE UNIQUE INDEX IF NOT EXISTS orcamento_numero_unico ON public.orcamento (orc_cd_empresa, orc_cd_numeroorcamento);
CREATE INDEX IF NOT EXISTS orcamento_pedido ON public.orcamento (orc_cd_codpedido);

-- The items go with their quotation: the client deletes the header only.
DELETE FROM public.orcamento_item i
 WHERE NOT EXISTS (SELECT 1 FROM public.orcamento o WHERE o.orc_cd_orcamento = i.ori_cd_orcamento);
ALTER TABLE public.orcamento_item DROP CONSTRAINT IF EXISTS orcamento_item_orcamento_fk;
ALTER TABLE public.orcamento_item ADD CONSTRAINT orcamento_item_orcamento_fk FOREIGN KEY (ori_cd_orcamento)
  REFERENCES public.orcamento (orc_cd_orcamento) ON DELETE CASCADE;
CREATE INDEX IF NOT EXISTS orcamento_item_orcamento ON public.orcamento_item (ori_cd_orcamento);

-- Any address of a person by its key, as a delivery address is chosen among all of the client's.
CREATE OR REPLACE VIEW public.pessoaenderecoentrega AS
SELECT e.end_cd_endereco AS codigoendereco,
       e.end_cd_pessoa AS codigopessoa,
       e.end_ds_logradouro AS logradouro,
       e.end_ds_complementoendereco AS complementoendereco,
       e.end_ds_cep AS cep,
       e.end_cd_numero AS numero,
       e.end_ds_bairro AS bairro,
       m.mun_ds_municipio AS municipio,
       COALESCE(NULLIF(e.end_ds_uf, ''), m.mun_ds_uf) AS uf
  FROM public.pessoa_endereco e
  LEFT JOIN auxiliares.municipio m ON m.mun_cd_municipio = e.end_cd_municipio;

-- The quotation window's search list, one row per quotation (filters CODEMPRESA, NUMEROORCAMENTO,
-- NOMEDESTINATARIO, STATUSORCAMENTO, DATAEMISSAO), with the number of the order made from it.
CREATE OR REPLACE VIEW public.pesquisaorcamento AS
SELECT o.orc_cd_orcamento AS codigoorcamento,
       o.orc_cd_empresa AS codempresa,
       o.orc_cd_numeroorcamento AS numeroorcamento,
       d.pes_ds_nome AS nomedestinatario,
       o.orc_dt_emissao AS dataemissao,
       o.orc_fl_status AS statusorcamento,
       o.orc_vl_valorbruto AS valorbruto,
       o.orc_vl_desconto AS desconto,
       o.orc_vl_valorliquido AS valorliquido,
       p.ped_cd_numeropedido AS numeropedido,
       d.pes_ds_email AS emaildestinatario
  FROM public.orcamento o
  LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = o.orc_cd_destinatario
  LEFT JOIN public.pedido p ON p.ped_cd_pedido = o.orc_cd_codpedido;

-- One row per product of each quotation of the company: its quantity in the quotation, the stock
-- the company has free (fiscal balance less what orders and hand reserves hold, over all its
-- locations; a grade's own balance when the item names one) and what is left after it.
DROP FUNCTION IF EXISTS public.verifica_estoque_produto_orcamento(integer);
CREATE FUNCTION public.verifica_estoque_produto_orcamento(p_empresa integer)
RETURNS TABLE (codorcamento integer, codproduto integer, codigoexproduto integer, nomedoproduto varchar(120),
               quantitem numeric, quantidadeestoqueatual numeric, totalrestestoque numeric)
LANGUAGE sql STABLE AS $$
  WITH itens AS (
    SELECT i.ori_cd_orcamento AS orcamento, i.ori_cd_produto AS produto, COALESCE(i.ori_cd_produto_grade, 0) AS grade,
           sum(i.ori_vl_quantidade) AS quantidade
      FROM public.orcamento_item i
      JOIN public.orcamento o ON o.orc_cd_orcamento = i.ori_cd_orcamento
     WHERE o.orc_cd_empresa = p_empresa
     GROUP BY 1, 2, 3
  ), locais AS (
    SELECT loe_cd_local_estoque AS local FROM public.local_estoque WHERE loe_cd_empresa = p_empresa
  ), saldo AS (
    SELECT it.orcamento, it.produto, it.grade, it.quantidade,
           CASE WHEN it.grade > 0
                THEN (SELECT COALESCE(sum(g.esg_vl_quantidade), 0) FROM public.estoque_grade g
                       WHERE g.esg_cd_produto_grade = it.grade AND g.esg_cd_local_estoque IN (SELECT local FROM locais))
                ELSE (SELECT COALESCE(sum(e.est_vl_quantidade), 0) FROM public.estoque e
                       WHERE e.est_cd_produto = it.produto AND e.est_cd_local_estoque IN (SELECT local FROM locais))
           END
           - (SELECT COALESCE(sum(r.esr_vl_quantidade), 0) FROM public.estoque_reserva r
               WHERE r.esr_cd_produto = it.produto AND r.esr_cd_tipo IN (1, 2)
                 AND r.esr_cd_local_estoque IN (SELECT local FROM locais)) AS estoque
      FROM itens it
  )
  SELECT s.orcamento, s.produto, p.pro_cd_codigo_externo, p.pro_ds_nome::varchar(120), s.quantidade, s.estoque,
         s.estoque - s.quantidade
    FROM saldo s
    JOIN public.produto p ON p.pro_cd_produto = s.produto
   ORDER BY s.orcamento, p.pro_cd_codigo_externo
$$;
