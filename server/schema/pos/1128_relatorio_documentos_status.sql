-- Goods transferred by NF-e with the inbound note they came from; sales of products during their
-- promotions; and the NFC-e (1) and NF-e (2) per status. A document whose access key another
-- already carries is counted once by the status list; the duplicate checks return the further
-- copies of each key, so both together count every row.
CREATE OR REPLACE VIEW relatorio.relacao_transferencia_mercadoria_nfe AS
SELECT d.pes_ds_nome::varchar(60) AS nomedestinatario, p.pro_cd_codigo_externo AS codexproduto,
       p.pro_ds_nome::varchar(120) AS nomeproduto, t.pte_qt_quantidade::float8 AS quantidade,
       e.nen_cd_numero AS numeronforigem, coalesce(n.nfe_dt_dhemi::date, t.pte_dt_emissao::date) AS dataemissao,
       coalesce(n.nfe_cd_empresa, t.pte_cd_empresa) AS codempresa, n.nfe_cd_destinatario AS coddestinatario,
       t.pte_cd_produto AS codproduto
  FROM public.produto_transferencia_notaentrada t
  JOIN public.produto p ON p.pro_cd_produto = t.pte_cd_produto
  LEFT JOIN public.nfe n ON n.nfe_cd_nfe = t.pte_cd_nfe
  LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = n.nfe_cd_destinatario
  LEFT JOIN public.nota_entrada e ON e.nen_cd_nota_entrada = t.pte_cd_nota_entrada;

-- Order lines of a product sold on a day inside one of its promotions, with that promotion's days.
CREATE OR REPLACE FUNCTION relatorio.relacao_vendas_produto_promocional(p_empresa bigint)
RETURNS TABLE (codexproduto bigint, nomeproduto varchar(120), codexgrupo bigint, nomegrupo varchar(60),
               valorunitario numeric, quantidade numeric, valordesconto numeric, valortotal numeric,
               datainicial date, datafinal date, dataemissao date, codproduto bigint, codgrupo bigint)
LANGUAGE sql STABLE AS $$
  SELECT p.pro_cd_codigo_externo::bigint, p.pro_ds_nome::varchar(120), g.gru_cd_codigo_externo::bigint,
         g.gru_ds_grupo::varchar(60), round(coalesce(i.pei_vl_valorunitario, 0)::numeric, 2),
         coalesce(i.pei_vl_quantidade, 0)::numeric, round(coalesce(i.pei_vl_desconto, 0)::numeric, 2),
         round(coalesce(i.pei_vl_valorliquido, 0)::numeric, 2), r.prp_dt_iniciopromocao::date,
         r.prp_dt_finalpromocao::date, o.ped_dt_emissao::date, p.pro_cd_produto::bigint, g.gru_cd_grupo::bigint
    FROM public.pedido o
    JOIN public.pedido_item i ON i.pei_cd_pedido = o.ped_cd_pedido AND coalesce(i.pei_fl_cancelado, 'N') <> 'S'
    JOIN public.produto p ON p.pro_cd_produto = i.pei_cd_produto
    LEFT JOIN public.grupo g ON g.gru_cd_grupo = p.pro_cd_grupo
    JOIN public.produto_precopromocional r ON r.prp_cd_produto = i.pei_cd_produto
                                          AND o.ped_dt_emissao::date BETWEEN r.prp_dt_iniciopromocao::date
                                                                         AND r.prp_dt_finalpromocao::date
   WHERE o.ped_cd_empresa = p_empresa AND coalesce(o.ped_fl_status, 'N') <> 'C'
$$;

CREATE OR REPLACE FUNCTION relatorio.status_documento_fiscal(p_letra text) RETURNS varchar(30)
LANGUAGE sql IMMUTABLE AS $$
  SELECT (CASE coalesce(p_letra, '') WHEN 'A' THEN 'AUTORIZADO' WHEN 'C' THEN 'CANCELADO'
                                    WHEN 'G' THEN 'AGUARDANDO AUTORIZAÇÃO' WHEN 'O' THEN 'CONTINGÊNCIA'
                                    WHEN 'D' THEN 'DENEGADA' WHEN 'I' THEN 'INUTILIZADA'
                                    ELSE 'NÃO PROCESSADO' END)::varchar(30)
$$;

-- Every NFC-e and NF-e with its place among the documents of its key (1: the first).
CREATE OR REPLACE VIEW relatorio.documento_fiscal_copias AS
SELECT x.*, row_number() OVER (PARTITION BY x.tipodocumento, x.codempresa, coalesce(x.chaveacesso, x.codigo::text)
                               ORDER BY x.codigo) AS copia
  FROM (SELECT 1 AS tipodocumento, c.nfc_cd_nfce AS codigo, c.nfc_cd_empresa AS codempresa,
               c.nfc_dh_emissao::date AS dataemissao, c.nfc_ds_chaveacesso::varchar(44) AS chaveacesso,
               relatorio.status_documento_fiscal(c.nfc_fl_status) AS status,
               coalesce(c.nfc_vl_totalnota, 0)::float8 AS valortotal
          FROM public.nfce c
        UNION ALL
        SELECT 2, n.nfe_cd_nfe, n.nfe_cd_empresa, n.nfe_dt_dhemi::date, n.nfe_ds_chaveacesso::varchar(44),
               relatorio.status_documento_fiscal(n.nfe_fl_status), coalesce(n.nfe_vl_totalnota, 0)::float8
          FROM public.nfe n
         WHERE coalesce(n.nfe_cd_modelo, 55) = 55) x;

CREATE OR REPLACE VIEW relatorio.relacao_documentofiscal_status AS
SELECT tipodocumento, status::varchar(100) AS status, 1 AS quantidade, valortotal, codempresa, dataemissao
  FROM relatorio.documento_fiscal_copias
 WHERE copia = 1;

CREATE OR REPLACE FUNCTION relatorio.relacao_duplicidade(p_tipo integer, p_empresa bigint, p_inicio date, p_fim date)
RETURNS TABLE (status varchar(30), chaveacesso varchar(44), quantidade integer, valortotal float8)
LANGUAGE sql STABLE AS $$
  SELECT c.status, c.chaveacesso, count(*)::integer, sum(c.valortotal)
    FROM relatorio.documento_fiscal_copias c
   WHERE c.tipodocumento = p_tipo AND c.codempresa = p_empresa AND c.copia > 1
     AND c.dataemissao BETWEEN p_inicio AND p_fim AND c.chaveacesso IS NOT NULL
   GROUP BY 1, 2
   ORDER BY 2
$$;

CREATE OR REPLACE FUNCTION relatorio.relacao_duplicidade_nfce(p_empresa bigint, p_inicio date, p_fim date)
RETURNS TABLE (status varchar(30), chaveacesso varchar(44), quantidade integer, valortotal float8)
LANGUAGE sql STABLE AS $$ SELECT * FROM relatorio.relacao_duplicidade(1, p_empresa, p_inicio, p_fim) $$;

CREATE OR REPLACE FUNCTION relatorio.relacao_duplicidade_nfe(p_empresa bigint, p_inicio date, p_fim date)
RETURNS TABLE (status varchar(30), chaveacesso varchar(44), quantidade integer, valortotal float8)
LANGUAGE sql STABLE AS $$ SELECT * FROM relatorio.relacao_duplicidade(2, p_empresa, p_inicio, p_fim) $$;
