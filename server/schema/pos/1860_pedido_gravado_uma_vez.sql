-- A save the workstation sends again, because its answer was lost (a connection cut at the commit, a
-- primary lost and its standby taking over), is not written twice: every save carries an identity the
-- workstation chose, recorded in the save's own transaction with its answer, and a repeat of a
-- recorded identity is answered with that answer instead of running again. An identity is the user's
-- within the network: another network's or user's identities are neither seen nor blocked.
CREATE TABLE IF NOT EXISTS sigilo.pedido_gravado (
  red_cd_rede bigint NOT NULL,
  usu_cd_usuario bigint NOT NULL,
  ped_ds_pedido text NOT NULL,
  ped_ts_gravado timestamp NOT NULL DEFAULT now(),
  ped_nr_codificacao smallint NOT NULL DEFAULT 0,
  ped_bl_resposta bytea,
  PRIMARY KEY (red_cd_rede, usu_cd_usuario, ped_ds_pedido)
);
CREATE INDEX IF NOT EXISTS pedido_gravado_quando ON sigilo.pedido_gravado (red_cd_rede, ped_ts_gravado);

-- The answer a recorded save gave (its coding first), or no row: the network and the user are the
-- request's own settings, which the server sets from its session record.
CREATE OR REPLACE FUNCTION public.pedido_gravado(pedido text)
RETURNS TABLE (codificacao smallint, resposta bytea)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT g.ped_nr_codificacao, g.ped_bl_resposta FROM sigilo.pedido_gravado g
   WHERE g.red_cd_rede = nullif(current_setting('quorvane.rede', true), '')::bigint
     AND g.usu_cd_usuario = nullif(current_setting('quorvane.usuario', true), '')::bigint
     AND g.ped_ds_pedido = pedido
$$;
REVOKE ALL ON FUNCTION public.pedido_gravado(text) FROM PUBLIC;

-- Records the save's identity and answer in its transaction. The same identity recorded by another
-- transaction still open waits for it, and fails with 23505 once it has committed, so two copies of
-- one save never both commit. The network's records of over a day are its own cost: taken here, a
-- hundred at a time, from its rows only.
CREATE OR REPLACE FUNCTION public.grava_pedido(pedido text, codificacao smallint, resposta bytea) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  rede bigint := nullif(current_setting('quorvane.rede', true), '')::bigint;
  usuario bigint := nullif(current_setting('quorvane.usuario', true), '')::bigint;
BEGIN
  IF rede IS NULL OR usuario IS NULL THEN
    RAISE EXCEPTION 'uma gravação com identidade pede uma sessão' USING ERRCODE = '42501';
  END IF;
  IF pedido IS NULL OR pedido !~ '^[0-9A-Za-z-]{16,64}$' THEN
    RAISE EXCEPTION 'identidade da gravação inválida' USING ERRCODE = '22023';
  END IF;
  INSERT INTO sigilo.pedido_gravado (red_cd_rede, usu_cd_usuario, ped_ds_pedido, ped_nr_codificacao, ped_bl_resposta)
  VALUES (rede, usuario, pedido, codificacao, resposta);
  DELETE FROM sigilo.pedido_gravado g
   WHERE g.ctid = ANY (ARRAY(SELECT v.ctid FROM sigilo.pedido_gravado v
                              WHERE v.red_cd_rede = rede AND v.ped_ts_gravado < now() - interval '1 day' LIMIT 100));
END
$$;
REVOKE ALL ON FUNCTION public.grava_pedido(text, smallint, bytea) FROM PUBLIC;

-- Given to the program's role with the other functions it may call, by the same function that takes
-- its rights from nothing at every start, so that no server's start leaves another's saves a moment
-- without them.
DO $$
DECLARE
  antes text := pg_get_functiondef('public.restringe_acesso_programa(text)'::regprocedure);
  depois text;
BEGIN
  IF position('pedido_gravado' IN antes) > 0 THEN
    RETURN;
  END IF;
  depois := replace(antes, '(''acesso'', ''cria_filial'')) LOOP',
                    '(''acesso'', ''cria_filial''), (''public'', ''pedido_gravado''), (''public'', ''grava_pedido'')) LOOP');
  IF depois = antes THEN
    RAISE EXCEPTION 'restringe_acesso_programa sem a lista das funções que o programa chama';
  END IF;
  EXECUTE depois;
END
$$;
DROP FUNCTION IF EXISTS public.concede_pedidos_programa(text);
