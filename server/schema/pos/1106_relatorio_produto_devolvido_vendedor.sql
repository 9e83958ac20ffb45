-- The products customers brought back, per fiscal document they were sold on: kind 1 for an NF-e,
-- 2 for an NFC-e (the kinds the returns dialog filters on). A return is kept against the note itself
-- (NF-e 1, NFC-e 3) or against the order (2, 4), whose document is then the order's NF-e or NFC-e;
-- an order with no fiscal document is not listed. The seller is the order's, for a note the first
-- order issued on it. The return's day is its date.
CREATE OR REPLACE VIEW relatorio.relacao_produto_devolvido_vendedor AS
WITH devolucao AS (
  SELECT d.prd_cd_empresa AS codempresa, d.prd_dt_datadevolucao::date AS datadevolucao,
         d.prd_cd_produto AS codproduto, coalesce(d.prd_vl_quantidade, 0) AS quantidadedevolvida,
         coalesce(d.prd_vl_valor_unitario, 0) AS valorunitario,
         CASE WHEN d.prd_cd_tipodocumento = 1 THEN 1 WHEN d.prd_cd_tipodocumento = 3 THEN 2
              ELSE o.ped_cd_tipodocumento END AS tipodocumento,
         CASE WHEN d.prd_cd_tipodocumento IN (1, 3) THEN d.prd_cd_codigodocumento
              ELSE o.ped_cd_coddocumento END AS documento,
         o.ped_cd_vendedor AS vendedor
    FROM public.produto_devolucao d
    LEFT JOIN public.pedido o ON d.prd_cd_tipodocumento IN (2, 4) AND o.ped_cd_pedido = d.prd_cd_codigodocumento)
SELECT x.codempresa, x.tipodocumento::integer AS tipodocumento,
       (CASE x.tipodocumento WHEN 1 THEN n.nfe_cd_numeronfe ELSE c.nfc_cd_numero END)::varchar(30) AS numerodocumento,
       x.datadevolucao, x.codproduto, p.pro_cd_codigo_externo AS codexproduto,
       p.pro_ds_nome::varchar(120) AS descricaoproduto, coalesce(x.vendedor, pe.ped_cd_vendedor) AS codvendedor,
       v.pes_ds_nome::varchar(60) AS nomevendedor, x.quantidadedevolvida, x.valorunitario
  FROM devolucao x
  JOIN public.produto p ON p.pro_cd_produto = x.codproduto
  LEFT JOIN public.nfe n ON x.tipodocumento = 1 AND n.nfe_cd_nfe = x.documento
  LEFT JOIN public.nfce c ON x.tipodocumento = 2 AND c.nfc_cd_nfce = x.documento
  LEFT JOIN LATERAL (SELECT o.ped_cd_vendedor
                       FROM public.pedido o
                      WHERE x.vendedor IS NULL AND o.ped_cd_tipodocumento = x.tipodocumento
                        AND o.ped_cd_coddocumento = x.documento
                      ORDER BY o.ped_cd_pedido
                      LIMIT 1) pe ON true
  LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = coalesce(x.vendedor, pe.ped_cd_vendedor)
 WHERE x.tipodocumento IN (1, 2) AND x.documento IS NOT NULL;
