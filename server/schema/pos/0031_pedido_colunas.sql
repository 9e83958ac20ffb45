-- The order takes its own column names (number, fiscal document). Rows written under the earlier
-- names keep their values; the earlier names stay as read-only columns that follow the new ones,
-- so reports and counters written against them read the same numbers.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'pedido' AND column_name = 'ped_cd_numero'
                AND is_generated = 'NEVER') THEN
    UPDATE public.pedido SET ped_cd_numeropedido = ped_cd_numero WHERE ped_cd_numeropedido IS NULL;
    ALTER TABLE public.pedido DROP COLUMN ped_cd_numero;
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = 'public' AND table_name = 'pedido' AND column_name = 'ped_cd_documento'
                AND is_generated = 'NEVER') THEN
    UPDATE public.pedido SET ped_cd_coddocumento = ped_cd_documento WHERE ped_cd_coddocumento IS NULL;
    ALTER TABLE public.pedido DROP COLUMN ped_cd_documento;
  END IF;
END
$$;
ALTER TABLE public.pedido ADD COLUMN IF NOT EXISTS ped_cd_numero integer GENERATED ALWAYS AS (ped_cd_numeropedido) STORED;
ALTER TABLE public.pedido ADD COLUMN IF NOT EXISTS ped_cd_documento integer GENERATED ALWAYS AS (ped_cd_coddocumento) STORED;

-- Defaults of a new order, so rows written by other programs read as the window writes them.
ALTER TABLE public.pedido ALTER COLUMN ped_fl_status SET DEFAULT 'N';
ALTER TABLE public.pedido ALTER COLUMN ped_fl_statusfinanceiro SET DEFAULT 'N';
ALTER TABLE public.pedido ALTER COLUMN ped_fl_gerar_estoque_ao_salvar SET DEFAULT 'N';
ALTER TABLE public.pedido_item ALTER COLUMN pei_fl_cancelado SET DEFAULT 'N';

-- One number per company. Numbers come from the server's counter; rows carried over that share a
-- number keep the first and the others take new numbers after the company's highest.
WITH repetidos AS (
  SELECT ped_cd_pedido, ped_cd_empresa,
         row_number() OVER (PARTITION BY ped_cd_empresa, ped_cd_numeropedido ORDER BY ped_cd_pedido) AS n
    FROM public.pedido WHERE ped_cd_numeropedido IS NOT NULL
), novos AS (
  SELECT r.ped_cd_pedido,
         (SELECT max(p.ped_cd_numeropedido) FROM public.pedido p WHERE p.ped_cd_empresa = r.ped_cd_empresa)
           + row_number() OVER (PARTITION BY r.ped_cd_empresa ORDER BY r.ped_cd_pedido) AS numero
    FROM repetidos r WHERE r.n > 1
)
UPDATE public.pedido p SET ped_cd_numeropedido = novos.numero FROM novos WHERE p.ped_cd_pedido = novos.ped_cd_pedido;
CREATE UNIQUE INDEX IF NOT EXISTS pedido_numero_unico ON public.pedido (ped_cd_empresa, ped_cd_numeropedido);

-- The items go with their order: the client deletes the header only.
DELETE FROM public.pedido_item i WHERE NOT EXISTS (SELECT 1 FROM public.pedido p WHERE p.ped_cd_pedido = i.pei_cd_pedido);
ALTER TABLE public.pedido_item DROP CONSTRAINT IF EXISTS pedido_item_pedido_fk;
ALTER TABLE public.pedido_item ADD CONSTRAINT pedido_item_pedido_fk FOREIGN KEY (pei_cd_pedido)
  REFERENCES public.pedido (ped_cd_pedido) ON DELETE CASCADE;
CREATE INDEX IF NOT EXISTS pedido_item_pedido ON public.pedido_item (pei_cd_pedido);
