-- A Simples Nacional company's data for the IBS and the CBS of its notes from 2027 (Lei Complementar
-- 123/2006 as Lei Complementar 214/2025 changed it): the periods of its regime, which start on the
-- first day of a month and end on the last day of one, the option for the regular regime running a
-- whole half-year at least (from 1 January or 1 July, to 30 June or 31 December), never two periods
-- of a company over the same day; and the accountant's DAS shares, one row a month and activity of the
-- Simples' annexes (01 to 04), each rate between 0 and 100 % and the two shares together at most the
-- whole DAS.

CREATE OR REPLACE FUNCTION public.confere_regime_ibscbs() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.eri_cd_regime IS NULL OR NEW.eri_cd_regime NOT IN (1, 2, 3) THEN
    RAISE EXCEPTION 'Regime do IBS/CBS inválido: escolha IBS e CBS no DAS, IBS pelo regime regular e CBS no DAS (sublimite excedido) ou IBS e CBS pelo regime regular (opção).'
      USING ERRCODE = '23514', COLUMN = 'eri_cd_regime';
  END IF;
  IF NEW.eri_dt_inicio IS NULL OR extract(day FROM NEW.eri_dt_inicio) <> 1 THEN
    RAISE EXCEPTION 'O Início do regime do IBS/CBS (%) deve ser o primeiro dia de um mês.', to_char(NEW.eri_dt_inicio, 'DD/MM/YYYY')
      USING ERRCODE = '23514', COLUMN = 'eri_dt_inicio';
  END IF;
  IF NEW.eri_dt_fim IS NOT NULL AND (NEW.eri_dt_fim < NEW.eri_dt_inicio
      OR NEW.eri_dt_fim <> (date_trunc('month', NEW.eri_dt_fim) + interval '1 month - 1 day')::date) THEN
    RAISE EXCEPTION 'O Fim do regime do IBS/CBS (%) deve ser o último dia de um mês, a partir do Início (%).',
      to_char(NEW.eri_dt_fim, 'DD/MM/YYYY'), to_char(NEW.eri_dt_inicio, 'DD/MM/YYYY')
      USING ERRCODE = '23514', COLUMN = 'eri_dt_fim';
  END IF;
  IF NEW.eri_cd_regime = 3 AND (extract(month FROM NEW.eri_dt_inicio) NOT IN (1, 7)
      OR (NEW.eri_dt_fim IS NOT NULL AND extract(month FROM NEW.eri_dt_fim) NOT IN (6, 12))) THEN
    RAISE EXCEPTION 'A opção pelo regime regular do IBS e da CBS vale por semestre: o Início deve ser 01/01 ou 01/07 e o Fim, se houver, 30/06 ou 31/12.'
      USING ERRCODE = '23514', COLUMN = 'eri_dt_inicio';
  END IF;
  RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS empresa_regime_ibscbs_confere ON public.empresa_regime_ibscbs;
CREATE TRIGGER empresa_regime_ibscbs_confere BEFORE INSERT OR UPDATE ON public.empresa_regime_ibscbs
  FOR EACH ROW EXECUTE FUNCTION public.confere_regime_ibscbs();

-- The periods as a save leaves them, at its commit: a save that moves one period and adds the next
-- passes through a moment where both cover a day.
CREATE OR REPLACE FUNCTION public.confere_regime_ibscbs_sem_sobreposicao() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  r record;
BEGIN
  SELECT * INTO r FROM public.empresa_regime_ibscbs WHERE eri_cd_regime_ibscbs = NEW.eri_cd_regime_ibscbs;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  IF EXISTS (SELECT FROM public.empresa_regime_ibscbs o
              WHERE o.eri_cd_empresa = r.eri_cd_empresa AND o.eri_cd_regime_ibscbs <> r.eri_cd_regime_ibscbs
                AND o.eri_dt_inicio <= coalesce(r.eri_dt_fim, 'infinity'::date)
                AND r.eri_dt_inicio <= coalesce(o.eri_dt_fim, 'infinity'::date)) THEN
    RAISE EXCEPTION 'O período do regime do IBS/CBS que começa em % cobre dias de outro período da empresa.',
      to_char(r.eri_dt_inicio, 'DD/MM/YYYY')
      USING ERRCODE = '23514', COLUMN = 'eri_dt_inicio';
  END IF;
  RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS empresa_regime_ibscbs_sem_sobreposicao ON public.empresa_regime_ibscbs;
CREATE CONSTRAINT TRIGGER empresa_regime_ibscbs_sem_sobreposicao AFTER INSERT OR UPDATE ON public.empresa_regime_ibscbs
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.confere_regime_ibscbs_sem_sobreposicao();
CREATE INDEX IF NOT EXISTS empresa_regime_ibscbs_empresa_idx ON public.empresa_regime_ibscbs (eri_cd_empresa, eri_dt_inicio);

CREATE OR REPLACE FUNCTION public.confere_partilha_das() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.pds_dt_competencia IS NULL OR extract(day FROM NEW.pds_dt_competencia) <> 1 THEN
    RAISE EXCEPTION 'A Competência da partilha do DAS é um mês (MM/AAAA).' USING ERRCODE = '23514', COLUMN = 'pds_dt_competencia';
  END IF;
  IF NEW.pds_ds_cativsn IS NULL OR NEW.pds_ds_cativsn NOT IN ('01', '02', '03', '04') THEN
    RAISE EXCEPTION 'A Atividade da partilha do DAS (%) deve ser 01, 02, 03 ou 04.', coalesce(NEW.pds_ds_cativsn, '')
      USING ERRCODE = '23514', COLUMN = 'pds_ds_cativsn';
  END IF;
  IF NEW.pds_pc_aliquota_efetiva IS NULL OR NEW.pds_pc_aliquota_efetiva <= 0 OR NEW.pds_pc_aliquota_efetiva > 100 THEN
    RAISE EXCEPTION 'A Alíquota Efetiva do DAS de % deve ser maior que 0 e no máximo 100%%.', to_char(NEW.pds_dt_competencia, 'MM/YYYY')
      USING ERRCODE = '23514', COLUMN = 'pds_pc_aliquota_efetiva';
  END IF;
  IF NEW.pds_pc_partilha_ibs IS NULL OR NEW.pds_pc_partilha_cbs IS NULL OR NEW.pds_pc_partilha_ibs < 0
      OR NEW.pds_pc_partilha_cbs < 0 OR NEW.pds_pc_partilha_ibs + NEW.pds_pc_partilha_cbs > 100 THEN
    RAISE EXCEPTION 'As Parcelas do IBS e da CBS no DAS de % vão de 0 a 100%% do DAS, e juntas no máximo 100%%.',
      to_char(NEW.pds_dt_competencia, 'MM/YYYY')
      USING ERRCODE = '23514', COLUMN = 'pds_pc_partilha_ibs';
  END IF;
  RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS partilha_das_confere ON public.partilha_das;
CREATE TRIGGER partilha_das_confere BEFORE INSERT OR UPDATE ON public.partilha_das
  FOR EACH ROW EXECUTE FUNCTION public.confere_partilha_das();
CREATE UNIQUE INDEX IF NOT EXISTS partilha_das_mes_atividade_uk
  ON public.partilha_das (pds_cd_empresa, pds_dt_competencia, pds_ds_cativsn);
