-- Product losses, customer returns, stock transfers and the remittance notes still holding stock:
-- their search lists, the documents whose items may still be returned, the stock free for a loss,
-- and the guarded marks that tie losses and returns to the NF-e (or stock line) made from them.

CREATE INDEX IF NOT EXISTS produto_perda_empresa_data ON public.produto_perda (prp_cd_empresa, prp_dt_data_perda);
CREATE INDEX IF NOT EXISTS produto_devolucao_empresa_data
  ON public.produto_devolucao (prd_cd_empresa, prd_dt_datadevolucao);
CREATE INDEX IF NOT EXISTS produto_devolucao_documento
  ON public.produto_devolucao (prd_cd_tipodocumento, prd_cd_codigodocumento, prd_cd_controledocumento);
CREATE INDEX IF NOT EXISTS produto_devolucao_recibo_empresa
  ON public.produto_devolucao_recibo (pdr_cd_empresa, pdr_dt_recibo);

CREATE OR REPLACE VIEW public.pesquisaprodutoperda AS
SELECT l.prp_cd_produto_perda AS codigo,
       l.prp_cd_empresa AS codempresa,
       l.prp_dt_data_perda AS dataperda,
       p.pro_cd_codigo_externo AS codexproduto,
       p.pro_ds_nome AS nomeproduto,
       l.prp_vl_quantidade AS quantidade,
       coalesce(l.prp_fl_gerou_nfe, 'N') AS gerounfe
  FROM public.produto_perda l
  JOIN public.produto p ON p.pro_cd_produto = l.prp_cd_produto;

-- Stock a loss may take, per product of the company: fiscal stock less reservations,
-- use-and-consumption stock, consignments, losses without an NF-e and the items of loss NF-e that
-- have not moved stock yet (an authorised or cancelled note already did, through its own lines).
-- One row per product, valued at the product's cost; with p_inicio below 1 every product, else the
-- external codes p_inicio..p_fim.
DROP FUNCTION IF EXISTS public.estoque_disponivel_perda(integer, integer, integer);
CREATE FUNCTION public.estoque_disponivel_perda(p_empresa integer, p_inicio integer, p_fim integer)
RETURNS TABLE (codigoproduto integer, quantidade numeric, custo numeric)
LANGUAGE sql STABLE AS $$
  WITH q AS (
    SELECT e.est_cd_produto AS produto, coalesce(e.est_vl_quantidade, 0) AS qtd
      FROM public.estoque e JOIN public.local_estoque l ON l.loe_cd_local_estoque = e.est_cd_local_estoque
     WHERE l.loe_cd_empresa = p_empresa
    UNION ALL
    SELECT r.esr_cd_produto, -coalesce(r.esr_vl_quantidade, 0)
      FROM public.estoque_reserva r JOIN public.local_estoque l ON l.loe_cd_local_estoque = r.esr_cd_local_estoque
     WHERE l.loe_cd_empresa = p_empresa AND r.esr_cd_tipo IN (1, 2, 3)
    UNION ALL
    SELECT u.euc_cd_produto, -coalesce(u.euc_vl_quantidade, 0)
      FROM public.estoque_uso_consumo u JOIN public.local_estoque l ON l.loe_cd_local_estoque = u.euc_cd_local_estoque
     WHERE l.loe_cd_empresa = p_empresa
    UNION ALL
    SELECT pp.prp_cd_produto, -coalesce(pp.prp_vl_quantidade, 0)
      FROM public.produto_perda pp
     WHERE pp.prp_cd_empresa = p_empresa AND coalesce(pp.prp_fl_gerou_nfe, 'N') = 'N'
    UNION ALL
    SELECT i.nit_cd_produto, -coalesce(i.nit_qt_quantidade, 0)
      FROM public.nfe n JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
     WHERE n.nfe_cd_empresa = p_empresa AND coalesce(n.nfe_fl_status, '') NOT IN ('A', 'C')
       AND EXISTS (SELECT 1 FROM public.produto_perda pp WHERE pp.prp_cd_nfe = n.nfe_cd_nfe
                      AND pp.prp_cd_empresa = p_empresa))
  SELECT q.produto, sum(q.qtd), coalesce(p.pro_vl_custo, 0)
    FROM q JOIN public.produto p ON p.pro_cd_produto = q.produto
   WHERE p_inicio < 1 OR p.pro_cd_codigo_externo BETWEEN p_inicio AND p_fim
   GROUP BY q.produto, p.pro_vl_custo
  HAVING sum(q.qtd) > 0
   ORDER BY q.produto
