-- The rows of the shared code tables whose keys the product rules name, beside those the NF-e rules
-- seed: entry CFOP keys 48 and 49 (purchases under ST for fixed assets and for own use), 63 (material
-- for own use) and 89 (bonus, donation or gift), which set the product type and the entry CSTs; and
-- PIS/COFINS CST key 26 (CST 70, acquisition without the right to credit) that they set. A loaded
-- national table keeps its own rows.
INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao) VALUES
  (48, '1.406', 'COMPRA DE BEM PARA O ATIVO IMOBILIZADO CUJA MERCADORIA ESTÁ SUJEITA AO REGIME DE SUBSTITUIÇÃO TRIBUTÁRIA'),
  (49, '1.407', 'COMPRA DE MERCADORIA PARA USO OU CONSUMO CUJA MERCADORIA ESTÁ SUJEITA AO REGIME DE SUBSTITUIÇÃO TRIBUTÁRIA'),
  (63, '1.556', 'COMPRA DE MATERIAL PARA USO OU CONSUMO'),
  (89, '1.910', 'ENTRADA DE BONIFICAÇÃO, DOAÇÃO OU BRINDE')
ON CONFLICT DO NOTHING;

INSERT INTO auxiliares.cstpis (cpi_cd_cstpis, cpi_ds_cstpis, cpi_ds_descricao) VALUES
  (26, '70', 'OPERAÇÃO DE AQUISIÇÃO SEM DIREITO A CRÉDITO')
ON CONFLICT DO NOTHING;
INSERT INTO auxiliares.cstcofins (cco_cd_cstcofins, cco_ds_cstcofins, cco_ds_descricao) VALUES
  (26, '70', 'OPERAÇÃO DE AQUISIÇÃO SEM DIREITO A CRÉDITO')
ON CONFLICT DO NOTHING;
