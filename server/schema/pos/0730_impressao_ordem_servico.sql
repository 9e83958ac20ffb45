-- The rows a service order prints from: its header with the client's main address, the asset's
-- details on one line by the asset's kind and the discount totals; its product lines with their
-- technician and brand; its service lines with their technician. Each is read by the order's key.
CREATE OR REPLACE VIEW public.impressaoordemservicodados AS
  SELECT o.ors_cd_ordem_servico AS codigo, o.ors_cd_empresa AS codempresa,
         o.ors_cd_numero_ordem_servico AS numeroordemservico, o.ors_dt_emissao AS dataemissao,
         o.ors_dt_entrega AS dataentrega,
         (CASE WHEN o.ors_fl_status = 'F' THEN 'Finalizada' ELSE 'Aberta' END)::varchar(10) AS status,
         t.pes_ds_nome::varchar(60) AS nometecnicoresponsavel, d.pes_ds_nome::varchar(60) AS nomedestinatario,
         e.logradouro::varchar(60) AS enderecodestinatario, d.pes_ds_telefone1::varchar(15) AS telefonedestinatario,
         e.numero AS numerodestinatario, e.bairro::varchar(60) AS bairrodestinatario,
         e.cep::varchar(10) AS cepdestinatario, e.municipio::varchar(60) AS municipiodestinatario,
         e.uf::varchar(2) AS ufdestinatario, b.bem_cd_codigo_externo AS codexbem,
         b.bem_ds_descricao::varchar(60) AS descricaobem,
         (CASE WHEN b.bem_cd_tipobem = 1 THEN
            concat('Placa Veículo:', b.bem_ds_placaveiculo, '     Fabricante:', b.bem_ds_fabricanteveiculo,
                   '     Modelo:', b.bem_ds_modeloveiculo, '     Ano:', b.bem_cd_anoveiculo,
                   '     Chassi:', b.bem_ds_chassiveiculo, '     Km:', b.bem_vl_kmveiculo,
                   '     Combustível:', c.cmb_ds_descricao, '     Cor:', b.bem_ds_corveiculo)
          ELSE concat('Marca:', b.bem_ds_marcageral, ' Modelo:', b.bem_ds_modelogeral, ' Numero Série:',
                      b.bem_ds_numeroseriegeral, ' Acessórios:', b.bem_ds_acessoriosgeral) END)::text AS detalhesbem,
         o.ors_vl_produtos AS totalprodutos, o.ors_vl_servico AS totalservico,
         COALESCE(o.ors_vl_desconto, 0) AS totaldesconto, o.ors_vl_valorbruto AS totalbruto,
         o.ors_vl_valorliquido AS totalliquido, o.ors_tx_defeito_apresentado::text AS defeitoapresentado,
         o.ors_tx_solucao_encontrada::text AS solucaoapresentada, o.ors_tx_observacao::text AS observacao,
         d.pes_ds_celular1::varchar(15) AS celulardestinatario,
         o.ors_vl_valorbruto - o.ors_vl_valorliquido AS totaldescontogeral,
         o.ors_vl_valorbruto - o.ors_vl_valorliquido - COALESCE(o.ors_vl_desconto, 0) AS totaldescontoitens
    FROM public.ordem_servico o
    JOIN public.bem b ON b.bem_cd_bem = o.ors_cd_bem
    LEFT JOIN auxiliares.combustivel c ON c.cmb_cd_combustivel = b.bem_cd_combustivelveiculo
    LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = o.ors_cd_destinatario
    LEFT JOIN public.pessoaenderecoprincipal e ON e.codigopessoa = o.ors_cd_destinatario
    LEFT JOIN public.pessoa t ON t.pes_cd_pessoa = o.ors_cd_responsavel;

CREATE OR REPLACE VIEW public.impressaoordemservicoprodutos AS
  SELECT p.osp_cd_ordem_servico AS codigo, p.osp_cd_ordem AS ordemproduto,
         p.osp_vl_quantidade AS quantidadeproduto, p.osp_vl_valorunitario AS unitarioproduto,
         p.osp_vl_valorliquido AS totalproduto, pr.pro_cd_codigo_externo AS codexproduto,
         COALESCE(NULLIF(p.osp_ds_nomeproduto, ''), pr.pro_ds_nome)::varchar(120) AS descricaoproduto,
         t.pes_ds_nome::varchar(60) AS nometecnicoresponsavel, m.mar_ds_marca::varchar(60) AS descricaomarca,
         COALESCE(p.osp_vl_desconto, 0) AS desconto
    FROM public.ordem_servico_produtos p
    LEFT JOIN public.produto pr ON pr.pro_cd_produto = p.osp_cd_produto
    LEFT JOIN public.marca m ON m.mar_cd_marca = pr.pro_cd_marca
    LEFT JOIN public.pessoa t ON t.pes_cd_pessoa = p.osp_cd_responsavel;

CREATE OR REPLACE VIEW public.impressaoordemservicoservicos AS
  SELECT s.oss_cd_ordem_servico AS codigo, s.oss_cd_ordem AS ordemservico,
         s.oss_vl_quantidade AS quantidadeservico, s.oss_vl_valorunitario AS unitarioservico,
         s.oss_vl_valorliquido AS totalservico, v.tse_cd_codigo_externo AS codexservico,
         s.oss_ds_nomeservico::varchar(120) AS descricaoservico, t.pes_ds_nome::varchar(60) AS nometecnicoresponsavel
    FROM public.ordem_servico_servico s
    LEFT JOIN public.servico v ON v.tse_cd_servico = s.oss_cd_servico
    LEFT JOIN public.pessoa t ON t.pes_cd_pessoa = s.oss_cd_responsavel;
