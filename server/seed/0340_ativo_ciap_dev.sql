-- Development rows a fresh local run needs to keep an asset's ICMS credit (CIAP): the item types of
-- the SPED Fiscal's register 0200 that the first development rows left out, among them 08 "Ativo
-- Imobilizado", the only type the CIAP window takes as an asset; and one assessment adjustment code of
-- the development company's state (Minas Gerais) for the asset's monthly credit in E111, the window's
-- one way to name it. An installation takes its state's whole adjustment table from the maker's
-- auxiliary tables: this row only stands in for it on a development install.
INSERT INTO auxiliares.produto_tipo (ptp_cd_produto_tipo, ptp_ds_descricao) VALUES
  (3, 'PRODUTO EM PROCESSO'), (5, 'SUBPRODUTO'), (6, 'PRODUTO INTERMEDIÁRIO'), (8, 'ATIVO IMOBILIZADO'),
  (10, 'OUTROS INSUMOS'), (99, 'OUTRAS')
ON CONFLICT DO NOTHING;
INSERT INTO auxiliares.ajuste_apuracao (aap_cd_aap, aap_ds_codigo, aap_ds_descricao)
SELECT coalesce(max(aap_cd_aap), 0) + 1, 'MG029999', 'OUTROS CRÉDITOS - CRÉDITO DO ATIVO IMOBILIZADO (CIAP)'
  FROM auxiliares.ajuste_apuracao
HAVING NOT EXISTS (SELECT 1 FROM auxiliares.ajuste_apuracao WHERE aap_ds_codigo = 'MG029999');
