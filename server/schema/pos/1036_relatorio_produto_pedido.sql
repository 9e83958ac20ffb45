-- The sales orders' lines with what the product reports filter and group them by.

-- One row per order item. STATUS is "Cancelado" for an item or an order that was cancelled, which
-- the window leaves out unless asked, and "Normal" otherwise. VALORTOTAL is the gross, quantity
-- times unit value. The issue date and the cash desk's opening date are days, so a period takes
-- the whole of its last day. CODDESTINATARIO is the recipient's key, CODEXVENDEDOR the seller's
-- external code, SUBGRUPOPRODUTO, CODMARCA and CODFABRICANTE the product's keys; the terminal and
-- shift are those of the order's cash desk. TAG is the product's comma-separated tag list.
CREATE OR REPLACE VIEW relatorio.relacao_produto_pedido AS
  SELECT p.ped_cd_numeropedido AS numeropedido,
         coalesce(p.ped_cd_tipodocumento, 0) AS vinculodocumento,
         p.ped_cd_empresa AS codempresa,
         pr.pro_cd_produto AS codproduto,
         pr.pro_cd_codigo_externo AS codexproduto,
         pr.pro_ds_nome::varchar(120) AS nomeproduto,
         g.gru_cd_grupo AS codgrupo,
         g.gru_cd_codigo_externo AS codexgrupo,
         g.gru_ds_grupo::varchar(60) AS nomegrupo,
         pr.pro_cd_subgrupo AS subgrupoproduto,
         pr.pro_cd_marca AS codmarca,
         coalesce(m.mar_ds_marca, '')::varchar(60) AS nomemarca,
         pr.pro_cd_fabricante AS codfabricante,
         coalesce(i.pei_vl_valorunitario, 0) AS valorunitario,
         (CASE WHEN coalesce(i.pei_fl_cancelado, 'N') = 'S' OR coalesce(p.ped_fl_status, 'N') = 'C'
               THEN 'Cancelado' ELSE 'Normal' END)::varchar(15) AS status,
         p.ped_fl_statusfinanceiro::varchar(1) AS statusfinanceiro,
         coalesce(pr.pro_ds_referencia, '')::varchar(20) AS referenciaproduto,
         coalesce(i.pei_vl_quantidade, 0) AS quantidade,
         coalesce(i.pei_vl_quantidade, 0) * coalesce(i.pei_vl_valorunitario, 0) AS valortotal,
         coalesce(i.pei_vl_desconto, 0) AS desconto,
         coalesce(i.pei_vl_valorliquido, 0) AS valorliquido,
         p.ped_cd_destinatario AS coddestinatario,
         coalesce(d.pes_ds_nome, '')::varchar(60) AS nomedestinatario,
         p.ped_dt_emissao::date AS dataemissao,
         c.cai_dt_abertura::date AS dataabertura,
         c.cai_cd_pdv AS codpdv,
         c.cai_cd_turno AS turnopdv,
         v.pes_cd_codigo_externo AS codexvendedor,
         coalesce(pr.pro_ds_tag, '')::varchar(200) AS tag
    FROM public.pedido p
    JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido
    JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
    JOIN public.grupo g ON g.gru_cd_grupo = pr.pro_cd_grupo
    LEFT JOIN public.marca m ON m.mar_cd_marca = pr.pro_cd_marca
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = p.ped_cd_destinatario
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = p.ped_cd_vendedor
    LEFT JOIN caixa.caixa c ON c.cai_cd_caixa = p.ped_cd_caixa AND coalesce(p.ped_cd_caixa, 0) <> 0;
