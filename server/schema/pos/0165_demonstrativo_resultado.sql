-- The income statement (DRE) and the economic result of a company, from what moved on its accounts.
--
-- A movement counts by the chart account it was booked on: the DRE by the level-3 account's DRE
-- group, the economic result by the economic-result group of that account's level-2 parent (the
-- account whose code is the first two segments of its own: the parent column holds the branch).
-- Reversed movements (the original and its counter-entry both carry the reversal flag) and
-- transfers between the company's own accounts are left out. Income groups count credits less
-- debits, outgoing groups debits less credits, so a refund lowers the line it refunds.
--
-- Kinds of a statement line, which the report dialog adds up: 1 revenue, 2 variable costs (the
-- cost of the goods sold on NF-e among them, kind name 'CMV-NFE', movement code 8), 3 other results
-- added to the contribution margin, 4 expenses; 5 and 6 are printed and summed by nobody.
CREATE SCHEMA IF NOT EXISTS relatorio;

CREATE OR REPLACE FUNCTION relatorio.dre_tipo_operacao(p_grupo integer)
RETURNS TABLE (codtipooperacao integer, tipooperacao varchar(20), receita boolean)
LANGUAGE sql IMMUTABLE AS $$
  SELECT k.codtipo, k.nome::varchar(20), k.receita
    FROM (VALUES (1, 1, 'RECEITAS', true),
                 (3, 2, 'CUSTOS', false),
                 (2, 3, 'OUTRAS RECEITAS', true),
                 (4, 4, 'DESPESAS', false),
                 (5, 5, 'INVESTIMENTOS', false),
                 (6, 6, 'RETIRADAS', false)) AS k (grupo, codtipo, nome, receita)
   WHERE k.grupo = p_grupo;
$$;

-- Where a movement came from, by the document that posted it: the analytic statement groups its
-- lines by this inside each kind.
CREATE OR REPLACE FUNCTION relatorio.dre_movimento(p_origem varchar)
RETURNS TABLE (codmovimento integer, descricaomovimento varchar(60))
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE p_origem WHEN 'N' THEN 1 WHEN 'T' THEN 2 WHEN 'C' THEN 3 WHEN 'Y' THEN 3
                       WHEN 'Q' THEN 4 WHEN 'H' THEN 4 WHEN 'S' THEN 5 WHEN 'O' THEN 6 ELSE 7 END,
         (CASE p_origem WHEN 'N' THEN 'RECEBIMENTO DE TÍTULOS' WHEN 'T' THEN 'PAGAMENTO DE TÍTULOS'
                        WHEN 'C' THEN 'CARTÕES E CARTEIRAS' WHEN 'Y' THEN 'CARTÕES E CARTEIRAS'
                        WHEN 'Q' THEN 'CHEQUES' WHEN 'H' THEN 'CHEQUES' WHEN 'S' THEN 'VENDAS'
                        WHEN 'O' THEN 'COMISSÕES' ELSE 'OUTROS MOVIMENTOS' END)::varchar(60);
$$;

