-- A slip's document species is the bank's code, up to six characters (Banestes' "Outros", the
-- three-letter species of every bank): the account's setting and the stored slip keep it whole.
ALTER TABLE financeiro.boleto_configuracao ALTER COLUMN cbl_ds_especie_titulo TYPE varchar(6);
ALTER TABLE financeiro.boleto ALTER COLUMN bol_ds_especie_documento TYPE varchar(6);