$$;

-- The sold items a customer may bring back: outbound NF-e items (kind 1) and items of sales
-- orders (kind 4; kind 2 for a company of tax regime 4), each with what is still returnable.
CREATE OR REPLACE VIEW public.documento_item_devolvivel AS
WITH devolvido AS (
  SELECT d.prd_cd_tipodocumento AS tipo, d.prd_cd_codigodocumento AS documento,
         d.prd_cd_controledocumento AS item, d.prd_cd_produto AS produto, sum(d.prd_vl_quantidade) AS quantidade
    FROM public.produto_devolucao d
   GROUP BY 1, 2, 3, 4),
itens AS (
  SELECT n.nfe_cd_empresa AS codempresa, n.nfe_cd_serie AS seriedocumento, n.nfe_cd_numeronfe AS numerodocumento,
         i.nit_cd_produto AS codproduto, i.nit_qt_quantidade AS quantidadetotalvendida,
         n.nfe_ds_chaveacesso AS chaveacesso, n.nfe_cd_nfe AS codigodocumento, 1 AS tipodocumento,
         i.nit_cd_controleitem AS controledocitem, i.nit_vl_unitario AS valorunitario,
         i.nit_vl_total - coalesce(i.nit_vl_valordesconto, 0) AS totalitem, NULL::integer AS codpedido,
         NULL::varchar AS vendedor, i.nit_cd_unidade AS unidademedida, NULL::varchar AS localizador,
         n.nfe_fl_status AS status, n.nfe_dt_dhemi::date AS datadocumento, n.nfe_cd_destinatario AS coddestinatario,
         NULL::varchar AS statusfinanceiro, 1 AS tipodocumentopedido, 0 AS tipopedido
    FROM public.nfe n JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
   WHERE n.nfe_cd_tipooperacaonf = 1 AND coalesce(i.nit_cd_produto, 0) > 0
  UNION ALL
  SELECT p.ped_cd_empresa, 0, p.ped_cd_numeropedido, i.pei_cd_produto, i.pei_vl_quantidade, NULL,
         p.ped_cd_pedido, CASE WHEN m.emp_cd_tipoimposto = 4 THEN 2 ELSE 4 END, i.pei_cd_ordem,
         i.pei_vl_valorunitario, i.pei_vl_valorliquido, p.ped_cd_pedido, v.pes_ds_nome,
         pr.pro_cd_unidademedidasaida, t.ptr_ds_localizador, p.ped_fl_status, p.ped_dt_emissao,
         p.ped_cd_destinatario, p.ped_fl_statusfinanceiro, coalesce(p.ped_cd_tipodocumento, 0),
         coalesce(p.ped_cd_tipopedido, 0)
    FROM public.pedido p
    JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido AND coalesce(i.pei_fl_cancelado, 'N') <> 'S'
    JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
    LEFT JOIN public.empresa m ON m.emp_cd_empresa = p.ped_cd_empresa
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = p.ped_cd_vendedor
    LEFT JOIN public.pedido_tray t ON t.ptr_cd_pedido = p.ped_cd_pedido)
SELECT x.seriedocumento, x.numerodocumento, x.codproduto, p.pro_cd_codigo_externo AS codigoexterno,
       p.pro_ds_nome AS nomeproduto, x.quantidadetotalvendida,
       x.quantidadetotalvendida - coalesce(d.quantidade, 0) AS quantidadedoc, 0::numeric AS quantidadedev,
       x.chaveacesso, x.codigodocumento, x.tipodocumento, x.controledocitem, x.valorunitario, x.totalitem,
       x.codpedido, x.vendedor, x.unidademedida, x.localizador,
       x.codempresa, x.status, x.datadocumento, x.coddestinatario, x.statusfinanceiro, x.tipodocumentopedido,
       x.tipopedido
  FROM itens x
  JOIN public.produto p ON p.pro_cd_produto = x.codproduto
  LEFT JOIN devolvido d ON d.tipo = x.tipodocumento AND d.documento = x.codigodocumento
                       AND d.item = x.controledocitem AND d.produto = x.codproduto;

DROP FUNCTION IF EXISTS public.pesquisa_documento_produto_devolucao_001(integer);
CREATE FUNCTION public.pesquisa_documento_produto_devolucao_001(p_empresa integer)
RETURNS SETOF public.documento_item_devolvivel
LANGUAGE sql STABLE AS $$
  SELECT * FROM public.documento_item_devolvivel d WHERE d.codempresa = p_empresa AND d.tipodocumento IN (1, 3, 4)
