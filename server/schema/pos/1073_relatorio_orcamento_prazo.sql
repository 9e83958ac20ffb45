-- The quotations' net value per payment term.

-- One row per quotation with its term's key and description (empty when it has none). The issue
-- date is a day, so a period takes the whole of its last day.
CREATE OR REPLACE VIEW relatorio.relacao_orcamento_prazo AS
  SELECT o.orc_cd_empresa AS codempresa,
         o.orc_dt_emissao::date AS dataemissao,
         o.orc_cd_prazo AS codprazo,
         coalesce(p.pra_ds_descricao, '')::varchar(60) AS descricaoprazo,
         coalesce(o.orc_vl_valorliquido, 0) AS valorliquido
    FROM public.orcamento o
    LEFT JOIN public.prazo p ON p.pra_cd_prazo = o.orc_cd_prazo;
