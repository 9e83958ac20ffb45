-- Values the money records' insert paths leave to the database.
ALTER TABLE public.titulo_pagar ALTER COLUMN tpg_fl_status SET DEFAULT 'A';
ALTER TABLE public.cheque_pagar ALTER COLUMN chp_fl_status SET DEFAULT 'A';
ALTER TABLE public.cheque_receber ALTER COLUMN chr_fl_recebido SET DEFAULT 'N';
ALTER TABLE public.carteira_digital ALTER COLUMN cad_fl_status SET DEFAULT 'A';
ALTER TABLE public.conta_movimento ALTER COLUMN com_fl_estornado SET DEFAULT 'N';
ALTER TABLE public.funcionario_despesa ALTER COLUMN fud_fl_estornado SET DEFAULT 'N';
UPDATE public.conta_movimento SET com_fl_estornado = 'N' WHERE com_fl_estornado IS NULL;

-- The user-facing number of accounts, movements, titles and cost centres: the next one of the company when the
-- insert leaves it empty. The lock keeps two simultaneous inserts of one company apart.
CREATE OR REPLACE FUNCTION public.codigo_externo_por_empresa() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  col_externo text := TG_ARGV[0];
  col_empresa text := TG_ARGV[1];
  empresa integer;
  atual integer;
  proximo integer;
BEGIN
  EXECUTE format('SELECT ($1).%I, ($1).%I', col_empresa, col_externo) INTO empresa, atual USING NEW;
  IF coalesce(atual, 0) > 0 THEN
    RETURN NEW;
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext(TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME), coalesce(empresa, 0));
  EXECUTE format('SELECT coalesce(max(%I), 0) + 1 FROM %I.%I WHERE %I IS NOT DISTINCT FROM $1',
                 col_externo, TG_TABLE_SCHEMA, TG_TABLE_NAME, col_empresa)
     INTO proximo USING empresa;
  NEW := json_populate_record(NEW, json_build_object(col_externo, proximo));
  RETURN NEW;
END
$$;

CREATE INDEX IF NOT EXISTS conta_codigo_externo ON public.conta (con_cd_empresa, con_cd_codigo_externo);
CREATE INDEX IF NOT EXISTS conta_movimento_codigo_externo
  ON public.conta_movimento (com_cd_empresa, com_cd_codigo_externo);
CREATE INDEX IF NOT EXISTS titulo_receber_codigo_externo ON public.titulo_receber (tre_cd_empresa, tre_cd_codigo_externo);
CREATE INDEX IF NOT EXISTS titulo_pagar_codigo_externo ON public.titulo_pagar (tpg_cd_empresa, tpg_cd_codigo_externo);
-- Movements are looked up by their source document (reversals, transfer twins).
CREATE INDEX IF NOT EXISTS conta_movimento_documento ON public.conta_movimento (com_fl_doc_origem, com_cd_doc_origem);

DROP TRIGGER IF EXISTS codigo_externo ON public.conta;
CREATE TRIGGER codigo_externo BEFORE INSERT ON public.conta
  FOR EACH ROW EXECUTE FUNCTION public.codigo_externo_por_empresa('con_cd_codigo_externo', 'con_cd_empresa');
DROP TRIGGER IF EXISTS codigo_externo ON public.conta_movimento;
CREATE TRIGGER codigo_externo BEFORE INSERT ON public.conta_movimento
  FOR EACH ROW EXECUTE FUNCTION public.codigo_externo_por_empresa('com_cd_codigo_externo', 'com_cd_empresa');
DROP TRIGGER IF EXISTS codigo_externo ON public.titulo_receber;
CREATE TRIGGER codigo_externo BEFORE INSERT ON public.titulo_receber
  FOR EACH ROW EXECUTE FUNCTION public.codigo_externo_por_empresa('tre_cd_codigo_externo', 'tre_cd_empresa');
DROP TRIGGER IF EXISTS codigo_externo ON public.titulo_pagar;
CREATE TRIGGER codigo_externo BEFORE INSERT ON public.titulo_pagar
  FOR EACH ROW EXECUTE FUNCTION public.codigo_externo_por_empresa('tpg_cd_codigo_externo', 'tpg_cd_empresa');

DROP TRIGGER IF EXISTS codigo_externo ON public.centro_custo;
CREATE TRIGGER codigo_externo BEFORE INSERT ON public.centro_custo
  FOR EACH ROW EXECUTE FUNCTION public.codigo_externo_por_empresa('cec_cd_codigo_externo', 'cec_cd_empresa');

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
