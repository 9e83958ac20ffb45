-- The consignment reports: consignments (kind C), clothes rentals (A) and rentals (L) with their
-- items, payments and reservations. Issue, pick-up and return dates are days.

-- One row per item of the company's consignments issued in the period; a product key of 0 (or
-- none) stands for every product, another keeps only that product's items. NOMEOPERADOR is the
-- user who took the document.
CREATE OR REPLACE FUNCTION relatorio.relacao_consignacao(p_inicio date, p_fim date, p_empresa integer,
                                                         p_produto integer)
RETURNS TABLE (codigo integer, codempresa integer, numeroconsignacao integer, coddestinatario integer,
               nomedestinatario varchar, codvendedor integer, nomevendedor varchar, nomeoperador varchar,
               dataemissao date, dataretirada date, dataentrega date, status varchar, tipoconsignacao varchar,
               codexproduto integer, descricaoproduto varchar, valorunitario numeric, quantidade numeric,
               valortotal numeric)
LANGUAGE sql STABLE AS $$
  SELECT c.con_cd_consignacao::integer, c.con_cd_empresa::integer, c.con_cd_numeroconsignacao::integer,
         c.con_cd_destinatario::integer, coalesce(d.pes_ds_nome, '')::varchar(60), c.con_cd_vendedor::integer,
         coalesce(v.pes_ds_nome, '')::varchar(60), coalesce(u.usu_ds_nome, '')::varchar(60),
         c.con_dt_emissao::date, c.con_dt_dataretirada::date, c.con_dt_dataentrega::date,
         c.con_fl_status::varchar(1), c.con_fl_tipoconsignacao::varchar(1), p.pro_cd_codigo_externo::integer,
         p.pro_ds_nome::varchar(120), coalesce(i.coi_vl_valorunitario, 0), coalesce(i.coi_vl_quantidade, 0),
         coalesce(i.coi_vl_valorliquido, 0)
    FROM public.consignacao c
    JOIN public.consignacao_item i ON i.coi_cd_consignacao = c.con_cd_consignacao
    JOIN public.produto p ON p.pro_cd_produto = i.coi_cd_produto
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = c.con_cd_destinatario
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = c.con_cd_vendedor
    LEFT JOIN public.usuario u ON u.usu_cd_usuario = c.con_cd_operador
   WHERE c.con_cd_empresa = p_empresa
     AND c.con_dt_emissao::date BETWEEN p_inicio AND p_fim
     AND (coalesce(p_produto, 0) = 0 OR i.coi_cd_produto = p_produto)
$$;

-- One row per payment received for a consignment. NOMETIPOPAGAMENTO is the form's printed name
-- (the names the sales orders use); CPF is the recipient's, empty for a company.
CREATE OR REPLACE VIEW relatorio.relacao_consignacao_formapagamento AS
  SELECT c.con_cd_consignacao AS codigo,
         c.con_cd_destinatario AS coddestinatario,
         c.con_dt_emissao::date AS dataemissao,
         c.con_cd_numeroconsignacao AS numeroconsignacao,
         c.con_cd_empresa AS codempresa,
         c.con_cd_vendedor AS codvendedor,
         c.con_fl_tipoconsignacao::varchar(1) AS tipoconsignacao,
         coalesce(d.pes_ds_nome, '')::varchar(60) AS nomedestinatario,
         coalesce(f.pfi_ds_cpf, '')::varchar(20) AS cpf,
         relatorio.nome_forma_pagamento_pedido(g.cop_ds_tipopagamento)::varchar(30) AS nometipopagamento,
         coalesce(g.cop_vl_valor, 0) AS valorpago
    FROM public.consignacao c
    JOIN public.consignacao_pagamento g ON g.cop_cd_consignacao = c.con_cd_consignacao
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = c.con_cd_destinatario
    LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = c.con_cd_destinatario;

