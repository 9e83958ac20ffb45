-- The development company 1 as a registration leaves a new company: dated the day it was made, so a
-- fresh installation has the first days in which a new company may set its stock by hand (the product
-- window's "Alterar Estoque Gerais" and "Altera Estoque Fiscal").
UPDATE public.empresa SET emp_dt_datainclusao = current_date
 WHERE emp_cd_empresa = 1 AND emp_dt_datainclusao IS NULL;
