-- The stock balances take their keys from the tables' sequences also when the program writes them
-- (a product's locations and grades): the server's postings draw from the sequences, and a row the
-- program had written as "highest key plus one" took the key of the next posting, which then failed.

-- Moves a table's key sequence past the keys its rows already took.
CREATE OR REPLACE FUNCTION public.sequencia_apos_chaves(tabela text, coluna text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  sequencia text := tabela || '_' || coluna || '_seq';
  maior bigint;
  proxima bigint;
BEGIN
  EXECUTE format('SELECT max(%I) FROM public.%I', coluna, tabela) INTO maior;
  -- A sequence never drawn from gives its last value itself next.
  EXECUTE format('SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END FROM public.%I', sequencia)
    INTO proxima;
  IF maior >= proxima THEN
    PERFORM setval('public.' || quote_ident(sequencia), maior);
  END IF;
END
$$;

SELECT public.sequencia_apos_chaves('estoque', 'est_cd_estoque');
SELECT public.sequencia_apos_chaves('estoque_grade', 'esg_cd_estoque');
SELECT public.sequencia_apos_chaves('estoque_reserva', 'esr_cd_estoque_reserva');
