-- The search lists of the card administrators and of the hand-made customer credits. Every view
-- carries the owning company, which its callers filter on.

CREATE OR REPLACE VIEW public.pesquisa_administradora AS
  SELECT a.adm_cd_administradora AS codigo,
         a.adm_cd_codigo_externo AS codigoexterno,
         a.adm_ds_administradora AS descricao,
         f.pes_ds_nome AS nomefornecedor,
         a.adm_cd_empresa AS codempresa,
         a.adm_fl_ativo AS ativo
    FROM public.administradora a
    LEFT JOIN public.pessoa f ON f.pes_cd_pessoa = a.adm_cd_fornecedor;

-- Only the live manual credits (document kind 1, operation 1, not cancelled), as the credit
-- window lists them.
CREATE OR REPLACE VIEW public.pesquisapessoacreditoempresa AS
  SELECT c.pcr_cd_pessoa_credito AS codigo,
         c.pcr_ds_descricao AS decricao,
         p.pes_cd_codigo_externo AS codexpessoa,
         p.pes_ds_nome AS nomepessoa,
         c.pcr_dt_documento_origem AS dataorigem,
         c.pcr_vl_valor AS valorcredito,
         c.pcr_cd_empresa AS codempresa
    FROM public.pessoa_credito c
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = c.pcr_cd_pessoa
   WHERE c.pcr_cd_tipo_doc_origem = 1 AND c.pcr_cd_tipo = 1 AND coalesce(c.pcr_fl_excluido, 'N') = 'N';
