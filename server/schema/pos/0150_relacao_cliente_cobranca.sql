-- Receivable titles per client charged, with the recipient of the order that generated them (none
-- for a title of another origin). The callers filter on the owning company.
CREATE SCHEMA IF NOT EXISTS relatorio;

CREATE OR REPLACE VIEW relatorio.relacao_cliente_cobranca AS
  SELECT t.tre_cd_titulo_receber::integer AS codtitulo,
         t.tre_ds_numero_titulo::varchar(20) AS dstitulo,
         p.ped_cd_numeropedido::integer AS codpedido,
         (COALESCE(t.tre_cd_parcela, 1) || '/' || COALESCE(t.tre_cd_num_parcelas, 1))::varchar(20) AS parcelas,
         t.tre_cd_cliente::integer AS codclititulo,
         c.pes_cd_codigo_externo::integer AS codexclititulo,
         c.pes_ds_nome::varchar(80) AS nomeclititulo,
         COALESCE(NULLIF(pj.pju_ds_cnpj, ''), pf.pfi_ds_cpf)::varchar(20) AS cnpjcpf,
         p.ped_cd_destinatario::integer AS coddestinatario,
         d.pes_cd_codigo_externo::integer AS codexdestinatario,
         d.pes_ds_nome::varchar(80) AS nomedestinatario,
         t.tre_dt_titulo_receber AS datatitulo,
         t.tre_dt_vencimento AS vencimento,
         t.tre_dt_recebimento AS recebimento,
         t.tre_fl_status::varchar(1) AS status,
         t.tre_vl_titulo_receber::double precision AS valor,
         COALESCE(t.tre_vl_recebido, 0)::double precision AS valorrecebido,
         t.tre_cd_empresa::integer AS codempresa
    FROM public.titulo_receber t
    LEFT JOIN public.pessoa c ON c.pes_cd_pessoa = t.tre_cd_cliente
    LEFT JOIN public.pessoa_juridica pj ON pj.pju_cd_pessoa = t.tre_cd_cliente
    LEFT JOIN public.pessoa_fisica pf ON pf.pfi_cd_pessoa = t.tre_cd_cliente
    LEFT JOIN public.pedido p ON t.tre_fl_tipodocumento = '3' AND p.ped_cd_pedido = t.tre_cd_documentogerador
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = p.ped_cd_destinatario;
