-- The running balance of each account: credits add and debits subtract the movement's value, so a
-- reversed movement and its counter-movement cancel out. The client writes the balance once, as 0,
-- and only reads it afterwards.
ALTER TABLE public.conta ALTER COLUMN con_vl_saldo_atual SET DEFAULT 0;
UPDATE public.conta SET con_vl_saldo_atual = 0 WHERE con_vl_saldo_atual IS NULL;

CREATE OR REPLACE FUNCTION public.conta_movimento_saldo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    UPDATE public.conta
       SET con_vl_saldo_atual = coalesce(con_vl_saldo_atual, 0) -
           CASE OLD.com_fl_tipo WHEN 'C' THEN coalesce(OLD.com_vl_conta_movimento, 0)
                                WHEN 'D' THEN -coalesce(OLD.com_vl_conta_movimento, 0) ELSE 0 END
     WHERE con_cd_conta = OLD.com_cd_conta;
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') THEN
    UPDATE public.conta
       SET con_vl_saldo_atual = coalesce(con_vl_saldo_atual, 0) +
           CASE NEW.com_fl_tipo WHEN 'C' THEN coalesce(NEW.com_vl_conta_movimento, 0)
                                WHEN 'D' THEN -coalesce(NEW.com_vl_conta_movimento, 0) ELSE 0 END
     WHERE con_cd_conta = NEW.com_cd_conta;
  END IF;
  RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS conta_movimento_saldo ON public.conta_movimento;
CREATE TRIGGER conta_movimento_saldo
  AFTER INSERT OR DELETE OR UPDATE OF com_fl_tipo, com_vl_conta_movimento, com_cd_conta ON public.conta_movimento
  FOR EACH ROW EXECUTE FUNCTION public.conta_movimento_saldo();

-- Balances of rows written before the trigger existed.
UPDATE public.conta c
   SET con_vl_saldo_atual = coalesce((SELECT sum(CASE m.com_fl_tipo WHEN 'C' THEN m.com_vl_conta_movimento
                                                                    WHEN 'D' THEN -m.com_vl_conta_movimento ELSE 0 END)
                                        FROM public.conta_movimento m WHERE m.com_cd_conta = c.con_cd_conta), 0);

-- A customer's usable credit: the sum of the person's credit entries in force.
ALTER TABLE public.pessoa ADD COLUMN IF NOT EXISTS pes_vl_credito_uso numeric DEFAULT 0;
ALTER TABLE public.pessoa_credito ALTER COLUMN pcr_fl_excluido SET DEFAULT 'N';

CREATE OR REPLACE FUNCTION public.pessoa_credito_uso(p_pessoa integer) RETURNS void
LANGUAGE sql AS $$
  UPDATE public.pessoa
     SET pes_vl_credito_uso = coalesce((SELECT sum(pcr_vl_valor) FROM public.pessoa_credito
                                         WHERE pcr_cd_pessoa = p_pessoa
                                           AND coalesce(pcr_fl_excluido, 'N') <> 'S'), 0)
   WHERE pes_cd_pessoa = p_pessoa;
$$;

CREATE OR REPLACE FUNCTION public.pessoa_credito_atualiza() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    PERFORM public.pessoa_credito_uso(OLD.pcr_cd_pessoa);
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') AND (TG_OP = 'INSERT' OR NEW.pcr_cd_pessoa IS DISTINCT FROM OLD.pcr_cd_pessoa) THEN
    PERFORM public.pessoa_credito_uso(NEW.pcr_cd_pessoa);
  END IF;
  RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS pessoa_credito_atualiza ON public.pessoa_credito;
CREATE TRIGGER pessoa_credito_atualiza
  AFTER INSERT OR DELETE OR UPDATE ON public.pessoa_credito
  FOR EACH ROW EXECUTE FUNCTION public.pessoa_credito_atualiza();

UPDATE public.pessoa p
   SET pes_vl_credito_uso = coalesce((SELECT sum(pcr_vl_valor) FROM public.pessoa_credito
                                       WHERE pcr_cd_pessoa = p.pes_cd_pessoa
                                         AND coalesce(pcr_fl_excluido, 'N') <> 'S'), 0);
