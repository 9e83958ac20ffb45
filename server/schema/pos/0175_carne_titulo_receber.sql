-- The payment booklet of the receivable titles window: one stub pair per title, with its number,
-- instalment, dates and values as the customer reads them.
CREATE OR REPLACE VIEW public.pesquisatitulosrecebercarne AS
  SELECT t.tre_cd_titulo_receber AS codinterno,
         t.tre_dt_titulo_receber AS dataemissao,
         t.tre_dt_vencimento AS datavencimento,
         p.pes_ds_nome AS nomecliente,
         t.tre_ds_numero_titulo AS numero,
         CASE WHEN COALESCE(t.tre_cd_num_parcelas, 0) > 1
              THEN COALESCE(t.tre_cd_parcela, 1)::text || '/' || t.tre_cd_num_parcelas::text
              ELSE COALESCE(t.tre_cd_parcela, 1)::text END AS parcela,
         t.tre_vl_titulo_receber AS valor,
         COALESCE(t.tre_vl_acrescimo, 0) AS acrescimo,
         COALESCE(t.tre_vl_desconto, 0) AS desconto,
         COALESCE(t.tre_vl_recebido, 0) AS valorpago,
         t.tre_cd_empresa AS codempresa
    FROM public.titulo_receber t
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = t.tre_cd_cliente;
