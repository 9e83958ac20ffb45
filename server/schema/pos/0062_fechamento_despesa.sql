-- The monthly expense closing: the money of each day (what came into and what left the company's
-- accounts, transfers between its own accounts and reversed movements left out), and the list of
-- saved closings. Every view carries the owning company, which its callers filter on.

CREATE OR REPLACE VIEW public.fechamento_despesa_valores AS
  SELECT m.com_cd_empresa AS codempresa,
         m.com_dt_conta_movimento AS datamovimento,
         sum(CASE WHEN m.com_fl_tipo = 'C' THEN m.com_vl_conta_movimento ELSE 0 END) AS totalrecebimento,
         sum(CASE WHEN m.com_fl_tipo = 'D' THEN m.com_vl_conta_movimento ELSE 0 END) AS totalpagamento
    FROM public.conta_movimento m
   WHERE coalesce(m.com_fl_estornado, 'N') = 'N'
     AND coalesce(m.com_fl_doc_origem, '') <> 'F'
   GROUP BY m.com_cd_empresa, m.com_dt_conta_movimento;

CREATE OR REPLACE VIEW public.pesquisafechamentodespesa AS
  SELECT f.fed_cd_fechamento_despesa AS codigo,
         f.fed_dt_fechamento_despesa AS datafechamentodespesa,
         to_char(f.fed_dt_fechamento_despesa, 'MM/YYYY') AS mesanoreferencia,
         f.fed_vl_totalrecebimento AS totalrecebido,
         f.fed_vl_totalpagamento AS totalpagamento,
         f.fed_vl_percent_despesa_mensal AS percentualdespesa,
         f.fed_cd_empresa AS codempresa
    FROM public.fechamento_despesa f;
