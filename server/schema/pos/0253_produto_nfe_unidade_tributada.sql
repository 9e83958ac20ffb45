-- The product row of the NF-e item look-up gives its taxable unit as the unit register's code as
-- well (the item keeps the code; the unit's text alone reads as no unit and fell back to the sale
-- unit). Appended last, so the view keeps every column it had; the composite product's view is made
-- again so its rows carry it too.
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
       p.pro_ds_cod_benef_fiscal AS codbeneffiscal, p.pro_cd_rede AS codrede,
       COALESCE(p.pro_cd_unidadetributada, 0) AS codunidadetributada
  FROM public.produto p
  LEFT JOIN auxiliares.cfop ce ON ce.cfo_cd_cfop = p.pro_cd_cfopentrada
  LEFT JOIN auxiliares.cfop cs ON cs.cfo_cd_cfop = p.pro_cd_cfopsaida
  LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm
  LEFT JOIN auxiliares.anp a ON a.anp_cd_anp = p.pro_cd_anp
  LEFT JOIN auxiliares.unidade_medida ut ON ut.uni_cd_unidade = p.pro_cd_unidadetributada
  LEFT JOIN public.produto_promocao_vigente pv ON pv.codproduto = p.pro_cd_produto
  LEFT JOIN public.produto_mva mva ON mva.codigo_produto = p.pro_cd_produto;


CREATE OR REPLACE VIEW public.pesquisa_produto_combo_nfe AS
SELECT i.pin_cd_produto_composto AS codcomposto, i.pin_vl_quantidade AS quantidadeuso, v.*
  FROM public.produto_insumo i
  JOIN public.pesquisa_produto_nfe v ON v.codigo = i.pin_cd_produto_insumo;
