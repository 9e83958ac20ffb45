-- The server mails for a company only the addresses the company registered: its own, its
-- accountant's and its users' (a field may hold several, split by ';', ',' or blanks), compared
-- without regard to case. Any other address is another's mailbox, which no company may fill.
CREATE OR REPLACE FUNCTION sigilo.endereco_da_empresa(p_empresa bigint, p_destino text) RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
  SELECT EXISTS (
    SELECT 1
      FROM (SELECT e.emp_ds_email::text AS email FROM public.empresa e WHERE e.emp_cd_empresa = p_empresa
            UNION ALL
            SELECT c.con_ds_email::text FROM public.contador c WHERE c.con_cd_empresa = p_empresa
            UNION ALL
            SELECT u.usu_ds_email::text FROM public.usuario u
             WHERE u.usu_cd_empresa = p_empresa AND coalesce(u.usu_fl_excluido, 'N') <> 'S') r,
           regexp_split_to_table(coalesce(r.email, ''), '[;,[:space:]]+') a
     WHERE a <> '' AND lower(a) = lower(btrim(p_destino)))
$$;
REVOKE ALL ON FUNCTION sigilo.endereco_da_empresa(bigint, text) FROM PUBLIC;

-- The mails of a network's day, for every server over this database (a company without a network
-- counts as one of its own, under its code negated). The day is Brasília's, whichever state's clock
-- the request keeps: the branches of one network in two zones count in one day. Past days are
-- dropped as the network mails.
CREATE OR REPLACE FUNCTION sigilo.dia_do_correio() RETURNS date
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
  SELECT (now() AT TIME ZONE '<-03>3')::date
$$;
CREATE TABLE IF NOT EXISTS sigilo.correio_rede_dia (
  cor_cd_rede bigint NOT NULL,
  cor_dt_dia date NOT NULL,
  cor_nr_envios integer NOT NULL,
  PRIMARY KEY (cor_cd_rede, cor_dt_dia)
);

-- One mail of the company's network's day reserved for `p_destino`: 'enviar' when it may go,
-- 'destino' when the address is none the company registered (nothing counted), 'limite' when the
-- network has sent `p_por_dia` today.
CREATE OR REPLACE FUNCTION sigilo.reserva_correio(p_empresa bigint, p_destino text, p_por_dia integer) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  v_rede bigint;
  v_envios integer;
BEGIN
  IF NOT sigilo.endereco_da_empresa(p_empresa, p_destino) THEN
    RETURN 'destino';
  END IF;
  SELECT coalesce(e.emp_cd_rede::bigint, -e.emp_cd_empresa::bigint) INTO v_rede
    FROM public.empresa e WHERE e.emp_cd_empresa = p_empresa;
  DELETE FROM sigilo.correio_rede_dia WHERE cor_cd_rede = v_rede AND cor_dt_dia < sigilo.dia_do_correio();
  INSERT INTO sigilo.correio_rede_dia AS d (cor_cd_rede, cor_dt_dia, cor_nr_envios)
  SELECT v_rede, sigilo.dia_do_correio(), 1 WHERE p_por_dia > 0
  ON CONFLICT (cor_cd_rede, cor_dt_dia) DO UPDATE SET cor_nr_envios = d.cor_nr_envios + 1
   WHERE d.cor_nr_envios < p_por_dia
  RETURNING d.cor_nr_envios INTO v_envios;
  RETURN CASE WHEN v_envios IS NULL THEN 'limite' ELSE 'enviar' END;
END
$$;
REVOKE ALL ON FUNCTION sigilo.reserva_correio(bigint, text, integer) FROM PUBLIC;
