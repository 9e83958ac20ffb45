-- The church's contributions per day and offering type, with their cash and card parts.

-- A contribution's gift lines go with it: a session reaches the lines of its company's
-- contributions. A contribution is stored unprinted.
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai)
VALUES ('public.contribuicao_membro', 'P', 'com_cd_contribuicao', 'public.contribuicao', 'con_cd_contribuicao')
ON CONFLICT (tet_ds_tabela) DO NOTHING;
CREATE INDEX IF NOT EXISTS contribuicao_membro_contribuicao ON public.contribuicao_membro (com_cd_contribuicao);
ALTER TABLE public.contribuicao ALTER COLUMN con_fl_impresso SET DEFAULT 'N';

-- One row per gift line. STATUS is the contribution's ('A' in progress, 'F' finalised);
-- CODCENTROCUSTO is the offering type's cost centre. A line's whole value counts as cash
-- (FORMAPAGAMENTO 0) or card (1).
CREATE OR REPLACE VIEW relatorio.relacao_contribuicao AS
  SELECT c.con_dt_contribuicao::date AS datacontribuicao,
         coalesce(t.tip_ds_descricao, '')::varchar(60) AS tipooferta,
         coalesce(m.com_vl_contribuicao, 0) AS valorcontribuicao,
         CASE WHEN m.com_cd_formapagamento = 0 THEN coalesce(m.com_vl_contribuicao, 0) ELSE 0 END
           AS valorcontribuicaodinheiro,
         CASE WHEN m.com_cd_formapagamento = 1 THEN coalesce(m.com_vl_contribuicao, 0) ELSE 0 END
           AS valorcontribuicaocartao,
         c.con_cd_empresa AS codempresa,
         c.con_fl_situacao::varchar(1) AS status,
         t.tip_cd_centro_custo AS codcentrocusto,
         m.com_cd_tipo_oferta AS codtipooferta
    FROM public.contribuicao c
    JOIN public.contribuicao_membro m ON m.com_cd_contribuicao = c.con_cd_contribuicao
    LEFT JOIN public.tipo_oferta t ON t.tip_cd_tipo_oferta = m.com_cd_tipo_oferta;
