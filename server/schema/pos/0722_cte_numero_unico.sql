-- One CT-e number per company, environment and series, among the CT-e and among the voided
-- numbers: two workstations saving at once cannot both take it. A new CT-e whose number another
-- workstation took first (or that a voided number holds) takes the next free number of its series;
-- savers of one series queue on a lock held to their commit, so the second sees the first's row.
ALTER TABLE public.cte ALTER COLUMN cte_cd_mod SET DEFAULT 57;
CREATE UNIQUE INDEX IF NOT EXISTS cte_numero_unico
    ON public.cte (cte_cd_empresa, cte_fl_ambiente, cte_cd_mod, cte_cd_serie, cte_cd_nct);
CREATE UNIQUE INDEX IF NOT EXISTS cte_inutilizado_numero_unico
    ON public.cte_inutilizado (cti_cd_empresa, cti_cd_ambiente, cti_cd_serie, cti_cd_numero);

CREATE OR REPLACE FUNCTION public.cte_trava_serie(empresa integer, ambiente integer, serie integer)
RETURNS void LANGUAGE sql AS $$
  SELECT pg_advisory_xact_lock(hashtext('cte'), hashtext(concat_ws(':', empresa, ambiente, serie)))
$$;

CREATE OR REPLACE FUNCTION public.cte_numero_livre() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.cte_cd_serie IS NULL THEN
    RETURN NEW;
  END IF;
  PERFORM public.cte_trava_serie(NEW.cte_cd_empresa, NEW.cte_fl_ambiente, NEW.cte_cd_serie);
  IF NEW.cte_cd_nct IS NULL OR NEW.cte_cd_nct <= 0
     OR EXISTS (SELECT 1 FROM public.cte c
                 WHERE c.cte_cd_empresa = NEW.cte_cd_empresa AND c.cte_fl_ambiente = NEW.cte_fl_ambiente
                   AND c.cte_cd_serie = NEW.cte_cd_serie AND c.cte_cd_nct = NEW.cte_cd_nct)
     OR EXISTS (SELECT 1 FROM public.cte_inutilizado i
                 WHERE i.cti_cd_empresa = NEW.cte_cd_empresa AND i.cti_cd_ambiente = NEW.cte_fl_ambiente
                   AND i.cti_cd_serie = NEW.cte_cd_serie AND i.cti_cd_numero = NEW.cte_cd_nct) THEN
    NEW.cte_cd_nct := 1 + GREATEST(
      (SELECT COALESCE(max(c.cte_cd_nct), 0) FROM public.cte c
        WHERE c.cte_cd_empresa = NEW.cte_cd_empresa AND c.cte_fl_ambiente = NEW.cte_fl_ambiente
          AND c.cte_cd_serie = NEW.cte_cd_serie),
      (SELECT COALESCE(max(i.cti_cd_numero), 0) FROM public.cte_inutilizado i
        WHERE i.cti_cd_empresa = NEW.cte_cd_empresa AND i.cti_cd_ambiente = NEW.cte_fl_ambiente
          AND i.cti_cd_serie = NEW.cte_cd_serie));
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS cte_numero_livre ON public.cte;
CREATE TRIGGER cte_numero_livre BEFORE INSERT ON public.cte
  FOR EACH ROW EXECUTE FUNCTION public.cte_numero_livre();

CREATE OR REPLACE FUNCTION public.cte_inutilizado_trava() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM public.cte_trava_serie(NEW.cti_cd_empresa, NEW.cti_cd_ambiente, NEW.cti_cd_serie);
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS cte_inutilizado_trava ON public.cte_inutilizado;
CREATE TRIGGER cte_inutilizado_trava BEFORE INSERT ON public.cte_inutilizado
  FOR EACH ROW EXECUTE FUNCTION public.cte_inutilizado_trava();
