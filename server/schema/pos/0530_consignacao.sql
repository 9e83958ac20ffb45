-- Consignments and rentals: the server's per-company numbers, the items and payment lines that go
-- with their document, the guard an action's batch runs on the document it read, the search views of
-- the consignment window and the remittance CFOPs, which leave fiscal stock alone because the
-- consignment reserve already holds the goods.

-- The numbering of 0190 with every kind that has a number of its own.
CREATE OR REPLACE FUNCTION public.proximo_numero_documento(p_documento text, p_empresa integer)
RETURNS integer
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_documento text := upper(p_documento);
  v_ultimo integer;
  v_maior integer;
BEGIN
  IF v_documento IS NULL OR v_documento NOT IN ('PEDIDO', 'ORCAMENTO', 'ROMANEIO', 'PEDIDOCOMPRA', 'BEM',
                                                'CONSIGNACAO', 'ORDEMSERVICO') THEN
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
  ELSIF v_documento = 'CONSIGNACAO' THEN
    SELECT COALESCE(MAX(con_cd_numeroconsignacao), 0) INTO v_maior FROM public.consignacao
      WHERE con_cd_empresa = p_empresa;
  ELSIF v_documento = 'ORDEMSERVICO' THEN
    SELECT COALESCE(MAX(ors_cd_numero_ordem_servico), 0) INTO v_maior FROM public.ordem_servico
      WHERE ors_cd_empresa = p_empresa;
  ELSE
    SELECT COALESCE(MAX(rom_cd_numero), 0) INTO v_maior FROM public.romaneio WHERE rom_cd_empresa = p_empresa;
  END IF;
  v_ultimo := GREATEST(v_ultimo, v_maior) + 1;
  UPDATE public.numeracao_documento SET ultimo = v_ultimo
    WHERE documento = v_documento AND empresa = p_empresa;
  RETURN v_ultimo;
END
$$;

-- The client never writes the consignment's number: every new one takes its company's next, and an
-- update cannot change it.
CREATE OR REPLACE FUNCTION public.consignacao_numero() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.con_cd_numeroconsignacao := public.proximo_numero_documento('CONSIGNACAO', NEW.con_cd_empresa);
  ELSE
    NEW.con_cd_numeroconsignacao := OLD.con_cd_numeroconsignacao;
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS consignacao_numero ON public.consignacao;
CREATE TRIGGER consignacao_numero BEFORE INSERT OR UPDATE ON public.consignacao
  FOR EACH ROW EXECUTE FUNCTION public.consignacao_numero();
CREATE UNIQUE INDEX IF NOT EXISTS consignacao_empresa_numero
  ON public.consignacao (con_cd_empresa, con_cd_numeroconsignacao);
CREATE INDEX IF NOT EXISTS consignacao_item_consignacao ON public.consignacao_item (coi_cd_consignacao);
CREATE INDEX IF NOT EXISTS consignacao_item_produto ON public.consignacao_item (coi_cd_produto);

-- A document's items and payment lines go with it. Rows already orphaned are left as they are.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'consignacao_item_consignacao_fk') THEN
    ALTER TABLE public.consignacao_item ADD CONSTRAINT consignacao_item_consignacao_fk
      FOREIGN KEY (coi_cd_consignacao) REFERENCES public.consignacao (con_cd_consignacao) ON DELETE CASCADE NOT VALID;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'consignacao_pagamento_consignacao_fk') THEN
    ALTER TABLE public.consignacao_pagamento ADD CONSTRAINT consignacao_pagamento_consignacao_fk
      FOREIGN KEY (cop_cd_consignacao) REFERENCES public.consignacao (con_cd_consignacao) ON DELETE CASCADE NOT VALID;
  END IF;
END
$$;

-- The items and payment lines are the rows of their document's company.
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai) VALUES
  ('public.consignacao_item', 'P', 'coi_cd_consignacao', 'public.consignacao', 'con_cd_consignacao'),
  ('public.consignacao_pagamento', 'P', 'cop_cd_consignacao', 'public.consignacao', 'con_cd_consignacao')
