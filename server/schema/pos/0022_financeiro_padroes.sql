-- Values the money records' insert paths leave to the database.
ALTER TABLE public.titulo_pagar ALTER COLUMN tpg_fl_status SET DEFAULT 'A';
ALTER TABLE public.cheque_pagar ALTER COLUMN chp_fl_status SET DEFAULT 'A';
ALTER TABLE public.cheque_receber ALTER COLUMN chr_fl_recebido SET DEFAULT 'N';
ALTER TABLE public.carteira_digital ALTER COLUMN cad_fl_status SET DEFAULT 'A';
ALTER TABLE public.conta_movimento ALTER COLUMN com_fl_estornado SET DEFAULT 'N';
ALTER TABLE public.funcionario_despesa ALTER COLUMN fud_fl_estornado SET DEFAULT 'N';
UPDATE public.conta_movimento SET com_fl_estornado = 'N' WHERE com_fl_estornado IS NULL;

-- The user-facing number of accounts, movements, titles and cost centres: the next one of the
-- company when the insert leaves it empty. Each company's last number per table is one counter
-- row, so two simultaneous inserts wait for each other on it and never share a number; a counter
-- starts past the numbers already in the table. One plain function per table, written here once,
-- so no row pays for dynamic SQL.
CREATE TABLE IF NOT EXISTS public.numero_externo (
  tabela varchar(60) NOT NULL,
  empresa integer NOT NULL,
  ultimo integer NOT NULL,
  PRIMARY KEY (tabela, empresa)
);

DO $$
DECLARE
  t text[];
  tabelas text[][] := ARRAY[
    ['conta', 'con_cd_codigo_externo', 'con_cd_empresa'],
    ['conta_movimento', 'com_cd_codigo_externo', 'com_cd_empresa'],
    ['titulo_receber', 'tre_cd_codigo_externo', 'tre_cd_empresa'],
    ['titulo_pagar', 'tpg_cd_codigo_externo', 'tpg_cd_empresa'],
    ['centro_custo', 'cec_cd_codigo_externo', 'cec_cd_empresa']];
BEGIN
  FOREACH t SLICE 1 IN ARRAY tabelas LOOP
    EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON public.%I (%I, %I)', t[1] || '_codigo_externo', t[1], t[3], t[2]);
    EXECUTE format($f$
      CREATE OR REPLACE FUNCTION public.%1$I() RETURNS trigger LANGUAGE plpgsql AS $b$
      BEGIN
        IF coalesce(NEW.%2$I, 0) > 0 THEN
          RETURN NEW;
        END IF;
        UPDATE public.numero_externo SET ultimo = ultimo + 1
         WHERE tabela = %4$L AND empresa = coalesce(NEW.%3$I, 0)
        RETURNING ultimo INTO NEW.%2$I;
        IF NOT FOUND THEN
          PERFORM pg_advisory_xact_lock(hashtext(%4$L), coalesce(NEW.%3$I, 0));
          INSERT INTO public.numero_externo (tabela, empresa, ultimo)
          SELECT %4$L, coalesce(NEW.%3$I, 0), coalesce(max(%2$I), 0) + 1 FROM public.%4$I
           WHERE %3$I IS NOT DISTINCT FROM NEW.%3$I
          ON CONFLICT (tabela, empresa) DO UPDATE SET ultimo = public.numero_externo.ultimo + 1
          RETURNING ultimo INTO NEW.%2$I;
        END IF;
        RETURN NEW;
      END
      $b$
    $f$, t[1] || '_codigo_externo', t[2], t[3], t[1]);
    EXECUTE format('DROP TRIGGER IF EXISTS codigo_externo ON public.%I', t[1]);
    EXECUTE format('CREATE TRIGGER codigo_externo BEFORE INSERT ON public.%I FOR EACH ROW EXECUTE FUNCTION public.%I()',
                   t[1], t[1] || '_codigo_externo');
  END LOOP;
END
$$;
-- Movements are looked up by their source document (reversals, transfer twins).
CREATE INDEX IF NOT EXISTS conta_movimento_documento ON public.conta_movimento (com_fl_doc_origem, com_cd_doc_origem);

-- Bank slips per receivable title; there are no slips until the bank-slip records exist.
CREATE OR REPLACE VIEW financeiro.countboletobytitulo AS
  SELECT NULL::integer AS codtitulo, 0::integer AS numboleto WHERE false;

-- Keys of the tables once numbered "highest plus one" continue past the rows already there.
DO $$
DECLARE
  t text[];
  tabelas text[][] := ARRAY[
    ['public', 'conta_lancamento_automatico', 'cca_cd_cca'],
    ['public', 'titulo_receber_renegociado', 'trr_cd_titulo_receber_renegociado'],
    ['caixa', 'despesa', 'des_cd_despesa'],
    ['public', 'funcionario_despesa', 'fud_cd_funcionario_despesa'],
    ['public', 'fechamento_despesa', 'fed_cd_fechamento_despesa']];
  maior bigint;
BEGIN
  FOREACH t SLICE 1 IN ARRAY tabelas LOOP
    EXECUTE format('SELECT max(%I) FROM %I.%I', t[3], t[1], t[2]) INTO maior;
    IF maior IS NOT NULL THEN
      EXECUTE format('SELECT setval(%L, greatest(%s, (SELECT last_value FROM public.%I)))',
                     'public.' || t[2] || '_' || t[3] || '_seq', maior, t[2] || '_' || t[3] || '_seq');
    END IF;
  END LOOP;
END
$$;
