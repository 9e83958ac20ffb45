-- The products of the fiscal documents a company issues: per document, day, group or recipient, its
-- graded NF-e items, and the inputs its composite products consumed.

-- One row per product line of an outbound NF-e (TIPODOCUMENTOFISCAL 1) or NFC-e (2). An NFC-e's
-- shift is that of the cash desk of the first order it was issued for; tip and cover-charge lines
-- carry no product and are left out. DATAEMISSAO is the issue's day.
CREATE OR REPLACE VIEW relatorio.itens_documentos_fiscais_saida AS
  SELECT 1 AS tipodocumentofiscal, n.nfe_cd_empresa AS codempresa, n.nfe_cd_numeronfe::integer AS numerodocumento,
         n.nfe_dt_dhemi::date AS dataemissao, coalesce(n.nfe_fl_status, '')::varchar(1) AS status,
         n.nfe_cd_destinatario AS coddestinatario, i.nit_cd_produto AS codproduto,
         coalesce(i.nit_qt_quantidade, 0) AS quantidade, coalesce(i.nit_vl_unitario, 0) AS valorunitario,
         coalesce(i.nit_vl_total, 0) AS valortotal, coalesce(i.nit_vl_valordesconto, 0) AS valordesconto,
         NULL::integer AS codpdv, NULL::integer AS turnopdv
    FROM public.nfe n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
   WHERE n.nfe_cd_tipooperacaonf = 1 AND n.nfe_cd_modelo::text <> '65' AND i.nit_cd_produto IS NOT NULL
  UNION ALL
  SELECT 2, c.nfc_cd_empresa, c.nfc_cd_numero, c.nfc_dh_emissao::date, coalesce(c.nfc_fl_status, '')::varchar(1),
         c.nfc_cd_destinatario, i.nci_cd_produto, coalesce(i.nci_qt_quantidade, 0), coalesce(i.nci_vl_unitario, 0),
         coalesce(i.nci_vl_total, 0), coalesce(i.nci_vl_desconto, 0), c.nfc_cd_pdv, cx.cai_cd_turno
    FROM public.nfce c
    JOIN public.nfce_item i ON i.nci_cd_nfce = c.nfc_cd_nfce
    LEFT JOIN LATERAL (SELECT p.ped_cd_caixa
                         FROM public.pedido p
                        WHERE p.ped_cd_tipodocumento = 2 AND p.ped_cd_coddocumento = c.nfc_cd_nfce
                        ORDER BY p.ped_cd_pedido
                        LIMIT 1) pe ON true
    LEFT JOIN caixa.caixa cx ON cx.cai_cd_caixa = pe.ped_cd_caixa
   WHERE i.nci_cd_produto IS NOT NULL;

-- The company's document lines with their product, group and recipient. With a supplier, only the
-- products the company bought from it on an inbound invoice.
CREATE OR REPLACE FUNCTION relatorio.relacao_produto_documentofiscal(p_empresa integer, p_fornecedor integer)
RETURNS TABLE (numerodocumento integer, codexproduto integer, nomeproduto varchar, codexgrupo integer,
               nomegrupo varchar, valorunitario numeric, quantidade numeric, valortotal numeric,
               valordesconto numeric, dataemissao date, nomedestinatario varchar, status varchar,
               tipodocumentofiscal integer, codpdv integer, turnopdv integer, coddestinatario integer,
               codgrupo integer, codproduto integer, codfabricante integer, codsubgrupo integer, codmarca integer)
LANGUAGE sql STABLE AS $$
  SELECT x.numerodocumento, pr.pro_cd_codigo_externo, pr.pro_ds_nome::varchar(120), g.gru_cd_codigo_externo,
         coalesce(g.gru_ds_grupo, '')::varchar(60), x.valorunitario, x.quantidade, x.valortotal, x.valordesconto,
         x.dataemissao, coalesce(d.pes_ds_nome, 'CONSUMIDOR FINAL')::varchar(60), x.status, x.tipodocumentofiscal,
         x.codpdv, x.turnopdv, x.coddestinatario, pr.pro_cd_grupo, x.codproduto, pr.pro_cd_fabricante,
         pr.pro_cd_subgrupo, pr.pro_cd_marca
    FROM relatorio.itens_documentos_fiscais_saida x
    JOIN public.produto pr ON pr.pro_cd_produto = x.codproduto
    LEFT JOIN public.grupo g ON g.gru_cd_grupo = pr.pro_cd_grupo
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = x.coddestinatario AND x.coddestinatario > 0
   WHERE x.codempresa = p_empresa
     AND (p_fornecedor IS NULL OR EXISTS (
           SELECT 1 FROM public.nota_entrada ne
             JOIN public.notaentrada_item ni ON ni.nei_cd_nota_entrada = ne.nen_cd_nota_entrada
            WHERE ne.nen_cd_empresa = p_empresa AND ne.nen_cd_fornecedor = p_fornecedor
              AND ni.nei_cd_produto = x.codproduto))
