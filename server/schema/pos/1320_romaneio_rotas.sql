-- Load lists and delivery routes: the load-list number read from its own column, the lists' rows
-- going with their list, an order on one list at a time, the rows walled off through their list,
-- routes numbered per company and kept while a person or an order names them, and the lists'
-- search, pick, removal and delivery-check views.

-- ---- load-list numbers ----
-- The numbering of 0961 with the load list read from the column its record maps; without this the
-- numbers would restart at 1 from the old, no longer written column.
CREATE OR REPLACE FUNCTION public.proximo_numero_documento(p_documento text, p_empresa integer)
RETURNS integer
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_documento text := upper(p_documento);
  v_ultimo integer;
  v_maior integer;
BEGIN
  IF v_documento IS NULL OR v_documento NOT IN ('PEDIDO', 'ORCAMENTO', 'ROMANEIO', 'PEDIDOCOMPRA', 'BEM',
                                                'ORDEMSERVICO', 'CONSIGNACAO', 'DEMONSTRATIVOLOCACAO', 'LOTENFSE') THEN
    RAISE EXCEPTION 'documento sem numeração: %', p_documento;
  END IF;
  INSERT INTO public.numeracao_documento (documento, empresa, ultimo)
    VALUES (v_documento, p_empresa, 0)
    ON CONFLICT (documento, empresa) DO NOTHING;
  SELECT ultimo INTO v_ultimo FROM public.numeracao_documento
    WHERE documento = v_documento AND empresa = p_empresa FOR UPDATE;
  IF v_documento = 'PEDIDO' THEN
    SELECT COALESCE(MAX(ped_cd_numero), 0) INTO v_maior FROM public.pedido WHERE ped_cd_empresa = p_empresa;
  ELSIF v_documento = 'ORCAMENTO' THEN
    SELECT COALESCE(MAX(orc_cd_numero), 0) INTO v_maior FROM public.orcamento WHERE orc_cd_empresa = p_empresa;
  ELSIF v_documento = 'PEDIDOCOMPRA' THEN
    SELECT COALESCE(MAX(pdc_cd_numero), 0) INTO v_maior FROM public.pedido_compra WHERE pdc_cd_empresa = p_empresa;
  ELSIF v_documento = 'BEM' THEN
    SELECT COALESCE(MAX(bem_cd_codigo_externo), 0) INTO v_maior FROM public.bem WHERE bem_cd_empresa = p_empresa;
  ELSIF v_documento = 'ORDEMSERVICO' THEN
    SELECT COALESCE(MAX(ors_cd_numero_ordem_servico), 0) INTO v_maior FROM public.ordem_servico
     WHERE ors_cd_empresa = p_empresa;
  ELSIF v_documento = 'CONSIGNACAO' THEN
    SELECT COALESCE(MAX(con_cd_numeroconsignacao), 0) INTO v_maior FROM public.consignacao
     WHERE con_cd_empresa = p_empresa;
  ELSIF v_documento = 'DEMONSTRATIVOLOCACAO' THEN
    EXECUTE 'SELECT COALESCE(MAX(dem_cd_codigo_externo), 0) FROM public.demonstrativo_locacao WHERE dem_cd_empresa = $1'
      INTO v_maior USING p_empresa;
  ELSIF v_documento = 'LOTENFSE' THEN
    -- The first batch goes on after the batches already sent; once the counter runs, it alone
    -- counts, so that reaching the end of the 32-bit range starts again at 1.
    v_maior := 0;
    IF v_ultimo = 0 THEN
      SELECT COALESCE(MAX(nfs_cd_lote), 0) INTO v_maior FROM public.nfs WHERE nfs_cd_empresa = p_empresa;
    END IF;
    IF GREATEST(v_ultimo, v_maior) >= 2147483647 THEN
      v_ultimo := 0;
      v_maior := 0;
    END IF;
  ELSE
    SELECT COALESCE(MAX(rom_cd_numeroromaneio), 0) INTO v_maior FROM public.romaneio
     WHERE rom_cd_empresa = p_empresa;
  END IF;
  v_ultimo := GREATEST(v_ultimo, v_maior) + 1;
  UPDATE public.numeracao_documento SET ultimo = v_ultimo
    WHERE documento = v_documento AND empresa = p_empresa;
  RETURN v_ultimo;
END
$$;

