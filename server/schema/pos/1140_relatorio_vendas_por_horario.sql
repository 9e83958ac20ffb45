-- The sales of a period by time of day: one row per live line of the live orders, with its order's
-- gross and net values, the sale time and that time grouped into slots of a size in minutes.
-- Without a size (or with one below 1) the grouped time is the sale time itself. An order without
-- a time counts at midnight. The terminal and shift are those of the order's cash desk.

-- The start of the slot of `p_minutos` minutes (counted from midnight) that holds `p_hora`.
CREATE OR REPLACE FUNCTION relatorio.horario_agrupado(p_hora time, p_minutos integer)
RETURNS time
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN coalesce(p_minutos, 0) < 1 THEN p_hora
              ELSE make_interval(secs => floor(extract(epoch FROM p_hora) / (p_minutos::numeric * 60))
                                         * p_minutos * 60)::time END
$$;

CREATE OR REPLACE FUNCTION relatorio.venda_por_horario(p_inicio date, p_fim date, p_minutos integer DEFAULT NULL)
RETURNS TABLE (codempresa integer, codpdv integer, turnopdv integer, numeropedido integer, valorbrutoped numeric,
               valorliquidoped numeric, codproduto integer, nomeproduto varchar, referencia varchar,
               codgrupo integer, nomegrupo varchar, quantvendida numeric, valorvendido numeric,
               valorcusto numeric, horavenda time, horavendaagrupada time)
LANGUAGE sql STABLE AS $$
  SELECT p.ped_cd_empresa::integer, c.cai_cd_pdv::integer, c.cai_cd_turno::integer,
         p.ped_cd_numeropedido::integer, coalesce(p.ped_vl_valorbruto, 0)::numeric,
         coalesce(p.ped_vl_valorliquido, 0)::numeric, pr.pro_cd_produto::integer, pr.pro_ds_nome::varchar,
         pr.pro_ds_referencia::varchar, g.gru_cd_grupo::integer, g.gru_ds_grupo::varchar,
         coalesce(i.pei_vl_quantidade, 0)::numeric, coalesce(i.pei_vl_valorliquido, 0)::numeric,
         coalesce(i.pei_vl_custototal, coalesce(i.pei_vl_quantidade, 0) * coalesce(i.pei_vl_custounitario, 0))::numeric,
         coalesce(p.ped_tm_venda::time, TIME '00:00'),
         relatorio.horario_agrupado(coalesce(p.ped_tm_venda::time, TIME '00:00'), p_minutos)
    FROM public.pedido p
    JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido
    JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
    LEFT JOIN public.grupo g ON g.gru_cd_grupo = pr.pro_cd_grupo
    LEFT JOIN caixa.caixa c ON c.cai_cd_caixa = p.ped_cd_caixa AND coalesce(p.ped_cd_caixa, 0) <> 0
   WHERE p.ped_dt_emissao::date BETWEEN p_inicio AND p_fim
     AND coalesce(p.ped_fl_status, 'N') <> 'C'
     AND coalesce(i.pei_fl_cancelado, 'N') <> 'S'
$$;

-- The complements sold under the live lines of the period: quantity and value (price times
-- quantity), with the sale time grouped as above.
CREATE OR REPLACE FUNCTION relatorio.vendas_por_horario_complemento(p_inicio date, p_fim date, p_minutos integer)
RETURNS TABLE (codempresa integer, codpdv integer, turnopdv integer, horavenda time, horavendaagrupada time,
               nomecomplemento varchar, quantidade numeric, valorcomplemento numeric)
LANGUAGE sql STABLE AS $$
  SELECT p.ped_cd_empresa::integer, k.cai_cd_pdv::integer, k.cai_cd_turno::integer,
         coalesce(p.ped_tm_venda::time, TIME '00:00'),
         relatorio.horario_agrupado(coalesce(p.ped_tm_venda::time, TIME '00:00'), p_minutos),
         x.com_ds_descricao::varchar, coalesce(c.pic_vl_quantidade, 0)::numeric,
         (coalesce(x.com_vl_preco, 0) * coalesce(c.pic_vl_quantidade, 0))::numeric
    FROM public.pedido_item_complemento c
    JOIN public.pedido_item i ON i.pei_cd_pedidoitem = c.pic_cd_pedidoitem
    JOIN public.pedido p ON p.ped_cd_pedido = i.pei_cd_pedido
    JOIN public.complementos x ON x.com_cd_complemento = c.pic_cd_complemento
    LEFT JOIN caixa.caixa k ON k.cai_cd_caixa = p.ped_cd_caixa AND coalesce(p.ped_cd_caixa, 0) <> 0
   WHERE p.ped_dt_emissao::date BETWEEN p_inicio AND p_fim
     AND coalesce(p.ped_fl_status, 'N') <> 'C'
     AND coalesce(i.pei_fl_cancelado, 'N') <> 'S'
$$;
