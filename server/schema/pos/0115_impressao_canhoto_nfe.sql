-- The receipt stubs of NF-e printed together: one row per note with the issuer's names in the
-- "received from" text, the note's date, recipient and total, its number and series; the program
-- filters by CODNFE (and the company).
CREATE OR REPLACE VIEW public.impressaocanhotonfe AS
  SELECT n.nfe_cd_nfe AS codnfe,
         n.nfe_cd_empresa AS codempresa,
         ('RECEBEMOS DE ' || coalesce(e.emp_ds_razao, '') ||
          ' OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA INDICADA AO LADO')::text AS recebemosrazao,
         ('RECEBEMOS DE ' || coalesce(e.emp_ds_fantasia, '') ||
          ' OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA INDICADA AO LADO')::text AS recebemosfantasia,
         ('EMISSÃO: ' || to_char(n.nfe_dt_dhemi, 'DD/MM/YYYY') ||
          '   DEST./REM.: ' || coalesce(p.pes_ds_nome, '') ||
          '   VALOR TOTAL: R$ ' || replace(replace(replace(to_char(coalesce(n.nfe_vl_totalnota, 0), 'FM999G999G990D00'),
                                                           ',', '#'), '.', ','), '#', '.'))::text AS dadosnfe,
         n.nfe_cd_numeronfe::text AS numeronfe,
         n.nfe_cd_serie::text AS serienfe
    FROM public.nfe n
    LEFT JOIN public.empresa e ON e.emp_cd_empresa = n.nfe_cd_empresa
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfe_cd_destinatario;
