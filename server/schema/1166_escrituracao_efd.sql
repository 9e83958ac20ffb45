-- What the EFD ICMS/IPI file reads beside the documents: the accountant, the chart of accounts, the
-- CIAP assets whose credit the month appropriates with the notes that make it up, and the card sales
-- by acquirer.

-- The company's accountant (one per company; the lowest key where several were typed).
CREATE FUNCTION escrituracao.contador(p_empresa integer)
RETURNS TABLE (nome text, cpf text, crc text, cnpj text, cep text, logradouro text, numero text, complemento text,
               bairro text, fone text, fax text, email text, cod_mun integer)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT coalesce(c.con_ds_responsavel, '')::text, regexp_replace(coalesce(c.con_ds_cpf, ''), '\D', '', 'g'),
         coalesce(c.con_ds_crc, '')::text, regexp_replace(coalesce(c.con_ds_cnpj, ''), '\D', '', 'g'),
         regexp_replace(coalesce(c.con_ds_cep, ''), '\D', '', 'g'), coalesce(c.con_ds_logradouro, '')::text,
         coalesce(c.con_ds_numero, '')::text, coalesce(c.con_ds_complementologradouro, '')::text,
         coalesce(c.con_ds_bairro, '')::text, regexp_replace(coalesce(c.con_ds_telefone1, ''), '\D', '', 'g'),
         regexp_replace(coalesce(c.con_ds_telefone2, ''), '\D', '', 'g'), coalesce(c.con_ds_email, '')::text,
         c.con_cd_municipio::integer
    FROM public.contador c
   WHERE c.con_cd_empresa = p_empresa
   ORDER BY c.con_cd_contador
   LIMIT 1;
END
$$;