$$;

CREATE OR REPLACE VIEW public.pesquisa_documento_produto_devolucao_mei AS
SELECT * FROM public.documento_item_devolvivel d WHERE d.tipodocumento = 2;

CREATE OR REPLACE VIEW public.pesquisaprodutodevolucao AS
SELECT d.prd_cd_produto_devolucao AS codigo,
       d.prd_dt_datadevolucao AS datadevolucao,
       d.prd_cd_produto AS codproduto,
       p.pro_cd_codigo_externo AS codexproduto,
       p.pro_ds_nome AS nomeproduto,
       d.prd_vl_quantidade AS quantidade,
       d.prd_cd_nfe AS codnfe,
       d.prd_ds_chaveacesso AS chaveacesso,
       d.prd_cd_codigodocumento AS codigodocumento,
       d.prd_cd_tipodocumento AS tipodocumento,
       n.nfe_cd_numeronfe AS numeronfe,
       CASE WHEN d.prd_cd_tipodocumento IN (1, 3) THEN 'Sim' ELSE 'Não' END::varchar(3) AS fiscal,
       d.prd_vl_valor_unitario AS valordevolvido,
       d.prd_cd_empresa AS codempresa,
       p.pro_ds_codigobarras AS codbarras,
       p.pro_ds_referencia AS referencia
  FROM public.produto_devolucao d
  JOIN public.produto p ON p.pro_cd_produto = d.prd_cd_produto
  LEFT JOIN public.nfe n ON n.nfe_cd_nfe = d.prd_cd_nfe AND d.prd_cd_nfe > 0;

CREATE OR REPLACE VIEW public.pesquisaprodutodevolucaorecibo AS
SELECT r.pdr_cd_pdr AS codigo,
       r.pdr_cd_numero_recibo AS numerorecibo,
       r.pdr_dt_recibo AS datarecibo,
       r.pdr_ds_descricao AS descricao,
       r.pdr_tx_dados_impressao AS dadosimpressao,
       r.pdr_cd_empresa AS codempresa,
       coalesce(r.pdr_fl_excluido, 'N') AS excluido,
       r.prd_cd_cliente_credito AS codclientecredito
  FROM public.produto_devolucao_recibo r;

-- A transfer is a kind-9 line leaving the origin followed, in the same batch, by the line entering
-- the destination: each leaving line is paired with the first entering line of the same product,
-- company, user and workstation written after it.
CREATE OR REPLACE VIEW public.pesquisatransferenciaestoque AS
SELECT p.pro_ds_nome AS nomeproduto,
       lo.loe_ds_descricao AS localestoqueorigem,
       ld.loe_ds_descricao AS localestoquedestino,
       s.esm_dt_documento_origem::timestamp AS datamovimentacao,
       -s.esm_vl_quantidade_movimentada AS quantidademovimentada,
       s.esm_cd_empresa AS codempresa,
       p.pro_cd_codigo_externo AS codexproduto
  FROM public.estoque_movimento s
  JOIN LATERAL (SELECT e.esm_cd_local_estoque
                  FROM public.estoque_movimento e
                 WHERE e.esm_cd_tipo_doc_origem = 9 AND e.esm_vl_quantidade_movimentada > 0
                   AND e.esm_cd_produto = s.esm_cd_produto AND e.esm_cd_empresa = s.esm_cd_empresa
                   AND e.esm_cd_usuario = s.esm_cd_usuario AND e.esm_cd_maquina = s.esm_cd_maquina
                   AND e.esm_cd_movimento > s.esm_cd_movimento
                 ORDER BY e.esm_cd_movimento LIMIT 1) d ON true
  JOIN public.produto p ON p.pro_cd_produto = s.esm_cd_produto
  JOIN public.local_estoque lo ON lo.loe_cd_local_estoque = s.esm_cd_local_estoque
  JOIN public.local_estoque ld ON ld.loe_cd_local_estoque = d.esm_cd_local_estoque
 WHERE s.esm_cd_tipo_doc_origem = 9 AND s.esm_vl_quantidade_movimentada < 0;

-- Goods received under a remittance, per inbound note and location, with what already went back.
DROP FUNCTION IF EXISTS public.estoqueprodutodeposito(integer, integer, integer);
CREATE FUNCTION public.estoqueprodutodeposito(p_empresa integer, p_fornecedor integer, p_produto integer)
RETURNS TABLE (codigoproduto integer, codnota integer, numeronota integer, dataemissao date,
               codlocalestoque integer, descricaolocalestoque varchar, qdentrada numeric, qdsaida numeric,
               total numeric)
