-- Bank slips, processed return files and their conflicts. The tables come from the mapping; here are
-- what the mapping cannot say: the payer view, the per-title count of live slips, the uniqueness that
-- keeps two workstations from storing one return file twice or one account two configurations, the
-- indexes of the searches, and the guard of the nosso-número counter.

-- The client of each receivable title, joined to its slips for the e-mail and the overdue warning.
CREATE OR REPLACE VIEW financeiro.dadospessoabytitulo AS
  SELECT t.tre_cd_titulo_receber AS codtitulo,
         t.tre_cd_cliente AS codcliente,
         p.pes_ds_nome AS clientenome,
         p.pes_ds_email AS clienteemail
    FROM public.titulo_receber t
    JOIN public.pessoa p ON p.pes_cd_pessoa = t.tre_cd_cliente;

-- A title's slips that still stand: issued, answered by the bank or settled. A refused or written-off
-- slip no longer ties its title.
CREATE OR REPLACE VIEW financeiro.countboletobytitulo AS
  SELECT b.bol_cd_seu_numero AS codtitulo, count(*)::integer AS numboleto
    FROM financeiro.boleto b
   WHERE b.bol_fl_situacao IN ('A', 'P', 'R')
   GROUP BY b.bol_cd_seu_numero;

CREATE UNIQUE INDEX IF NOT EXISTS retorno_cobranca_empresa_hash
  ON financeiro.retorno_cobranca (ret_cd_empresa, ret_ds_hash_arquivo);
CREATE UNIQUE INDEX IF NOT EXISTS boleto_configuracao_conta ON financeiro.boleto_configuracao (cbl_cd_conta);
CREATE INDEX IF NOT EXISTS boleto_titulo ON financeiro.boleto (bol_cd_empresa, bol_cd_seu_numero);
CREATE INDEX IF NOT EXISTS boleto_conta
  ON financeiro.boleto (bol_cd_empresa, bol_ds_compensacao_banco, bol_ds_agencia, bol_ds_digito_agencia,
                        bol_ds_conta, bol_ds_digito_conta);
CREATE INDEX IF NOT EXISTS boleto_situacao ON financeiro.boleto (bol_cd_empresa, bol_fl_situacao, bol_dt_vencimento);
CREATE INDEX IF NOT EXISTS retorno_conflito_retorno ON financeiro.retorno_conflito (rtc_cd_retorno);

-- A conflict belongs to its return file: it is reached where the file is the session's company's.
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai) VALUES
  ('financeiro.retorno_conflito', 'P', 'rtc_cd_retorno', 'financeiro.retorno_cobranca', 'ret_cd_retorno_cobranca')
ON CONFLICT (tet_ds_tabela) DO NOTHING;

-- Heads a slip generation batch: the account's counter must still be the one the workstation read,
-- or another one numbered slips meanwhile and this batch would give the same numbers again. The row
-- lock makes a second batch wait for the first and then fail whole.
CREATE OR REPLACE FUNCTION financeiro.exige_ultimo_nosso_numero(conta integer, lido bigint) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  atual bigint;
BEGIN
  SELECT coalesce(cbl_cd_nosso_numero, 0) INTO atual FROM financeiro.boleto_configuracao
   WHERE cbl_cd_conta = conta FOR UPDATE;
  IF NOT FOUND OR atual <> coalesce(lido, 0) THEN
    RAISE EXCEPTION 'Outra estação gerou boletos nesta conta. Gere novamente.' USING ERRCODE = 'P0001';
  END IF;
  RETURN 1;
END
$$;