-- The CIAP assets whose credit is appropriated in the period: a ready asset from the month of its
-- movement, a concluded one from the month of its conclusion, for 48 monthly parcels. `parcela` is the
-- period's parcel (1 in the asset's first month), `movimento` the layout's kind of the month's movement.
CREATE FUNCTION escrituracao.ciap(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (ciap bigint, codigo text, tipo integer, data_mov date, produto bigint, codigo_produto text,
               descricao text, funcao text, cod_ccus text, nome_ccus text, conta text, codigo_ajuste text,
               desc_ajuste text, icms numeric, icms_st numeric, icms_frete numeric, parcela integer, movimento text)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  WITH a AS (
    SELECT c.*, (CASE WHEN c.cia_cd_tipo_ativoimobilizado = 2 THEN coalesce(c.cia_dt_conclusao, c.cia_dt_movimento)
                      ELSE c.cia_dt_movimento END)::date AS dmov
      FROM public.ciap c
     WHERE c.cia_cd_empresa = p_empresa AND c.cia_cd_tipo_ativoimobilizado IN (0, 2)
  ), p AS (
    SELECT a.*, ((extract(year FROM p_inicio) - extract(year FROM a.dmov)) * 12 +
                 extract(month FROM p_inicio) - extract(month FROM a.dmov) + 1)::integer AS parc
      FROM a
  )
  SELECT p.cia_cd_ciap::bigint, coalesce(p.cia_cd_codigo_externo, p.cia_cd_ciap)::text,
         p.cia_cd_tipo_ativoimobilizado::integer, p.dmov, p.cia_cd_prod_ativoimobilizado::bigint,
         coalesce(pr.pro_cd_codigo_externo::text, p.cia_cd_prod_ativoimobilizado::text), coalesce(pr.pro_ds_nome, '')::text,
         coalesce(p.cia_ds_funcao, '')::text, coalesce(cc.cec_cd_codigo_externo::text, p.cia_cd_centro_custo::text, ''),
         coalesce(cc.cec_ds_centro_custo, '')::text, coalesce(pc.pcc_ds_codigo_plano, '')::text,
         coalesce(aj.aap_ds_codigo, '')::text, coalesce(p.cia_ds_desccomplajapurado, '')::text,
         coalesce((SELECT sum(i.cii_vl_valor_icms) FROM public.ciap_item i WHERE i.cii_cd_ciap = p.cia_cd_ciap), 0)::numeric,
         coalesce((SELECT sum(i.cii_vl_valor_icms_st) FROM public.ciap_item i WHERE i.cii_cd_ciap = p.cia_cd_ciap), 0)::numeric,
         coalesce((SELECT sum(i.cii_vl_valor_icms_frete) FROM public.ciap_item i WHERE i.cii_cd_ciap = p.cia_cd_ciap), 0)::numeric,
         p.parc, CASE WHEN p.parc > 1 THEN 'SI' WHEN p.cia_cd_tipo_ativoimobilizado = 2 THEN 'CI' ELSE 'IM' END
    FROM p
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = p.cia_cd_prod_ativoimobilizado
    LEFT JOIN public.centro_custo cc ON cc.cec_cd_centro_custo = p.cia_cd_centro_custo
    LEFT JOIN public.plano_contas_contabil pc ON pc.pcc_cd_pcc = p.cia_cd_plano_contabil
    LEFT JOIN auxiliares.ajuste_apuracao aj ON aj.aap_cd_aap = p.cia_cd_codigoajapurado
   WHERE p.parc BETWEEN 1 AND 48;
END
$$;

-- The note items of the assets whose first parcel falls in the period, with their notes: the
-- documents of the month's asset entries.
CREATE FUNCTION escrituracao.ciap_itens(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (ciap bigint, participante bigint, modelo text, serie text, numero bigint, chave text, data_doc date,
               item integer, produto bigint, codigo_produto text, quantidade numeric, unidade text, icms numeric,
               icms_st numeric, icms_frete numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT c.ciap, ne.nen_cd_fornecedor::bigint, lpad(coalesce(ne.nen_cd_modelo, 55)::text, 2, '0'),
         coalesce(ne.nen_cd_serie, 0)::text, coalesce(ne.nen_cd_numero, 0)::bigint, coalesce(ne.nen_ds_chave, '')::text,
         ne.nen_dt_emissao::date, i.cii_cd_controle_documento::integer, i.cii_cd_prod_ativoimobilizado::bigint,
         coalesce(pr.pro_cd_codigo_externo::text, i.cii_cd_prod_ativoimobilizado::text),
         coalesce(it.nei_qt_quantidade, 1)::numeric, coalesce(u.uni_ds_unidade, '')::text,
         coalesce(i.cii_vl_valor_icms, 0)::numeric, coalesce(i.cii_vl_valor_icms_st, 0)::numeric,
         coalesce(i.cii_vl_valor_icms_frete, 0)::numeric
    FROM escrituracao.ciap(p_empresa, p_inicio, p_fim) c
    JOIN public.ciap_item i ON i.cii_cd_ciap = c.ciap
    LEFT JOIN public.nota_entrada ne ON ne.nen_cd_nota_entrada = i.cii_cd_documento
    LEFT JOIN public.notaentrada_item it ON it.nei_cd_nota_entrada = i.cii_cd_documento
                                        AND it.nei_cd_controleitem = i.cii_cd_controle_documento
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.cii_cd_prod_ativoimobilizado
    LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = coalesce(it.nei_cd_unidade, pr.pro_cd_unidademedidasaida)
   WHERE c.parcela = 1;
END
$$;

-- The period's card sales by acquirer (the supplier record of the card administrator), credit and
-- debit apart.
CREATE FUNCTION escrituracao.cartoes(p_empresa integer, p_inicio date, p_fim date)
RETURNS TABLE (participante bigint, credito numeric, debito numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT a.adm_cd_fornecedor::bigint,
         coalesce(sum(c.car_vl_valor) FILTER (WHERE coalesce(a.adm_fl_tipo_cartao, 'C') <> 'D'), 0)::numeric,
         coalesce(sum(c.car_vl_valor) FILTER (WHERE a.adm_fl_tipo_cartao = 'D'), 0)::numeric
    FROM public.cartao c
    JOIN public.administradora a ON a.adm_cd_administradora = c.car_cd_administradora
   WHERE c.car_cd_empresa = p_empresa AND c.car_dt_movimento >= p_inicio AND c.car_dt_movimento < p_fim + 1
     AND a.adm_cd_fornecedor IS NOT NULL
   GROUP BY a.adm_cd_fornecedor;
END
$$;

-- The balance the month before carried into this one: the latest history row of that month.
CREATE FUNCTION escrituracao.saldo_credor(p_empresa integer, p_mes date)
RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN coalesce((SELECT s.spd_vl_saldocredor FROM public.spedfiscal s
                    WHERE s.spd_cd_empresa = p_empresa AND s.spd_dt_sped = p_mes
                    ORDER BY s.spd_cd_spd DESC LIMIT 1), 0);
END
$$;