LANGUAGE sql STABLE AS $$
  SELECT r.eme_cd_produto, n.nen_cd_nota_entrada, n.nen_cd_numero, n.nen_dt_emissao, l.loe_cd_local_estoque,
         l.loe_ds_descricao,
         sum(CASE WHEN r.eme_vl_quantidade_movimentada > 0 THEN r.eme_vl_quantidade_movimentada ELSE 0 END),
         -sum(CASE WHEN r.eme_vl_quantidade_movimentada < 0 THEN r.eme_vl_quantidade_movimentada ELSE 0 END),
         sum(r.eme_vl_quantidade_movimentada)
    FROM public.estoque_movimento_remessa r
    JOIN public.nota_entrada n ON n.nen_cd_nota_entrada = r.eme_cd_doc_entrada_origem
    JOIN public.local_estoque l ON l.loe_cd_local_estoque = r.eme_cd_local_estoque
   WHERE l.loe_cd_empresa = p_empresa AND n.nen_cd_fornecedor = p_fornecedor AND r.eme_cd_produto = p_produto
   GROUP BY r.eme_cd_produto, n.nen_cd_nota_entrada, n.nen_cd_numero, n.nen_dt_emissao, l.loe_cd_local_estoque,
            l.loe_ds_descricao
  HAVING sum(r.eme_vl_quantidade_movimentada) <> 0
   ORDER BY n.nen_dt_emissao, n.nen_cd_nota_entrada
$$;

-- The NF-e made from losses or returns takes them in its own batch (a return given back to stock
-- without one takes the mark -1 the same way), and only while no other NF-e
-- (or stock line) took them first: two notes prepared from the same sources cannot both be saved.
CREATE OR REPLACE FUNCTION public.produto_perda_marca_nfe(p_nfe integer, p_empresa integer, p_codigos integer[])
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  PERFORM 1 FROM public.produto_perda WHERE prp_cd_produto_perda = ANY (p_codigos) FOR UPDATE;
  UPDATE public.produto_perda SET prp_fl_gerou_nfe = 'S', prp_cd_nfe = p_nfe
   WHERE prp_cd_produto_perda = ANY (p_codigos) AND prp_cd_empresa = p_empresa
     AND coalesce(prp_fl_gerou_nfe, 'N') <> 'S';
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n <> cardinality(ARRAY(SELECT DISTINCT unnest(p_codigos))) THEN
    RAISE EXCEPTION 'QV_ORIGEM_NFE_JA_UTILIZADA' USING ERRCODE = 'P0001';
  END IF;
  RETURN n;
END
$$;

CREATE OR REPLACE FUNCTION public.produto_devolucao_marca_nfe(p_nfe integer, p_empresa integer, p_codigos integer[])
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  PERFORM 1 FROM public.produto_devolucao WHERE prd_cd_produto_devolucao = ANY (p_codigos) FOR UPDATE;
  UPDATE public.produto_devolucao SET prd_cd_nfe = p_nfe
   WHERE prd_cd_produto_devolucao = ANY (p_codigos) AND prd_cd_empresa = p_empresa
     AND coalesce(prd_cd_nfe, 0) = 0;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n <> cardinality(ARRAY(SELECT DISTINCT unnest(p_codigos))) THEN
    IF p_nfe = -1 THEN
      RAISE EXCEPTION 'QV_DEVOLUCAO_ESTOQUE_JA_GERADO' USING ERRCODE = 'P0001';
    END IF;
    RAISE EXCEPTION 'QV_ORIGEM_NFE_JA_UTILIZADA' USING ERRCODE = 'P0001';
  END IF;
  RETURN n;
END
$$;

-- A loss of the whole free quantity of every product of the range, in one statement of the caller's
-- batch: a company with a hundred thousand products is written at once.
CREATE OR REPLACE FUNCTION public.produto_perda_gera_todos(p_empresa integer, p_inicio integer, p_fim integer,
                                                           p_data date, p_motivo varchar, p_usuario integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  INSERT INTO public.produto_perda (prp_cd_empresa, prp_cd_produto, prp_vl_quantidade, prp_vl_custo, prp_dt_data_perda,
                                    prp_ds_motivo, prp_fl_gerou_nfe, prp_cd_usuario)
  SELECT p_empresa, d.codigoproduto, d.quantidade, d.custo, p_data, p_motivo, 'N', p_usuario
    FROM public.estoque_disponivel_perda(p_empresa, p_inicio, p_fim) d;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;
