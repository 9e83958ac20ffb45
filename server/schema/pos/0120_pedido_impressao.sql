-- The rows an order prints from: one per item not cancelled, in item order, with the order's header,
-- its recipient (main address), seller, carrier and the company repeated on each. Nothing comes back
-- for an order of another company.
CREATE OR REPLACE FUNCTION public.impressao_pedido(p_empresa integer, p_pedido integer)
RETURNS TABLE (numeropedido integer, dataemissao date, dataentrega date, horapedido time, statusfinan varchar,
               valorbruto numeric, descontopedido numeric, acrescimopedido numeric, valorliquidopedido numeric,
               obspedido text, tipopedido integer, pesototalpedido double precision, controleitem integer,
               quantidadeitem double precision, valorunitario numeric, descontoitem numeric, acrescimoitem numeric,
               valorliquidoitem numeric, codigoproduto integer, descricaoproduto varchar,
               localizacaoproduto varchar, pesototalitem double precision, nomedestinatario varchar,
               enderecodestinatario varchar, telefonedestinatario varchar, numerodestinatario integer,
               bairrodestinatario varchar, complementodestinatario varchar, cepdestinatario varchar,
               municipiodestinatario varchar, ufdestinatario varchar, nomefuncionario varchar,
               razaoempresa varchar, fantasiaempresa varchar, telefoneempresa varchar, enderecoempresa varchar,
               bairroempresa varchar, cepempresa varchar, cidadeempresa varchar, ufempresa varchar,
               cnpjempresa varchar, ieempresa varchar, numeroempresa varchar, celulardestinatario varchar,
               codexdestinatario integer, cnpj_cpfdestinatario varchar, iedestinatario varchar,
               nometransportador varchar)
LANGUAGE sql STABLE AS $$
  SELECT p.ped_cd_numeropedido, p.ped_dt_emissao, p.ped_dt_entrega, p.ped_tm_venda,
         p.ped_fl_statusfinanceiro::varchar, p.ped_vl_valorbruto, COALESCE(p.ped_vl_desconto, 0),
         COALESCE(p.ped_vl_acrescimo, 0), p.ped_vl_valorliquido, p.ped_tx_observacao::text,
         COALESCE(p.ped_cd_tipopedido, 0), p.ped_vl_pesototal::double precision,
         i.pei_cd_ordem, i.pei_vl_quantidade::double precision, i.pei_vl_valorunitario,
         COALESCE(i.pei_vl_desconto, 0), 0::numeric, i.pei_vl_valorliquido, pr.pro_cd_codigo_externo,
         trim(pr.pro_ds_nome || COALESCE(' ' || g.pgr_ds_descricao_grade, ''))::varchar,
         pr.pro_ds_localarmazenagem::varchar, i.pei_vl_pesototal::double precision,
         d.pes_ds_nome::varchar, e.logradouro::varchar, d.pes_ds_telefone1::varchar, e.numero::integer,
         e.bairro::varchar, e.complementoendereco::varchar, e.cep::varchar, e.municipio::varchar, e.uf::varchar,
         v.pes_ds_nome::varchar, em.emp_ds_razao::varchar, em.emp_ds_fantasia::varchar, em.emp_ds_fone::varchar,
         em.emp_ds_logradouro::varchar, em.emp_ds_bairro::varchar, em.emp_ds_cep::varchar,
         m.mun_ds_municipio::varchar, m.mun_ds_uf::varchar, em.emp_ds_cnpj::varchar,
         em.emp_ds_inscricaoestadual::varchar, em.emp_ds_numero::varchar, d.pes_ds_celular1::varchar,
         d.pes_cd_codigo_externo, COALESCE(pj.pju_ds_cnpj, pf.pfi_ds_cpf)::varchar,
         COALESCE(pj.pju_ds_inscricaoestadual, pf.pfi_ds_ie)::varchar, t.pes_ds_nome::varchar
    FROM public.pedido p
    JOIN public.pedido_item i ON i.pei_cd_pedido = p.ped_cd_pedido AND COALESCE(i.pei_fl_cancelado, 'N') <> 'S'
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.pei_cd_produto
    LEFT JOIN public.produto_grade g ON g.pgr_cd_grd = i.pei_cd_produto_grade
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = p.ped_cd_destinatario
    LEFT JOIN public.pessoaenderecoprincipal e ON e.codigopessoa = p.ped_cd_destinatario
    LEFT JOIN public.pessoa_juridica pj ON pj.pju_cd_pessoa = p.ped_cd_destinatario
    LEFT JOIN public.pessoa_fisica pf ON pf.pfi_cd_pessoa = p.ped_cd_destinatario
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = p.ped_cd_vendedor
    LEFT JOIN public.pessoa t ON t.pes_cd_pessoa = p.ped_cd_transportador
    LEFT JOIN public.empresa em ON em.emp_cd_empresa = p.ped_cd_empresa
    LEFT JOIN auxiliares.municipio m ON m.mun_cd_municipio = em.emp_cd_municipio
   WHERE p.ped_cd_empresa = p_empresa AND p.ped_cd_pedido = p_pedido
   ORDER BY i.pei_cd_ordem, i.pei_cd_pedidoitem
$$;
