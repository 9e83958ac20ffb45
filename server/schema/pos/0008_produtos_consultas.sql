-- What other screens read of products: the order, NF-e, consignment, stock-count and label
-- look-ups, the nutrition lines of labels, and the e-commerce publication lists (empty until the
-- platform ids are kept). Columns are named as the program selects them.

-- ---- the promotion in force now ----
-- One per product: the latest of those whose dates hold today and whose daily window holds the
-- current time (a window without a start time starts at midnight).
CREATE OR REPLACE VIEW public.produto_promocao_vigente AS
SELECT DISTINCT ON (pp.prp_cd_produto)
       pp.prp_cd_produto AS codproduto,
       pp.prp_dt_iniciopromocao AS iniciopromocao,
       pp.prp_dt_finalpromocao AS finalpromocao,
       pp.prp_vl_valor AS valor_promocional,
       pp.prp_fl_descpercentpromocional AS descpercentpromocional
  FROM public.produto_precopromocional pp
 WHERE pp.prp_dt_iniciopromocao <= CURRENT_DATE AND pp.prp_dt_finalpromocao >= CURRENT_DATE
   AND LOCALTIME BETWEEN COALESCE(pp.prp_tm_horainiciopromocao, TIME '00:00') AND
                         COALESCE(pp.prp_tm_horafinalpromocao, TIME '23:59:59.999999')
 ORDER BY pp.prp_cd_produto, pp.prp_cd_precopromocional DESC;

-- ---- sales order line ----
CREATE OR REPLACE VIEW public.pesquisa_produto_pedido AS
SELECT p.pro_cd_codigo_externo AS codexterno, p.pro_cd_produto AS codproduto, p.pro_ds_nome AS nomeproduto,
       p.pro_vl_preco AS preco, p.pro_vl_quantidadeatual AS quant_atual, p.pro_vl_quantidademinima AS quant_minima,
       p.pro_fl_fatormultdiv AS fatormultdiv, p.pro_vl_fator AS fator,
       p.pro_vl_percacrescimominimo AS percacrescimominimo, p.pro_vl_percdescontomaximo AS percdescontomaximo,
       pv.iniciopromocao, pv.finalpromocao, COALESCE(pv.valor_promocional, 0) AS valor_promocional,
       p.pro_ds_codigobarras AS codigobarras, p.pro_vl_peso AS peso, p.pro_vl_custo AS preco_custo,
       COALESCE(pv.descpercentpromocional, 'N') AS descpercentpromocional,
       p.pro_cd_unidademedidasaida AS codunidadesaida, p.pro_fl_grade AS usagrade, p.pro_cd_cstsaida AS codcst,
       p.pro_cd_csosn AS codcsosn, p.pro_fl_perredbczerada AS perreducaozerada,
       p.pro_vl_percentreducaobc AS percentualredbc, COALESCE(mva.valor_mva, 0) AS mva,
       p.pro_cd_rede AS codrede, p.pro_fl_ativo AS ativo
  FROM public.produto p
  LEFT JOIN public.produto_promocao_vigente pv ON pv.codproduto = p.pro_cd_produto
  LEFT JOIN public.produto_mva mva ON mva.codigo_produto = p.pro_cd_produto;

