-- The CFOPs of a fixed asset bought and sold, which the CIAP's credit starts from: a fresh installation
-- enters its asset's note under them. Each key is its code as a number, as the transport and export
-- rows take theirs, so it meets no key of the sequential reference rows; the asset is no stock, so
-- neither moves it. Rows already present keep what they hold.
INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao, cfo_fl_tipo, cfo_cd_iddest,
                             cfo_fl_movimenta_estoque, cfo_fl_altera_estoque, cfo_fl_tipooperacao) VALUES
  (1551, '1.551', 'COMPRA DE BEM PARA O ATIVO IMOBILIZADO', 'E', 1, 'N', 'N', 'N'),
  (2551, '2.551', 'COMPRA DE BEM PARA O ATIVO IMOBILIZADO', 'E', 2, 'N', 'N', 'N'),
  (5551, '5.551', 'VENDA DE BEM DO ATIVO IMOBILIZADO', 'S', 1, 'N', 'N', 'N'),
  (6551, '6.551', 'VENDA DE BEM DO ATIVO IMOBILIZADO', 'S', 2, 'N', 'N', 'N')
ON CONFLICT DO NOTHING;
