-- The service orders' search list: each order with its client, totals, states, the plate of its
-- vehicle and the documents made from it.
CREATE OR REPLACE VIEW public.pesquisaordemservico AS
  SELECT o.ors_cd_ordem_servico AS codigo, o.ors_cd_numero_ordem_servico AS numeroordemservico,
         o.ors_dt_emissao AS dataemissao, o.ors_dt_entrega AS dataentrega,
         p.pes_cd_codigo_externo AS codexdestinatario, p.pes_ds_nome AS nomedestinatario,
         o.ors_vl_produtos AS valorprodutos, o.ors_vl_servico AS valorservico, o.ors_vl_desconto AS valordesconto,
         o.ors_vl_valorliquido AS valorliquido, o.ors_fl_status AS status, o.ors_cd_empresa AS codempresa,
         o.ors_fl_statusfinanceiro AS statusfinanceiro, b.bem_ds_placaveiculo AS placaveiculobem,
         COALESCE(o.ors_cd_codnfe, 0) AS codnfegerada, COALESCE(o.ors_cd_codnfse, 0) AS codnfsegerada
    FROM public.ordem_servico o
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = o.ors_cd_destinatario
    LEFT JOIN public.bem b ON b.bem_cd_bem = o.ors_cd_bem;
CREATE INDEX IF NOT EXISTS ordem_servico_empresa_emissao ON public.ordem_servico (ors_cd_empresa, ors_dt_emissao);
