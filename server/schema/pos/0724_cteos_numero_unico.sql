-- One CT-e OS number per company, environment and series, among the CT-e OS and among the voided
-- numbers, as the CT-e's: a new CT-e OS whose number another workstation took first (or that a
-- voided number holds) takes the next free number of its series; savers of one series queue on a
-- lock held to their commit. The CT-e OS keeps its series as text and the voided rows as a number.
CREATE UNIQUE INDEX IF NOT EXISTS cteos_numero_unico
    ON public.cteos (cto_cd_empresa, cto_fl_ambiente, cto_cd_modelo, cto_ds_serie, cto_cd_numero);
CREATE UNIQUE INDEX IF NOT EXISTS cteos_inutilizado_numero_unico
    ON public.cteos_inutilizado (coi_cd_empresa, coi_cd_ambiente, coi_cd_serie, coi_cd_numero);

CREATE OR REPLACE FUNCTION public.cteos_trava_serie(empresa integer, ambiente integer, serie text)
RETURNS void LANGUAGE sql AS $$
  SELECT pg_advisory_xact_lock(hashtext('cteos'), hashtext(concat_ws(':', empresa, ambiente, serie)))
$$;

CREATE OR REPLACE FUNCTION public.cteos_numero_livre() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.cto_ds_serie IS NULL THEN
    RETURN NEW;
  END IF;
  PERFORM public.cteos_trava_serie(NEW.cto_cd_empresa, NEW.cto_fl_ambiente, NEW.cto_ds_serie);
  IF NEW.cto_cd_numero IS NULL OR NEW.cto_cd_numero <= 0
     OR EXISTS (SELECT 1 FROM public.cteos c
                 WHERE c.cto_cd_empresa = NEW.cto_cd_empresa AND c.cto_fl_ambiente = NEW.cto_fl_ambiente
                   AND c.cto_ds_serie = NEW.cto_ds_serie AND c.cto_cd_numero = NEW.cto_cd_numero)
     OR EXISTS (SELECT 1 FROM public.cteos_inutilizado i
                 WHERE i.coi_cd_empresa = NEW.cto_cd_empresa AND i.coi_cd_ambiente = NEW.cto_fl_ambiente
                   AND i.coi_cd_serie::text = NEW.cto_ds_serie AND i.coi_cd_numero = NEW.cto_cd_numero) THEN
    NEW.cto_cd_numero := 1 + GREATEST(
      (SELECT COALESCE(max(c.cto_cd_numero), 0) FROM public.cteos c
        WHERE c.cto_cd_empresa = NEW.cto_cd_empresa AND c.cto_fl_ambiente = NEW.cto_fl_ambiente
          AND c.cto_ds_serie = NEW.cto_ds_serie),
      (SELECT COALESCE(max(i.coi_cd_numero), 0) FROM public.cteos_inutilizado i
        WHERE i.coi_cd_empresa = NEW.cto_cd_empresa AND i.coi_cd_ambiente = NEW.cto_fl_ambiente
          AND i.coi_cd_serie::text = NEW.cto_ds_serie));
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS cteos_numero_livre ON public.cteos;
CREATE TRIGGER cteos_numero_livre BEFORE INSERT ON public.cteos
  FOR EACH ROW EXECUTE FUNCTION public.cteos_numero_livre();

CREATE OR REPLACE FUNCTION public.cteos_inutilizado_trava() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM public.cteos_trava_serie(NEW.coi_cd_empresa, NEW.coi_cd_ambiente, NEW.coi_cd_serie::text);
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS cteos_inutilizado_trava ON public.cteos_inutilizado;
CREATE TRIGGER cteos_inutilizado_trava BEFORE INSERT ON public.cteos_inutilizado
  FOR EACH ROW EXECUTE FUNCTION public.cteos_inutilizado_trava();
