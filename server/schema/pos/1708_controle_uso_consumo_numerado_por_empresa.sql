-- A use-and-consumption withdrawal is numbered within its company (1, 2, 3...), as the user reads it on
-- the window and types it into the search: it had taken its own 14-digit key as its number, which no
-- one types. The database numbers a new one (the person register's trigger function, under its lock);
-- those that took their key, or have none, are numbered now after the company's highest real number,
-- in the order they were made.
SELECT public.cria_gatilho_codigo_externo('controleusoconsumo', 'con_cd_codigo_externo', 'con_cd_empresa');

WITH reais AS (
  SELECT con_cd_empresa AS empresa, COALESCE(MAX(con_cd_codigo_externo), 0) AS ultimo
    FROM public.controleusoconsumo
   WHERE con_cd_codigo_externo IS NOT NULL AND con_cd_codigo_externo <> con_cd_controleusoconsumo
   GROUP BY con_cd_empresa
), novos AS (
  SELECT c.con_cd_controleusoconsumo AS chave,
         COALESCE(r.ultimo, 0) + row_number() OVER (PARTITION BY c.con_cd_empresa ORDER BY c.con_cd_controleusoconsumo)
           AS numero
    FROM public.controleusoconsumo c
    LEFT JOIN reais r ON r.empresa IS NOT DISTINCT FROM c.con_cd_empresa
   WHERE c.con_cd_codigo_externo IS NULL OR c.con_cd_codigo_externo = c.con_cd_controleusoconsumo
)
UPDATE public.controleusoconsumo c SET con_cd_codigo_externo = n.numero
  FROM novos n WHERE c.con_cd_controleusoconsumo = n.chave;
