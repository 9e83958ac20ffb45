-- The fiscal values of invoices per CFOP. Outbound: the authorised NF-e of exit and NFC-e items of a
-- company, environment and period of days (the whole last day counts), with the recipient's
-- document and contributor type ('C', 'I' or 'N'); TIPONFENFCE is 1 for NF-e, 2 for NFC-e.
-- Inbound: the entry notes' items by entry date.

DROP FUNCTION IF EXISTS relatorio.relacao_saida_notas_informacao_cfop(integer, date, date, integer);
CREATE FUNCTION relatorio.relacao_saida_notas_informacao_cfop(p_empresa integer, p_inicio date, p_fim date,
                                                              p_ambiente integer)
RETURNS TABLE (dataemissao date, cfopcodigo varchar, descricaocfop text, numeronf integer, serienf integer,
               cpfcnpj varchar, nomedestinatario varchar, valorcontabil numeric, aliquotaicms numeric,
               valoricms numeric, valorbcicms numeric, valorisento numeric, valoroutro numeric, valoripi numeric,
               modelonf integer, tipocontribuente varchar, coddestinatario integer, tiponfenfce integer,
               codcfop integer)
LANGUAGE sql STABLE AS $$
  SELECT n.nfe_dt_dhemi::date, c.cfo_ds_cfop::varchar, c.cfo_ds_descricao::text, n.nfe_cd_numeronfe::integer,
         n.nfe_cd_serie::integer, coalesce(j.pju_ds_cnpj, f.pfi_ds_cpf, '')::varchar, p.pes_ds_nome::varchar,
         coalesce(i.nit_vl_total, 0)::numeric, coalesce(i.nit_pc_aliquotaicms, 0)::numeric,
         coalesce(i.nit_vl_icms, 0)::numeric, coalesce(i.nit_vl_bcicms, 0)::numeric,
         coalesce(i.nit_vl_isento, 0)::numeric, coalesce(i.nit_vl_outros, 0)::numeric,
         coalesce(i.nit_vl_ipi, 0)::numeric, n.nfe_cd_modelo::integer,
         coalesce(j.pju_fl_tipocontribuinte, f.pfi_fl_tipocontribuinte, 'N')::varchar,
         n.nfe_cd_destinatario::integer, 1, i.nit_cd_cfop::integer
    FROM public.nfe n
    JOIN public.nfe_item i ON i.nit_cd_nfe = n.nfe_cd_nfe
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nit_cd_cfop
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfe_cd_destinatario
    LEFT JOIN public.pessoa_juridica j ON j.pju_cd_pessoa = n.nfe_cd_destinatario
    LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = n.nfe_cd_destinatario
   WHERE n.nfe_cd_empresa = p_empresa AND n.nfe_fl_ambiente = p_ambiente AND n.nfe_fl_status = 'A'
     AND n.nfe_cd_tipooperacaonf = 1
     AND n.nfe_dt_dhemi >= p_inicio AND n.nfe_dt_dhemi < p_fim + 1
  UNION ALL
  SELECT n.nfc_dh_emissao::date, c.cfo_ds_cfop::varchar, c.cfo_ds_descricao::text, n.nfc_cd_numero::integer,
         n.nfc_cd_serie::integer, coalesce(j.pju_ds_cnpj, f.pfi_ds_cpf, '')::varchar, p.pes_ds_nome::varchar,
         coalesce(i.nci_vl_total, 0)::numeric, coalesce(i.nci_pc_icms, 0)::numeric,
         coalesce(i.nci_vl_icms, 0)::numeric, coalesce(i.nci_vl_bcicms, 0)::numeric,
         coalesce(i.nci_vl_isento, 0)::numeric, coalesce(i.nci_vl_outros, 0)::numeric,
         coalesce(i.nci_vl_ipi, 0)::numeric, 65,
         coalesce(j.pju_fl_tipocontribuinte, f.pfi_fl_tipocontribuinte, 'N')::varchar,
         n.nfc_cd_destinatario::integer, 2, i.nci_cd_cfop::integer
    FROM public.nfce n
    JOIN public.nfce_item i ON i.nci_cd_nfce = n.nfc_cd_nfce
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nci_cd_cfop
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfc_cd_destinatario AND n.nfc_cd_destinatario > 0
    LEFT JOIN public.pessoa_juridica j ON j.pju_cd_pessoa = n.nfc_cd_destinatario
    LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = n.nfc_cd_destinatario
   WHERE n.nfc_cd_empresa = p_empresa AND n.nfc_cd_ambiente = p_ambiente AND n.nfc_fl_status = 'A'
     AND n.nfc_dh_emissao >= p_inicio AND n.nfc_dh_emissao < p_fim + 1
$$;

CREATE OR REPLACE VIEW relatorio.relacao_entrada_notas_informacao_cfop AS
  SELECT n.nen_dt_entrada AS dataentrada,
         c.cfo_ds_cfop AS cfopcodigo,
         c.cfo_ds_descricao AS descricaocfop,
         coalesce(i.nei_vl_totalliquido, 0) AS valorcontabil,
         coalesce(i.nei_vl_bcicms, 0) AS valorbcicms,
         coalesce(i.nei_vl_icms, 0) AS valoricms,
         coalesce(i.nei_vl_isento, 0) AS valorisento,
         coalesce(i.nei_vl_outros, 0) AS valoroutro,
         n.nen_cd_empresa AS codempresa,
         n.nen_cd_fornecedor AS codfornecedor,
         coalesce(j.pju_fl_tipocontribuinte, f.pfi_fl_tipocontribuinte, 'N')::varchar(1) AS tipocontribuente,
         i.nei_cd_cfop AS codcfop
    FROM public.nota_entrada n
    JOIN public.notaentrada_item i ON i.nei_cd_nota_entrada = n.nen_cd_nota_entrada
    LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = i.nei_cd_cfop
    LEFT JOIN public.pessoa_juridica j ON j.pju_cd_pessoa = n.nen_cd_fornecedor
    LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = n.nen_cd_fornecedor;
