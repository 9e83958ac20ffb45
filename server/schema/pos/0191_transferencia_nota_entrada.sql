-- Products of an inbound invoice set aside to be transferred by an outgoing NF-e: the CFOP the
-- transfer note uses, the two search views, and the guard that no item is transferred beyond what
-- it brought in.

INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao, cfo_fl_tipo, cfo_cd_iddest,
                             cfo_fl_movimenta_estoque, cfo_fl_altera_estoque) VALUES
  (265, '5.152', 'TRANSFERÊNCIA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS', 'S', 1, 'S', 'S')
ON CONFLICT DO NOTHING;

CREATE INDEX IF NOT EXISTS produto_transferencia_notaentrada_item
  ON public.produto_transferencia_notaentrada (pte_cd_nota_entrada, pte_cd_controle_item);
CREATE INDEX IF NOT EXISTS produto_transferencia_notaentrada_empresa_data
  ON public.produto_transferencia_notaentrada (pte_cd_empresa, pte_dt_emissao);

CREATE OR REPLACE VIEW public.pesquisaprodutotransferencianotaentrada AS
SELECT t.pte_cd_transferencia AS codigo,
       t.pte_dt_emissao AS dataemissao,
       t.pte_cd_produto AS codproduto,
       p.pro_cd_codigo_externo AS codexproduto,
       p.pro_ds_nome AS nomeproduto,
       t.pte_qt_quantidade AS quantidade,
       coalesce(t.pte_cd_nfe, 0) AS codnfe,
       n.nfe_cd_numeronfe AS numeronfe,
       t.pte_cd_empresa AS codempresa,
       p.pro_ds_codigobarras AS codbarras,
       p.pro_ds_referencia AS referencia
  FROM public.produto_transferencia_notaentrada t
  JOIN public.produto p ON p.pro_cd_produto = t.pte_cd_produto
  LEFT JOIN public.nfe n ON n.nfe_cd_nfe = t.pte_cd_nfe;

-- The invoice items with what is left to transfer: the quantity that entered stock less the
-- records already made of it. The unit value is the item's net value per unit that entered.
CREATE OR REPLACE VIEW public.pesquisa_notaentrada_produto_transferencia AS
SELECT ne.nen_cd_numero AS numerodocumento,
       i.nei_cd_produto AS codproduto,
       p.pro_cd_codigo_externo AS codigoexterno,
       p.pro_ds_nome AS nomeproduto,
       i.nei_qt_entrada - coalesce(tr.transferido, 0) AS quantidadenota,
       0::numeric AS quantidadetransf,
       ne.nen_cd_nota_entrada AS codigodocumento,
       i.nei_cd_controleitem AS controledocitem,
       round(CASE WHEN coalesce(i.nei_qt_entrada, 0) = 0 THEN i.nei_vl_unitario
                  ELSE i.nei_vl_totalliquido / i.nei_qt_entrada END, 4) AS valorunitario,
       i.nei_vl_totalliquido AS totalitem,
       p.pro_cd_unidademedidasaida AS unidademedida,
       ne.nen_cd_empresa AS codempresa,
       ne.nen_cd_fornecedor AS codfornecedor
  FROM public.notaentrada_item i
  JOIN public.nota_entrada ne ON ne.nen_cd_nota_entrada = i.nei_cd_nota_entrada
  JOIN public.produto p ON p.pro_cd_produto = i.nei_cd_produto
  LEFT JOIN (SELECT pte_cd_nota_entrada, pte_cd_controle_item, sum(pte_qt_quantidade) AS transferido
               FROM public.produto_transferencia_notaentrada
              GROUP BY pte_cd_nota_entrada, pte_cd_controle_item) tr
    ON tr.pte_cd_nota_entrada = i.nei_cd_nota_entrada AND tr.pte_cd_controle_item = i.nei_cd_controleitem;

-- Two workstations entering transfers of the same invoice item at once must not pass its quantity
-- together: the item row is locked while the records of it are summed.
CREATE OR REPLACE FUNCTION public.produto_transferencia_notaentrada_saldo() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_entrada numeric;
  v_transferido numeric;
BEGIN
  SELECT i.nei_qt_entrada INTO v_entrada FROM public.notaentrada_item i
   WHERE i.nei_cd_nota_entrada = NEW.pte_cd_nota_entrada AND i.nei_cd_controleitem = NEW.pte_cd_controle_item
     FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Item da nota de entrada não localizado para transferência.';
  END IF;
  SELECT coalesce(sum(t.pte_qt_quantidade), 0) INTO v_transferido FROM public.produto_transferencia_notaentrada t
   WHERE t.pte_cd_nota_entrada = NEW.pte_cd_nota_entrada AND t.pte_cd_controle_item = NEW.pte_cd_controle_item;
  IF v_transferido > v_entrada THEN
    RAISE EXCEPTION 'Quantidade transferida maior que a quantidade da nota de entrada.';
  END IF;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS produto_transferencia_notaentrada_saldo ON public.produto_transferencia_notaentrada;
CREATE CONSTRAINT TRIGGER produto_transferencia_notaentrada_saldo
  AFTER INSERT OR UPDATE OF pte_qt_quantidade ON public.produto_transferencia_notaentrada
  FOR EACH ROW EXECUTE FUNCTION public.produto_transferencia_notaentrada_saldo();
