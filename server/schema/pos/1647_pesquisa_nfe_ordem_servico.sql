-- The NF-e window's list names the service order a note was made from: the order's number, looked
-- up per listed note by the note it generated (the first order, should two point at one note).

CREATE INDEX IF NOT EXISTS ordem_servico_nfe_gerada ON public.ordem_servico (ors_cd_codnfe);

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
         n.nfe_fl_nfeviaprodutodevolucao AS nfeviaprodutodevolucao,
         (SELECT o.ors_cd_numero_ordem_servico
            FROM public.ordem_servico o
           WHERE o.ors_cd_codnfe = n.nfe_cd_nfe
           ORDER BY o.ors_cd_ordem_servico
           LIMIT 1) AS numeroordemservico
    FROM public.nfe n
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfe_cd_destinatario;