$$;

-- One row per graded item of an NF-e (an item with a grade description). STATUS is fixed-width: a
-- note not yet processed reads as one blank, equal to an empty text; DATAEMISSAO keeps the moment.
CREATE OR REPLACE VIEW relatorio.relacao__produtos_grade_nfe AS
  SELECT n.nfe_cd_numeronfe::integer AS numeronfe, n.nfe_cd_modelo::integer AS modelo,
         n.nfe_cd_serie::integer AS serie, n.nfe_ds_chaveacesso::varchar(44) AS chaveacesso,
         n.nfe_dt_dhemi AS dataemissao, i.nit_cd_produto AS codproduto, pr.pro_cd_codigo_externo AS codexproduto,
         pr.pro_ds_nome::varchar(120) AS descricao, i.nit_ds_gradedescricao::varchar(30) AS descrgrade,
         coalesce(i.nit_qt_quantidade, 0) AS quantidade, coalesce(i.nit_vl_unitario, 0) AS valorunitario,
         coalesce(i.nit_vl_valordesconto, 0) AS valordesconto, coalesce(i.nit_vl_total, 0) AS valortotal,
         coalesce(n.nfe_fl_status, '')::char(1) AS status, n.nfe_cd_empresa AS codempresa
    FROM public.nfe n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
    JOIN public.produto pr ON pr.pro_cd_produto = i.nit_cd_produto
   WHERE coalesce(i.nit_ds_gradedescricao, '') <> '';

-- The inputs the company's sold composite products consumed: per document line of a composite, each
-- input's quantity (the line's quantity times the input's in the composition) and its share of the
-- line's value and discount, in proportion to the inputs' quantities at their prices (alike when
-- every input costs nothing). The group is the input's.
CREATE OR REPLACE FUNCTION relatorio.relacao_vendas_insumo(p_empresa integer)
RETURNS TABLE (codexproduto integer, nomeproduto varchar, codexgrupo integer, nomegrupo varchar,
               quantidade numeric, valordesconto numeric, valortotal numeric, nomecomposto varchar,
               codprodutocomposto integer, dataemissao date, status varchar, tipodocumentofiscal integer,
               codgrupo integer, codproduto integer)
LANGUAGE sql STABLE AS $$
  WITH composicao AS (
    SELECT c.pin_cd_produto_composto AS composto, c.pin_cd_produto_insumo AS insumo,
           coalesce(c.pin_vl_quantidade, 0) AS quantidade,
           coalesce(c.pin_vl_quantidade, 0) * coalesce(pi.pro_vl_preco, 0) AS peso,
           sum(coalesce(c.pin_vl_quantidade, 0) * coalesce(pi.pro_vl_preco, 0))
             OVER (PARTITION BY c.pin_cd_produto_composto) AS pesototal,
           count(*) OVER (PARTITION BY c.pin_cd_produto_composto) AS insumos
      FROM public.produto_insumo c
      JOIN public.produto pi ON pi.pro_cd_produto = c.pin_cd_produto_insumo)
  SELECT pi.pro_cd_codigo_externo, pi.pro_ds_nome::varchar(120), g.gru_cd_codigo_externo,
         coalesce(g.gru_ds_grupo, '')::varchar(60), round(x.quantidade * k.quantidade, 3),
         round(x.valordesconto * k.parte, 2), round(x.valortotal * k.parte, 2), pc.pro_ds_nome::varchar(120),
         x.codproduto, x.dataemissao, x.status, x.tipodocumentofiscal, pi.pro_cd_grupo, k.insumo
    FROM relatorio.itens_documentos_fiscais_saida x
    JOIN (SELECT composto, insumo, quantidade,
                 CASE WHEN pesototal > 0 THEN peso / pesototal ELSE 1.0 / insumos END AS parte
            FROM composicao) k ON k.composto = x.codproduto
    JOIN public.produto pi ON pi.pro_cd_produto = k.insumo
    JOIN public.produto pc ON pc.pro_cd_produto = x.codproduto
    LEFT JOIN public.grupo g ON g.gru_cd_grupo = pi.pro_cd_grupo
   WHERE x.codempresa = p_empresa
$$;
