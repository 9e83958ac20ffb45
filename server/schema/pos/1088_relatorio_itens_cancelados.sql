-- The order items cancelled, per day and user, and those cancelled on restaurant tables.

-- One row per cancelled order item, under its order's issue day. USUARIOCANCELAMENTO is the name
-- of the user who cancelled it (empty when none was recorded); TURNO is the shift of the cash desk
-- where it was cancelled, else of the order's; CODPRODUTO is the product's key.
CREATE OR REPLACE VIEW relatorio.relacao_itens_cancelados_pedido AS
  SELECT p.ped_dt_emissao::date AS dataemissao,
         pr.pro_cd_codigo_externo AS codexproduto,
         pr.pro_ds_nome::varchar(120) AS descricaoproduto,
         coalesce(u.usu_ds_nome, '')::varchar(60) AS usuariocancelamento,
         coalesce(i.pei_vl_quantidade, 0) AS quantidade,
         p.ped_cd_empresa AS codempresa,
         i.pei_cd_produto AS codproduto,
         coalesce(xc.cai_cd_turno, xp.cai_cd_turno) AS turno
    FROM public.pedido_item i
    JOIN public.pedido p ON p.ped_cd_pedido = i.pei_cd_pedido
    JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
    LEFT JOIN public.usuario u ON u.usu_cd_usuario = i.pei_cd_usuario_cancelamento
    LEFT JOIN caixa.caixa xc ON xc.cai_cd_caixa = i.pei_cd_caixa_cancelamento
    LEFT JOIN caixa.caixa xp ON xp.cai_cd_caixa = p.ped_cd_caixa
   WHERE i.pei_fl_cancelado = 'S';

-- One row per item cancelled on a table. CODIGOPRODUTO is the product's external code, the one
-- users type; CODFUNCIONARIO and NOMEFUNCIONARIO are the cancelling user's person and name; the
-- moment is kept to the second, so cancellations within one second read as one.
CREATE OR REPLACE VIEW relatorio.item_cancelado_mesa AS
  SELECT p.ped_cd_mesa AS mesa,
         pr.pro_cd_codigo_externo AS codigoproduto,
         pr.pro_ds_nome::varchar(120) AS nomeproduto,
         u.usu_cd_pessoa AS codfuncionario,
         coalesce(u.usu_ds_nome, '')::varchar(60) AS nomefuncionario,
         coalesce(i.pei_vl_quantidade, 0) AS quantidade,
         date_trunc('second', i.pei_ts_cancelamento) AS datacancelamento,
         p.ped_cd_empresa AS codempresa
    FROM public.pedido_item i
    JOIN public.pedido p ON p.ped_cd_pedido = i.pei_cd_pedido
    JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
    LEFT JOIN public.usuario u ON u.usu_cd_usuario = i.pei_cd_usuario_cancelamento
   WHERE i.pei_fl_cancelado = 'S' AND coalesce(p.ped_cd_mesa, 0) > 0;
