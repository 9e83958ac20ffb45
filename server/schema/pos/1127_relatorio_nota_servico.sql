-- The service invoice reports: those received from suppliers and those the company issued, one
-- row per invoice; and the received service notes one row per item, their CFOP and CST by code.
CREATE OR REPLACE VIEW relatorio.relacao_nfs_entrada AS
SELECT n.nse_ds_numero::varchar(20) AS numeronfse, n.nse_ds_serie::varchar(3) AS serienfse,
       n.nse_dt_emissao::date AS dataemissao, n.nse_dt_entrada::date AS dataentrada,
       n.nse_cd_codfornecedor AS codfornecedor, p.pes_cd_codigo_externo AS codexfornecedor,
       p.pes_ds_nome::varchar(60) AS nomefornecedor, n.nse_cd_cfop AS codcfopnfse, c.cfo_ds_cfop::varchar(5) AS cfopnfse,
       coalesce(n.nse_vl_servico, 0)::float8 AS valortotal, coalesce(n.nse_vl_desconto, 0)::float8 AS valordesconto,
       coalesce(n.nse_vl_servico_liquido, 0)::float8 AS valorliquido, n.nse_cd_empresa AS codempresa
  FROM public.nfsentrada n
  LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nse_cd_codfornecedor
  LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = n.nse_cd_cfop;

CREATE OR REPLACE VIEW relatorio.relacao_nfs_emissao AS
SELECT n.nfs_cd_numero AS numeronfse,
       CASE WHEN n.nfs_cd_serie ~ '^[0-9]{1,9}$' THEN n.nfs_cd_serie::integer END AS serienfse,
       n.nfs_dt_emissao::date AS dataemissao, n.nfs_cd_tomador AS codtomador, p.pes_cd_codigo_externo AS codextomador,
       p.pes_ds_nome::varchar(60) AS nometomador, coalesce(n.nfs_vl_servico, 0)::float8 AS valortotal,
       coalesce(n.nfs_vl_deducao, 0)::float8 AS valordeducao,
       coalesce(n.nfs_vl_servico_liquido, 0)::float8 AS valorliquido, n.nfs_cd_empresa AS codempresa
  FROM public.nfs n
  LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfs_cd_tomador;

CREATE OR REPLACE VIEW relatorio.relacao_nota_servico_entrada AS
SELECT n.nse_dt_emissao::date AS dataemissao, n.nse_dt_entrada::date AS dataentrada,
       n.nse_ds_numero::varchar(20) AS numeronse, n.nse_ds_chave::varchar(44) AS chaveacesso,
       n.nse_ds_serie::varchar(3) AS serie, n.nse_cd_modelo AS modelo,
       coalesce(n.nse_vl_servico, 0) AS valorservico, coalesce(n.nse_vl_desconto, 0) AS valordescontoservico,
       coalesce(n.nse_vl_servico_liquido, 0) AS valorservicoliquido, p.pes_cd_codigo_externo AS codexfornecedor,
       p.pes_ds_nome::varchar(60) AS nomefornecedor, i.nsi_cd_controle AS controleitem,
       t.sev_ds_numero::varchar(5) AS codigolstex, i.nsi_ds_descricao::varchar(60) AS descricaoservicoitem,
       ci.cfo_ds_cfop::varchar(5) AS cfopitem, coalesce(i.nsi_vl_aliquotaicms, 0) AS aliquota,
       coalesce(i.nsi_vl_valorbruto, 0) AS valorbrutoitem, coalesce(i.nsi_vl_valorfrete, 0) AS valorfrete,
       coalesce(i.nsi_vl_outrosvalores, 0) AS outrosvalores, coalesce(i.nsi_vl_desconto, 0) AS descontoitem,
       coalesce(i.nsi_vl_valortotal, 0) AS valortotalitem, s.cst_ds_cst::varchar(2) AS descricaocsticms,
       n.nse_cd_empresa AS codempresa, n.nse_cd_codfornecedor AS codfornecedor,
       cn.cfo_ds_cfop::varchar(5) AS cfopnota
  FROM public.nfsentrada n
  JOIN public.nfsentrada_item i ON i.nsi_cd_nse = n.nse_cd_nes
  LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nse_cd_codfornecedor
  LEFT JOIN auxiliares.servico_tipo t ON t.sev_cd_servicotipo = i.nsi_cd_servicotipo
  LEFT JOIN auxiliares.cfop ci ON ci.cfo_cd_cfop = i.nsi_cd_cfop
  LEFT JOIN auxiliares.cfop cn ON cn.cfo_cd_cfop = n.nse_cd_cfop
  LEFT JOIN auxiliares.cst s ON s.cst_cd_cst = i.nsi_cd_csticms;