-- Every use of a product by a consignment that was not cancelled: who took it, when it was picked
-- up and when it comes back. The name is spelt as the report asks for it.
CREATE OR REPLACE VIEW relatorio.relacao_consiginacao_reserva AS
  SELECT c.con_cd_numeroconsignacao AS numero,
         c.con_dt_dataretirada::date AS dataretirada,
         c.con_dt_retorno::date AS dataretorno,
         d.pes_cd_codigo_externo AS codexdestinatario,
         coalesce(d.pes_ds_nome, '')::varchar(100) AS nomedestinatario,
         p.pro_cd_codigo_externo AS codexproduto,
         p.pro_ds_nome::varchar(120) AS nomeproduto,
         c.con_cd_empresa AS codempresa,
         i.coi_cd_produto AS codproduto
    FROM public.consignacao c
    JOIN public.consignacao_item i ON i.coi_cd_consignacao = c.con_cd_consignacao
    JOIN public.produto p ON p.pro_cd_produto = i.coi_cd_produto
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = c.con_cd_destinatario
   WHERE coalesce(c.con_fl_status, '') <> 'C';

-- The items of the rentals, of goods (L) and of clothes (A), with the filters the parts report
-- offers. TOTALLIQUIDO is the item's net value.
CREATE OR REPLACE VIEW relatorio.relacao_pecas_locacao AS
  SELECT p.pro_cd_codigo_externo AS codexproduto,
         p.pro_ds_nome::varchar(120) AS nomeproduto,
         coalesce(i.coi_vl_valorliquido, 0) AS totalliquido,
         coalesce(i.coi_vl_quantidade, 0) AS quantidade,
         c.con_dt_emissao::date AS dataemissao,
         c.con_cd_empresa AS codempresa,
         i.coi_cd_produto AS codproduto,
         c.con_cd_vendedor AS codvendedor,
         c.con_cd_destinatario AS coddestinatario,
         c.con_fl_status::varchar(1) AS status,
         c.con_fl_statusfinanceiro::varchar(1) AS statusfinanceiro
    FROM public.consignacao c
    JOIN public.consignacao_item i ON i.coi_cd_consignacao = c.con_cd_consignacao
    JOIN public.produto p ON p.pro_cd_produto = i.coi_cd_produto
   WHERE c.con_fl_tipoconsignacao IN ('L', 'A');

-- The products of the company's network that no consignment of the kind, cancelled ones apart,
-- took in the period; DTULTIMACONSIGNACAO is the day of the latest such consignment up to the
-- period's end, empty when there was none.
CREATE OR REPLACE FUNCTION relatorio.relacao_produtos_nao_locados(p_empresa integer, p_inicio date, p_fim date,
                                                                  p_tipo text)
RETURNS TABLE (codigoexterno integer, descricao varchar, preco numeric, dtultimaconsignacao date,
               ativo varchar, codgrupo integer, codigoproduto integer)
LANGUAGE sql STABLE AS $$
  WITH usos AS (
    SELECT i.coi_cd_produto AS produto, max(c.con_dt_emissao::date) AS ultima,
           bool_or(c.con_dt_emissao::date >= p_inicio) AS no_periodo
      FROM public.consignacao c
      JOIN public.consignacao_item i ON i.coi_cd_consignacao = c.con_cd_consignacao
     WHERE c.con_cd_empresa = p_empresa AND c.con_fl_tipoconsignacao = p_tipo
       AND coalesce(c.con_fl_status, '') <> 'C' AND c.con_dt_emissao::date <= p_fim
     GROUP BY i.coi_cd_produto
  )
  SELECT p.pro_cd_codigo_externo::integer, p.pro_ds_nome::varchar(120), coalesce(p.pro_vl_preco, 0), u.ultima,
         p.pro_fl_ativo::varchar(1), p.pro_cd_grupo::integer, p.pro_cd_produto::integer
    FROM public.produto p
    LEFT JOIN usos u ON u.produto = p.pro_cd_produto
   WHERE p.pro_cd_rede = (SELECT e.emp_cd_rede FROM public.empresa e WHERE e.emp_cd_empresa = p_empresa)
     AND NOT coalesce(u.no_periodo, false)
$$;
