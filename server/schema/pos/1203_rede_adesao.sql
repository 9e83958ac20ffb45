-- A company registered before its login goes into a network of its own; where a company of its group
-- has a network, it asks to join that one. The request is the network's (its column names it, so its
-- sessions read it); only a company still being registered asks, and only a logged user of that
-- network with the right to change users accepts it (public.aceita_adesao_rede), which then moves the
-- company into the network.
CREATE TABLE IF NOT EXISTS public.rede_adesao (
  rad_cd_adesao serial PRIMARY KEY,
  rad_cd_empresa integer NOT NULL,  -- the company asking
  rad_cd_rede integer NOT NULL,     -- the network it asks to join
  rad_ds_razao varchar(80),         -- its name and document as it registered them: the network's
  rad_ds_documento varchar(20),     -- sessions do not read another network's company row
  rad_dt_pedido timestamp NOT NULL DEFAULT LOCALTIMESTAMP,
  rad_fl_situacao char(1) NOT NULL DEFAULT 'P' CHECK (rad_fl_situacao IN ('P', 'A')),
  rad_cd_usuario_aceite integer,
  rad_dt_aceite timestamp
);
CREATE INDEX IF NOT EXISTS rede_adesao_rede ON public.rede_adesao (rad_cd_rede);
-- Read by the network's sessions and written by no statement of theirs: a request they could write or
-- change would pull a company in use into their network. The pre-login role files it, for a company
-- still being registered (public.concede_acesso_pre_login).
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_fl_leitura) VALUES
  ('public.rede_adesao', 'R', 'rad_cd_rede', 'S')
ON CONFLICT (tet_ds_tabela) DO UPDATE SET tet_fl_leitura = 'S';

-- Accepts a pending request to the session's network: the session's user must be of a company of
-- that network and hold the right to change users (window 603, action 3), as the administrator's
-- password form asks. Raises 42501 otherwise; nothing changes then.
CREATE OR REPLACE FUNCTION public.aceita_adesao_rede(adesao integer) RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  p record;
  v_rede integer := nullif(current_setting('quorvane.rede', true), '')::integer;
  v_usuario integer := nullif(current_setting('quorvane.usuario', true), '')::integer;
BEGIN
  SELECT * INTO p FROM public.rede_adesao WHERE rad_cd_adesao = adesao AND rad_fl_situacao = 'P' FOR UPDATE;
  IF NOT FOUND OR p.rad_cd_rede IS DISTINCT FROM v_rede THEN
    RAISE EXCEPTION 'Pedido de adesão % não encontrado entre os pedidos pendentes desta rede.', adesao
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF NOT EXISTS (SELECT FROM public.usuario u JOIN public.empresa e ON e.emp_cd_empresa = u.usu_cd_empresa
                   JOIN public.sistema_permissao s ON s.spe_cd_usuario = u.usu_cd_usuario
                  WHERE u.usu_cd_usuario = v_usuario AND e.emp_cd_rede = v_rede AND coalesce(u.usu_fl_excluido, 'N') <> 'S'
                    AND s.spe_cd_modulo = 603 AND s.spe_cd_rotina = 3 AND s.spe_fl_permissao = 1) THEN
    RAISE EXCEPTION 'O usuário não tem permissão para aceitar empresas na rede.' USING ERRCODE = 'insufficient_privilege';
  END IF;
  UPDATE public.empresa SET emp_cd_rede = v_rede WHERE emp_cd_empresa = p.rad_cd_empresa;
  UPDATE public.rede_adesao SET rad_fl_situacao = 'A', rad_cd_usuario_aceite = v_usuario, rad_dt_aceite = LOCALTIMESTAMP
   WHERE rad_cd_adesao = adesao;
  RETURN 1;
END
$$;
