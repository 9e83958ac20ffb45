-- The refusals two triggers raise reach the user as they stand: "possível" with its accent, as the
-- program's own messages spell it. Only the text changes; the checks and their codes are as before.
CREATE OR REPLACE FUNCTION public.contribuicao_finaliza_uma_vez() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF OLD.con_fl_situacao = 'F' AND NEW.con_fl_situacao = 'F' THEN
    RAISE EXCEPTION 'Contribuição já finalizada,não é possível finalizar novamente!' USING ERRCODE = 'P0001';
  END IF;
  RETURN NEW;
END
$$;

CREATE OR REPLACE FUNCTION public.rota_em_uso() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public.pessoa_endereco WHERE end_cd_rota = OLD.rot_cd_rota)
     OR EXISTS (SELECT 1 FROM public.pedido WHERE ped_cd_rota = OLD.rot_cd_rota)
     OR EXISTS (SELECT 1 FROM public.romaneio WHERE rom_cd_rota = OLD.rot_cd_rota) THEN
    RAISE EXCEPTION 'Registro já utilizado ,não é possível excluir esse registro' USING ERRCODE = '23503';
  END IF;
  RETURN OLD;
END
$$;
