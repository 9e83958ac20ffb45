-- Refuses (and so rolls back the batch it heads) unless the card receivable is in one of the given
-- situations; locks it until the batch ends, so a second workstation receiving the same card waits
-- for the first and then fails instead of posting its movement twice.
CREATE OR REPLACE FUNCTION financeiro.exige_situacao_cartao(codigo integer, permitidas text[]) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  situacao text;
BEGIN
  SELECT COALESCE(car_fl_status, 'A') INTO situacao FROM public.cartao WHERE car_cd_cartao = codigo FOR UPDATE;
  IF situacao IS NULL OR NOT situacao = ANY (permitidas) THEN
    RAISE EXCEPTION 'O cartão % foi alterado por outra operação. Processe novamente.', codigo USING ERRCODE = 'P0001';
  END IF;
  RETURN 1;
END
$$;
