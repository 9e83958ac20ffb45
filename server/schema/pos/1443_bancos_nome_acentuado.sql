-- The names the shipped banks are shown by in the account window, the bank look-up and the cheques,
-- with their accents. The slips, remittances and returns carry each bank's name as its own layout
-- writes it (the bank-slip engine's, unaccented), never this column; a row a user renamed is kept.
UPDATE auxiliares.banco SET ban_ds_nome = 'CAIXA ECONÔMICA FEDERAL'
 WHERE ban_ds_numero = '104' AND ban_ds_nome = 'CAIXA ECONOMICA FEDERAL';
UPDATE auxiliares.banco SET ban_ds_nome = 'BANCO ITAÚ SA'
 WHERE ban_ds_numero = '341' AND ban_ds_nome = 'BANCO ITAU SA';
UPDATE auxiliares.versao_auxiliares SET vxa_cd_banco = coalesce(vxa_cd_banco, 0) + 1;
