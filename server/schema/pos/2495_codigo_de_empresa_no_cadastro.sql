-- A company's code is spent only by a registration that commits: it is drawn from a count of the
-- installation's (sigilo.numero_de_cadastro, 'empresa'), moved by the registration's own transaction,
-- as a network's code and key space are. From the sequence, a registration refused after its company was
-- made (its first user's login, a request to join past its network's bound) spent the code all the same:
-- 180 refusals spent 200 codes. Registrations of companies take turns on that row from their company to
-- their commit, a few milliseconds each; a code a row was written with by hand is passed over.

ALTER TABLE sigilo.numero_de_cadastro DROP CONSTRAINT IF EXISTS numero_de_cadastro_ncd_ds_numero_check;
ALTER TABLE sigilo.numero_de_cadastro ADD CONSTRAINT numero_de_cadastro_ncd_ds_numero_check
  CHECK (ncd_ds_numero IN ('rede', 'espaco', 'empresa'));
INSERT INTO sigilo.numero_de_cadastro (ncd_ds_numero, ncd_nr_ultimo)
SELECT 'empresa', greatest((SELECT coalesce(max(emp_cd_empresa), 0) FROM public.empresa),
                           (SELECT CASE WHEN is_called THEN last_value ELSE last_value - 1 END FROM public.empresa_emp_cd_empresa_seq))
ON CONFLICT (ncd_ds_numero) DO UPDATE SET ncd_nr_ultimo = greatest(sigilo.numero_de_cadastro.ncd_nr_ultimo, EXCLUDED.ncd_nr_ultimo);

CREATE OR REPLACE FUNCTION sigilo.tira_numero_de_cadastro(numero text) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog SET enable_seqscan = off SET jit = off AS $$
DECLARE
  n bigint;
BEGIN
  LOOP
    UPDATE sigilo.numero_de_cadastro SET ncd_nr_ultimo = ncd_nr_ultimo + 1 WHERE ncd_ds_numero = numero
    RETURNING ncd_nr_ultimo INTO n;
    EXIT WHEN CASE numero
                WHEN 'rede' THEN NOT EXISTS (SELECT FROM public.rede r WHERE r.red_cd_rede = n)
                WHEN 'empresa' THEN NOT EXISTS (SELECT FROM public.empresa e WHERE e.emp_cd_empresa = n)
                ELSE NOT EXISTS (SELECT FROM sigilo.espaco_de_chaves e WHERE e.esc_nr_espaco = n)
              END;
  END LOOP;
  RETURN n;
END
$$;

CREATE OR REPLACE FUNCTION sigilo.codigo_de_empresa_novo() RETURNS bigint
LANGUAGE sql SET search_path = pg_catalog AS $$
  SELECT sigilo.tira_numero_de_cadastro('empresa')
$$;
REVOKE ALL ON FUNCTION sigilo.codigo_de_empresa_novo() FROM PUBLIC;
ALTER TABLE public.empresa ALTER COLUMN emp_cd_empresa SET DEFAULT sigilo.codigo_de_empresa_novo();

CREATE OR REPLACE FUNCTION acesso.nova_empresa(p_empresa jsonb, p_rede bigint) RETURNS bigint
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  e public.empresa := acesso.empresa_conferida(p_empresa);
BEGIN
  e.emp_cd_empresa := sigilo.codigo_de_empresa_novo();
  e.emp_cd_rede := p_rede;
  e.emp_dt_datainclusao := current_date;
  INSERT INTO public.empresa SELECT e.*;
  RETURN e.emp_cd_empresa;
END
$$;
