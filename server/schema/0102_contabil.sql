-- The instalments of receivables and payables with their settlements, as the Alterdata export
-- reads them. The finance data model (receivables, payables, settlements) has not landed yet: the
-- view keeps its columns and answers no row until a later file replaces its body.
CREATE VIEW public.alterdatalacamentomanual AS
SELECT NULL::varchar(1) AS duplicata_tipo_movimento,
       NULL::varchar(30) AS duplicata_numero,
       NULL::numeric(18, 2) AS duplicata_valor,
       NULL::date AS duplicata_data,
       NULL::date AS duplicata_data_vencimento,
       NULL::varchar(18) AS duplicata_cpf_cnpj_participante,
       NULL::varchar(20) AS baixa_tipo,
       NULL::date AS baixa_data,
       NULL::date AS baixa_data_contabil,
       NULL::numeric(18, 2) AS baixa_valor,
       NULL::text AS baixa_observacao,
       NULL::varchar(30) AS baixa_lanc_auto,
       NULL::numeric(18, 2) AS baixa_valor_lanc_auto,
       NULL::varchar(30) AS baixa_lanc_auto_juros,
       NULL::numeric(18, 2) AS baixa_valor_juros,
       NULL::varchar(30) AS baixa_lanc_auto_iof,
       NULL::numeric(18, 2) AS baixa_valor_iof,
       NULL::varchar(30) AS baixa_lanc_auto_desconto,
       NULL::numeric(18, 2) AS baixa_valor_desconto,
       NULL::varchar(30) AS baixa_centro_de_custo,
       NULL::integer AS duplicata_numeronota,
       NULL::varchar(5) AS duplicata_modelo,
       NULL::varchar(100) AS duplicata_nome_participante,
       NULL::varchar(5) AS duplicata_serie,
       NULL::date AS dataperiodo,
       NULL::integer AS codempresa,
       NULL::varchar(1) AS baixado,
       NULL::integer AS codigoconta
WHERE false;
