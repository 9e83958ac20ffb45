-- The user-facing number of receivable titles, for inserts of many rows at once (monthly fees,
-- annuities): the company's counter row is locked and read once per transaction, the numbers are
-- handed out from a transaction-local copy, and the counter is written once at the end of each
-- statement. Updating the one counter row for every title made an insert of 10,000 fees take
-- seconds. Numbers stay unique and gap-free per company: the counter row stays locked until the
-- transaction ends, as before.
CREATE OR REPLACE FUNCTION public.titulo_receber_codigo_externo() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_empresa integer := coalesce(NEW.tre_cd_empresa, 0);
  chave text := 'quorvane.tre_numero_' || CASE WHEN coalesce(NEW.tre_cd_empresa, 0) < 0 THEN 'n' ELSE '' END ||
                abs(coalesce(NEW.tre_cd_empresa, 0));
  atual text;
  v_ultimo integer;
BEGIN
  IF coalesce(NEW.tre_cd_codigo_externo, 0) > 0 THEN
    RETURN NEW;
  END IF;
  atual := nullif(current_setting(chave, true), '');
  IF atual IS NULL THEN
    SELECT n.ultimo INTO v_ultimo FROM public.numero_externo n
     WHERE n.tabela = 'titulo_receber' AND n.empresa = v_empresa FOR UPDATE;
    IF NOT FOUND THEN
      PERFORM pg_advisory_xact_lock(hashtext('titulo_receber'), v_empresa);
      INSERT INTO public.numero_externo (tabela, empresa, ultimo)
      SELECT 'titulo_receber', v_empresa, coalesce(max(t.tre_cd_codigo_externo), 0) FROM public.titulo_receber t
       WHERE t.tre_cd_empresa IS NOT DISTINCT FROM NEW.tre_cd_empresa
      ON CONFLICT (tabela, empresa) DO UPDATE SET ultimo = public.numero_externo.ultimo
      RETURNING public.numero_externo.ultimo INTO v_ultimo;
    END IF;
    PERFORM set_config('quorvane.tre_numero_pendentes',
                       coalesce(current_setting('quorvane.tre_numero_pendentes', true), '') || v_empresa || ',', true);
  ELSE
    v_ultimo := atual::integer;
  END IF;
  NEW.tre_cd_codigo_externo := v_ultimo + 1;
  PERFORM set_config(chave, (v_ultimo + 1)::text, true);
  RETURN NEW;
END
$$;

-- After each insert statement: the counters of the companies it numbered get their last number.
CREATE OR REPLACE FUNCTION public.titulo_receber_codigo_externo_grava() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  e text;
  chave text;
BEGIN
  FOREACH e IN ARRAY string_to_array(coalesce(current_setting('quorvane.tre_numero_pendentes', true), ''), ',') LOOP
    CONTINUE WHEN e = '';
    chave := 'quorvane.tre_numero_' || CASE WHEN e::integer < 0 THEN 'n' ELSE '' END || abs(e::integer);
    UPDATE public.numero_externo SET ultimo = current_setting(chave)::integer
     WHERE tabela = 'titulo_receber' AND empresa = e::integer;
    PERFORM set_config(chave, '', true);
  END LOOP;
  PERFORM set_config('quorvane.tre_numero_pendentes', '', true);
  RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS codigo_externo_grava ON public.titulo_receber;
CREATE TRIGGER codigo_externo_grava AFTER INSERT ON public.titulo_receber
  FOR EACH STATEMENT EXECUTE FUNCTION public.titulo_receber_codigo_externo_grava();
