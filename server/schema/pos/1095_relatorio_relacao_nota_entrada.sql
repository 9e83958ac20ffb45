-- The inbound-invoice relation's readings of the company's entry notes: one row per item, one row
-- per item for the summary by CFOP, CSOSN, CST and rate, and one row per note and item CFOP for the
-- synthetic lists (summed per note, or per note and CFOP, by the dialog). VALOR is the gross value
-- (quantity times unit value), DESCONTO the discount, VALORLIQUIDO the net value of the items.
-- CODEMPRESA, DATAHORAEMISSAO, DATAHORAENTRADA, CODFORNECEDOR (IDFORNECEDOR on the items: the
-- supplier's key) and CFOP are the columns the dialog filters on.

CREATE INDEX IF NOT EXISTS notaentrada_item_nota ON public.notaentrada_item (nei_cd_nota_entrada);

CREATE OR REPLACE VIEW relatorio.nota_entrada_itens AS
  SELECT n.nen_cd_nota_entrada AS chave,
         n.nen_cd_empresa AS codempresa,
         n.nen_cd_modelo AS modelo,
         n.nen_cd_serie AS serie,
         n.nen_cd_numero AS numero,
         n.nen_dt_emissao AS datahoraemissao,
         n.nen_dt_entrada AS datahoraentrada,
         n.nen_ds_chave AS chaveacesso,
         coalesce(n.nen_vl_nota, 0) AS totalnota,
         n.nen_cd_fornecedor AS idfornecedor,
         f.pes_cd_codigo_externo AS codexfornecedor,
         f.pes_ds_nome AS nomefornecedor,
         i.nei_cd_controleitem AS controle,
         c.cfo_ds_cfop AS cfop,
         coalesce(so.cso_ds_csosn, '')::varchar(20) AS descricaocsosn,
         coalesce(st.cst_ds_cst, '')::varchar(20) AS descricaocst,
         coalesce(i.nei_pc_icms, 0) AS aliquota,
         pr.pro_ds_nome AS descricaoproduto,
         pr.pro_cd_codigo_externo AS codproduto,
         coalesce(i.nei_qt_quantidade, 0) AS quantidade,
         coalesce(i.nei_vl_unitario, 0) AS valorunitario,
         round(coalesce(i.nei_qt_quantidade, 0) * coalesce(i.nei_vl_unitario, 0), 2) AS valortotal,
         coalesce(i.nei_vl_desconto, 0) AS desconto,
         coalesce(i.nei_vl_totalliquido, 0) AS valorliquido
    FROM public.nota_entrada n
    JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = n.nen_cd_nota_entrada
    LEFT JOIN public.pessoa f ON f.pes_cd_pessoa = n.nen_cd_fornecedor
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.nei_cd_produto
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nei_cd_cfop
    LEFT JOIN auxiliares.cst st ON st.cst_cd_cst = i.nei_cd_cst
    LEFT JOIN auxiliares.csosn so ON so.cso_cd_csosn = i.nei_cd_csosn;

CREATE OR REPLACE VIEW relatorio.relacao_nota_entrada_detalhada AS
  SELECT datahoraemissao, codexfornecedor AS codfornecedor, cfop, descricaocsosn, descricaocst, aliquota,
         descricaoproduto, modelo, numero AS numeronfe, serie, chaveacesso, nomefornecedor, quantidade,
         valorunitario, valortotal, controle, totalnota, datahoraentrada, codproduto, valorliquido, desconto,
         codempresa, idfornecedor
    FROM relatorio.nota_entrada_itens;

CREATE OR REPLACE VIEW relatorio.relacao_nota_entrada_cst_cfop AS
  SELECT cfop, descricaocsosn, descricaocst, aliquota, valortotal AS valor, valorliquido, desconto, codempresa,
         datahoraemissao, datahoraentrada, idfornecedor AS codfornecedor
    FROM relatorio.nota_entrada_itens;

CREATE OR REPLACE VIEW relatorio.relacao_nota_entrada_sintetico AS
  SELECT modelo, serie, numero, datahoraemissao, datahoraentrada, chaveacesso, sum(valortotal) AS valor,
         nomefornecedor, cfop, sum(valorliquido) AS valorliquido, sum(desconto) AS desconto, codempresa,
         idfornecedor AS codfornecedor, chave
    FROM relatorio.nota_entrada_itens
   GROUP BY chave, modelo, serie, numero, datahoraemissao, datahoraentrada, chaveacesso, nomefornecedor, cfop,
            codempresa, idfornecedor;

-- The payment forms of the entry notes of a company entered in a period of days, one row per form
-- of each note, its code (the NF-e's payment codes) and name.
DROP FUNCTION IF EXISTS relatorio.relacao_forma_pagamento_nota_entrada(integer, date, date);
CREATE FUNCTION relatorio.relacao_forma_pagamento_nota_entrada(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (numeronf integer, nomefornecedor varchar, chavenf varchar, totalnota numeric,
               codtipopagamento varchar, nometipopagamento varchar, valorformapagamento numeric)
LANGUAGE sql STABLE AS $$
  SELECT n.nen_cd_numero::integer, f.pes_ds_nome::varchar, n.nen_ds_chave::varchar,
         coalesce(n.nen_vl_nota, 0)::numeric, p.nep_ds_tipopagamento::varchar,
         (CASE p.nep_ds_tipopagamento
            WHEN '01' THEN 'DINHEIRO'
            WHEN '02' THEN 'CHEQUE'
            WHEN '03' THEN 'CARTÃO DE CRÉDITO'
            WHEN '04' THEN 'CARTÃO DE DÉBITO'
            WHEN '05' THEN 'NOTAS(TÍTULOS RECEBER)'
            WHEN '15' THEN 'BOLETO BANCARIO'
            WHEN '16' THEN 'DEP. BANCÁRIO'
            WHEN '17' THEN 'PAG. INST. (PIX)'
            WHEN '18' THEN 'TRANSF. BANCÁRIA/CART. DIGITAL'
            WHEN '19' THEN 'CRÉDITO USADO PELO CLIENTE'
            ELSE 'OUTROS' END)::varchar,
         coalesce(p.nep_vl_valor, 0)::numeric
    FROM public.nota_entrada n
    JOIN public.notaentrada_forma_pagamento p ON p.nep_cd_nota_entrada = n.nen_cd_nota_entrada
    LEFT JOIN public.pessoa f ON f.pes_cd_pessoa = n.nen_cd_fornecedor
   WHERE n.nen_cd_empresa = p_empresa AND n.nen_dt_entrada >= p_inicio AND n.nen_dt_entrada < p_fim + 1
$$;