-- ---- NF-e item: the product's fiscal data with the code texts ----
CREATE OR REPLACE VIEW public.pesquisa_produto_nfe AS
SELECT p.pro_cd_produto AS codigo, p.pro_cd_codigo_externo AS codigoexterno, p.pro_ds_nome AS descricao,
       p.pro_vl_preco AS preco, p.pro_vl_custo AS custo,
       p.pro_cd_cfopentrada AS codcfopentrada, p.pro_cd_cfopsaida AS codcfopsaida,
       ce.cfo_ds_cfop AS cfopentrada, cs.cfo_ds_cfop AS cfopsaida,
       p.pro_cd_unidademedidaentrada AS codunidadeentrada, p.pro_cd_unidademedidasaida AS codunidadesaida,
       p.pro_cd_origemcstentrada AS codorigemcstentrada, p.pro_cd_origemcstsaida AS codorigemcstsaida,
       p.pro_cd_cstentrada AS codcstentrada, p.pro_cd_cstsaida AS codcstsaida, p.pro_cd_csosn AS codcsosn,
       p.pro_vl_aliquotaicms AS aliquotaicms, p.pro_vl_percentreducaobc AS percentualredbc,
       p.pro_fl_perredbczerada AS perreducaozerada,
       p.pro_cd_cstpisentrada AS codcstpisentrada, p.pro_cd_cstcofinsentrada AS codcstcofinsentrada,
       p.pro_cd_cstpissaida AS codcstpissaida, p.pro_cd_cstcofinssaida AS codcstcofinssaida,
       p.pro_tx_infadicionalproduto AS infadicionalproduto,
       COALESCE(n.ncm_vl_impnacionalfederal, 0) AS impostofederal, COALESCE(n.ncm_vl_impestadual, 0) AS impostoestadual,
       COALESCE(n.ncm_vl_impmunicipal, 0) AS impostomunicipal,
       p.pro_cd_anp AS anp, a.anp_ds_codigo AS codigoanp, a.anp_ds_descricao AS descricaoanp,
       p.pro_fl_grade AS grade, COALESCE(mva.valor_mva, 0) AS mva, p.pro_fl_ativo AS ativo,
       p.pro_cd_empresa AS codempresa, p.pro_vl_peso AS peso, p.pro_vl_precomaximo AS precomaximo,
       p.pro_ds_codigoanvisa AS codigoanvisa,
       pv.iniciopromocao, pv.finalpromocao, p.pro_vl_percdescontomaximo AS percdescontomaximo,
       p.pro_vl_percacrescimominimo AS percacrescimominimo, COALESCE(pv.valor_promocional, 0) AS valor_promocional,
       ut.uni_ds_unidade AS unidadetributada, p.pro_vl_quantidadetributada AS quantidadetributada,
       p.pro_cd_tipo AS codtipo, p.pro_ds_codigobarras AS codbarras, p.pro_vl_aliquotaissqn AS aliquotaiss,
       p.pro_cd_cstipisaida AS codcstipisaida, p.pro_vl_valoripisaida AS valoripisaida,
       p.pro_fl_ipisaidapercentual AS ipisaidapercent, p.pro_vl_percentglp AS percentglp,
       p.pro_vl_percentgnn AS percentgnn, p.pro_vl_percentgni AS percentgni, p.pro_vl_aliquota_adrem AS aliquotaadrem,
       p.pro_ds_uf_orig AS uforigem, p.pro_vl_percent_origem AS percentorigem, p.pro_vl_percent_bio AS percentbio,
       p.pro_vl_aliquotaicmsst AS aliquotaicmsst, p.pro_vl_aliquota_interestadual AS aliquotainterestadual,
       p.pro_ds_cod_benef_fiscal AS codbeneffiscal, p.pro_cd_rede AS codrede
  FROM public.produto p
  LEFT JOIN auxiliares.cfop ce ON ce.cfo_cd_cfop = p.pro_cd_cfopentrada
  LEFT JOIN auxiliares.cfop cs ON cs.cfo_cd_cfop = p.pro_cd_cfopsaida
  LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm
  LEFT JOIN auxiliares.anp a ON a.anp_cd_anp = p.pro_cd_anp
  LEFT JOIN auxiliares.unidade_medida ut ON ut.uni_cd_unidade = p.pro_cd_unidadetributada
  LEFT JOIN public.produto_promocao_vigente pv ON pv.codproduto = p.pro_cd_produto
  LEFT JOIN public.produto_mva mva ON mva.codigo_produto = p.pro_cd_produto;

-- The inputs of a composite product, each with its own fiscal data and the quantity it takes.
CREATE OR REPLACE VIEW public.pesquisa_produto_combo_nfe AS
SELECT i.pin_cd_produto_composto AS codcomposto, i.pin_vl_quantidade AS quantidadeuso, v.*
  FROM public.produto_insumo i
  JOIN public.pesquisa_produto_nfe v ON v.codigo = i.pin_cd_produto_insumo;

