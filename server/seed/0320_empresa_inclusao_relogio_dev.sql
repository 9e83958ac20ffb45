-- The development company's inclusion day on its own state clock: the seed before it dated the company
-- with the database machine's day, which late in the evening is already the next day in UTC.
UPDATE public.empresa SET emp_dt_datainclusao = (now() AT TIME ZONE public.fuso_da_empresa(1))::date
 WHERE emp_cd_empresa = 1 AND emp_dt_datainclusao = current_date AND public.fuso_da_empresa(1) IS NOT NULL;
