-- The NF-e window's list: one row per note of a company and environment, searched by issue date,
-- number, recipient, kind and status. A note that references several documents shows the first
-- one it was given.

-- The list opens on the last days of the company's environment; the number filter stays on the
-- same columns.
CREATE INDEX IF NOT EXISTS nfe_empresa_ambiente_emissao
  ON public.nfe (nfe_cd_empresa, nfe_fl_ambiente, nfe_dt_dhemi);
CREATE INDEX IF NOT EXISTS nfe_empresa_ambiente_numero
  ON public.nfe (nfe_cd_empresa, nfe_fl_ambiente, nfe_cd_numeronfe);

CREATE OR REPLACE VIEW public.pesquisanfe AS
  SELECT n.nfe_cd_nfe AS codigo,
         p.pes_ds_nome AS nomedestinatario,
         n.nfe_cd_numeronfe AS numero,
         n.nfe_cd_serie AS serie,
         n.nfe_dt_dhemi AS datahoraemisao,
         n.nfe_vl_totalnota AS valortotal,
         n.nfe_fl_status AS status,
         n.nfe_cd_finalidadenf AS tiponfe,
         n.nfe_cd_empresa AS codempresa,
         (SELECT r.nrf_ds_chave
            FROM public.nfe_nfereferenciada r
           WHERE r.nrf_cd_nfe = n.nfe_cd_nfe
           ORDER BY r.nrf_cd_nfe_nfereferenciada
           LIMIT 1) AS chavenfereferenciada,
         n.nfe_fl_ambiente AS ambiente,
         n.nfe_ds_chaveacesso AS chaveacesso,
         n.nfe_fl_nfeviapedido AS nfeviapedido,
         n.nfe_fl_nfeviaordemservico AS nfeviaordemservico,
         n.nfe_fl_nfeviaprodutoperda AS nfeviaprodutoperda,
         n.nfe_fl_nfeviaconsignacao AS nfeviaconsignacao,
         n.nfe_fl_nfeviaprodutodevolucao AS nfeviaprodutodevolucao
    FROM public.nfe n
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfe_cd_destinatario;
