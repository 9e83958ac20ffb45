-- The order window's search list, one row per order of the company (filters CODEMPRESA,
-- CODDESTINATARIO and the listed columns), and the progress statuses an order goes through.

-- The e-commerce platform's side of an order taken there: its id, the buyer's locator and its last
-- status on the platform; and the platform's id of each progress status per company.
CREATE TABLE IF NOT EXISTS public.pedido_tray (
  ptr_cd_pedido integer PRIMARY KEY REFERENCES public.pedido (ped_cd_pedido) ON DELETE CASCADE,
  ptr_cd_idpedidotray integer NOT NULL,
  ptr_ds_localizador varchar(60),
  ptr_ds_statustray varchar(60),
  ptr_fl_atualizado varchar(1) NOT NULL DEFAULT 'N'
);
CREATE TABLE IF NOT EXISTS auxiliares.pedido_status_andamento_tray (
  pst_cd_empresa integer NOT NULL,
  pst_cd_status_andamento integer NOT NULL,
  pst_cd_idtray integer NOT NULL,
  PRIMARY KEY (pst_cd_empresa, pst_cd_status_andamento)
);

INSERT INTO auxiliares.pedido_status_andamento (psa_cd_pedido_status_andamento, psa_ds_descricao)
VALUES (1, 'Aberto'), (2, 'Cancelado'), (3, 'Aguardando Pagamento'), (4, 'Faturado'), (5, 'Doc.Fiscal Emit.'),
       (6, 'Em Separação'), (7, 'Em Transporte'), (8, 'Entregue')
ON CONFLICT (psa_cd_pedido_status_andamento) DO UPDATE SET psa_ds_descricao = EXCLUDED.psa_ds_descricao;

CREATE OR REPLACE VIEW public.pesquisapedido AS
SELECT p.ped_cd_pedido AS codigopedido,
       p.ped_cd_empresa AS codempresa,
       p.ped_cd_numeropedido AS numeropedido,
       d.pes_ds_nome AS nomedestinatario,
       p.ped_dt_emissao AS dataemissao,
       p.ped_dt_entrega AS dataentrega,
       p.ped_fl_status AS statuspedido,
       p.ped_fl_statusfinanceiro AS statusfinanceiro,
       p.ped_vl_valorbruto AS valorbruto,
       p.ped_vl_desconto AS desconto,
       p.ped_vl_valorliquido AS valorliquido,
       COALESCE(p.ped_cd_tipodocumento, 0) AS tipodocumento,
       c.cai_cd_pdv AS codpdv,
       v.pdv_ds_pdv AS nomepdv,
       d.pes_cd_codigo_externo AS codigoexternodestinatario,
       COALESCE(p.ped_cd_tipopedido, 0) AS tipopedido,
       COALESCE(p.ped_fl_gerar_estoque_ao_salvar, 'N') AS gerarestoquesalvar,
       p.ped_cd_status_andamento AS statusandamento,
       t.ptr_ds_localizador AS localizador,
       p.ped_cd_destinatario AS coddestinatario
  FROM public.pedido p
  LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = p.ped_cd_destinatario
  LEFT JOIN caixa.caixa c ON c.cai_cd_caixa = p.ped_cd_caixa
  LEFT JOIN public.pdv v ON v.pdv_cd_pdv = c.cai_cd_pdv
  LEFT JOIN public.pedido_tray t ON t.ptr_cd_pedido = p.ped_cd_pedido;

-- The statuses not yet created on the platform for the logged company are those without an id; the
-- view lists those no company has sent yet.
CREATE OR REPLACE VIEW public.pesquisapedidostatusandamentoinserir AS
SELECT s.psa_cd_pedido_status_andamento AS codigo, s.psa_ds_descricao AS descricao
  FROM auxiliares.pedido_status_andamento s
 WHERE NOT EXISTS (SELECT 1 FROM auxiliares.pedido_status_andamento_tray t
                    WHERE t.pst_cd_status_andamento = s.psa_cd_pedido_status_andamento)
 ORDER BY 1;

CREATE OR REPLACE FUNCTION public.pesquisa_ped_status_andam_integrado_tray(p_empresa integer)
RETURNS TABLE (codigo integer, statuspedido integer, descricaostatuspedido varchar, idtray integer)
LANGUAGE sql STABLE AS $$
  SELECT s.psa_cd_pedido_status_andamento, s.psa_cd_pedido_status_andamento, s.psa_ds_descricao::varchar,
         t.pst_cd_idtray
    FROM auxiliares.pedido_status_andamento s
    JOIN auxiliares.pedido_status_andamento_tray t
      ON t.pst_cd_status_andamento = s.psa_cd_pedido_status_andamento AND t.pst_cd_empresa = p_empresa
   ORDER BY 1
$$;

CREATE OR REPLACE FUNCTION public.pesquisa_pedido_integrados_tray(p_empresa integer)
RETURNS TABLE (codigo integer, numeropedido integer, coddestinatario integer, codexdestinatario integer,
               nomedestinatario varchar, dataemissao date, dataentrega date, status varchar,
               statusfinanceiro varchar, statusandamento integer, valorbruto numeric, valorfrete numeric,
               valordesconto numeric, valorliquido numeric, idpedidotray integer, pedidoatualizado varchar)
