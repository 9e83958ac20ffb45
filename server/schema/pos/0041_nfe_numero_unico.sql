-- One number per company, environment, model and series, among the notes and among the voided
-- numbers: two workstations saving at once cannot both take it, the second save fails and takes
-- the next one. Rows written before the model was stored are NF-e (model 55).
UPDATE public.nfe SET nfe_cd_modelo = 55 WHERE nfe_cd_modelo IS NULL;
ALTER TABLE public.nfe ALTER COLUMN nfe_cd_modelo SET DEFAULT 55;
CREATE UNIQUE INDEX IF NOT EXISTS nfe_numero_unico
    ON public.nfe (nfe_cd_empresa, nfe_fl_ambiente, nfe_cd_modelo, nfe_cd_serie, nfe_cd_numeronfe);

UPDATE public.nfe_inutilizada SET nfi_cd_modelo = 55 WHERE nfi_cd_modelo IS NULL;
ALTER TABLE public.nfe_inutilizada ALTER COLUMN nfi_cd_modelo SET DEFAULT 55;
CREATE UNIQUE INDEX IF NOT EXISTS nfe_inutilizada_numero_unico
    ON public.nfe_inutilizada (nfi_cd_empresa, nfi_cd_ambiente, nfi_cd_modelo, nfi_cd_serie, nfi_cd_numero);

-- A new NF-e whose number another workstation took first (or that a voided number holds) takes the
-- next free number of its series. Savers of one series queue on a lock held to their commit, so the
-- second sees the first's row; the program reads the number back and tells the user.
CREATE OR REPLACE FUNCTION public.nfe_trava_serie(empresa integer, ambiente integer, modelo integer, serie integer)
RETURNS void LANGUAGE sql AS $$
  SELECT pg_advisory_xact_lock(hashtext('nfe'), hashtext(concat_ws(':', empresa, ambiente, modelo, serie)))
$$;

CREATE OR REPLACE FUNCTION public.nfe_numero_livre() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM public.nfe_trava_serie(NEW.nfe_cd_empresa, NEW.nfe_fl_ambiente, NEW.nfe_cd_modelo, NEW.nfe_cd_serie);
  IF NEW.nfe_cd_numeronfe IS NULL OR NEW.nfe_cd_numeronfe <= 0
     OR EXISTS (SELECT 1 FROM public.nfe n
                 WHERE n.nfe_cd_empresa = NEW.nfe_cd_empresa AND n.nfe_fl_ambiente = NEW.nfe_fl_ambiente
                   AND n.nfe_cd_modelo = NEW.nfe_cd_modelo AND n.nfe_cd_serie = NEW.nfe_cd_serie
                   AND n.nfe_cd_numeronfe = NEW.nfe_cd_numeronfe)
     OR EXISTS (SELECT 1 FROM public.nfe_inutilizada i
                 WHERE i.nfi_cd_empresa = NEW.nfe_cd_empresa AND i.nfi_cd_ambiente = NEW.nfe_fl_ambiente
                   AND i.nfi_cd_modelo = NEW.nfe_cd_modelo AND i.nfi_cd_serie = NEW.nfe_cd_serie
                   AND i.nfi_cd_numero = NEW.nfe_cd_numeronfe) THEN
    NEW.nfe_cd_numeronfe := 1 + GREATEST(
      (SELECT COALESCE(max(n.nfe_cd_numeronfe), 0) FROM public.nfe n
        WHERE n.nfe_cd_empresa = NEW.nfe_cd_empresa AND n.nfe_fl_ambiente = NEW.nfe_fl_ambiente
          AND n.nfe_cd_modelo = NEW.nfe_cd_modelo AND n.nfe_cd_serie = NEW.nfe_cd_serie),
      (SELECT COALESCE(max(i.nfi_cd_numero), 0) FROM public.nfe_inutilizada i
        WHERE i.nfi_cd_empresa = NEW.nfe_cd_empresa AND i.nfi_cd_ambiente = NEW.nfe_fl_ambiente
          AND i.nfi_cd_modelo = NEW.nfe_cd_modelo AND i.nfi_cd_serie = NEW.nfe_cd_serie));
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS nfe_numero_livre ON public.nfe;
CREATE TRIGGER nfe_numero_livre BEFORE INSERT ON public.nfe
  FOR EACH ROW EXECUTE FUNCTION public.nfe_numero_livre();

CREATE OR REPLACE FUNCTION public.nfe_inutilizada_trava() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM public.nfe_trava_serie(NEW.nfi_cd_empresa, NEW.nfi_cd_ambiente, NEW.nfi_cd_modelo, NEW.nfi_cd_serie);
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS nfe_inutilizada_trava ON public.nfe_inutilizada;
CREATE TRIGGER nfe_inutilizada_trava BEFORE INSERT ON public.nfe_inutilizada
  FOR EACH ROW EXECUTE FUNCTION public.nfe_inutilizada_trava();
