-- The grid products' lines of the sales orders, one row per order item sold by size and colour.

-- An item counts only when it names its grid entry; the entry's description follows the product's
-- name, so two entries of one product print as two products. STATUS is "Cancelado" for an item or
-- an order that was cancelled, which the window leaves out unless asked. VALORTOTAL is the gross,
-- quantity times unit value. The issue date and the cash desk's opening date are days, so a period
-- takes the whole of its last day. CODDESTINATARIO is the recipient's key and CODEXVENDEDOR the
-- seller's external code; the terminal and shift are those of the order's cash desk.
CREATE OR REPLACE VIEW relatorio.relacao_produto_grade_pedido AS
  SELECT p.ped_cd_numeropedido AS numeropedido,
         coalesce(p.ped_cd_tipodocumento, 0) AS vinculodocumento,
         p.ped_cd_empresa AS codempresa,
         pr.pro_cd_produto AS codproduto,
         pr.pro_cd_codigo_externo AS codexproduto,
         (pr.pro_ds_nome || coalesce(' ' || nullif(trim(gd.pgr_ds_descricao), ''), ''))::varchar(120) AS nomeproduto,
         g.gru_cd_grupo AS codgrupo,
         g.gru_cd_codigo_externo AS codexgrupo,
         g.gru_ds_grupo::varchar(60) AS nomegrupo,
         coalesce(i.pei_vl_valorunitario, 0) AS valorunitario,
         (CASE WHEN coalesce(i.pei_fl_cancelado, 'N') = 'S' OR coalesce(p.ped_fl_status, 'N') = 'C'
               THEN 'Cancelado' ELSE 'Normal' END)::varchar(15) AS status,
         p.ped_fl_statusfinanceiro::varchar(1) AS statusfinanceiro,
         coalesce(i.pei_vl_quantidade, 0) AS quantidade,
         coalesce(i.pei_vl_quantidade, 0) * coalesce(i.pei_vl_valorunitario, 0) AS valortotal,
         coalesce(i.pei_vl_desconto, 0) AS desconto,
         coalesce(i.pei_vl_valorliquido, 0) AS valorliquido,
         p.ped_cd_destinatario AS coddestinatario,
         p.ped_dt_emissao::date AS dataemissao,
         c.cai_dt_abertura::date AS dataabertura,
         c.cai_cd_pdv AS codpdv,
         c.cai_cd_turno AS turnopdv,
         v.pes_cd_codigo_externo AS codexvendedor
    FROM public.pedido p
    JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido
    JOIN public.produto_grade gd ON gd.pgr_cd_grd = i.pei_cd_produto_grade
    JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
    JOIN public.grupo g ON g.gru_cd_grupo = pr.pro_cd_grupo
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = p.ped_cd_vendedor
    LEFT JOIN caixa.caixa c ON c.cai_cd_caixa = p.ped_cd_caixa AND coalesce(p.ped_cd_caixa, 0) <> 0;
