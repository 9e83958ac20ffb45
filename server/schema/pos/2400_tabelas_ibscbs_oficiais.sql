-- The official tables of the CST and the cClassTrib of the IBS and the CBS (12 December 2025) replace
-- the compilation the program first shipped: a classification's wording runs to 1,155 characters and
-- its kind of rate to 30 ("Uniforme nacional (referência)"); the base's reduction is the CST's
-- indicator (ind_RedutorBC, in auxiliares.cst_ibscbs), which no classification carries.
ALTER TABLE auxiliares.classificacao_tributaria ALTER COLUMN ctr_ds_descricao TYPE text;
ALTER TABLE auxiliares.classificacao_tributaria ALTER COLUMN ctr_ds_tipo_aliquota TYPE varchar(60);
ALTER TABLE auxiliares.classificacao_tributaria DROP COLUMN IF EXISTS ctr_fl_reducao_bc;
