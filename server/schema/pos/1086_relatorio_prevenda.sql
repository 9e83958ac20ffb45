-- The pre-sales the point-of-sale program launches, item by item, for the pre-sale report.

-- An item goes with its pre-sale: a session reaches the items of the pre-sales of its company.
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai)
VALUES ('public.pre_venda_item', 'P', 'pvi_cd_prevenda', 'public.pre_venda', 'prv_cd_prevenda')
ON CONFLICT (tet_ds_tabela) DO NOTHING;
CREATE INDEX IF NOT EXISTS pre_venda_item_prevenda ON public.pre_venda_item (pvi_cd_prevenda);

-- One row per pre-sale item. CODEXPREVENDA is the pre-sale's number; CODDESTINATARIO and
-- CODVENDEDOR are the persons' keys, null for a pre-sale without one (the terminal writes 0), so
-- a filter on key 0 finds nothing. The gross is quantity times unit value, so a pre-sale sums the
-- same whatever the terminal kept.
CREATE OR REPLACE VIEW relatorio.relacao_prevenda AS
  SELECT p.prv_cd_empresa AS codempresa,
         p.prv_cd_numeroprevenda AS codexprevenda,
         nullif(p.prv_cd_destinatario, 0) AS coddestinatario,
         d.pes_cd_codigo_externo AS codexdestinatario,
         coalesce(d.pes_ds_nome, '')::varchar(60) AS nomedestinatario,
         nullif(p.prv_cd_vendedor, 0) AS codvendedor,
         v.pes_cd_codigo_externo AS codexvendedor,
         coalesce(v.pes_ds_nome, '')::varchar(60) AS nomevendedor,
         p.prv_dt_lancamento::date AS datalancamento,
         coalesce(i.pvi_vl_quantidade, 0) AS quantidade,
         coalesce(i.pvi_vl_valorunitario, 0) AS valorunitario,
         round(coalesce(i.pvi_vl_quantidade, 0) * coalesce(i.pvi_vl_valorunitario, 0), 2) AS valorbruto,
         coalesce(i.pvi_vl_acrescimo, 0) AS valoracrescimo,
         coalesce(i.pvi_vl_desconto, 0) AS valordesconto,
         coalesce(i.pvi_vl_valorliquido, 0) AS valorliquido,
         pr.pro_cd_codigo_externo AS codexproduto,
         pr.pro_ds_nome::varchar(120) AS nomeproduto
    FROM public.pre_venda p
    JOIN public.pre_venda_item i ON i.pvi_cd_prevenda = p.prv_cd_prevenda
    JOIN public.produto pr ON pr.pro_cd_produto = i.pvi_cd_produto
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = p.prv_cd_destinatario
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = p.prv_cd_vendedor;
