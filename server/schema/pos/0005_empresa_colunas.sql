-- The company row's columns take the names of the company record; rows written under the earlier
-- names keep their values. Each earlier column is copied into its successor (created just before
-- from the mapping) and dropped; a fresh database has none of them.
DO $$
DECLARE
  par text[];
  pares text[][] := ARRAY[
    ['emp_ds_ie', 'emp_ds_inscricaoestadual', 'left(%s, 15)'],
    ['emp_ds_im', 'emp_ds_inscricaomunicipal', 'left(%s, 15)'],
    ['emp_ds_ir', 'emp_ds_inscricao_rural', '%s'],
    ['emp_ds_endereco', 'emp_ds_logradouro', 'left(%s, 80)'],
    ['emp_ds_complemento', 'emp_ds_complementologradouro', '%s'],
    ['emp_ds_telefone', 'emp_ds_fone', '%s'],
    ['emp_dt_inclusao', 'emp_dt_datainclusao', '%s'],
    ['emp_ds_rntrc', 'emp_cd_rntrc', 'CASE WHEN %1$s ~ ''^[0-9]{1,9}$'' THEN %1$s::integer END'],
    ['emp_cd_registroestadual', 'emp_ds_registroestadual', '%s::text'],
    ['emp_fl_taf', '', ''],
    ['emp_cd_tenante', 'emp_cd_grupo_tenante', '%s'],
    ['emp_fl_habilita_edicao_estoque', 'emp_fl_habilitaedicaoestoque', '%s'],
    ['emp_fl_remove_icms_bc_piscofins', 'emp_fl_remove_icms_bc_pis_cofins', '%s'],
    ['emp_dh_consulta_mde', 'emp_ts_consulta_mde', '%s']];
BEGIN
  FOREACH par SLICE 1 IN ARRAY pares LOOP
    IF EXISTS (SELECT 1 FROM information_schema.columns
                WHERE table_schema = 'public' AND table_name = 'empresa' AND column_name = par[1]) THEN
      IF par[2] <> '' THEN
        EXECUTE format('UPDATE public.empresa SET %I = ' || format(par[3], quote_ident(par[1])) ||
                       ' WHERE %I IS NULL', par[2], par[2]);
      END IF;
      EXECUTE format('ALTER TABLE public.empresa DROP COLUMN %I', par[1]);
    END IF;
  END LOOP;
  -- The type of company had an integer column under a flag's name in its first form; the first
  -- development seed still writes that one, and the next seed copies it over.
  ALTER TABLE public.empresa ADD COLUMN IF NOT EXISTS emp_cd_tipoempresa integer;
  UPDATE public.empresa SET emp_fl_tipoempresa = emp_cd_tipoempresa
   WHERE emp_fl_tipoempresa IS NULL AND emp_cd_tipoempresa IS NOT NULL;
END
$$;
