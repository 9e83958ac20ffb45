-- The company's clock in the database. Brazil keeps its legal time by state (standard offsets, no
-- daylight saving time since 2019) and the database's machine may keep UTC or another state's zone: a
-- request's current_date, now() and localtimestamp answer on its company's state clock, as the program
-- does, so a date stamped by a statement ("Data do Processamento", a generation's day) is the same day
-- the user's window shows.

-- The state's zone as PostgreSQL reads a POSIX one ("<-03>3": three hours behind UTC); null for a
-- company without a known state, which keeps the database's own zone.
CREATE OR REPLACE FUNCTION public.fuso_da_empresa(empresa bigint) RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
  SELECT CASE upper(m.mun_ds_uf)
           WHEN 'AC' THEN '<-05>5'
           WHEN 'AM' THEN '<-04>4' WHEN 'MS' THEN '<-04>4' WHEN 'MT' THEN '<-04>4' WHEN 'RO' THEN '<-04>4'
           WHEN 'RR' THEN '<-04>4'
           WHEN 'AL' THEN '<-03>3' WHEN 'AP' THEN '<-03>3' WHEN 'BA' THEN '<-03>3' WHEN 'CE' THEN '<-03>3'
           WHEN 'DF' THEN '<-03>3' WHEN 'ES' THEN '<-03>3' WHEN 'GO' THEN '<-03>3' WHEN 'MA' THEN '<-03>3'
           WHEN 'MG' THEN '<-03>3' WHEN 'PA' THEN '<-03>3' WHEN 'PB' THEN '<-03>3' WHEN 'PE' THEN '<-03>3'
           WHEN 'PI' THEN '<-03>3' WHEN 'PR' THEN '<-03>3' WHEN 'RJ' THEN '<-03>3' WHEN 'RN' THEN '<-03>3'
           WHEN 'RS' THEN '<-03>3' WHEN 'SC' THEN '<-03>3' WHEN 'SE' THEN '<-03>3' WHEN 'SP' THEN '<-03>3'
           WHEN 'TO' THEN '<-03>3'
         END
    FROM public.empresa e
    JOIN auxiliares.municipio m ON m.mun_cd_municipio = e.emp_cd_municipio
   WHERE e.emp_cd_empresa = empresa
$$;

-- Puts the request's clock on its company's state: for the transaction (`local`) or until the
-- connection goes back to the pool, whose reset brings back the database's zone. Asked by the server
-- with the settings of every request; the program's roles may not change settings themselves.
CREATE OR REPLACE FUNCTION public.usa_relogio_da_empresa(empresa bigint, local boolean) RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  zona text := public.fuso_da_empresa(empresa);
BEGIN
  IF zona IS NOT NULL THEN
    PERFORM pg_catalog.set_config('TimeZone', zona, local);
  END IF;
  RETURN true;
END
$$;
