-- The rows a consignment prints from, one per item in item order: the sheet's, the receipt's (with
-- what was received) and the rental contract's (with the customer's main address and the fitting
-- and pick-up times). VALORTITULORECEBER is what the consignment's receivable titles still hold
-- open; VALORRECEBIDO the net value less that, never below zero.
CREATE OR REPLACE VIEW public.consignacaotituloaberto AS
  SELECT t.tre_cd_documentogerador AS codconsignacao,
         SUM(GREATEST(COALESCE(t.tre_vl_titulo_receber, 0) - COALESCE(t.tre_vl_recebido, 0), 0)) AS valor
    FROM public.titulo_receber t
   WHERE t.tre_fl_tipodocumento = '7' AND t.tre_fl_status = 'A'
   GROUP BY t.tre_cd_documentogerador;

CREATE OR REPLACE VIEW public.impressaoconsignacao AS
  SELECT c.con_cd_consignacao AS codigo, c.con_cd_numeroconsignacao AS numeroconsignacao,
         c.con_dt_emissao AS dataemissao, c.con_dt_retorno AS dataretorno,
         d.pes_cd_codigo_externo AS codexdest, d.pes_ds_nome::varchar(60) AS nomedest,
         v.pes_cd_codigo_externo AS codexvendedor, v.pes_ds_nome::varchar(60) AS nomevendedor,
         (CASE c.con_fl_status WHEN 'N' THEN 'Normal' WHEN 'A' THEN 'Aguardando Retirada' WHEN 'F' THEN 'Finalizada'
                               WHEN 'C' THEN 'Cancelado' ELSE 'Não Definido' END)::varchar(30) AS status,
         c.con_vl_valorbruto AS valorbruto, COALESCE(c.con_vl_desconto, 0) AS valordesconto,
         COALESCE(c.con_vl_outrosvalores, 0) AS valoroutros, c.con_vl_valorliquido AS valorliquido,
         c.con_tx_observacao::text AS observacao, i.coi_cd_ordem AS ordem, p.pro_cd_codigo_externo AS codexprod,
         p.pro_ds_nome::varchar(120) AS descricaoprod, i.coi_vl_quantidade AS quantidade,
         i.coi_vl_valorunitario AS valor, i.coi_vl_valorliquido AS valortotal,
         COALESCE(a.valor, 0) AS valortituloreceber, c.con_cd_empresa AS codempresa
    FROM public.consignacao c
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = c.con_cd_destinatario
    LEFT JOIN public.pessoa v ON v.pes_cd_pessoa = c.con_cd_vendedor
    LEFT JOIN public.consignacao_item i ON i.coi_cd_consignacao = c.con_cd_consignacao
    LEFT JOIN public.produto p ON p.pro_cd_produto = i.coi_cd_produto
    LEFT JOIN public.consignacaotituloaberto a ON a.codconsignacao = c.con_cd_consignacao;

CREATE OR REPLACE FUNCTION public.impressaoconsignacaorecibo(p_empresa integer)
RETURNS TABLE (codigo integer, numeroconsignacao integer, dataemissao date, dataretorno date, codexdest integer,
               nomedest varchar, codexvendedor integer, nomevendedor varchar, status varchar, valorbruto numeric,
               valordesconto numeric, valoroutros numeric, valorliquido numeric, observacao text, ordem integer,
               codexprod integer, descricaoprod varchar, quantidade double precision, valor numeric,
               valortotal numeric, valortituloreceber numeric, valorrecebido numeric)
LANGUAGE sql STABLE AS $$
  SELECT i.codigo, i.numeroconsignacao, i.dataemissao, i.dataretorno, i.codexdest, i.nomedest, i.codexvendedor,
         i.nomevendedor, i.status, i.valorbruto, i.valordesconto, i.valoroutros, i.valorliquido, i.observacao,
         i.ordem, i.codexprod, i.descricaoprod, i.quantidade::double precision, i.valor, i.valortotal,
         i.valortituloreceber, GREATEST(i.valorliquido - i.valortituloreceber, 0)
    FROM public.impressaoconsignacao i
   WHERE i.codempresa = p_empresa
$$;

CREATE OR REPLACE VIEW public.impressaoconsignacaocontrato AS
  SELECT c.con_cd_consignacao AS codigo, c.con_cd_numeroconsignacao AS numeroconsignacao,
         c.con_dt_emissao AS dataemissao, c.con_tm_horaemissao AS horaemissao,
         c.con_dt_dataretirada AS dataretirada, c.con_dt_retorno AS dataretorno,
         d.pes_ds_nome::varchar(60) AS nomedestinatario, d.pes_ds_telefone1::varchar(15) AS telefonedestinatario,
         e.logradouro::varchar(60) AS enderecodestinatario, e.bairro::varchar(60) AS bairrodestinatario,
         e.cep::varchar(10) AS cepdestinatario, e.complementoendereco::varchar(60) AS complementoenddestinatario,
         COALESCE(f.pfi_ds_cpf, j.pju_ds_cnpj)::varchar(20) AS cnpjcpf, e.municipio::varchar(60) AS cidadedestinatario,
         e.uf::varchar(2) AS ufdestinatario, i.coi_cd_ordem AS ordem, p.pro_cd_codigo_externo AS codexprod,
         p.pro_ds_nome::varchar(120) AS descricaoprod, i.coi_vl_quantidade AS quantidade,
         i.coi_vl_valorunitario AS valor, i.coi_vl_valorliquido AS valortotal,
         c.con_vl_valorliquido AS valortotalgeral, c.con_vl_valorbruto AS valorbruto,
         COALESCE(c.con_vl_desconto, 0) AS valordesconto, COALESCE(a.valor, 0) AS valortituloreceber,
         COALESCE(c.con_vl_outrosvalores, 0) AS outrosvalores, c.con_tm_horaprova AS horaprova,
         c.con_tm_horaretirada AS horaretirada, c.con_dt_dataprova AS dataprova,
         c.con_tx_observacao::text AS observacao, c.con_cd_empresa AS codempresa,
         c.con_fl_tipoconsignacao AS tipoconsignacao
    FROM public.consignacao c
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = c.con_cd_destinatario
    LEFT JOIN public.pessoaenderecoprincipal e ON e.codigopessoa = c.con_cd_destinatario
    LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = c.con_cd_destinatario
    LEFT JOIN public.pessoa_juridica j ON j.pju_cd_pessoa = c.con_cd_destinatario
    LEFT JOIN public.consignacao_item i ON i.coi_cd_consignacao = c.con_cd_consignacao
    LEFT JOIN public.produto p ON p.pro_cd_produto = i.coi_cd_produto
    LEFT JOIN public.consignacaotituloaberto a ON a.codconsignacao = c.con_cd_consignacao;
