-- The fleet's registers come under the row rules: a vehicle, vehicle type, trip, fuelling or toll is
-- its company's. The trips' details, a vehicle's linked vehicles and a type's axles follow their
-- parent row, so another company's trip tells nothing through them either.
INSERT INTO public.tenancia_tabela (tet_ds_tabela, tet_fl_escopo, tet_ds_coluna, tet_ds_pai, tet_ds_chave_pai) VALUES
  ('public.controleviagens_veiculo', 'P', 'cvv_cd_controleviagens', 'public.controleviagens', 'con_cd_controleviagens'),
  ('public.controleviagens_motorista', 'P', 'cvm_cd_controleviagens', 'public.controleviagens', 'con_cd_controleviagens'),
  ('public.controleviagens_abastecimento', 'P', 'cva_cd_controleviagens', 'public.controleviagens',
   'con_cd_controleviagens'),
  ('public.controleviagens_pedagio', 'P', 'cvp_cd_controleviagens', 'public.controleviagens', 'con_cd_controleviagens'),
  ('public.controleviagens_mercadoria', 'P', 'cme_cd_controleviagens', 'public.controleviagens',
   'con_cd_controleviagens'),
  ('public.controleviagens_nf', 'P', 'vnf_cd_controleviagens', 'public.controleviagens', 'con_cd_controleviagens'),
  ('public.controleviagens_nfe', 'P', 'vfe_cd_controleviagens', 'public.controleviagens', 'con_cd_controleviagens'),
  ('public.controleviagens_nfoutros', 'P', 'vno_cd_controleviagens', 'public.controleviagens', 'con_cd_controleviagens'),
  ('public.veiculo_vinculado', 'P', 'vvi_cd_veiculo', 'public.veiculo', 'vei_cd_veiculo'),
  ('public.eixo_veiculo', 'P', 'eix_cd_tipo_veiculo', 'public.tipo_veiculo', 'tpv_cd_tipo_veiculo')
ON CONFLICT (tet_ds_tabela) DO NOTHING;
UPDATE public.tenancia_tabela SET tet_fl_ativa = 'S'
 WHERE tet_ds_tabela IN ('public.veiculo', 'public.tipo_veiculo', 'public.controleviagens', 'public.abastecimento',
                         'public.pedagio')
    OR tet_ds_pai IN ('public.veiculo', 'public.tipo_veiculo', 'public.controleviagens');
