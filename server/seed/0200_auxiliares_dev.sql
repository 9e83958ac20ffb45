-- Development rows of two auxiliary tables the opening loads at once (units of measure and
-- product types), so a fresh local run has something in its pickers.
INSERT INTO auxiliares.unidade_medida (uni_cd_unidade, uni_ds_sigla, uni_ds_descricao) VALUES
  (1, 'UN', 'UNIDADE'), (2, 'KG', 'QUILOGRAMA'), (3, 'CX', 'CAIXA'), (4, 'LT', 'LITRO'), (5, 'M', 'METRO')
ON CONFLICT DO NOTHING;
INSERT INTO auxiliares.produto_tipo (ptp_cd_produto_tipo, ptp_ds_descricao) VALUES
  (0, 'MERCADORIA PARA REVENDA'), (1, 'MATÉRIA-PRIMA'), (2, 'EMBALAGEM'), (4, 'PRODUTO ACABADO'),
  (7, 'MATERIAL DE USO E CONSUMO'), (9, 'SERVIÇOS')
ON CONFLICT DO NOTHING;