ON CONFLICT DO NOTHING;

-- The guard of the consignment actions: it locks the document's row and fails the batch when its
-- status or billing state is no longer one the action starts from (another workstation acted on it
-- since the window read it). An empty list accepts any letter. Deleting and reversing the bill are
-- refused as well once an order or an NF-e was made from the document.
CREATE OR REPLACE FUNCTION public.consignacao_confere_status(p_consignacao bigint, p_status text, p_financeiro text,
                                                             p_acao text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  st text;
  fin text;
  ped text;
  nfe text;
BEGIN
  SELECT coalesce(con_fl_status, 'N'), coalesce(con_fl_statusfinanceiro, 'A'), coalesce(con_fl_geroupedido, 'N'),
         coalesce(con_fl_gerounfe, 'N')
    INTO st, fin, ped, nfe
    FROM public.consignacao WHERE con_cd_consignacao = p_consignacao FOR UPDATE;
  IF NOT FOUND
     OR (p_status <> '' AND position(st IN p_status) = 0)
     OR (p_financeiro <> '' AND position(fin IN p_financeiro) = 0) THEN
    RAISE EXCEPTION 'QV_CONSIGNACAO_STATUS_ALTERADO[%]', upper(p_acao) USING ERRCODE = 'P0001';
  END IF;
  IF upper(p_acao) IN ('EXCLUIR', 'ESTORNAR') AND ped = 'S' THEN
    RAISE EXCEPTION 'QV_CONSIGNACAO_VINCULADA[% PEDIDO]', upper(p_acao) USING ERRCODE = 'P0001';
  END IF;
  IF upper(p_acao) IN ('EXCLUIR', 'ESTORNAR') AND nfe = 'S' THEN
    RAISE EXCEPTION 'QV_CONSIGNACAO_VINCULADA[% NFE]', upper(p_acao) USING ERRCODE = 'P0001';
  END IF;
  -- The order made from it marks only a consignment no other order took.
  IF upper(p_acao) = 'MARCARPEDIDO' AND ped = 'S' THEN
    RAISE EXCEPTION 'QV_CONSIGNACAO_VINCULADA[MARCARPEDIDO]' USING ERRCODE = 'P0001';
  END IF;
  RETURN 1;
END
$$;

-- The reversal of a billed document writes off the receivables its receipt created (the link
-- table names them); this guard of its batch locks each of them and fails the batch when one is no
-- longer open, so money received is never written off with its received value set to 0. The
-- exception is named after the document's class and lists every record no longer open.
CREATE OR REPLACE FUNCTION public.documento_confere_recebimentos_abertos(p_documento text, p_codigo bigint)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  r record;
  st text;
  baixados text := '';
BEGIN
  FOR r IN SELECT drr_ds_classe, drr_cd_chave FROM public.documento_recebimento_registro
            WHERE drr_ds_documento = p_documento AND drr_cd_documento = p_codigo
            ORDER BY drr_cd_registro LOOP
    CASE r.drr_ds_classe
      WHEN 'TTituloReceber' THEN
        SELECT tre_fl_status INTO st FROM public.titulo_receber WHERE tre_cd_titulo_receber = r.drr_cd_chave FOR UPDATE;
      WHEN 'TCartao' THEN
        SELECT car_fl_status INTO st FROM public.cartao WHERE car_cd_cartao = r.drr_cd_chave FOR UPDATE;
      WHEN 'TChequeReceber' THEN
        SELECT chr_fl_status INTO st FROM public.cheque_receber WHERE chr_cd_cheque = r.drr_cd_chave FOR UPDATE;
      WHEN 'TCarteiraDigital' THEN
        SELECT cad_fl_status INTO st FROM public.carteira_digital WHERE cad_cd_carteira_digital = r.drr_cd_chave
          FOR UPDATE;
      WHEN 'TTransferenciaBancaria' THEN
        SELECT trb_fl_status INTO st FROM public.transferencia_bancaria
         WHERE trb_cd_transferencia_bancaria = r.drr_cd_chave FOR UPDATE;
      ELSE
        CONTINUE;  -- cash movements and customer credit are given back, not written off
    END CASE;
    IF FOUND AND coalesce(st, '') <> 'A' THEN
      baixados := baixados || CASE WHEN baixados = '' THEN '' ELSE ', ' END
                  || r.drr_ds_classe || ' ' || r.drr_cd_chave || ' (' || coalesce(st, '') || ')';
    END IF;
  END LOOP;
  IF baixados <> '' THEN
    RAISE EXCEPTION 'QV_%_RECEBIMENTO_BAIXADO[%]', upper(substr(p_documento, 2)), baixados USING ERRCODE = 'P0001';
  END IF;
  RETURN 1;
END
$$;

CREATE OR REPLACE FUNCTION public.consignacao_confere_recebimentos_abertos(p_consignacao bigint) RETURNS integer
LANGUAGE sql AS $$ SELECT public.documento_confere_recebimentos_abertos('TConsignacao', p_consignacao) $$;
-- The order's reversal runs the same guard (its exception keeps its name).
CREATE OR REPLACE FUNCTION public.pedido_confere_recebimentos_abertos(p_pedido bigint) RETURNS integer
LANGUAGE sql AS $$ SELECT public.documento_confere_recebimentos_abertos('TPedido', p_pedido) $$;

CREATE OR REPLACE VIEW public.pesquisaconsignacao AS
SELECT c.con_cd_consignacao AS codigo,
       c.con_cd_empresa AS codempresa,
       c.con_cd_numeroconsignacao AS numeroconsignacao,
       d.pes_cd_codigo_externo AS codexdestinatario,
       d.pes_ds_nome AS nomedestinatario,
       v.pes_cd_codigo_externo AS codexvendedor,
       v.pes_ds_nome AS nomevendedor,
       c.con_dt_emissao AS dataemissao,
       c.con_dt_retorno AS dataretorno,
       c.con_fl_status AS status,
       COALESCE(p.ped_cd_numero, 0) AS numeropedido,
       COALESCE(n.nfe_cd_numeronfe, 0) AS numeronfe,
       c.con_vl_valorliquido AS valorliquido,
       c.con_fl_geroupedido AS geroupedido,
       c.con_fl_gerounfe AS gerounfe,
       c.con_fl_tipoconsignacao AS tipoconsignacao,
       c.con_dt_dataprova AS dataprova,
       c.con_dt_dataretirada AS dataretirada,
       c.con_dt_dataentrega AS dataentrega,
       c.con_fl_statusfinanceiro AS statusfinanceiro
  FROM public.consignacao c
  LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = c.con_cd_destinatario
  LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = c.con_cd_vendedor
  LEFT JOIN public.pedido p ON p.ped_cd_pedido = c.con_cd_pedido
  LEFT JOIN public.nfe n ON n.nfe_cd_nfe = c.con_cd_nfe;
CREATE INDEX IF NOT EXISTS consignacao_empresa_emissao ON public.consignacao (con_cd_empresa, con_dt_emissao);

-- The price tables that list a product, for the consignment's item.
CREATE OR REPLACE VIEW public.pesquisa_produto_preco_consignacao AS
SELECT t.prp_cd_produto_preco AS codigo,
       t.prp_ds_descricao AS descricao,
       i.pri_vl_valoravista AS valoravista,
       i.pri_vl_valoraprazo AS valoraprazo,
       i.pri_cd_produto AS codproduto
  FROM public.produto_preco_item i
  JOIN public.produto_preco t ON t.prp_cd_produto_preco = i.pri_cd_produto_preco;

UPDATE auxiliares.cfop SET cfo_fl_altera_estoque = 'N' WHERE cfo_ds_cfop IN ('5.917', '6.917');
