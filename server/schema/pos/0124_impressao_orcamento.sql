-- The rows a quotation prints from: one per item, in item order, with the quotation's header, its
-- client (name, first phone and the delivery address the quotation names), seller, payment term and
-- company repeated on each. A client without a name prints as 'CONSUMIDOR FINAL'; nothing comes back
-- for a quotation of another company.
CREATE OR REPLACE FUNCTION public.impressao_orcamento(p_empresa integer, p_orcamento integer)
RETURNS TABLE (numeroorcamento integer, dataemissao date, status varchar, valorbruto numeric,
               descontototal numeric, valordesconto numeric, valordescontoitens numeric, valorliquido numeric,
               observacao text, nomedestinatario varchar, enderecodestinatario varchar,
               telefonedestinatario varchar, numerodestinatario integer, bairrodestinatario varchar,
               cepdestinatario varchar, nomefuncionario varchar, municipiodestinatario varchar,
               ufdestinatario varchar, controleitem integer, quantidadeitem double precision,
               valorunitario numeric, valorliquidoitem numeric, descontoitem numeric, descontopedidoitem numeric,
               codigoproduto integer, descricaoproduto varchar, descricaograde varchar, razaoempresa varchar,
               telefoneempresa varchar, enderecoempresa varchar, bairroempresa varchar, cepempresa varchar,
               cidadeempresa varchar, ufempresa varchar, cnpjempresa varchar, ieempresa varchar,
               formapagamento varchar)
LANGUAGE sql STABLE AS $$
  WITH dadosorcamento AS (
    SELECT o.orc_cd_orcamento AS codigo, o.orc_cd_numeroorcamento AS numero, o.orc_dt_emissao AS emissao,
           o.orc_fl_status::varchar AS status, o.orc_vl_valorbruto AS bruto,
           COALESCE(o.orc_vl_desconto, 0) + COALESCE(o.orc_vl_desconto_item, 0) AS desconto,
           COALESCE(o.orc_vl_desconto, 0) AS descontoorcamento, COALESCE(o.orc_vl_desconto_item, 0) AS descontoitens,
           o.orc_vl_valorliquido AS liquido, o.orc_tx_observacao::text AS observacao,
           o.orc_cd_destinatario AS destinatario, o.orc_cd_endereco_entrega AS endereco,
           o.orc_cd_vendedor AS vendedor, o.orc_cd_empresa AS empresa, o.orc_cd_prazo AS prazo
      FROM public.orcamento o
     WHERE o.orc_cd_empresa = p_empresa AND o.orc_cd_orcamento = p_orcamento
  ), pessoadestinatario AS (
    SELECT d.pes_cd_pessoa AS codigo, COALESCE(d.pes_ds_nome, 'CONSUMIDOR FINAL')::varchar(60) AS nome,
           d.pes_ds_telefone1::varchar AS telefone, e.end_cd_endereco AS endereco,
           e.end_ds_logradouro::varchar AS logradouro, e.end_cd_numero::integer AS numero,
           e.end_ds_bairro::varchar AS bairro, e.end_ds_cep::varchar AS cep,
           COALESCE(NULLIF(e.end_ds_uf, ''), m.mun_ds_uf)::varchar AS uf, m.mun_ds_municipio::varchar AS municipio
      FROM public.pessoa d
      JOIN dadosorcamento q ON q.destinatario = d.pes_cd_pessoa
      LEFT JOIN public.pessoa_endereco e ON e.end_cd_pessoa = d.pes_cd_pessoa AND e.end_cd_endereco = q.endereco
      LEFT JOIN auxiliares.municipio m ON m.mun_cd_municipio = e.end_cd_municipio
  ), dadosempresa AS (
    SELECT em.emp_cd_empresa AS codigo, em.emp_ds_razao::varchar AS razao, em.emp_ds_fone::varchar AS telefone,
           em.emp_ds_logradouro::varchar AS logradouro, em.emp_ds_bairro::varchar AS bairro,
           em.emp_ds_cep::varchar AS cep, m.mun_ds_municipio::varchar AS cidade, m.mun_ds_uf::varchar AS uf,
           em.emp_ds_cnpj::varchar AS cnpj, em.emp_ds_inscricaoestadual::varchar AS ie
      FROM public.empresa em
      LEFT JOIN auxiliares.municipio m ON m.mun_cd_municipio = em.emp_cd_municipio
     WHERE em.emp_cd_empresa = p_empresa
  )
  SELECT q.numero, q.emissao, q.status, q.bruto, q.desconto, q.descontoorcamento, q.descontoitens, q.liquido,
         q.observacao, COALESCE(d.nome, 'CONSUMIDOR FINAL')::varchar, d.logradouro, d.telefone, d.numero, d.bairro,
         d.cep, v.pes_ds_nome::varchar, d.municipio, d.uf, i.ori_cd_ordem, i.ori_vl_quantidade::double precision,
         i.ori_vl_valorunitario, i.ori_vl_valorliquido, COALESCE(i.ori_vl_desconto, 0),
         COALESCE(i.ori_vl_desconto_orcamento, 0), pr.pro_cd_codigo_externo, pr.pro_ds_nome::varchar,
         g.pgr_ds_descricao_grade::varchar, de.razao, de.telefone, de.logradouro, de.bairro, de.cep, de.cidade,
         de.uf, de.cnpj, de.ie, pz.pra_ds_descricao::varchar
    FROM dadosorcamento q
    LEFT JOIN pessoadestinatario d ON d.codigo = q.destinatario
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = q.vendedor
    LEFT JOIN public.orcamento_item i ON i.ori_cd_orcamento = q.codigo
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = i.ori_cd_produto
    LEFT JOIN public.produto_grade g ON g.pgr_cd_grd = i.ori_cd_produto_grade
    LEFT JOIN dadosempresa de ON de.codigo = q.empresa
    LEFT JOIN public.prazo pz ON pz.pra_cd_prazo = q.prazo
   ORDER BY 19, i.ori_cd_orcamentoitem
$$;
