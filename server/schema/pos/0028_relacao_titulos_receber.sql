-- The receivable titles reports and the renegotiated titles of the title editor. Every view carries
-- the owning company, which its callers filter on.
CREATE SCHEMA IF NOT EXISTS relatorio;

-- One row per title: employees' titles apart from the other customers'.
CREATE OR REPLACE VIEW relatorio.relacao_titulo_receber AS
  SELECT t.tre_cd_empresa AS codempresa,
         t.tre_fl_status AS status,
         t.tre_cd_cliente AS codcliente,
         p.pes_cd_codigo_externo AS codexcliente,
         p.pes_ds_nome AS nomecliente,
         CASE WHEN p.pes_fl_funcionario = 'S' THEN 'FUNCIONÁRIOS' ELSE 'OUTROS' END::varchar(12) AS funcionariosoutros,
         t.tre_dt_titulo_receber AS datamovimento,
         t.tre_dt_vencimento AS datavencimento,
         t.tre_dt_recebimento AS datarecebimento,
         t.tre_vl_titulo_receber AS valortitulo,
         COALESCE(t.tre_vl_recebido, 0) AS valortitulorecebido
    FROM public.titulo_receber t
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = t.tre_cd_cliente;

-- Received titles with what each form of payment brought in.
CREATE OR REPLACE VIEW relatorio.relacao_titulo_receber_pagos_detalhado AS
  SELECT t.tre_cd_titulo_receber AS codigo,
         t.tre_cd_empresa AS codempresa,
         t.tre_fl_status AS status,
         t.tre_ds_numero_titulo AS numerotitulo,
         t.tre_cd_cliente AS codcliente,
         p.pes_cd_codigo_externo AS codexcliente,
         p.pes_ds_nome AS nomecliente,
         t.tre_dt_titulo_receber AS datamovimento,
         t.tre_dt_vencimento AS datavencimento,
         t.tre_dt_recebimento AS datarecebimento,
         t.tre_vl_titulo_receber AS valortitulo,
         (COALESCE(t.tre_cd_parcela, 1) || '/' || COALESCE(t.tre_cd_num_parcelas, 1))::varchar(10) AS parcelas,
         COALESCE(t.tre_vl_valor_dinheiro, 0) AS valordinheiro,
         COALESCE(ch.valor, 0) AS valorcheque,
         COALESCE(ca.valor, 0) AS valorcartao,
         COALESCE(t.tre_vl_valor_pix, 0) AS valopix,
         COALESCE(t.tre_vl_recebido, 0) AS valortotalrecebido
    FROM public.titulo_receber t
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = t.tre_cd_cliente
    LEFT JOIN (SELECT chr_cd_documentogerador AS titulo, sum(chr_vl_valor) AS valor FROM public.cheque_receber
                WHERE chr_fl_tipodocumento = '7' GROUP BY 1) ch ON ch.titulo = t.tre_cd_titulo_receber
    LEFT JOIN (SELECT car_cd_documento AS titulo, sum(car_vl_valor) AS valor FROM public.cartao
                WHERE car_fl_tipodocumento = '7' GROUP BY 1) ca ON ca.titulo = t.tre_cd_titulo_receber
   WHERE t.tre_fl_status = 'R';

-- The titles a renegotiation replaced, for the keys of the titles it generated ("12" or "12,13").
CREATE OR REPLACE FUNCTION public.pesquisatitulosrenegociados(p_titulos text)
RETURNS TABLE (codigo integer, numerotitulo varchar, descricao varchar, datatitulo date, vencimento date,
               valortitulo double precision)
LANGUAGE sql STABLE AS $$
  SELECT t.tre_cd_titulo_receber::integer, t.tre_ds_numero_titulo::varchar, t.tre_ds_titulo_receber::varchar,
         t.tre_dt_titulo_receber, t.tre_dt_vencimento, t.tre_vl_titulo_receber::double precision
    FROM public.titulo_receber t
   WHERE t.tre_cd_titulo_receber IN (
           SELECT unnest(r.trr_tx_titulo_renegociado::integer[])
             FROM public.titulo_receber_renegociado r
            WHERE r.trr_tx_titulo_gerado::integer[] &&
                  ARRAY(SELECT btrim(x)::integer FROM unnest(string_to_array(p_titulos, ',')) x
                         WHERE btrim(x) ~ '^[0-9]+$'))
   ORDER BY t.tre_dt_vencimento, t.tre_cd_titulo_receber
$$;
