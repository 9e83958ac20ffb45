-- Vehicle expenses and fines: the expense's user code per company, its products walled off through
-- it and deleted with it, the company wall on both, and the references that keep a vehicle while
-- one names it.

DROP TRIGGER IF EXISTS veiculo_despesa_codigo_externo ON public.veiculo_despesa;
CREATE TRIGGER veiculo_despesa_codigo_externo BEFORE INSERT ON public.veiculo_despesa FOR EACH ROW
  EXECUTE FUNCTION public.numera_codigo_externo('ved_cd_codigo_externo', 'ved_cd_empresa');
CREATE INDEX IF NOT EXISTS veiculo_despesa_codigo_externo_idx
  ON public.veiculo_despesa (ved_cd_empresa, ved_cd_codigo_externo);

INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai) VALUES
  ('public.veiculo_despesa_produto', 'P', 'vdp_cd_veiculo_despesa', 'public.veiculo_despesa', 'ved_cd_despesa')
ON CONFLICT (tet_ds_tabela) DO NOTHING;
UPDATE public.tenancia_tabela SET tet_fl_ativa = 'S'
 WHERE tet_ds_tabela IN ('public.veiculo_despesa', 'public.veiculo_despesa_produto', 'public.multa');

CREATE INDEX IF NOT EXISTS veiculo_despesa_produto_despesa_idx
  ON public.veiculo_despesa_produto (vdp_cd_veiculo_despesa);
CREATE INDEX IF NOT EXISTS multa_veiculo_idx ON public.multa (mul_cd_veiculo);

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'veiculo_despesa_produto_despesa_fk') THEN
    ALTER TABLE public.veiculo_despesa_produto ADD CONSTRAINT veiculo_despesa_produto_despesa_fk
      FOREIGN KEY (vdp_cd_veiculo_despesa) REFERENCES public.veiculo_despesa (ved_cd_despesa)
      ON DELETE CASCADE NOT VALID;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'veiculo_despesa_ved_cd_veiculo_fk') THEN
    ALTER TABLE public.veiculo_despesa ADD CONSTRAINT veiculo_despesa_ved_cd_veiculo_fk FOREIGN KEY (ved_cd_veiculo)
      REFERENCES public.veiculo (vei_cd_veiculo) ON DELETE NO ACTION NOT VALID;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'multa_mul_cd_veiculo_fk') THEN
    ALTER TABLE public.multa ADD CONSTRAINT multa_mul_cd_veiculo_fk FOREIGN KEY (mul_cd_veiculo)
      REFERENCES public.veiculo (vei_cd_veiculo) ON DELETE NO ACTION NOT VALID;
  END IF;
END
$$;

-- A payable of an expense that is no longer open (paid or written off) keeps its expense: deleting
-- the expense would leave a payment without the bill it paid.
CREATE OR REPLACE FUNCTION public.veiculo_despesa_titulo_pago() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public.titulo_pagar t
              WHERE t.tpg_fl_tipodocumento = 1 AND t.tpg_cd_documentogerador = OLD.ved_cd_despesa
                AND t.tpg_cd_empresa = OLD.ved_cd_empresa AND COALESCE(t.tpg_fl_status, 'A') <> 'A') THEN
    RAISE EXCEPTION 'Existe um Titulo a Pagar já pago para esta despesa: ela não pode ser excluída.'
      USING ERRCODE = 'foreign_key_violation';
  END IF;
  RETURN OLD;
END
$$;
DROP TRIGGER IF EXISTS veiculo_despesa_titulo_pago ON public.veiculo_despesa;
CREATE TRIGGER veiculo_despesa_titulo_pago BEFORE DELETE ON public.veiculo_despesa FOR EACH ROW
  EXECUTE FUNCTION public.veiculo_despesa_titulo_pago();