LANGUAGE sql STABLE AS $$
  SELECT p.ped_cd_pedido, p.ped_cd_numeropedido, p.ped_cd_destinatario, d.pes_cd_codigo_externo,
         d.pes_ds_nome::varchar, p.ped_dt_emissao, p.ped_dt_entrega, p.ped_fl_status::varchar,
         p.ped_fl_statusfinanceiro::varchar, p.ped_cd_status_andamento, p.ped_vl_valorbruto, p.ped_vl_frete,
         p.ped_vl_desconto, p.ped_vl_valorliquido, t.ptr_cd_idpedidotray, t.ptr_fl_atualizado::varchar
    FROM public.pedido p
    JOIN public.pedido_tray t ON t.ptr_cd_pedido = p.ped_cd_pedido
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = p.ped_cd_destinatario
   WHERE p.ped_cd_empresa = p_empresa
   ORDER BY 1
$$;

-- What the integration pushes back to the platform for each of its orders: delivery and shipping,
-- the payment (one row per payment line) and the NF-e issued from the order, when there is one.
CREATE OR REPLACE VIEW public.pesquisadadospedidoatualizacaotray AS
SELECT p.ped_cd_pedido AS codigo,
       p.ped_dt_entrega AS dataentrega,
       p.ped_ds_codigo_envio AS codigoenvio,
       p.ped_dt_envio AS dataenvio,
       p.ped_dt_pagamento AS datapagamento,
       t.ptr_ds_statustray AS statustray,
       g.ppa_fl_tipopagamento AS nometipopagamento,
       g.ppa_vl_valor AS valor,
       g.ppa_fl_tipopagamento AS descricaopagamento,
       n.nfe_dt_dhemi AS datanfe,
       n.nfe_cd_numeronfe AS numeronfe,
       n.nfe_cd_serie AS serienfe,
       n.nfe_vl_totalnota AS totalnfe,
       n.nfe_ds_chaveacesso AS chaveacesso,
       n.nfe_tx_xml AS xmlnfe,
       t.ptr_cd_idpedidotray AS idpedidotray
  FROM public.pedido p
  JOIN public.pedido_tray t ON t.ptr_cd_pedido = p.ped_cd_pedido
  LEFT JOIN public.pedido_pagamento g ON g.ppa_cd_pedido = p.ped_cd_pedido
  LEFT JOIN public.nfe n ON p.ped_cd_tipodocumento = 1 AND n.nfe_cd_nfe = p.ped_cd_coddocumento;

-- A product's stock per location of the company (or a grade's, when p_grade > 0): the fiscal
-- balance, what orders and hand reserves hold, use-and-consumption, what consignments hold, and
-- whether the location is the principal one. Locations with nothing are left out.
CREATE OR REPLACE FUNCTION public.estoque_produto_local(p_empresa integer, p_produto integer, p_grade integer)
RETURNS TABLE (codproduto integer, codlocalestoque integer, descricao varchar, fiscal numeric, reserva numeric,
               usoconsumo numeric, consignado numeric, principal varchar)
LANGUAGE sql STABLE AS $$
  WITH l AS (
    SELECT loe_cd_local_estoque AS local, loe_ds_descricao AS descricao, loe_fl_principal AS principal
      FROM public.local_estoque WHERE loe_cd_empresa = p_empresa
  ), produto AS (
    SELECT CASE WHEN p_grade > 0 THEN (SELECT pgr_cd_produto FROM public.produto_grade WHERE pgr_cd_grd = p_grade)
                ELSE p_produto END AS codigo
  ), v AS (
    SELECT l.local, l.descricao, l.principal,
           CASE WHEN p_grade > 0
                THEN (SELECT coalesce(sum(esg_vl_quantidade), 0) FROM public.estoque_grade
                       WHERE esg_cd_produto_grade = p_grade AND esg_cd_local_estoque = l.local)
                ELSE (SELECT coalesce(sum(est_vl_quantidade), 0) FROM public.estoque, produto
                       WHERE est_cd_produto = produto.codigo AND est_cd_local_estoque = l.local) END AS fiscal,
           (SELECT coalesce(sum(esr_vl_quantidade), 0) FROM public.estoque_reserva, produto
             WHERE esr_cd_produto = produto.codigo AND esr_cd_local_estoque = l.local AND esr_cd_tipo IN (1, 2))
             AS reserva,
           (SELECT coalesce(sum(euc_vl_quantidade), 0) FROM public.estoque_uso_consumo, produto
             WHERE euc_cd_produto = produto.codigo AND euc_cd_local_estoque = l.local) AS usoconsumo,
           (SELECT coalesce(sum(esr_vl_quantidade), 0) FROM public.estoque_reserva, produto
             WHERE esr_cd_produto = produto.codigo AND esr_cd_local_estoque = l.local AND esr_cd_tipo = 3)
             AS consignado
      FROM l
  )
  SELECT (SELECT codigo FROM produto), v.local, v.descricao::varchar, v.fiscal, v.reserva, v.usoconsumo,
         v.consignado, v.principal::varchar
    FROM v
   WHERE v.fiscal <> 0 OR v.reserva <> 0 OR v.usoconsumo <> 0 OR v.consignado <> 0 OR v.principal = 'S'
   ORDER BY v.local
$$;
