-- Once the authority has answered (status past G or N) an NF-e is a fiscal document: its fiscal
-- columns and its items cannot change, from any workstation or through any path. What the answers
-- and the storage write stays writable: status, access key, protocol, receipt, XML, event XML and
-- the stored XML's path. A status past G/N does not go back to G/N, or the lock could be undone.
CREATE OR REPLACE FUNCTION public.nfe_editavel(status text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE(status, 'G') IN ('G', 'N') $$;

CREATE OR REPLACE FUNCTION public.nfe_protege_fiscal() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  livres constant text[] := ARRAY['nfe_fl_status', 'nfe_ds_chaveacesso', 'nfe_ds_protocolo', 'nfe_ds_recibo',
                                  'nfe_tx_xml', 'nfe_tx_xmlevento', 'nfe_ds_caminhoxmls3'];
BEGIN
  IF public.nfe_editavel(OLD.nfe_fl_status) THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'DELETE' THEN
    RAISE EXCEPTION 'NF-e % já processada (status %): não pode ser excluída.', OLD.nfe_cd_numeronfe, OLD.nfe_fl_status
      USING ERRCODE = 'check_violation';
  END IF;
  IF public.nfe_editavel(NEW.nfe_fl_status) THEN
    RAISE EXCEPTION 'NF-e % já processada (status %): o status não volta a %.', OLD.nfe_cd_numeronfe,
      OLD.nfe_fl_status, COALESCE(NEW.nfe_fl_status, 'vazio') USING ERRCODE = 'check_violation';
  END IF;
  IF (to_jsonb(NEW) - livres) IS DISTINCT FROM (to_jsonb(OLD) - livres) THEN
    RAISE EXCEPTION 'NF-e % já processada (status %): os dados fiscais não podem ser alterados.',
      OLD.nfe_cd_numeronfe, OLD.nfe_fl_status USING ERRCODE = 'check_violation';
  END IF;
  RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS nfe_protege_fiscal ON public.nfe;
CREATE TRIGGER nfe_protege_fiscal BEFORE UPDATE OR DELETE ON public.nfe
  FOR EACH ROW EXECUTE FUNCTION public.nfe_protege_fiscal();

-- The rows that make up the note's content: items and their sub-rows, referenced documents and
-- payment forms. Each names its note directly or through its item (or declaration); the function
-- is told which column and path to follow.
CREATE OR REPLACE FUNCTION public.nfe_protege_linha() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  linha jsonb;
  ref bigint;
  nota bigint;
  st text;
  numero integer;
BEGIN
  FOREACH linha IN ARRAY CASE TG_OP WHEN 'INSERT' THEN ARRAY[to_jsonb(NEW)]
                                    WHEN 'DELETE' THEN ARRAY[to_jsonb(OLD)]
                                    ELSE ARRAY[to_jsonb(OLD), to_jsonb(NEW)] END LOOP
    ref := (linha ->> TG_ARGV[0])::bigint;
    nota := CASE TG_ARGV[1]
              WHEN 'nota' THEN ref
              WHEN 'item' THEN (SELECT nit_cd_nfe FROM public.nfe_item WHERE nit_cd_nfe_item = ref)
              WHEN 'declaracao' THEN (SELECT i.nit_cd_nfe FROM public.nfe_item_importacao d
                                        JOIN public.nfe_item i ON i.nit_cd_nfe_item = d.nim_cd_nfe_item
                                       WHERE d.nim_cd_nfe_item_importacao = ref)
            END;
    SELECT nfe_fl_status, nfe_cd_numeronfe INTO st, numero FROM public.nfe WHERE nfe_cd_nfe = nota;
    IF FOUND AND NOT public.nfe_editavel(st) THEN
      RAISE EXCEPTION 'NF-e % já processada (status %): os itens não podem ser alterados.', numero, st
        USING ERRCODE = 'check_violation';
    END IF;
  END LOOP;
  RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END
$$;

DO $$
DECLARE
  t text[];
BEGIN
  FOREACH t SLICE 1 IN ARRAY ARRAY[
      ['nfe_item', 'nit_cd_nfe', 'nota'],
      ['nfe_nfereferenciada', 'nrf_cd_nfe', 'nota'],
      ['nfe_forma_pagamento', 'nfp_cd_nfe', 'nota'],
      ['nfe_item_importacao', 'nim_cd_nfe_item', 'item'],
      ['nfe_item_rastreabilidade', 'nra_cd_nfe_item', 'item'],
      ['nfe_item_exportacao', 'nex_cd_nfe_item', 'item'],
      ['nfe_item_veiculos_novos', 'nve_cd_nfe_item', 'item'],
      ['nfe_item_importacao_adicao', 'nad_cd_nfe_item_importacao', 'declaracao']] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS nfe_protege_linha ON public.%I', t[1]);
    EXECUTE format('CREATE TRIGGER nfe_protege_linha BEFORE INSERT OR UPDATE OR DELETE ON public.%I '
                   'FOR EACH ROW EXECUTE FUNCTION public.nfe_protege_linha(%L, %L)', t[1], t[2], t[3]);
  END LOOP;
END
$$;
