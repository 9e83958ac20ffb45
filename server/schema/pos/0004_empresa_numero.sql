-- A company's house number is free text of up to 60 characters ("KM 12, GALPÃO 3"); the column
-- was made narrower at first.
ALTER TABLE public.empresa ALTER COLUMN emp_ds_numero TYPE varchar(60);
