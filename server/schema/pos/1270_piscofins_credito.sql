-- The PIS/COFINS situation of the credits the contributions file settles: CST 50, an acquisition
-- giving a credit tied only to revenue taxed in the domestic market, under the key the national
-- table gives it (its eleventh code, after 01 to 09 and 49). A loaded national table keeps its own rows.
INSERT INTO auxiliares.cstpis (cpi_cd_cstpis, cpi_ds_cstpis, cpi_ds_descricao) VALUES
  (11, '50', 'OPERAÇÃO COM DIREITO A CRÉDITO - VINCULADA EXCLUSIVAMENTE A RECEITA TRIBUTADA NO MERCADO INTERNO')
ON CONFLICT DO NOTHING;
INSERT INTO auxiliares.cstcofins (cco_cd_cstcofins, cco_ds_cstcofins, cco_ds_descricao) VALUES
  (11, '50', 'OPERAÇÃO COM DIREITO A CRÉDITO - VINCULADA EXCLUSIVAMENTE A RECEITA TRIBUTADA NO MERCADO INTERNO')
ON CONFLICT DO NOTHING;
