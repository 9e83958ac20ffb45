-- A CNPJ names one company of this server whatever rural inscription comes with it: the rural
-- inscription tells apart only the farms of one person, a CPF. A registration that brought another
-- company's CNPJ with an inscription of its own would list under that CNPJ beside its owner, and a
-- request to join would carry the owner's name and document.
CREATE OR REPLACE FUNCTION acesso.nova_empresa(p_empresa jsonb, p_rede bigint) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  e public.empresa;
  v_doc text;
  v_cpf boolean;
BEGIN
  e := jsonb_populate_record(NULL::public.empresa, coalesce(p_empresa, '{}'::jsonb));
  IF nullif(btrim(coalesce(e.emp_ds_razao, '')), '') IS NULL THEN
    RAISE EXCEPTION 'Informe a razão social da empresa.' USING ERRCODE = '23502', COLUMN = 'emp_ds_razao';
  END IF;
  v_doc := acesso.documento(e.emp_ds_cnpj);
  IF v_doc = '' THEN
    RAISE EXCEPTION 'Informe o CNPJ ou o CPF da empresa.' USING ERRCODE = '23502', COLUMN = 'emp_ds_cnpj';
  END IF;
  v_cpf := length(v_doc) = 11;
  -- Two registrations of one document take turns, so neither misses the other.
  PERFORM pg_advisory_xact_lock(hashtext('acesso.documento'), hashtext(v_doc));
  IF EXISTS (SELECT FROM public.empresa x WHERE acesso.documento(x.emp_ds_cnpj) = v_doc
                AND (NOT v_cpf OR acesso.documento(x.emp_ds_inscricao_rural) = acesso.documento(e.emp_ds_inscricao_rural))) THEN
    RAISE EXCEPTION 'Já existe uma empresa com o documento % neste servidor; nada foi cadastrado.', e.emp_ds_cnpj
      USING ERRCODE = '23505';
  END IF;
  e.emp_cd_empresa := nextval('public.empresa_emp_cd_empresa_seq');
  e.emp_cd_rede := p_rede;
  e.emp_dt_datainclusao := current_date;
  INSERT INTO public.empresa SELECT e.*;
  RETURN e.emp_cd_empresa;
END
$$;