-- One row per counted movement of the company in the period.
CREATE OR REPLACE FUNCTION relatorio.dre_movimentos(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (codtipooperacao integer, tipooperacao varchar(20), descricao varchar(500), valor numeric(15,2),
               descricaomovimento varchar(60), codmovimento integer, datacompetencia date, descricaoconta varchar(60))
LANGUAGE sql STABLE AS $$
  SELECT k.codtipooperacao, k.tipooperacao, m.com_ds_conta_movimento::varchar(500),
         (CASE WHEN (m.com_fl_tipo = 'C') = k.receita THEN m.com_vl_conta_movimento
               ELSE -m.com_vl_conta_movimento END)::numeric(15,2),
         o.descricaomovimento, o.codmovimento, m.com_dt_conta_movimento,
         p.plc_ds_plano_conta::varchar(60)
    FROM public.conta_movimento m
    JOIN public.plano_conta p ON p.plc_cd_plano_conta = m.com_cd_plano_contas
    CROSS JOIN LATERAL relatorio.dre_tipo_operacao(p.plc_cd_grupo_dre) k
    CROSS JOIN LATERAL relatorio.dre_movimento(m.com_fl_doc_origem) o
   WHERE m.com_cd_empresa = p_empresa
     AND m.com_dt_conta_movimento BETWEEN p_inicio AND p_fim
     AND coalesce(m.com_fl_estornado, 'N') = 'N'
     AND coalesce(m.com_fl_doc_origem, '') <> 'F';
$$;

-- The cost of the goods sold on the company's authorised sale NF-e (production environment) of the
-- period: the item's own cost total when the note stored one, else quantity × unit cost, falling
-- back to the product's current cost.
CREATE OR REPLACE FUNCTION relatorio.dre_cmv_nfe(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (valor numeric(15,2), datacompetencia date, descricao varchar(500))
LANGUAGE sql STABLE AS $$
  SELECT sum(coalesce(nullif(i.nit_vl_custototal, 0),
                      i.nit_qt_quantidade * coalesce(nullif(i.nit_vl_custo, 0), pr.pro_vl_custo, 0)))::numeric(15,2),
         n.nfe_dt_dhemi::date,
         ('NF-E ' || n.nfe_cd_numeronfe || ' SÉRIE ' || n.nfe_cd_serie)::varchar(500)
    FROM public.nfe n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.nit_cd_produto
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nit_cd_cfop
   WHERE n.nfe_cd_empresa = p_empresa
     AND n.nfe_fl_status = 'A'
     AND n.nfe_fl_ambiente = 1
     AND n.nfe_cd_tipooperacaonf = 1
     AND coalesce(n.nfe_cd_finalidadenf, 1) = 1
     AND n.nfe_dt_dhemi::date BETWEEN p_inicio AND p_fim
     AND left(coalesce(c.cfo_ds_cfop, ''), 3) IN ('5.1', '6.1', '7.1', '5.4', '6.4')
   GROUP BY n.nfe_cd_nfe, n.nfe_dt_dhemi, n.nfe_cd_numeronfe, n.nfe_cd_serie;
$$;

-- The statement: one line per kind and account; the cost of goods sold as one line of its own.
CREATE OR REPLACE FUNCTION relatorio.relacao_demonstrativo_resultado_dre(p_empresa integer, p_inicio date,
                                                                         p_fim date)
RETURNS TABLE (codtipooperacao integer, tipooperacao varchar(20), descricao varchar(100), valor numeric(15,2))
LANGUAGE sql STABLE AS $$
  SELECT m.codtipooperacao, m.tipooperacao, m.descricaoconta::varchar(100), m.valor
    FROM relatorio.dre_movimentos(p_empresa, p_inicio, p_fim) m
  UNION ALL
  SELECT 2, 'CMV-NFE'::varchar(20), 'CUSTO DAS MERCADORIAS VENDIDAS (NF-E)'::varchar(100), c.valor
    FROM relatorio.dre_cmv_nfe(p_empresa, p_inicio, p_fim) c;
$$;

-- The statement with the revenue taken from the period's billed sales orders, grouped by payment
-- kind, in place of the receipts of sales (counting both would count a sale twice).
CREATE OR REPLACE FUNCTION relatorio.relacao_demonstrativo_resultado_dre_valor_agrupado(p_empresa integer,
                                                                                        p_inicio date, p_fim date)
RETURNS TABLE (codtipooperacao integer, tipooperacao varchar(20), descricao varchar(500), valor numeric(15,2))
LANGUAGE sql STABLE AS $$
  SELECT 1, 'RECEITAS'::varchar(20),
         (CASE WHEN p.ped_cd_avistaaprazo = 2 THEN 'PEDIDOS A PRAZO' ELSE 'PEDIDOS A VISTA' END)::varchar(500),
         p.ped_vl_valorliquido::numeric(15,2)
    FROM public.pedido p
   WHERE p.ped_cd_empresa = p_empresa
     AND p.ped_dt_emissao BETWEEN p_inicio AND p_fim
     AND coalesce(p.ped_fl_status, '') <> 'C'
     AND coalesce(p.ped_fl_statusfinanceiro, 'N') <> 'N'
  UNION ALL
  SELECT m.codtipooperacao, m.tipooperacao, m.descricaoconta::varchar(500), m.valor
    FROM relatorio.dre_movimentos(p_empresa, p_inicio, p_fim) m
   WHERE m.codtipooperacao <> 1
  UNION ALL
  SELECT 2, 'CMV-NFE'::varchar(20), 'CUSTO DAS MERCADORIAS VENDIDAS (NF-E)'::varchar(500), c.valor
    FROM relatorio.dre_cmv_nfe(p_empresa, p_inicio, p_fim) c;
$$;

-- One line per movement, with its origin and date; the cost of goods sold one line per note.
CREATE OR REPLACE FUNCTION relatorio.relacao_demonstrativo_resultado_dre_analitico(p_empresa integer, p_inicio date,
                                                                                   p_fim date)
RETURNS TABLE (codtipooperacao integer, tipooperacao varchar(20), descricao varchar(500), valor numeric(15,2),
               descricaomovimento varchar(60), codmovimento integer, datacompetencia date)
LANGUAGE sql STABLE AS $$
  SELECT m.codtipooperacao, m.tipooperacao, m.descricao, m.valor, m.descricaomovimento, m.codmovimento,
         m.datacompetencia
    FROM relatorio.dre_movimentos(p_empresa, p_inicio, p_fim) m
  UNION ALL
  SELECT 2, 'CMV-NFE'::varchar(20), c.descricao, c.valor, 'CMV NF-E'::varchar(60), 8, c.datacompetencia
    FROM relatorio.dre_cmv_nfe(p_empresa, p_inicio, p_fim) c;
$$;

-- The economic result: per month, the amounts of each level-3 account under a level-2 parent that
-- carries an economic-result group (1 gross revenue, 2 tax deductions, 4 cost of goods, 5 expenses,
-- 7 shared administration). The dialog computes lines 3, 6 and 8 itself.
CREATE OR REPLACE VIEW relatorio.relacao_resultado_economico AS
  SELECT pai.plc_cd_grupo_resultado_economico::integer AS codresultadoeconomico,
         (CASE pai.plc_cd_grupo_resultado_economico WHEN 1 THEN 'RECEITA BRUTA' WHEN 2 THEN 'DEDUÇÃO DE IMPOSTO'
                                                    WHEN 4 THEN 'C.P.V' WHEN 5 THEN 'DESPESAS'
                                                    WHEN 7 THEN 'RATEIO ADMINISTRATIVO' END)::varchar(30)
             AS resultadoeconomico,
         pai.plc_ds_plano_conta::varchar(60) AS descricaoplanopai,
         p.plc_cd_plano_conta::integer AS codoperacao,
         extract(month FROM m.com_dt_conta_movimento)::integer AS mesoperacao,
         extract(year FROM m.com_dt_conta_movimento)::integer AS anooperacao,
         p.plc_ds_plano_conta::varchar(60) AS descicaoplanocontas,
         sum(CASE WHEN (m.com_fl_tipo = 'C') = (pai.plc_cd_grupo_resultado_economico = 1)
                  THEN m.com_vl_conta_movimento ELSE -m.com_vl_conta_movimento END)::numeric(15,2) AS valor,
         m.com_cd_empresa::integer AS codempresa
    FROM public.conta_movimento m
    JOIN public.plano_conta p ON p.plc_cd_plano_conta = m.com_cd_plano_contas
    JOIN public.plano_conta pai ON pai.plc_cd_empresa = p.plc_cd_empresa AND pai.plc_cd_nivel = 2
                               AND pai.plc_ds_codigo_plano = split_part(p.plc_ds_codigo_plano, '.', 1) || '.' ||
                                                             split_part(p.plc_ds_codigo_plano, '.', 2)
   WHERE pai.plc_cd_grupo_resultado_economico IN (1, 2, 4, 5, 7)
     AND coalesce(m.com_fl_estornado, 'N') = 'N'
     AND coalesce(m.com_fl_doc_origem, '') <> 'F'
     AND p.plc_cd_nivel = 3
   GROUP BY 1, 2, 3, 4, 5, 6, 7, 9;
