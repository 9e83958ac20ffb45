-- The recipient manifest: one record per access key and company (a second record of a key would
-- split its manifest situation), one last NSU per company and environment.
CREATE UNIQUE INDEX IF NOT EXISTS manifesto_nfe_empresa_chave_uidx
  ON public.manifesto_nfe (mnf_cd_empresa, mnf_ds_chaveacesso);
CREATE UNIQUE INDEX IF NOT EXISTS manifesto_ultimo_nsu_empresa_ambiente_uidx
  ON public.manifesto_ultimo_nsu (mul_cd_empresa, mul_cd_ambiente);
CREATE INDEX IF NOT EXISTS manifesto_controle_nsu_empresa_idx
  ON public.manifesto_controle_nsu (mcn_cd_empresa, mcn_ds_nsu);

-- The distribution service blocks a company that asks again within the hour. The time of the last
-- query moves forward only through here, on the server's own clock: a second workstation (or a
-- stale session) asking within the hour is refused. Moving it back (an aborted query) is allowed.
CREATE OR REPLACE FUNCTION public.empresa_guarda_consulta_mde() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.emp_ts_consulta_mde IS NOT NULL
     AND (OLD.emp_ts_consulta_mde IS NULL OR NEW.emp_ts_consulta_mde > OLD.emp_ts_consulta_mde) THEN
    IF OLD.emp_ts_consulta_mde IS NOT NULL AND OLD.emp_ts_consulta_mde > localtimestamp - interval '1 hour' THEN
      RAISE EXCEPTION 'Proxima consulta permitida somente as: %',
        to_char(OLD.emp_ts_consulta_mde + interval '1 hour', 'DD/MM/YYYY HH24:MI:SS');
    END IF;
    NEW.emp_ts_consulta_mde := localtimestamp;
  END IF;
  RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS empresa_guarda_consulta_mde ON public.empresa;
CREATE TRIGGER empresa_guarda_consulta_mde BEFORE UPDATE OF emp_ts_consulta_mde ON public.empresa
  FOR EACH ROW EXECUTE FUNCTION public.empresa_guarda_consulta_mde();

-- The monthly closing's notice over the manifest records.
CREATE OR REPLACE FUNCTION public.verifica_mde_fechamento_mensal(p_empresa integer, p_inicio date, p_fim date,
                                                                 p_raiz_cnpj text)
RETURNS TABLE (data date, quantidade integer)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT (SELECT e.emp_ts_consulta_mde::date FROM public.empresa e WHERE e.emp_cd_empresa = p_empresa),
         (SELECT COUNT(*)::integer
            FROM public.manifesto_nfe m
           WHERE m.mnf_cd_empresa = p_empresa
             AND m.mnf_dt_emissao >= p_inicio
             AND m.mnf_dt_emissao < p_fim + 1
             AND substr(m.mnf_ds_chaveacesso, 7, 8) <> COALESCE(p_raiz_cnpj, '')
             AND NOT EXISTS (SELECT 1 FROM public.nota_entrada n
                              WHERE n.nen_cd_empresa = p_empresa AND n.nen_ds_chave = m.mnf_ds_chaveacesso));
END
$$;
