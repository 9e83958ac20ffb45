-- An accounting code is the company's only once: other records and the accountant's files find an
-- account by it. A database that already holds a repeated code keeps its rows and goes without the
-- index until they are told apart (the notice names the company and the code).
DO $$
DECLARE
  repetido record;
BEGIN
  SELECT pcc_cd_empresa, pcc_ds_codigo_plano INTO repetido
    FROM public.plano_contas_contabil
   GROUP BY pcc_cd_empresa, pcc_ds_codigo_plano HAVING count(*) > 1 LIMIT 1;
  IF FOUND THEN
    RAISE NOTICE 'plano_contas_contabil: código % repetido na empresa %; índice único não criado',
      repetido.pcc_ds_codigo_plano, repetido.pcc_cd_empresa;
  ELSE
    CREATE UNIQUE INDEX IF NOT EXISTS plano_contas_contabil_codigo_key
      ON public.plano_contas_contabil (pcc_cd_empresa, pcc_ds_codigo_plano);
  END IF;
END
$$;

-- An account that a financial account, a financial chart entry or a CIAP entry points at is not
-- deleted: their keys would point at nothing. Tables that have not been created yet are skipped.
CREATE OR REPLACE FUNCTION public.plano_contas_contabil_em_uso() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  ref record;
  usado boolean;
BEGIN
  FOR ref IN
    SELECT c.table_name, c.column_name
      FROM information_schema.columns c
     WHERE c.table_schema = 'public'
       AND (c.table_name, c.column_name) IN (('conta', 'con_cd_planocontascontabil'),
                                             ('plano_conta', 'plc_cd_pc_debito'),
                                             ('plano_conta', 'plc_cd_pc_credito'),
                                             ('ciap', 'cia_cd_plano_contabil'))
  LOOP
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM public.%I WHERE %I = $1)', ref.table_name, ref.column_name)
      INTO usado USING OLD.pcc_cd_pcc;
    IF usado THEN
      RAISE EXCEPTION 'plano_contas_contabil_em_uso: % (%)', ref.table_name, ref.column_name
        USING ERRCODE = '23503';
    END IF;
  END LOOP;
  RETURN OLD;
END
$$;

DROP TRIGGER IF EXISTS plano_contas_contabil_em_uso ON public.plano_contas_contabil;
CREATE TRIGGER plano_contas_contabil_em_uso BEFORE DELETE ON public.plano_contas_contabil
  FOR EACH ROW EXECUTE FUNCTION public.plano_contas_contabil_em_uso();
