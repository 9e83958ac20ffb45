-- The manifest window's list: one row per manifest, with its first driver, its traction vehicle's
-- plate and, for a waterway manifest, its vessel; the list opens on the company's environment.
CREATE INDEX IF NOT EXISTS mdfe_empresa_ambiente_numero
  ON public.mdfe (mdf_cd_empresa, mdf_fl_ambiente, mdf_cd_nmdfe);
CREATE INDEX IF NOT EXISTS mdfe_motorista_mdfe ON public.mdfe_motorista (mdm_cd_mdfe);
CREATE INDEX IF NOT EXISTS mdfe_veiculo_mdfe ON public.mdfe_veiculo (mdv_cd_mdfe);
CREATE INDEX IF NOT EXISTS mdfe_aquaviario_mdfe ON public.mdfe_aquaviario (mda_cd_mfe);
CREATE INDEX IF NOT EXISTS mdfe_cte_mdfe ON public.mdfe_cte (mde_cd_mdfe);
CREATE INDEX IF NOT EXISTS mdfe_nfe_mdfe ON public.mdfe_nfe (mde_cd_mdfe);

CREATE OR REPLACE VIEW public.pesquisamdfe AS
  SELECT m.mdf_cd_mdf AS codigo,
         m.mdf_cd_nmdfe AS numero,
         m.mdf_ds_chave AS chaveacesso,
         m.mdf_dt_dhemi AS datahoraemissao,
         m.mdf_cd_serie AS serie,
         m.mdf_fl_status AS status,
         (SELECT p.pes_ds_nome
            FROM public.mdfe_motorista d
            JOIN public.pessoa p ON p.pes_cd_pessoa = d.mdm_cd_motorista
           WHERE d.mdm_cd_mdfe = m.mdf_cd_mdf
           ORDER BY d.mdm_cd_mdm
           LIMIT 1) AS nomemotorista,
         (SELECT v.vei_ds_placa
            FROM public.mdfe_veiculo mv
            JOIN public.veiculo v ON v.vei_cd_veiculo = mv.mdv_cd_veiculo
           WHERE mv.mdv_cd_mdfe = m.mdf_cd_mdf AND mv.mdv_fl_principal = 'S'
           ORDER BY mv.mdv_cd_mdv
           LIMIT 1) AS placaprincipal,
         a.mda_ds_nome_embarcacao AS nomeembarcacao,
         a.mda_cd_tipo_embarcacao AS tipoembarcacao,
         a.mda_cd_numero_viagem AS numeroviagem,
         m.mdf_cd_formaemissao AS formaemissao,
         m.mdf_cd_empresa AS codempresa,
         m.mdf_fl_ambiente AS ambiente
    FROM public.mdfe m
    LEFT JOIN LATERAL (SELECT x.* FROM public.mdfe_aquaviario x WHERE x.mda_cd_mfe = m.mdf_cd_mdf
                        ORDER BY x.mda_cd_mdfe_aquaviario LIMIT 1) a ON true;

-- The NF-e a manifest can carry: the company's notes with their recipient, by environment.
CREATE OR REPLACE VIEW public.pesquisa_inclusao_varias_nfe_mdfe AS
  SELECT n.nfe_cd_nfe AS codigo,
         n.nfe_cd_numeronfe AS numeronfe,
         n.nfe_cd_empresa AS codempresa,
         p.pes_ds_nome AS destinatario,
         n.nfe_dt_dhemi AS dataemissao,
         n.nfe_ds_chaveacesso AS chaveacesso,
         n.nfe_fl_status AS status,
         n.nfe_fl_ambiente AS ambiente
    FROM public.nfe n
    LEFT JOIN public.pessoa p ON p.pes_cd_pessoa = n.nfe_cd_destinatario;