-- ---- stock of a product in the company's locations ----
CREATE OR REPLACE FUNCTION public.estoque_produto_empresa(p_produto integer, p_empresa integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(SUM(e.est_vl_quantidade), 0)
    FROM public.estoque e JOIN public.local_estoque l ON l.loe_cd_local_estoque = e.est_cd_local_estoque
   WHERE e.est_cd_produto = p_produto AND l.loe_cd_empresa = p_empresa
$$;

-- ---- consignment line ----
CREATE OR REPLACE FUNCTION public.pesquisa_produto_consignacao(p_empresa integer)
RETURNS TABLE (codigo integer, codigoexterno integer, ativo varchar, descricao varchar, codbarras varchar,
               preco numeric, quantidadeatual numeric, custo numeric, quantidademinima numeric, fatormultdiv varchar,
               fator numeric, peso numeric, produtoconsignacao varchar)
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_produto, p.pro_cd_codigo_externo, p.pro_fl_ativo, p.pro_ds_nome, p.pro_ds_codigobarras,
         p.pro_vl_preco, public.estoque_produto_empresa(p.pro_cd_produto, p_empresa), p.pro_vl_custo,
         p.pro_vl_quantidademinima, p.pro_fl_fatormultdiv, p.pro_vl_fator, p.pro_vl_peso,
         COALESCE(p.pro_fl_consignacao, 'N')
    FROM public.produto p
   WHERE p.pro_cd_rede = (SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = p_empresa)
$$;

-- ---- stock count and pre-count ----
CREATE OR REPLACE VIEW public.pesquisa_produto_contagem AS
SELECT p.pro_cd_produto AS codigo, p.pro_cd_codigo_externo AS codigoexterno, p.pro_ds_nome AS descricao,
       p.pro_ds_codigobarras AS codigobarras, u.uni_ds_unidade AS unidade, p.pro_vl_preco AS preco,
       p.pro_ds_referencia AS referencia, p.pro_cd_rede AS codrede, p.pro_fl_ativo AS ativo
  FROM public.produto p
  LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida;

CREATE OR REPLACE VIEW public.pesquisa_produto_pre_contagem AS
SELECT * FROM public.pesquisa_produto_contagem;

-- Every active product of the company's network with its quantity in one of the company's locations.
CREATE OR REPLACE FUNCTION public.pesquisa_todos_produtos_pre_contagem(p_empresa integer, p_local integer)
RETURNS TABLE (codigo integer, codexproduto integer, descricao varchar, quantidadeatual numeric, unidadesaida varchar)
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_produto, p.pro_cd_codigo_externo, p.pro_ds_nome,
         COALESCE((SELECT SUM(e.est_vl_quantidade) FROM public.estoque e
                    WHERE e.est_cd_produto = p.pro_cd_produto AND e.est_cd_local_estoque = l.loe_cd_local_estoque), 0),
         u.uni_ds_unidade
    FROM public.local_estoque l
    JOIN public.empresa emp ON emp.emp_cd_empresa = l.loe_cd_empresa
    JOIN public.produto p ON p.pro_cd_rede = emp.emp_cd_rede AND p.pro_fl_ativo = 'S'
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida
   WHERE l.loe_cd_local_estoque = p_local AND l.loe_cd_empresa = p_empresa
   ORDER BY p.pro_cd_codigo_externo
$$;

-- ---- labels ----
-- The twelve label columns of a product.
CREATE OR REPLACE VIEW public.produto_etiqueta AS
SELECT p.pro_cd_produto AS codigo, p.pro_cd_codigo_externo AS codigoexterno, p.pro_ds_nome AS descricao,
       COALESCE(p.pro_ds_referencia, '') AS referencia, COALESCE(p.pro_ds_codigobarras, '') AS codigobarras,
       p.pro_vl_preco AS preco, u.uni_ds_unidade AS unidade, p.pro_cd_diasvalidade AS diasvalidade,
       p.pro_vl_peso AS peso, p.pro_fl_grade AS usagrade, p.pro_tx_ingrediente AS ingredientes,
       EXISTS (SELECT 1 FROM public.produto_tabela_nutricional t WHERE t.ptn_cd_produto = p.pro_cd_produto)
         AS existeinfnutricioanal,
       p.pro_cd_rede AS codrede, p.pro_fl_ativo AS ativo
  FROM public.produto p
  LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida;

-- Price changes, kept by the database as they happen, for the labels of re-priced products.
CREATE TABLE IF NOT EXISTS public.produto_alteracao_preco (
  pap_cd_produto integer NOT NULL,
  pap_ts_alteracao timestamp NOT NULL DEFAULT LOCALTIMESTAMP,
  pap_vl_preco_anterior numeric,
  pap_vl_preco numeric
);
CREATE INDEX IF NOT EXISTS produto_alteracao_preco_data_idx ON public.produto_alteracao_preco (pap_ts_alteracao);

CREATE OR REPLACE FUNCTION public.produto_registra_preco() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO public.produto_alteracao_preco (pap_cd_produto, pap_vl_preco_anterior, pap_vl_preco)
  VALUES (NEW.pro_cd_produto, OLD.pro_vl_preco, NEW.pro_vl_preco);
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS produto_alteracao_preco ON public.produto;
CREATE TRIGGER produto_alteracao_preco AFTER UPDATE OF pro_vl_preco ON public.produto FOR EACH ROW
  WHEN (OLD.pro_vl_preco IS DISTINCT FROM NEW.pro_vl_preco) EXECUTE FUNCTION public.produto_registra_preco();

-- Active products of the company's network whose price changed between the two days (inclusive).
CREATE OR REPLACE FUNCTION public.pesquisa_ultima_alteracao_preco_produto_etiqueta(p_empresa integer, p_inicio date,
                                                                                   p_fim date)
RETURNS TABLE (codigo integer, codigoexterno integer, descricao varchar, referencia varchar, codigobarras varchar,
               preco numeric, unidade varchar, diasvalidade integer, peso numeric, usagrade varchar,
               ingredientes text, existeinfnutricioanal boolean)
LANGUAGE sql STABLE AS $$
  SELECT e.codigo, e.codigoexterno, e.descricao, e.referencia, e.codigobarras, e.preco, e.unidade, e.diasvalidade,
         e.peso, e.usagrade, e.ingredientes, e.existeinfnutricioanal
    FROM public.produto_etiqueta e
   WHERE e.ativo = 'S'
     AND e.codrede = (SELECT emp_cd_rede FROM public.empresa WHERE emp_cd_empresa = p_empresa)
     AND EXISTS (SELECT 1 FROM public.produto_alteracao_preco a
                  WHERE a.pap_cd_produto = e.codigo AND a.pap_ts_alteracao >= p_inicio
                    AND a.pap_ts_alteracao < p_fim + 1)
   ORDER BY e.codigoexterno
$$;

-- Labels of an inbound invoice and of a production: their documents are kept by their own
-- registers; until then no document has labels.
CREATE OR REPLACE VIEW public.pesquisa_produto_etiqueta_notaentrada AS
SELECT e.codigo, e.codigoexterno, e.descricao, e.referencia, e.codigobarras, e.preco, e.unidade, e.diasvalidade,
       e.peso, e.usagrade, e.ingredientes, e.existeinfnutricioanal, 0 AS codgrade, ''::varchar AS descricaograde,
       0::numeric AS quantidadetiqueta, ''::varchar AS codigofornecedor, NULL::date AS data_emissao,
       NULL::date AS data_entrada, 0 AS codigonota
  FROM public.produto_etiqueta e
 WHERE false;

CREATE OR REPLACE VIEW public.pesquisa_produto_etiqueta_producao AS
SELECT e.codigo, e.codigoexterno, e.descricao, e.referencia, e.codigobarras, e.preco, e.unidade, e.diasvalidade,
       e.peso, e.usagrade, e.ingredientes, e.existeinfnutricioanal, 0::numeric AS quantidadetiqueta,
       NULL::date AS datafabricacao, ''::varchar AS loteproducao, 0 AS codigoproducao
  FROM public.produto_etiqueta e
 WHERE false;

CREATE OR REPLACE VIEW public.pesquisa_produto_tabela_nutricional_etiqueta AS
SELECT t.ptn_cd_produto AS codproduto, t.ptn_ds_descricao AS descricao, t.ptn_ds_valor_nutricional AS valornutricional,
       t.ptn_vl_percentual_nutricional AS valorpercentnutricional
  FROM public.produto_tabela_nutricional t;

-- ---- e-commerce publication ----
-- Nothing is published until the platform's ids are kept: the published lists are empty and every
-- subgroup is still to publish.
CREATE OR REPLACE VIEW public.pesquisa_produto_imagem_integracao_tray AS
SELECT i.pri_ds_url AS url, p.pro_cd_codigo_externo AS codexterno, p.pro_cd_empresa AS codempresa
  FROM public.produto_imagem i JOIN public.produto p ON p.pro_cd_produto = i.pri_cd_produto
 WHERE false;

CREATE OR REPLACE FUNCTION public.pesquisa_produto_integracao_tray(p_empresa integer)
RETURNS TABLE (codigoproduto integer, codigoexterno integer, ean varchar, descricao varchar, produtoncm varchar,
               descricaototal text, descricaoresumida varchar, valorvenda numeric, valorcusto numeric,
               valorpromocional numeric, iniciopromocao date, fimpromocao date, valoripi numeric, marca varchar,
               modelo varchar, peso numeric, quantidadeatual numeric, urlimagem1 text, urlimagem2 text,
               urlimagem3 text, urlimagem4 text, urlimagem5 text, urlimagem6 text, referencia varchar,
               grupoidtray integer, vendaonline varchar)
LANGUAGE sql STABLE AS $$
  SELECT NULL::integer, NULL::integer, NULL::varchar, NULL::varchar, NULL::varchar, NULL::text, NULL::varchar,
         NULL::numeric, NULL::numeric, NULL::numeric, NULL::date, NULL::date, NULL::numeric, NULL::varchar,
         NULL::varchar, NULL::numeric, NULL::numeric, NULL::text, NULL::text, NULL::text, NULL::text, NULL::text,
         NULL::text, NULL::varchar, NULL::integer, NULL::varchar
   WHERE false
$$;

CREATE OR REPLACE FUNCTION public.pesquisa_produto_integrados_tray(p_empresa integer)
RETURNS TABLE (codigoproduto integer, codigoexterno integer, ean varchar, descricao varchar, produtoncm varchar,
               descricaototal text, descricaoresumida varchar, valorvenda numeric, valorcusto numeric,
               valorpromocional numeric, iniciopromocao date, fimpromocao date, valoripi numeric, marca varchar,
               modelo varchar, peso numeric, quantidade numeric, urlimagem1 text, urlimagem2 text,
               urlimagem3 text, urlimagem4 text, urlimagem5 text, urlimagem6 text, referencia varchar,
               idtray integer, grupoidtray integer, quantidadeatual numeric)
LANGUAGE sql STABLE AS $$
  SELECT NULL::integer, NULL::integer, NULL::varchar, NULL::varchar, NULL::varchar, NULL::text, NULL::varchar,
         NULL::numeric, NULL::numeric, NULL::numeric, NULL::date, NULL::date, NULL::numeric, NULL::varchar,
         NULL::varchar, NULL::numeric, NULL::numeric, NULL::text, NULL::text, NULL::text, NULL::text, NULL::text,
         NULL::text, NULL::varchar, NULL::integer, NULL::integer, NULL::numeric
   WHERE false
$$;

CREATE OR REPLACE FUNCTION public.pesquisa_grupo_integrado_tray(p_empresa integer)
RETURNS TABLE (codigogrupo integer, codigoexterno integer, nomegrupo varchar, idtray integer)
LANGUAGE sql STABLE AS $$
  SELECT NULL::integer, NULL::integer, NULL::varchar, NULL::integer WHERE false
$$;

CREATE OR REPLACE VIEW public.pesquisasubgrupotray AS
SELECT s.sub_cd_subgrupo AS codigo, s.sub_ds_descricao AS descricao, s.sub_cd_grupo AS codigogrupo,
       s.sub_cd_codigo_externo AS codigoexterno
  FROM public.subgrupo s;

CREATE OR REPLACE VIEW public.pesquisasubgrupotrayintegrados AS
SELECT t.codigo, t.descricao, t.codigogrupo, NULL::integer AS idtray, NULL::integer AS parentidtray, t.codigoexterno
  FROM public.pesquisasubgrupotray t
 WHERE false;
