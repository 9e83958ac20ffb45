-- What the company received for its sales orders, by payment form.

-- The printed name of a payment line's form. The codes are the NF-e's payment methods; the
-- customer's credit, which the receipt records as "99", is one form of its own.
CREATE OR REPLACE FUNCTION relatorio.nome_forma_pagamento_pedido(p_codigo text)
  RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
  SELECT (CASE p_codigo
            WHEN '01' THEN 'DINHEIRO'
            WHEN '02' THEN 'CHEQUE'
            WHEN '03' THEN 'CARTÃO DE CRÉDITO'
            WHEN '04' THEN 'CARTÃO DE DÉBITO'
            WHEN '05' THEN 'NOTAS'
            WHEN '15' THEN 'BOLETO BANCARIO'
            WHEN '16' THEN 'DEP. BANCÁRIO'
            WHEN '17' THEN 'PAG. INST. (PIX)'
            WHEN '18' THEN 'TRANSF. BANCÁRIA/CART. DIGITAL'
            WHEN '19' THEN 'PROG. FID./CASHBACK/CRÉD. VIRTUAL'
            WHEN '99' THEN 'CRÉDITO CLIENTE'
            ELSE coalesce(p_codigo, '')
          END)::varchar
$$;

-- One row per payment line of an order that was not cancelled. The order's issue date is a day
-- and so is the opening date of the cash desk that took it, so a period takes the whole of its
-- last day. CODIGODESTINATARIO is the recipient's external code, the one the window shows; the
-- terminal and shift are those of the cash desk, empty for an order taken in the back office.
CREATE OR REPLACE VIEW relatorio.relacao_formapagamento_pedido AS
  SELECT p.ped_cd_empresa AS codempresa,
         p.ped_cd_pedido AS codpedido,
         p.ped_cd_numeropedido AS numeropedido,
         p.ped_dt_emissao::date AS dataemissao,
         c.cai_dt_abertura::date AS dataaberturacaixa,
         d.pes_cd_codigo_externo AS codigodestinatario,
         d.pes_ds_nome::varchar(60) AS nomedestinatario,
         g.ppa_fl_tipopagamento::varchar(2) AS tipopagamento,
         relatorio.nome_forma_pagamento_pedido(g.ppa_fl_tipopagamento)::varchar(30) AS nometipopagamento,
         coalesce(g.ppa_vl_valor, 0) AS valorpago,
         c.cai_cd_pdv AS codpdv,
         c.cai_cd_turno AS turnopdv
    FROM public.pedido p
    JOIN public.pedido_pagamento g ON g.ppa_cd_pedido = p.ped_cd_pedido
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = p.ped_cd_destinatario
    LEFT JOIN caixa.caixa c ON c.cai_cd_caixa = p.ped_cd_caixa AND coalesce(p.ped_cd_caixa, 0) <> 0
   WHERE coalesce(p.ped_fl_status, 'N') <> 'C';

-- What each seller's orders of a company and period (whole days) received per payment form, the
-- customer's credit apart: a line paid with it counts as credit used ("19", the form the window
-- lists for it), every other line as paid without credit. CODVENDEDOR is the seller's key.
CREATE OR REPLACE FUNCTION relatorio.relacao_forma_pagamento_funcionario(p_empresa integer, p_inicio date,
                                                                         p_fim date)
  RETURNS TABLE (codtipopagamento varchar, nometipopagamento varchar, valorpago numeric,
                 valorpagocreditousado numeric, valorpagosemcredito numeric, nomevendedor varchar,
                 codvendedor integer)
  LANGUAGE sql STABLE AS $$
  WITH linhas AS (
    SELECT p.ped_cd_vendedor AS vendedor,
           g.ppa_fl_tipopagamento IN ('19', '99') AS credito,
           CASE WHEN g.ppa_fl_tipopagamento IN ('19', '99') THEN '19' ELSE g.ppa_fl_tipopagamento END AS codigo,
           coalesce(g.ppa_vl_valor, 0)::numeric AS valor
      FROM public.pedido p
      JOIN public.pedido_pagamento g ON g.ppa_cd_pedido = p.ped_cd_pedido
     WHERE p.ped_cd_empresa = p_empresa
       AND p.ped_dt_emissao::date BETWEEN p_inicio AND p_fim
       AND coalesce(p.ped_fl_status, 'N') <> 'C'
  )
  SELECT l.codigo::varchar,
         (CASE WHEN bool_or(l.credito) THEN 'CRÉDITO USADO PELO CLIENTE'
               WHEN l.codigo = '05' THEN 'NOTAS(TÍTULOS RECEBER)'
               ELSE relatorio.nome_forma_pagamento_pedido(l.codigo) END)::varchar,
         sum(l.valor),
         sum(CASE WHEN l.credito THEN l.valor ELSE 0 END),
         sum(CASE WHEN l.credito THEN 0 ELSE l.valor END),
         coalesce(v.pes_ds_nome, '')::varchar,
         l.vendedor::integer
    FROM linhas l
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = l.vendedor
   GROUP BY l.codigo, l.vendedor, v.pes_ds_nome
   ORDER BY v.pes_ds_nome, l.codigo
$$;
