-- The development company's type, written by the earlier seed under the column's first name.
UPDATE public.empresa SET emp_fl_tipoempresa = emp_cd_tipoempresa
 WHERE emp_fl_tipoempresa IS NULL AND emp_cd_tipoempresa IS NOT NULL;
