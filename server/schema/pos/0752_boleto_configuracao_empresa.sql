-- An account's slip settings are its company's: with their company column they come under the company row
-- rule (public.tenancia_descobre finds the column by its name at every start), so one company's settings are
-- neither read nor written from another's session. The settings written before take their account's company;
-- a new row takes it from its account when the writer gives none.
ALTER TABLE financeiro.boleto_configuracao ADD COLUMN IF NOT EXISTS cbl_cd_empresa integer;
UPDATE financeiro.boleto_configuracao b SET cbl_cd_empresa = c.con_cd_empresa
  FROM public.conta c
 WHERE c.con_cd_conta = b.cbl_cd_conta AND b.cbl_cd_empresa IS NULL;

CREATE OR REPLACE FUNCTION financeiro.boleto_configuracao_empresa() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.cbl_cd_empresa IS NULL THEN
    SELECT c.con_cd_empresa INTO NEW.cbl_cd_empresa FROM public.conta c WHERE c.con_cd_conta = NEW.cbl_cd_conta;
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS boleto_configuracao_empresa ON financeiro.boleto_configuracao;
CREATE TRIGGER boleto_configuracao_empresa BEFORE INSERT ON financeiro.boleto_configuracao
  FOR EACH ROW EXECUTE FUNCTION financeiro.boleto_configuracao_empresa();

INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna)
VALUES ('financeiro.boleto_configuracao', 'E', 'cbl_cd_empresa')
ON CONFLICT (tet_ds_tabela) DO NOTHING;
