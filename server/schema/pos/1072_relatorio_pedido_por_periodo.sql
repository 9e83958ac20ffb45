-- The sales orders of a period, one line per order or with their items, and the complements sold
-- with them.

-- The complements the point-of-sale program records under an order item (no back-office window
-- writes them): which complement and how many.
CREATE TABLE IF NOT EXISTS public.pedido_item_complemento (
  pic_cd_pedido_item_complemento serial PRIMARY KEY,
  pic_cd_pedidoitem integer NOT NULL REFERENCES public.pedido_item (pei_cd_pedidoitem) ON DELETE CASCADE,
  pic_cd_complemento integer NOT NULL,
  pic_vl_quantidade numeric(18, 3) NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS pedido_item_complemento_item ON public.pedido_item_complemento (pic_cd_pedidoitem);

-- One row per order. STATUS is the order's ('N' normal, 'C' cancelled), STATUSFINANCEIRO 'R' billed
-- or 'N' not. VINCULODOCUMENTO is the linked document's kind (0 none, 1 NF-e, 2 NFC-e) and
-- CODDOCUMENTO its key, 0 when none was issued. The issue date and the cash desk's opening date
-- are days, so a period takes the whole of its last day; the terminal and shift are those of the
-- order's cash desk.
CREATE OR REPLACE VIEW relatorio.relacao_pedidos_sinteticoperiodo AS
  SELECT p.ped_cd_numeropedido AS numeropedido,
         coalesce(p.ped_fl_destinidentificado, 'N')::varchar(1) AS destinatarioidentificado,
         p.ped_cd_destinatario AS coddestinatario,
         d.pes_cd_codigo_externo AS codexdestinatario,
         coalesce(d.pes_ds_nome, '')::varchar(60) AS nomedestinatario,
         p.ped_dt_emissao::date AS dataemissao,
         p.ped_dt_entrega::date AS dataentrega,
         coalesce(p.ped_fl_status, 'N')::varchar(1) AS status,
         coalesce(p.ped_fl_statusfinanceiro, 'N')::varchar(1) AS statusfinanceiro,
         coalesce(p.ped_cd_tipodocumento, 0) AS vinculodocumento,
         coalesce(p.ped_vl_valorbruto, 0) AS valorbruto,
         coalesce(p.ped_vl_desconto, 0) AS desconto,
         coalesce(p.ped_vl_valorliquido, 0) AS valorliquido,
         p.ped_cd_empresa AS codempresa,
         coalesce(p.ped_vl_acrescimo, 0) AS valoracrescimo,
         coalesce(p.ped_cd_coddocumento, 0) AS coddocumento,
         c.cai_dt_abertura::date AS dataabertura,
         c.cai_cd_pdv AS codpdv,
         c.cai_cd_turno AS turnopdv
    FROM public.pedido p
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = p.ped_cd_destinatario
    LEFT JOIN caixa.caixa c ON c.cai_cd_caixa = p.ped_cd_caixa AND coalesce(p.ped_cd_caixa, 0) <> 0;

-- One row per order item, with its order's columns above. VALORTOTAL is the gross, quantity times
-- unit value; DESCONTO is the item's, and an item carries no surcharge of its own. OBSERVACAOPEDIDO is the order's note behind its caption,
-- empty when the note is blank.
CREATE OR REPLACE VIEW relatorio.relacao_pedido_analiticoperiodo AS
  SELECT s.numeropedido, s.destinatarioidentificado, s.coddestinatario, s.codexdestinatario, s.nomedestinatario,
         s.dataemissao, s.dataentrega, s.status, s.statusfinanceiro, s.vinculodocumento, s.codempresa,
         i.pei_cd_ordem AS ordenacaoitem,
         pr.pro_cd_produto AS codproduto,
         pr.pro_cd_codigo_externo AS codexproduto,
         pr.pro_ds_nome::varchar(120) AS nomeproduto,
         coalesce(i.pei_vl_quantidade, 0) AS quantidade,
         coalesce(i.pei_vl_valorunitario, 0) AS valorunitario,
         coalesce(i.pei_vl_quantidade, 0) * coalesce(i.pei_vl_valorunitario, 0) AS valortotal,
         coalesce(i.pei_vl_desconto, 0) AS desconto,
         coalesce(i.pei_vl_valorliquido, 0) AS valorliquido,
         0::numeric AS valoracrescimo,
         s.coddocumento,
         (CASE WHEN btrim(coalesce(p.ped_tx_observacao, '')) <> ''
               THEN '  Observação:  ' || p.ped_tx_observacao ELSE '' END)::text AS observacaopedido,
         s.dataabertura, s.codpdv, s.turnopdv
    FROM public.pedido p
    JOIN relatorio.relacao_pedidos_sinteticoperiodo s ON s.codempresa = p.ped_cd_empresa
                                                      AND s.numeropedido = p.ped_cd_numeropedido
    JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido
    JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto;

-- One row per complement sold under an order item, with its order's filter columns; the linked
-- document goes by the spelling the complement step filters with, VINCULODUCUMENTO.
CREATE OR REPLACE VIEW relatorio.relacao_pedidos_complemento_periodo AS
  SELECT x.com_cd_complemento AS codigo,
         x.com_ds_descricao::varchar(100) AS nomecomplemento,
         coalesce(c.pic_vl_quantidade, 0) AS quantidade,
         p.ped_cd_empresa AS codempresa,
         p.ped_dt_emissao::date AS dataemissao,
         k.cai_dt_abertura::date AS dataabertura,
         coalesce(p.ped_fl_status, 'N')::varchar(1) AS status,
         coalesce(p.ped_fl_statusfinanceiro, 'N')::varchar(1) AS statusfinanceiro,
         coalesce(p.ped_cd_tipodocumento, 0) AS vinculoducumento,
         coalesce(p.ped_cd_coddocumento, 0) AS coddocumento,
         p.ped_cd_destinatario AS coddestinatario,
         k.cai_cd_pdv AS codpdv,
         k.cai_cd_turno AS turnopdv
    FROM public.pedido_item_complemento c
    JOIN public.pedido_item i ON i.pei_cd_pedidoitem = c.pic_cd_pedidoitem
    JOIN public.pedido p ON p.ped_cd_pedido = i.pei_cd_pedido
    JOIN public.complementos x ON x.com_cd_complemento = c.pic_cd_complemento
    LEFT JOIN caixa.caixa k ON k.cai_cd_caixa = p.ped_cd_caixa AND coalesce(p.ped_cd_caixa, 0) <> 0;
