-- The development units with their abbreviation in the column the program reads, and whether they
-- take fractions (weights and measures do, counted units do not).
UPDATE auxiliares.unidade_medida
   SET uni_ds_unidade = COALESCE(uni_ds_unidade, uni_ds_sigla),
       uni_ds_unidade_tributada = COALESCE(uni_ds_unidade_tributada, uni_ds_sigla),
       uni_fl_fracionada = COALESCE(uni_fl_fracionada,
                                    CASE WHEN uni_ds_sigla IN ('KG', 'LT', 'M') THEN 'S' ELSE 'N' END)
 WHERE uni_cd_unidade BETWEEN 1 AND 5;
