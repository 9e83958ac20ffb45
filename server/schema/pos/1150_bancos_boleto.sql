-- The banks whose slips the program issues, as the bank-slip engine names them, so a fresh
-- installation can mark an account "Gera Boleto" without first typing its bank. Keyed by the
-- bank's clearing code (FEBRABAN's, three digits as printed on the slip); Santander is shipped by
-- the code in force (033), though its older codes still reach it. Rows already present keep
-- what they hold; a bank registered by hand under the same number is not added twice.
INSERT INTO auxiliares.banco (ban_cd_banco, ban_ds_numero, ban_ds_nome)
SELECT v.codigo, v.numero, v.nome
  FROM (VALUES (1, '001', 'BANCO DO BRASIL'),
               (4, '004', 'BANCO DO NORDESTE'),
               (21, '021', 'BANESTES'),
               (33, '033', 'BANCO SANTANDER'),
               (41, '041', 'BANRISUL'),
               (70, '070', 'BRB'),
               (104, '104', 'CAIXA ECONOMICA FEDERAL'),
               (237, '237', 'BRADESCO'),
               (341, '341', 'BANCO ITAU SA'),
               (389, '389', 'BANCO MERCANTIL'),
               (399, '399', 'HSBC'),
               (748, '748', 'SICREDI'),
               (756, '756', 'SICOOB')) AS v (codigo, numero, nome)
 WHERE NOT EXISTS (SELECT 1 FROM auxiliares.banco b WHERE ltrim(b.ban_ds_numero, '0') = ltrim(v.numero, '0'))
ON CONFLICT DO NOTHING;

-- Banks added later take their keys from the column's sequence, when it has one, past the shipped ones.
DO $$
DECLARE
  sequencia text;
BEGIN
  SELECT substring(pg_get_expr(d.adbin, d.adrelid) FROM '^nextval\(''([^'']+)''::regclass\)$') INTO sequencia
    FROM pg_attrdef d JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
   WHERE d.adrelid = 'auxiliares.banco'::regclass AND a.attname = 'ban_cd_banco';
  IF sequencia IS NOT NULL THEN
    EXECUTE format('SELECT setval(%L, greatest((SELECT coalesce(max(ban_cd_banco), 1) FROM auxiliares.banco), '
                   '(SELECT last_value FROM %s)))', sequencia, sequencia);
  END IF;
END
$$;

UPDATE auxiliares.versao_auxiliares SET vxa_cd_banco = coalesce(vxa_cd_banco, 0) + 1;
