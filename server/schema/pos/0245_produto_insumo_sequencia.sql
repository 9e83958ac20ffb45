-- A composite product's inputs take their keys from the table's sequence, the numbering the table
-- gives a row written without a key; the rows written before took "highest key plus one".
SELECT public.sequencia_apos_chaves('produto_insumo', 'pin_cd_pri');
