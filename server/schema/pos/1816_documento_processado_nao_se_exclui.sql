-- Once the authority has answered (status past G or N) an electronic document is a fiscal document
-- and is not deleted, from any workstation or through any path: a manifest, a CT-e, a CT-e OS or an
-- NFC-e that was authorised, cancelled, closed or denied stays with its lines. The NF-e has its own
-- guard. A draft (G, N or no status yet) goes, and its lines with it.
CREATE OR REPLACE FUNCTION public.documento_protege_processado() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  status text := to_jsonb(OLD) ->> TG_ARGV[0];
BEGIN
  IF COALESCE(status, 'G') NOT IN ('G', 'N') THEN
    RAISE EXCEPTION '% já processado (status %): não pode ser excluído.', TG_ARGV[1], status
      USING ERRCODE = 'check_violation';
  END IF;
  RETURN OLD;
END
$$;

DO $$
DECLARE
  d text[];
BEGIN
  FOREACH d SLICE 1 IN ARRAY ARRAY[['mdfe', 'mdf_fl_status', 'MDF-e'], ['cte', 'cte_fl_status', 'CT-e'],
                                   ['cteos', 'cto_fl_status', 'CT-e OS'], ['nfce', 'nfc_fl_status', 'NFC-e']] LOOP
    IF to_regclass('public.' || d[1]) IS NOT NULL THEN
      EXECUTE format('DROP TRIGGER IF EXISTS %I ON public.%I', d[1] || '_protege_processado', d[1]);
      EXECUTE format('CREATE TRIGGER %I BEFORE DELETE ON public.%I FOR EACH ROW '
                     'EXECUTE FUNCTION public.documento_protege_processado(%L, %L)',
                     d[1] || '_protege_processado', d[1], d[2], d[3]);
    END IF;
  END LOOP;
END
$$;
