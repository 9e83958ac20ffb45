-- Earlier versions kept a unit's abbreviation in uni_ds_sigla; the program now reads uni_ds_unidade.
-- The old column stays (the first development seed writes it) and existing abbreviations move over.
ALTER TABLE auxiliares.unidade_medida ADD COLUMN IF NOT EXISTS uni_ds_sigla varchar(6);
UPDATE auxiliares.unidade_medida SET uni_ds_unidade = uni_ds_sigla
 WHERE uni_ds_unidade IS NULL AND uni_ds_sigla IS NOT NULL;
