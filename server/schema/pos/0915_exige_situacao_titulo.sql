-- Heads a return-file batch, once for every receivable title the file settles: the title must still
-- be open or partly received. The row lock makes a second workstation settling the same title (the
-- same file, or another file naming it) wait for the first and then fail whole instead of posting
-- the receipt twice.
CREATE OR REPLACE FUNCTION financeiro.exige_situacao_titulo(codigo integer, permitidas text[]) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  situacao text;
BEGIN
  SELECT COALESCE(tre_fl_status, 'A') INTO situacao FROM public.titulo_receber
   WHERE tre_cd_titulo_receber = codigo FOR UPDATE;
  IF situacao IS NULL OR NOT situacao = ANY (permitidas) THEN
    RAISE EXCEPTION 'O título % foi alterado por outra operação. Processe novamente.', codigo USING ERRCODE = 'P0001';
  END IF;
  RETURN 1;
END
$$;
