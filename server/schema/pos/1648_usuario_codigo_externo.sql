-- A user's number ("Código" of Dados de Usuário) is numbered per company by the server, never
-- reused, as the other registers' codes; users stored before without one get theirs now, after the
-- highest of their company, in the order they were registered.
DROP TRIGGER IF EXISTS usuario_codigo_externo ON public.usuario;
CREATE TRIGGER usuario_codigo_externo BEFORE INSERT ON public.usuario FOR EACH ROW
  EXECUTE FUNCTION public.numera_codigo_externo('usu_cd_codigo_externo', 'usu_cd_empresa');
CREATE INDEX IF NOT EXISTS usuario_codigo_externo_idx ON public.usuario (usu_cd_empresa, usu_cd_codigo_externo);

UPDATE public.usuario u
   SET usu_cd_codigo_externo = n.numero
  FROM (SELECT s.usu_cd_usuario,
               COALESCE((SELECT max(m.usu_cd_codigo_externo) FROM public.usuario m
                          WHERE m.usu_cd_empresa IS NOT DISTINCT FROM s.usu_cd_empresa), 0)
                 + row_number() OVER (PARTITION BY s.usu_cd_empresa ORDER BY s.usu_cd_usuario) AS numero
          FROM public.usuario s
         WHERE s.usu_cd_codigo_externo IS NULL) n
 WHERE u.usu_cd_usuario = n.usu_cd_usuario;
