-- The receivable titles report filters on whether a title has a bank slip: the list carries the
-- count of its slips (empty when it has none), as the titles window's list does.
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
         COALESCE(t.tre_vl_recebido, 0) AS valortitulorecebido,
         b.numboleto AS boletovinculado
    FROM public.titulo_receber t
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = t.tre_cd_cliente
    LEFT JOIN financeiro.countboletobytitulo b ON b.codtitulo = t.tre_cd_titulo_receber;
