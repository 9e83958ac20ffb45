-- The rows of the inbound invoice's two printouts: one row per item with the header repeated, and
-- the payable titles the invoice generated.

CREATE OR REPLACE VIEW public.impressaonotaentradacompleta AS
SELECT n.nen_cd_nota_entrada AS codigo,
       n.nen_cd_empresa AS codempresa,
       l.loe_ds_descricao AS localestoque,
       n.nen_cd_modelo AS modelo,
       n.nen_cd_serie AS serie,
       n.nen_cd_numero AS numeronf,
       n.nen_dt_emissao AS dataemissao,
       n.nen_dt_entrada AS dataentrada,
       cf.cfo_ds_cfop AS cfopnota,
       f.pes_cd_codigo_externo AS codigoexfornecedor,
       f.pes_ds_nome AS nomefornecedor,
       e.end_ds_bairro AS bairrofornecedor,
       e.end_ds_logradouro AS logradourofornecedor,
       e.end_cd_numero AS numeroenderecofornecedor,
       m.mun_ds_municipio AS municipiofornecedor,
       e.end_ds_uf AS uffornecedor,
       NULL::varchar AS telefonefornecedor,
       COALESCE(pj.pju_ds_cnpj, pf.pfi_ds_cpf) AS cpfcnpjfornecedor,
       COALESCE(pj.pju_ds_inscricaoestadual, pf.pfi_ds_ie) AS iefornecedor,
       n.nen_vl_bcicms AS basecalculonota,
       n.nen_vl_icms AS valoricmsnota,
       n.nen_vl_bcicmsst AS basecalculostnota,
       n.nen_vl_icmsst AS valoricmsstnota,
       n.nen_vl_frete AS valorfretenota,
       n.nen_vl_seguro AS valorseguronota,
       n.nen_vl_desconto AS valordescontonota,
       n.nen_vl_outrasdespesas AS valoroutrasdespesasnota,
       n.nen_vl_ipi AS valoripinota,
       n.nen_vl_produtos AS valorprodutosnota,
       n.nen_vl_nota AS valornota,
       i.nei_cd_controleitem AS controleitem,
       p.pro_cd_codigo_externo AS codigoproduto,
       p.pro_ds_codigobarras AS codbarrasproduto,
       p.pro_ds_nome AS nomeproduto,
       ci.cfo_ds_cfop AS cfopproduto,
       ncm.ncm_ds_ncm AS ncmproduto,
       COALESCE(o.cor_ds_origem, '') || COALESCE(cst.cst_ds_cst, cso.cso_ds_csosn, '') AS cstcsosnproduto,
       i.nei_pc_icms AS aliquotaicms,
       u.uni_ds_unidade AS unidadeproduto,
       i.nei_qt_quantidade AS quantidadeproduto,
       i.nei_vl_unitario AS valorunitarioproduto,
       i.nei_vl_desconto AS valordescontoproduto,
       i.nei_vl_totalliquido AS valortotalliquidoproduto,
       p.pro_vl_custo AS valorcustoproduto,
       p.pro_vl_preco AS precoproduto
  FROM public.nota_entrada n
  JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = n.nen_cd_nota_entrada
  LEFT JOIN public.produto p ON p.pro_cd_produto = i.nei_cd_produto
  LEFT JOIN auxiliares.ncm ncm ON ncm.ncm_cd_ncm = p.pro_cd_ncm
  LEFT JOIN auxiliares.cfop cf ON cf.cfo_cd_cfop = n.nen_cd_cfop
  LEFT JOIN auxiliares.cfop ci ON ci.cfo_cd_cfop = i.nei_cd_cfop
  LEFT JOIN auxiliares.cst_origem o ON o.cor_cd_cst_origem = i.nei_cd_cstorigem
  LEFT JOIN auxiliares.cst cst ON cst.cst_cd_cst = i.nei_cd_cst
  LEFT JOIN auxiliares.csosn cso ON cso.cso_cd_csosn = i.nei_cd_csosn
  LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = i.nei_cd_unidade
  LEFT JOIN public.local_estoque l ON l.loe_cd_local_estoque = n.nen_cd_localestoque
  LEFT JOIN public.pessoa f ON f.pes_cd_pessoa = n.nen_cd_fornecedor
  LEFT JOIN public.pessoa_juridica pj ON pj.pju_cd_pessoa = n.nen_cd_fornecedor
  LEFT JOIN public.pessoa_fisica pf ON pf.pfi_cd_pessoa = n.nen_cd_fornecedor
  LEFT JOIN LATERAL (SELECT * FROM public.pessoa_endereco pe WHERE pe.end_cd_pessoa = n.nen_cd_fornecedor
                      ORDER BY pe.end_fl_endereco_principal DESC NULLS LAST, pe.end_cd_endereco LIMIT 1) e ON true
  LEFT JOIN auxiliares.municipio m ON m.mun_cd_municipio = e.end_cd_municipio;

CREATE OR REPLACE VIEW public.impressaonotaentrada AS
SELECT codigo, codempresa, cfopnota, modelo, numeronf, dataemissao, dataentrada, nomefornecedor,
       cpfcnpjfornecedor, iefornecedor, telefonefornecedor, basecalculonota, valoricmsnota, basecalculostnota,
       valoricmsstnota, valorfretenota, valorseguronota, valordescontonota, valoroutrasdespesasnota, valoripinota,
       valorprodutosnota, valornota, controleitem, codigoproduto, codbarrasproduto, nomeproduto, cstcsosnproduto,
       aliquotaicms, unidadeproduto, quantidadeproduto, valorunitarioproduto, valordescontoproduto,
       valortotalliquidoproduto
  FROM public.impressaonotaentradacompleta;

CREATE OR REPLACE VIEW public.impressaonotaentradacompletatitulos AS
SELECT t.tpg_cd_titulo_pagar AS codigotitulo,
       t.tpg_cd_empresa AS codempresa,
       t.tpg_cd_documentogerador AS documentogerador,
       t.tpg_fl_tipodocumento AS tipodocumento,
       t.tpg_ds_numero_titulo AS numerotitulo,
       t.tpg_dt_vencimento AS datavencimentotitulo,
       t.tpg_cd_parcela AS parcela,
       t.tpg_vl_titulo_pagar AS valortitulo,
       CASE WHEN t.tpg_fl_status = 'P' THEN 'S' ELSE 'N' END AS titulopago
  FROM public.titulo_pagar t;