-- ---- the lists' rows ----
-- Product lines and carried orders go with their list; an order travels on one list at a time, so
-- two workstations cannot put the same order on two lists.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'romaneio_item_roi_cd_romaneio_fk') THEN
    ALTER TABLE public.romaneio_item ADD CONSTRAINT romaneio_item_roi_cd_romaneio_fk FOREIGN KEY (roi_cd_romaneio)
      REFERENCES public.romaneio (rom_cd_romaneio) ON DELETE CASCADE NOT VALID;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'romaneio_pedido_rop_cd_romaneio_fk') THEN
    ALTER TABLE public.romaneio_pedido ADD CONSTRAINT romaneio_pedido_rop_cd_romaneio_fk FOREIGN KEY (rop_cd_romaneio)
      REFERENCES public.romaneio (rom_cd_romaneio) ON DELETE CASCADE NOT VALID;
  END IF;
END
$$;
CREATE UNIQUE INDEX IF NOT EXISTS romaneio_pedido_pedido_uk ON public.romaneio_pedido (rop_cd_pedido);
CREATE INDEX IF NOT EXISTS romaneio_item_romaneio_idx ON public.romaneio_item (roi_cd_romaneio);
CREATE INDEX IF NOT EXISTS romaneio_pedido_romaneio_idx ON public.romaneio_pedido (rop_cd_romaneio);
CREATE INDEX IF NOT EXISTS romaneio_empresa_numero_idx ON public.romaneio (rom_cd_empresa, rom_cd_numeroromaneio);
ALTER TABLE public.romaneio ALTER COLUMN rom_fl_status SET DEFAULT 'A';

-- The lists' rows have no company column: they reach the rows whose list the session reaches.
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai) VALUES
  ('public.romaneio_item', 'P', 'roi_cd_romaneio', 'public.romaneio', 'rom_cd_romaneio'),
  ('public.romaneio_pedido', 'P', 'rop_cd_romaneio', 'public.romaneio', 'rom_cd_romaneio')
ON CONFLICT (tet_ds_tabela) DO NOTHING;
SELECT public.tenancia_descobre();
UPDATE public.tenancia_tabela SET tet_fl_ativa = 'S'
 WHERE tet_ds_tabela IN ('public.romaneio', 'public.rota') OR tet_ds_pai = 'public.romaneio';

-- ---- routes ----
-- The number users know a route by, per company, never reused.
DROP TRIGGER IF EXISTS rota_codigo_externo ON public.rota;
CREATE TRIGGER rota_codigo_externo BEFORE INSERT ON public.rota FOR EACH ROW
  EXECUTE FUNCTION public.numera_codigo_externo('rot_cd_codigoexterno', 'rot_cd_empresa');
CREATE INDEX IF NOT EXISTS rota_codigo_externo_idx ON public.rota (rot_cd_empresa, rot_cd_codigoexterno);

-- A route that a person's address (active or not), an order or a load list names is not deleted,
-- whichever program deletes it. Orders and addresses write 0 or nothing for "no route", so this is a
-- check on delete rather than a foreign key.
CREATE OR REPLACE FUNCTION public.rota_em_uso() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public.pessoa_endereco WHERE end_cd_rota = OLD.rot_cd_rota)
     OR EXISTS (SELECT 1 FROM public.pedido WHERE ped_cd_rota = OLD.rot_cd_rota)
     OR EXISTS (SELECT 1 FROM public.romaneio WHERE rom_cd_rota = OLD.rot_cd_rota) THEN
    RAISE EXCEPTION 'Registro já utilizado ,não é possivel excluir esse registro' USING ERRCODE = '23503';
  END IF;
  RETURN OLD;
END
$$;
DROP TRIGGER IF EXISTS rota_em_uso ON public.rota;
CREATE TRIGGER rota_em_uso BEFORE DELETE ON public.rota FOR EACH ROW EXECUTE FUNCTION public.rota_em_uso();
CREATE INDEX IF NOT EXISTS pedido_rota_idx ON public.pedido (ped_cd_rota);
CREATE INDEX IF NOT EXISTS pessoa_endereco_rota_idx ON public.pessoa_endereco (end_cd_rota);

