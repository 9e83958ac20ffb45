-- Heads a remittance marking batch: two workstations writing the same account's next remittance
-- would both number it alike. The advisory lock on the account's texts (the stored slips carry no
-- account key) makes the second batch wait for the first and then find the number taken.
CREATE OR REPLACE FUNCTION financeiro.exige_remessa_nova(compensacao text, agencia text, dig_agencia text,
                                                         conta text, dig_conta text, cnab text, numero bigint)
RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('remessa;' || coalesce(compensacao, '') || ';' || coalesce(agencia, '') ||
                                         ';' || coalesce(dig_agencia, '') || ';' || coalesce(conta, '') || ';' ||
                                         coalesce(dig_conta, '')));
  IF EXISTS (SELECT 1 FROM financeiro.boleto
              WHERE bol_ds_compensacao_banco = compensacao AND bol_ds_agencia = agencia
                AND coalesce(bol_ds_digito_agencia, '') = coalesce(dig_agencia, '') AND bol_ds_conta = conta
                AND bol_ds_digito_conta = dig_conta AND bol_ds_cnab = cnab
                AND (CASE WHEN TRIM(bol_ds_remassa) ~ '^[0-9]{1,18}$' THEN TRIM(bol_ds_remassa)::bigint END) = numero) THEN
    RAISE EXCEPTION 'Remessa % já gerada para esta conta em outra estação. Gere novamente.', numero
      USING ERRCODE = 'P0001';
  END IF;
  RETURN 1;
END
$$;
