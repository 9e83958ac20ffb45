-- The MDF-e reports. relacao_mdfe gives a company's manifests, one row per vehicle and driver they
-- carry (a manifest without either still has its row); its STATUSFILTRO code reads N for a manifest
-- never processed. The traceability view gives one row per manifest, driver, vehicle, CT-e and NF-e
-- of that CT-e; its STATUSDADOMDFE reads G for one never processed.
CREATE OR REPLACE FUNCTION relatorio.relacao_mdfe(p_empresa bigint)
RETURNS TABLE (codigo bigint, numero integer, chave varchar(44), serie integer, modelo integer,
               datahoraemissao timestamp, datahorasaida timestamp, status varchar(30), statusfiltro varchar(1),
               codveiculo bigint, placa varchar(10), descricaoveiculo varchar(120), codmotorista bigint,
               nomemotorista varchar(120), codempresa bigint)
LANGUAGE sql STABLE AS $$
  SELECT m.mdf_cd_mdf::bigint, m.mdf_cd_nmdfe::integer, m.mdf_ds_chave::varchar(44), m.mdf_cd_serie::integer,
         coalesce(m.mdf_cd_modelo, 58)::integer, m.mdf_dt_dhemi::timestamp, m.mdf_dt_dhsaida::timestamp,
         (CASE coalesce(m.mdf_fl_status, 'G') WHEN 'A' THEN 'Autorizado' WHEN 'C' THEN 'Cancelado'
                                             WHEN 'E' THEN 'Encerrado' WHEN 'G' THEN 'Não Processado'
                                             ELSE m.mdf_fl_status END)::varchar(30),
         (CASE coalesce(m.mdf_fl_status, 'G') WHEN 'G' THEN 'N' ELSE m.mdf_fl_status END)::varchar(1),
         v.mdv_cd_veiculo::bigint, ve.vei_ds_placa::varchar(10), ve.vei_ds_descricao::varchar(120),
         d.mdm_cd_motorista::bigint, p.pes_ds_nome::varchar(120), m.mdf_cd_empresa::bigint
    FROM public.mdfe m
    LEFT JOIN public.mdfe_veiculo v ON v.mdv_cd_mdfe = m.mdf_cd_mdf
    LEFT JOIN public.veiculo ve ON ve.vei_cd_veiculo = v.mdv_cd_veiculo
    LEFT JOIN public.mdfe_motorista d ON d.mdm_cd_mdfe = m.mdf_cd_mdf
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = d.mdm_cd_motorista
   WHERE m.mdf_cd_empresa = p_empresa
$$;

-- Positions are the order in which drivers, vehicles, CT-e and NF-e were added to their list.
CREATE OR REPLACE VIEW relatorio.rastreabilidade_doc_mdfe AS
SELECT m.mdf_cd_mdf AS codigodadomdfe, m.mdf_cd_nmdfe AS numerodadomdfe, m.mdf_cd_serie AS seriedadomdfe,
       m.mdf_ds_chave::varchar(44) AS chavedadomdfe, m.mdf_dt_dhemi::date AS dataemissaodadomdfe,
       d.ordem AS ordemmotorista, d.nome::varchar(60) AS nomemotorista, v.ordem AS ordemveiculo,
       v.principal::varchar(1) AS veiculoprincipal, v.placa::varchar(10) AS placaveiculo,
       v.descricao::varchar(80) AS descricaoveiculo, c.ordem AS ordemcte, c.numero AS numerocte,
       c.serie AS seriecte, c.emissao AS dataemissaocte, c.chave::varchar(44) AS chavecte, n.ordem AS ordemnfe,
       n.chave::varchar(44) AS chavenfecte, m.mdf_cd_empresa AS codempresa,
       (CASE coalesce(m.mdf_fl_status, 'G') WHEN 'G' THEN 'G' ELSE m.mdf_fl_status END)::varchar(1) AS statusdadomdfe,
       d.codigo AS codigomotorista, v.codigo AS codigoveiculo
  FROM public.mdfe m
  LEFT JOIN LATERAL (SELECT row_number() OVER (ORDER BY x.mdm_cd_mdm)::integer AS ordem, x.mdm_cd_motorista AS codigo,
                            p.pes_ds_nome AS nome
                       FROM public.mdfe_motorista x
                       LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = x.mdm_cd_motorista
                      WHERE x.mdm_cd_mdfe = m.mdf_cd_mdf) d ON true
  LEFT JOIN LATERAL (SELECT row_number() OVER (ORDER BY x.mdv_cd_mdv)::integer AS ordem, x.mdv_cd_veiculo AS codigo,
                            x.mdv_fl_principal AS principal, e.vei_ds_placa AS placa, e.vei_ds_descricao AS descricao
                       FROM public.mdfe_veiculo x
                       LEFT JOIN public.veiculo e ON e.vei_cd_veiculo = x.mdv_cd_veiculo
                      WHERE x.mdv_cd_mdfe = m.mdf_cd_mdf) v ON true
  LEFT JOIN LATERAL (SELECT row_number() OVER (ORDER BY x.mde_cd_mcte)::integer AS ordem, t.cte_cd_cte AS codigo,
                            t.cte_cd_nct AS numero, t.cte_cd_serie AS serie, t.cte_dt_dhemi::date AS emissao,
                            t.cte_ds_chave AS chave
                       FROM public.mdfe_cte x
                       JOIN public.cte t ON t.cte_cd_cte = x.mde_cd_cte
                      WHERE x.mde_cd_mdfe = m.mdf_cd_mdf) c ON true
  LEFT JOIN LATERAL (SELECT row_number() OVER (ORDER BY x.cfe_cd_cnfe)::integer AS ordem, x.cfe_ds_chave AS chave
                       FROM public.cte_nfe x
                      WHERE x.cfe_cd_cte = c.codigo) n ON true;
