-- An account's statement reads its movements by account and date, newest first, a page at a time,
-- and sums the kind, amount and reversal flag of the whole period: the index answers the page
-- without sorting the account and carries what the sum reads.
CREATE INDEX IF NOT EXISTS conta_movimento_extrato
  ON public.conta_movimento (com_cd_conta, com_dt_conta_movimento, com_cd_conta_movimento)
  INCLUDE (com_cd_empresa, com_fl_tipo, com_fl_estornado, com_vl_conta_movimento);
