-- Searches and printouts of use-and-consumption control, production and the monthly inventory book.

CREATE OR REPLACE VIEW public.pesquisacontroleusoconsumo AS
SELECT c.con_cd_controleusoconsumo AS codigo, c.con_cd_codigo_externo AS codexterno, c.con_cd_empresa AS codempresa,
       c.con_ds_descricao AS descricao, c.con_dt_datainclusao AS datainclusao, c.con_cd_retiradopor AS retiradopor
  FROM public.controleusoconsumo c;

CREATE OR REPLACE VIEW public.impressaocontroleusoconsumo AS
SELECT c.con_cd_controleusoconsumo AS codigo, c.con_cd_codigo_externo AS codexterno,
       c.con_cd_retiradopor AS retiradopor, r.pes_cd_codigo_externo AS codexternoretiradopor,
       r.pes_ds_nome AS nomeretiradopor, c.con_ds_descricao AS descricao, c.con_dt_datainclusao AS datainclusao,
       c.con_tx_observacao AS observacao, i.cop_cd_produto AS codproduto, p.pro_cd_codigo_externo AS codexternoproduto,
       p.pro_ds_nome AS nomeproduto, i.cop_vl_quantidade::float8 AS quantidade, c.con_cd_empresa AS codempresa
  FROM public.controleusoconsumo c
  JOIN public.controleusoconsumo_produto i ON i.cop_cd_controleusoconsumo = c.con_cd_controleusoconsumo
  LEFT JOIN public.pessoa r ON r.pes_cd_pessoa = c.con_cd_retiradopor
  LEFT JOIN public.produto p ON p.pro_cd_produto = i.cop_cd_produto;

CREATE OR REPLACE VIEW public.pesquisaproducao AS
SELECT p.prd_cd_prd AS codigo, p.prd_cd_codigo_externo AS codigoexterno, p.prd_fl_status AS status,
       p.prd_dt_producao AS datacadastro, p.prd_dt_autorizacao AS dataautorizacao,
       p.prd_cd_documento AS numerodocumento, p.prd_cd_tipodocumento AS tipodocumento, p.prd_cd_empresa AS codempresa,
       upper(p.prd_fl_status) AS situacao
  FROM public.producao p;

-- The month's inventory lines of the company's active products: the ledger up to the month's last day over
-- all its locations, or, from a stock closing, that closing's month-end stock.
CREATE OR REPLACE FUNCTION public.consultafechamentoinventario(p_data date, p_empresa integer, p_fechamento integer)
RETURNS TABLE (codigo integer, codigo_externo integer, nome varchar, custo numeric, valorvenda numeric,
               quantidadeatual float8, unidade integer, ncm integer, tipo integer)
LANGUAGE sql STABLE AS $$
  WITH quantidades AS (
    SELECT m.esm_cd_produto AS produto, SUM(m.esm_vl_quantidade_movimentada) AS quantidade
      FROM public.estoque_movimento m
     WHERE m.esm_cd_empresa = p_empresa AND m.esm_dt_documento_origem <= p_data AND COALESCE(p_fechamento, 0) = 0
     GROUP BY 1
    UNION ALL
    SELECT i.esf_cd_produto, SUM(i.esf_vl_quantidadeperiodo)
      FROM public.estoque_fechamento_item i
      JOIN public.estoque_fechamento f ON f.esf_cd_estoque_fechamento = i.esf_cd_estoque_fechamento
     WHERE f.esf_cd_estoque_fechamento = p_fechamento AND f.esf_cd_empresa = p_empresa
     GROUP BY 1)
  SELECT p.pro_cd_produto::integer, p.pro_cd_codigo_externo::integer, p.pro_ds_nome::varchar,
         COALESCE(p.pro_vl_custo, 0)::numeric, COALESCE(p.pro_vl_preco, 0)::numeric, q.quantidade::float8,
         p.pro_cd_unidademedidasaida::integer, p.pro_cd_ncm::integer, p.pro_cd_tipo::integer
    FROM quantidades q
    JOIN public.produto p ON p.pro_cd_produto = q.produto
   ORDER BY p.pro_cd_codigo_externo
$$;

-- A stored inventory's lines recounted: the current quantity up to the month's last day beside the month's
-- quantity and the keys of the stored line.
DO $$
BEGIN
  IF to_regtype('public.fechamentoinventariototal_tipo') IS NULL THEN
    CREATE TYPE public.fechamentoinventariototal_tipo AS (
      codigo integer, codigo_externo integer, nome varchar, custo numeric, valorvenda numeric,
      quantidadeatual float8, unidade integer, ncm integer, quantidademensal float8, codigoestoque integer,
      codigoitem integer);
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION public.fechamentoinventariototal(p_data date, p_empresa integer, p_inventario integer)
RETURNS SETOF public.fechamentoinventariototal_tipo
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_produto::integer, p.pro_cd_codigo_externo::integer, p.pro_ds_nome::varchar,
         i.efi_vl_custo::numeric, i.efi_vl_venda::numeric,
         COALESCE((SELECT SUM(m.esm_vl_quantidade_movimentada) FROM public.estoque_movimento m
                    WHERE m.esm_cd_empresa = p_empresa AND m.esm_cd_produto = i.efi_cd_produto
                      AND m.esm_dt_documento_origem <= p_data), 0)::float8,
         p.pro_cd_unidademedidasaida::integer, p.pro_cd_ncm::integer, i.efi_vl_quantidadeperiodo::float8,
         i.efi_cd_estoque_inventario::integer, i.efi_cd_efi::integer
    FROM public.estoque_inventario_item i
    JOIN public.estoque_inventario e ON e.esi_cd_estoque_inventario = i.efi_cd_estoque_inventario
    JOIN public.produto p ON p.pro_cd_produto = i.efi_cd_produto
   WHERE e.esi_cd_estoque_inventario = p_inventario AND e.esi_cd_empresa = p_empresa
   ORDER BY p.pro_cd_codigo_externo
$$;

-- The inventory book P7: the lines with stock, valued at cost.
CREATE OR REPLACE VIEW relatorio.relacao_estoque_inventario_p7 AS
SELECT e.esi_cd_empresa AS codempresa, e.esi_cd_estoque_inventario AS codinventario, e.esi_dt_data AS existenteem,
       n.ncm_ds_ncm AS classificacaofiscal, p.pro_ds_nome AS descricao, u.uni_ds_unidade AS unidade,
       i.efi_vl_quantidadeperiodo::float8 AS quantidade, i.efi_vl_custo::float8 AS unitario,
       round(round(i.efi_vl_quantidadeperiodo, 4) * round(i.efi_vl_custo, 4), 2)::float8 AS total,
       p.pro_cd_codigo_externo AS codigoexterno
  FROM public.estoque_inventario e
  JOIN public.estoque_inventario_item i ON i.efi_cd_estoque_inventario = e.esi_cd_estoque_inventario
  JOIN public.produto p ON p.pro_cd_produto = i.efi_cd_produto
  LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm
  LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida
 WHERE i.efi_vl_quantidadeperiodo <> 0;
