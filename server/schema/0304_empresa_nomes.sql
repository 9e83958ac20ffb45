-- The company's names are text 80 in the company record and in the mapping, which the program's
-- boxes and datasets hold to; the base file made their columns 100 wide. One size for both: the
-- columns become varchar(80). A name longer than that is not cut here either: the migration stops
-- and names the companies whose names must be shortened first. The CNPJ column (text 20 in the
-- record, for a CNPJ or a CPF with its mask) was made 18 wide: it widens to 20.
DO $$
DECLARE
  longas text;
BEGIN
  SELECT string_agg(emp_cd_empresa::text, ', ' ORDER BY emp_cd_empresa) INTO longas
    FROM public.empresa
   WHERE char_length(emp_ds_razao) > 80 OR char_length(emp_ds_fantasia) > 80;
  IF longas IS NOT NULL THEN
    RAISE EXCEPTION 'Razão Social ou Nome Fantasia com mais de 80 caracteres nas empresas %: abrevie-os antes de atualizar o servidor.', longas;
  END IF;
END
$$;
ALTER TABLE public.empresa
  ALTER COLUMN emp_ds_razao TYPE varchar(80),
  ALTER COLUMN emp_ds_fantasia TYPE varchar(80),
  ALTER COLUMN emp_ds_cnpj TYPE varchar(20);
