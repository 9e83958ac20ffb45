-- A recovery code asked by a request without its user's token (anyone may ask one, for any user) is
-- one of the mails of the network's day counted apart, as many as the network's own: strangers'
-- requests spend only those, never the mails the network's own need (its monthly packages, its users'
-- recoveries from their own workstations, its branches' access codes). Today 17 users' recoveries asked
-- by strangers spent a network's 50 mails of the day, and its user's own workstation then got no code.
CREATE TABLE IF NOT EXISTS sigilo.correio_anonimo_dia (
  coa_cd_rede bigint NOT NULL,
  coa_dt_dia date NOT NULL,
  coa_nr_envios integer NOT NULL,
  PRIMARY KEY (coa_cd_rede, coa_dt_dia)
);
REVOKE ALL ON sigilo.correio_anonimo_dia FROM PUBLIC;

-- One mail of the company's network's day reserved for `p_destino` (see 1740); with `p_anonimo`, of the
-- strangers' count of the day.
CREATE OR REPLACE FUNCTION sigilo.reserva_correio(p_empresa bigint, p_destino text, p_por_dia integer, p_anonimo boolean)
RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  v_rede bigint;
  v_envios integer;
BEGIN
  IF NOT p_anonimo THEN
    RETURN sigilo.reserva_correio(p_empresa, p_destino, p_por_dia);
  END IF;
  IF NOT sigilo.endereco_da_empresa(p_empresa, p_destino) THEN
    RETURN 'destino';
  END IF;
  SELECT coalesce(e.emp_cd_rede::bigint, -e.emp_cd_empresa::bigint) INTO v_rede
    FROM public.empresa e WHERE e.emp_cd_empresa = p_empresa;
  DELETE FROM sigilo.correio_anonimo_dia WHERE coa_cd_rede = v_rede AND coa_dt_dia < sigilo.dia_do_correio();
  INSERT INTO sigilo.correio_anonimo_dia AS d (coa_cd_rede, coa_dt_dia, coa_nr_envios)
  SELECT v_rede, sigilo.dia_do_correio(), 1 WHERE p_por_dia > 0
  ON CONFLICT (coa_cd_rede, coa_dt_dia) DO UPDATE SET coa_nr_envios = d.coa_nr_envios + 1
   WHERE d.coa_nr_envios < p_por_dia
  RETURNING d.coa_nr_envios INTO v_envios;
  RETURN CASE WHEN v_envios IS NULL THEN 'limite' ELSE 'enviar' END;
END
$$;
REVOKE ALL ON FUNCTION sigilo.reserva_correio(bigint, text, integer, boolean) FROM PUBLIC;
