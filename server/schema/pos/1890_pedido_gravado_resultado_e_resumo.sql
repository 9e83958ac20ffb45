-- What the server keeps of a save with an identity is bounded: its identity, when it was saved, the
-- digest of the request it answered (SHA-256 of its body) and its outcome, the answer, only while that
-- is small; never the request's body. A copy sent again is the same save only where its digest is the
-- first's: another request that reuses an identity is refused, not answered with another save's
-- answer. Per network the housekeeping keeps the newest records within a count and a number of bytes.
ALTER TABLE sigilo.pedido_gravado ADD COLUMN IF NOT EXISTS ped_bl_resumo bytea;

-- The answer a recorded save gave (its coding first) and whether it answered another request than the
-- one whose digest is given, or no row.
CREATE OR REPLACE FUNCTION public.pedido_gravado(pedido text, resumo bytea)
RETURNS TABLE (codificacao smallint, resposta bytea, outro boolean)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT g.ped_nr_codificacao, g.ped_bl_resposta, g.ped_bl_resumo IS DISTINCT FROM resumo AND g.ped_bl_resumo IS NOT NULL
    FROM sigilo.pedido_gravado g
   WHERE g.red_cd_rede = nullif(current_setting('quorvane.rede', true), '')::bigint
     AND g.usu_cd_usuario = nullif(current_setting('quorvane.usuario', true), '')::bigint
     AND g.ped_ds_pedido = pedido
$$;
REVOKE ALL ON FUNCTION public.pedido_gravado(text, bytea) FROM PUBLIC;

-- Records the save's identity, digest and answer in its transaction; an answer past `limite` bytes is
-- not kept (a copy of the save is then told it was made). The same identity recorded by another
-- transaction still open waits for it, and fails with 23505 once it has committed, so two copies of
-- one save never both commit. The network's records of over a day are its own cost: taken here, a
-- hundred at a time, from its rows only.
CREATE OR REPLACE FUNCTION public.grava_pedido(pedido text, resumo bytea, codificacao smallint, resposta bytea)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  rede bigint := nullif(current_setting('quorvane.rede', true), '')::bigint;
  usuario bigint := nullif(current_setting('quorvane.usuario', true), '')::bigint;
  limite constant integer := 16384;
BEGIN
  IF rede IS NULL OR usuario IS NULL THEN
    RAISE EXCEPTION 'uma gravação com identidade pede uma sessão' USING ERRCODE = '42501';
  END IF;
  IF pedido IS NULL OR pedido !~ '^[0-9A-Za-z-]{16,64}$' THEN
    RAISE EXCEPTION 'identidade da gravação inválida' USING ERRCODE = '22023';
  END IF;
  IF resumo IS NULL OR octet_length(resumo) <> 32 THEN
    RAISE EXCEPTION 'resumo da gravação inválido' USING ERRCODE = '22023';
  END IF;
  INSERT INTO sigilo.pedido_gravado (red_cd_rede, usu_cd_usuario, ped_ds_pedido, ped_bl_resumo, ped_nr_codificacao,
                                     ped_bl_resposta)
  VALUES (rede, usuario, pedido, resumo, codificacao, CASE WHEN octet_length(resposta) <= limite THEN resposta END);
  DELETE FROM sigilo.pedido_gravado g
   WHERE g.ctid = ANY (ARRAY(SELECT v.ctid FROM sigilo.pedido_gravado v
                              WHERE v.red_cd_rede = rede AND v.ped_ts_gravado < now() - interval '1 day' LIMIT 100));
END
$$;
REVOKE ALL ON FUNCTION public.grava_pedido(text, bytea, smallint, bytea) FROM PUBLIC;

-- The roles that called the earlier forms call these, from this commit on: a server still running
-- while another starts on this file keeps its saves going until it starts again itself.
DO $$
DECLARE
  papel text;
BEGIN
  FOR papel IN SELECT r.rolname FROM pg_roles r
                WHERE r.rolname <> current_user AND NOT r.rolsuper AND r.rolname !~ '^pg_'
                  AND has_function_privilege(r.oid, 'public.grava_pedido(text, smallint, bytea)', 'EXECUTE') LOOP
    EXECUTE format('GRANT EXECUTE ON FUNCTION public.pedido_gravado(text, bytea), '
                   'public.grava_pedido(text, bytea, smallint, bytea) TO %I', papel);
  END LOOP;
END
$$;
DROP FUNCTION IF EXISTS public.pedido_gravado(text);
DROP FUNCTION IF EXISTS public.grava_pedido(text, smallint, bytea);

-- A network's recorded saves past `limite` of them, or past `bytes` counted as each row keeps them
-- (its identity, digest and answer, and its row's own), go, the oldest first; so do those of over a
-- day of a network that saves no more. Run by the server's housekeeping on its own connection, one
-- network after another by the table's key, so that no save pays for another network's records.
CREATE OR REPLACE FUNCTION sigilo.arruma_pedidos(limite integer, bytes bigint) RETURNS bigint
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog AS $$
DECLARE
  rede bigint;
  levados bigint := 0;
  n bigint;
BEGIN
  IF limite IS NULL OR limite < 1 OR bytes IS NULL OR bytes < 1 THEN
    RAISE EXCEPTION 'limite de gravações por rede inválido: % gravações, % bytes', limite, bytes USING ERRCODE = '22023';
  END IF;
  rede := (SELECT min(g.red_cd_rede) FROM sigilo.pedido_gravado g);
  WHILE rede IS NOT NULL LOOP
    DELETE FROM sigilo.pedido_gravado g
     WHERE g.red_cd_rede = rede AND g.ped_ts_gravado < now() - interval '1 day';
    GET DIAGNOSTICS n = ROW_COUNT;
    levados := levados + n;
    DELETE FROM sigilo.pedido_gravado g
     WHERE g.ctid = ANY (ARRAY(
       SELECT x.ctid FROM (
         SELECT v.ctid, row_number() OVER novas AS ordem, sum(pg_column_size(v.*)) OVER novas AS acumulado
           FROM sigilo.pedido_gravado v WHERE v.red_cd_rede = rede
         WINDOW novas AS (ORDER BY v.ped_ts_gravado DESC, v.ped_ds_pedido)) x
        WHERE x.ordem > limite OR x.acumulado > bytes));
    GET DIAGNOSTICS n = ROW_COUNT;
    levados := levados + n;
    rede := (SELECT min(g.red_cd_rede) FROM sigilo.pedido_gravado g WHERE g.red_cd_rede > rede);
  END LOOP;
  RETURN levados;
END
$$;
REVOKE ALL ON FUNCTION sigilo.arruma_pedidos(integer, bigint) FROM PUBLIC;
DROP FUNCTION IF EXISTS sigilo.arruma_pedidos(integer);
