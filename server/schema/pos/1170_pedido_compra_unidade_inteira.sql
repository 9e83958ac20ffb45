-- The purchase order's printout prints each item's unit whole, in the unit the product is bought in,
-- and in the unit it is sold in where it has no unit of purchase: the item records no unit of its own.
-- The view cut the unit of purchase to two letters ("PCT" printed "PC", "FARDO" "FA") and printed
-- nothing for a product registered with its unit of sale alone. A column's type changes, so the view
-- is made again; its readers name its columns.
DROP VIEW IF EXISTS public.pedido_compra_impressao;
CREATE VIEW public.pedido_compra_impressao WITH (security_invoker = true) AS
SELECT c.pdc_cd_numero AS numeropedidocompra,
       c.pdc_dt_emissao AS dataemissao,
       c.pdc_dt_entrega AS dataentrega,
       c.pdc_dt_vencimento AS datavencimento,
       c.pdc_dt_consumo_inicio AS consumoinicio,
       c.pdc_dt_consumo_fim AS consumofim,
       pz.pra_ds_descricao::varchar(60) AS prazopag,
       c.pdc_ds_forma_pagamento::varchar(100) AS formapag,
       r.pes_ds_nome::varchar(60) AS responsavel,
       cc.cec_ds_centro_custo::varchar(60) AS centrocusto,
       c.pdc_vl_total AS valortotal,
       e.emp_ds_razao::varchar(80) AS razaoempresa,
       e.emp_ds_cnpj AS cnpjempresa,
       e.emp_ds_inscricaoestadual::varchar(15) AS ieempresa,
       e.emp_ds_fone AS telefoneempresa,
       (coalesce(e.emp_ds_logradouro, '') || CASE WHEN coalesce(e.emp_ds_numero, '') <> ''
                                                  THEN ', ' || e.emp_ds_numero ELSE '' END)::varchar(80) AS enderecoempresa,
       e.emp_ds_bairro::varchar(80) AS bairroempresa,
       e.emp_ds_cep::varchar(15) AS cepempresa,
       me.mun_ds_municipio::varchar(60) AS cidadeempresa,
       me.mun_ds_uf::varchar(2) AS ufempresa,
       f.pes_ds_nome::varchar(60) AS razaofornecedor,
       coalesce(pj.pju_ds_cnpj, pf.pfi_ds_cpf) AS cpfcnpj,
       coalesce(pj.pju_ds_inscricaoestadual, pf.pfi_ds_ie) AS iefornecedor,
       f.pes_ds_telefone1 AS telfornecedor,
       (coalesce(en.logradouro, '') || CASE WHEN en.numero IS NOT NULL THEN ', ' || en.numero ELSE '' END)::varchar(80)
         AS enderecofornecedor,
       en.bairro::varchar(80) AS bairrofornecedor,
       en.cep::varchar(15) AS cepfornecedor,
       en.municipio::varchar(60) AS cidadefornecedor,
       en.uf::varchar(2) AS uffornecedor,
       v.pes_ds_nome::varchar(60) AS vendedorfornecedor,
       i.pci_cd_ordem AS ordemitem,
       p.pro_cd_codigo_externo AS codigoproduto,
       p.pro_ds_nome::varchar(120) AS nomeproduto,
       (SELECT min(vp.vip_ds_codprodutofornecedor) FROM public.vinculoproduto vp
         WHERE vp.vip_cd_pessoa = c.pdc_cd_fornecedor AND vp.vip_cd_produto = i.pci_cd_produto) AS codprodfornecedor,
       coalesce(ue.uni_ds_unidade, us.uni_ds_unidade) AS unidadeproduto,
       i.pci_vl_unitario AS unitario,
       i.pci_qt_quantidade AS quantidade,
       i.pci_vl_total AS totalitem,
       c.pdc_tx_observacao AS observacao,
       c.pdc_cd_pedido_compra AS codigo
  FROM public.pedido_compra c
  JOIN public.pedido_compra_item i ON i.pci_cd_pedido_compra = c.pdc_cd_pedido_compra
  JOIN public.produto p ON p.pro_cd_produto = i.pci_cd_produto
  LEFT JOIN auxiliares.unidade_medida ue ON ue.uni_cd_unidade = p.pro_cd_unidademedidaentrada
  LEFT JOIN auxiliares.unidade_medida us ON us.uni_cd_unidade = p.pro_cd_unidademedidasaida
  LEFT JOIN public.prazo pz ON pz.pra_cd_prazo = c.pdc_cd_prazo
  LEFT JOIN public.pessoa r ON r.pes_cd_pessoa = c.pdc_cd_responsavel
  LEFT JOIN public.centro_custo cc ON cc.cec_cd_centro_custo = c.pdc_cd_centro_custo
  LEFT JOIN public.empresa e ON e.emp_cd_empresa = c.pdc_cd_empresa_pedido
  LEFT JOIN auxiliares.municipio me ON me.mun_cd_municipio = e.emp_cd_municipio
  LEFT JOIN public.pessoa f ON f.pes_cd_pessoa = c.pdc_cd_fornecedor
  LEFT JOIN public.pessoa_juridica pj ON pj.pju_cd_pessoa = f.pes_cd_pessoa
  LEFT JOIN public.pessoa_fisica pf ON pf.pfi_cd_pessoa = f.pes_cd_pessoa
  LEFT JOIN public.pessoaenderecoprincipal en ON en.codigopessoa = f.pes_cd_pessoa
  LEFT JOIN public.cliente cl ON cl.cli_cd_pessoa = f.pes_cd_pessoa
  LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = cl.cli_cd_vendedor;
