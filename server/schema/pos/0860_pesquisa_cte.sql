-- The CT-e window's list: one row per document of a company and environment, searched by issue
-- date, number, kind and status. A substitute shows the number of the first document it
-- substitutes; complements and annulments carry the keys the list takes their origin's number from.

-- The list opens on the last days of the company's environment; the number filter stays on the
-- same columns.
CREATE INDEX IF NOT EXISTS cte_empresa_ambiente_emissao
  ON public.cte (cte_cd_empresa, cte_fl_ambiente, cte_dt_dhemi);
CREATE INDEX IF NOT EXISTS cte_empresa_ambiente_numero
  ON public.cte (cte_cd_empresa, cte_fl_ambiente, cte_cd_nct);
CREATE INDEX IF NOT EXISTS cte_info_contribuinte_cte
  ON public.cte_info_contribuinte (icc_cd_cte);

-- Read with the reader's own rights, so a company sees only its own documents.
CREATE OR REPLACE VIEW public.pesquisacte WITH (security_invoker = true) AS
  SELECT c.cte_cd_cte AS codigo,
         c.cte_cd_serie AS serie,
         c.cte_cd_nct AS numero,
         r.pes_ds_nome AS nomeremetente,
         d.pes_ds_nome AS nomedestinatario,
         c.cte_dt_dhemi AS datahoraemisao,
         c.cte_vl_vfrete AS valorfrete,
         c.cte_cd_tpcte AS tipocte,
         c.cte_fl_status AS status,
         c.cte_fl_faturado AS faturado,
         c.cte_cd_empresa AS codempresa,
         c.cte_fl_ambiente AS ambiente,
         c.cte_ds_chave AS chave,
         c.cte_ds_refcteanu AS chavecteanulacao,
         v.cte_ds_chave AS chavectevinculado,
         (SELECT s.cte_cd_nct
            FROM public.cte_info_contribuinte i
            JOIN public.cte s ON s.cte_cd_cte = i.icc_cd_cte_susbstituicao
           WHERE i.icc_cd_cte = c.cte_cd_cte
           ORDER BY i.icc_cd_info_contribuinte
           LIMIT 1) AS numeroctesubstituto
    FROM public.cte c
    LEFT JOIN public.pessoa r ON r.pes_cd_pessoa = c.cte_cd_rem
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = c.cte_cd_dest
    LEFT JOIN public.cte v ON v.cte_cd_cte = c.cte_cd_cte_vinculado;