-- ---- the load lists' views ----
-- Free-text filter columns come upper-cased: the search form upper-cases the whole statement.
CREATE OR REPLACE VIEW public.pesquisaromaneio AS
SELECT r.rom_cd_romaneio AS codigoromaneio, r.rom_cd_empresa AS codempresa,
       r.rom_cd_numeroromaneio AS numeroromaneio, upper(r.rom_ds_descricao)::varchar(60) AS descricaoromaneio,
       r.rom_dt_emissao AS dataemissao, r.rom_cd_rota AS codrota, upper(t.rot_ds_rota)::varchar(50) AS nomerota,
       COALESCE(r.rom_vl_pesototal, 0) AS totalpesoromaneio, r.rom_fl_status AS status
  FROM public.romaneio r
  LEFT JOIN public.rota t ON t.rot_cd_rota = r.rom_cd_rota;

-- Normal orders with a route that no load list carries yet.
CREATE OR REPLACE VIEW public.pesquisapedidoromaneio AS
SELECT p.ped_cd_pedido AS codigopedido, p.ped_cd_empresa AS codempresa, p.ped_cd_numeropedido AS numeropedido,
       upper(d.pes_ds_nome)::varchar(60) AS nomedestinatario, p.ped_dt_emissao AS dataemissao,
       p.ped_cd_rota AS codrota, upper(t.rot_ds_rota)::varchar(50) AS nomerota,
       COALESCE(p.ped_vl_valorbruto, 0) AS valorbruto, COALESCE(p.ped_vl_desconto, 0) AS desconto,
       COALESCE(p.ped_vl_valorliquido, 0) AS valorliquido, p.ped_fl_status AS status,
       p.ped_fl_statusfinanceiro AS statusfinanceiro, COALESCE(p.ped_cd_tipodocumento, 0) AS tipodocumento
  FROM public.pedido p
  JOIN public.rota t ON t.rot_cd_rota = p.ped_cd_rota
  LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = p.ped_cd_destinatario
 WHERE NOT EXISTS (SELECT 1 FROM public.romaneio_pedido rp WHERE rp.rop_cd_pedido = p.ped_cd_pedido);

CREATE OR REPLACE VIEW public.pesquisaremovepedidoromaneio AS
SELECT rp.rop_cd_romaneio AS codigoromaneio, rp.rop_cd_pedido AS codigopedido, r.rom_cd_empresa AS codempresa,
       p.ped_cd_numeropedido AS numeropedido, upper(d.pes_ds_nome)::varchar(60) AS nomedestinatario
  FROM public.romaneio_pedido rp
  JOIN public.romaneio r ON r.rom_cd_romaneio = rp.rop_cd_romaneio
  JOIN public.pedido p ON p.ped_cd_pedido = rp.rop_cd_pedido
  LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = p.ped_cd_destinatario;

-- One row per carried order: the NF-e number when the order's document is an NF-e (kind 1).
CREATE OR REPLACE VIEW public.impressaoromaneioconferencia AS
SELECT r.rom_cd_numeroromaneio AS numeroromaneio, p.ped_cd_pedido AS codigo, c.pes_ds_nome::varchar(60) AS nomecliente,
       p.ped_cd_numeropedido AS numeropedido,
       CASE WHEN p.ped_cd_tipodocumento = 1 THEN n.nfe_cd_numeronfe END AS nf,
       p.ped_dt_emissao AS dataemissao, COALESCE(p.ped_vl_valorliquido, 0) AS valor,
       COALESCE(p.ped_vl_pesototal, 0) AS peso, v.pes_ds_nome::varchar(60) AS nomevendedor,
       t.rot_ds_rota::varchar(50) AS nomerota, m.pes_ds_nome::varchar(60) AS nomemotorista,
       r.rom_cd_romaneio AS codigoromaneio
  FROM public.romaneio_pedido rp
  JOIN public.romaneio r ON r.rom_cd_romaneio = rp.rop_cd_romaneio
  JOIN public.pedido p ON p.ped_cd_pedido = rp.rop_cd_pedido
  LEFT JOIN public.pessoa c ON c.pes_cd_pessoa = p.ped_cd_destinatario
  LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = p.ped_cd_vendedor
  LEFT JOIN public.pessoa m ON m.pes_cd_pessoa = r.rom_cd_motorista
  LEFT JOIN public.rota t ON t.rot_cd_rota = r.rom_cd_rota
  LEFT JOIN public.nfe n ON n.nfe_cd_nfe = p.ped_cd_coddocumento AND p.ped_cd_tipodocumento = 1;
