-- The rows of a production are replaced only while it waits: once produced or cancelled its stock has
-- moved by those rows, so a save from a window that read it still waiting (another workstation produced it
-- meanwhile) is refused, and a produced or cancelled production cannot be deleted with its rows.
CREATE OR REPLACE FUNCTION public.producao_linhas_aguardando() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public.producao
              WHERE prd_cd_prd = OLD.prp_cd_producao AND prd_fl_status IN ('A', 'C')) THEN
    RAISE EXCEPTION 'Esta produção já foi autorizada ou cancelada em outra estação. Pesquise-a novamente.'
      USING ERRCODE = 'check_violation';
  END IF;
  RETURN OLD;
END
$$;

DROP TRIGGER IF EXISTS producao_linhas_aguardando ON public.producao_produto;
CREATE TRIGGER producao_linhas_aguardando
  BEFORE DELETE ON public.producao_produto
  FOR EACH ROW EXECUTE FUNCTION public.producao_linhas_aguardando();
