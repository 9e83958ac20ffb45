-- Service invoices: a note owns its lines (a deleted note takes them along, the record's delete
-- never writes them), its status is one of the five codes, and a number is given once per company,
-- environment and series among the notes. The series are text holding digits.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'nfs_item_nota_fk') THEN
    DELETE FROM public.nfs_item i
     WHERE NOT EXISTS (SELECT 1 FROM public.nfs n WHERE n.nfs_cd_nota_fiscal_servico = i.nsi_cd_nota_fiscal_servico);
    ALTER TABLE public.nfs_item ADD CONSTRAINT nfs_item_nota_fk FOREIGN KEY (nsi_cd_nota_fiscal_servico)
      REFERENCES public.nfs (nfs_cd_nota_fiscal_servico) ON DELETE CASCADE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'nfs_situacao_valida') THEN
    ALTER TABLE public.nfs ADD CONSTRAINT nfs_situacao_valida CHECK (nfs_cd_situacao BETWEEN 0 AND 4);
  END IF;
END
$$;
CREATE INDEX IF NOT EXISTS nfs_item_nota ON public.nfs_item (nsi_cd_nota_fiscal_servico);
CREATE UNIQUE INDEX IF NOT EXISTS nfs_numero_unico
    ON public.nfs (nfs_cd_empresa, nfs_fl_ambiente, nfs_cd_serie, nfs_cd_numero);

-- A new note whose number another workstation took first (or that a voided number holds) takes
-- the next free number of its series, and an RPS number already sent in its RPS series the next
-- free one: savers of one company and environment queue on a lock held to their commit, so the
-- second sees the first's row. The program reads both numbers back.
CREATE OR REPLACE FUNCTION public.nfs_serie_inteira(serie text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN trim(serie) ~ '^[0-9]{1,9}$' THEN trim(serie)::integer END
$$;

CREATE OR REPLACE FUNCTION public.nfs_numero_livre() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.nfs_cd_serie IS NULL THEN
    RETURN NEW;
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext('nfs'), hashtext(concat_ws(':', NEW.nfs_cd_empresa, NEW.nfs_fl_ambiente)));
  IF NEW.nfs_cd_numero IS NULL OR NEW.nfs_cd_numero <= 0
     OR EXISTS (SELECT 1 FROM public.nfs n
                 WHERE n.nfs_cd_empresa = NEW.nfs_cd_empresa AND n.nfs_fl_ambiente = NEW.nfs_fl_ambiente
                   AND n.nfs_cd_serie = NEW.nfs_cd_serie AND n.nfs_cd_numero = NEW.nfs_cd_numero)
     OR EXISTS (SELECT 1 FROM public.nfs_inutilizado i
                 WHERE i.inu_cd_empresa = NEW.nfs_cd_empresa AND i.inu_fl_ambiente = NEW.nfs_fl_ambiente
                   AND i.inu_cd_serie = public.nfs_serie_inteira(NEW.nfs_cd_serie)
                   AND i.inu_cd_nfse = NEW.nfs_cd_numero) THEN
    NEW.nfs_cd_numero := 1 + GREATEST(
      (SELECT COALESCE(max(n.nfs_cd_numero), 0) FROM public.nfs n
        WHERE n.nfs_cd_empresa = NEW.nfs_cd_empresa AND n.nfs_fl_ambiente = NEW.nfs_fl_ambiente
          AND n.nfs_cd_serie = NEW.nfs_cd_serie),
      (SELECT COALESCE(max(i.inu_cd_nfse), 0) FROM public.nfs_inutilizado i
        WHERE i.inu_cd_empresa = NEW.nfs_cd_empresa AND i.inu_fl_ambiente = NEW.nfs_fl_ambiente
          AND i.inu_cd_serie = public.nfs_serie_inteira(NEW.nfs_cd_serie)));
  END IF;
  IF COALESCE(NEW.nfs_cd_numero_rps, 0) > 0
     AND EXISTS (SELECT 1 FROM public.nfs n
                  WHERE n.nfs_cd_empresa = NEW.nfs_cd_empresa AND n.nfs_fl_ambiente = NEW.nfs_fl_ambiente
                    AND n.nfs_cd_serie_rps IS NOT DISTINCT FROM NEW.nfs_cd_serie_rps
                    AND n.nfs_cd_numero_rps = NEW.nfs_cd_numero_rps) THEN
    NEW.nfs_cd_numero_rps := 1 + (SELECT COALESCE(max(n.nfs_cd_numero_rps), 0) FROM public.nfs n
                                   WHERE n.nfs_cd_empresa = NEW.nfs_cd_empresa
                                     AND n.nfs_fl_ambiente = NEW.nfs_fl_ambiente
                                     AND n.nfs_cd_serie_rps IS NOT DISTINCT FROM NEW.nfs_cd_serie_rps);
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS nfs_numero_livre ON public.nfs;
CREATE TRIGGER nfs_numero_livre BEFORE INSERT ON public.nfs
  FOR EACH ROW EXECUTE FUNCTION public.nfs_numero_livre();

-- The window's search list: one row per note, with its taker; each session sees its own rows.
CREATE OR REPLACE VIEW public.pesquisanfse WITH (security_invoker = true) AS
  SELECT n.nfs_cd_nota_fiscal_servico AS codigo,
         p.pes_ds_nome AS nometomador,
         n.nfs_cd_numero AS numero,
         n.nfs_cd_serie AS serie,
         n.nfs_cd_situacao AS situacao,
         n.nfs_vl_servico AS valorservico,
         n.nfs_dt_emissao AS dataemissao,
         n.nfs_cd_emissaosite AS emissaosite,
         n.nfs_ds_numero_nfs AS numeronfse,
         n.nfs_fl_nfseviaordemservico AS nfseviaordemservico,
         n.nfs_fl_nfseviatituloreceber AS nfseviatituloreceber,
         n.nfs_cd_empresa AS codempresa,
         n.nfs_fl_ambiente AS ambiente,
         n.nfs_cd_numero_rps AS numerorps,
         n.nfs_cd_tpnfse AS tiponfse
    FROM public.nfs n
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfs_cd_tomador;
