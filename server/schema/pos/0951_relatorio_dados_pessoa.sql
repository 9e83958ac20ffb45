-- What fiscal documents need of each person of a company: names, tax numbers, phone, main address,
-- country and delivery route. A natural person's CPF stands where a company has its CNPJ.
CREATE OR REPLACE VIEW relatorio.relacao_dadospessoa_documentofiscal AS
  SELECT p.pes_cd_codigo_externo AS codexpessoa,
         p.pes_ds_nome AS nome,
         coalesce(j.pju_ds_razaosocial, p.pes_ds_nome) AS razaosocial,
         CASE WHEN p.pes_fl_tipopessoa = 'F' THEN f.pfi_ds_cpf ELSE j.pju_ds_cnpj END AS cpfcnpj,
         CASE WHEN p.pes_fl_tipopessoa = 'F' THEN f.pfi_ds_ie ELSE j.pju_ds_inscricaoestadual END AS ie,
         p.pes_ds_telefone1 AS telefone,
         e.cep,
         e.bairro,
         e.numero AS numeroendereco,
         e.codmunicipio AS codcidade,
         e.municipio AS nomemunicipio,
         e.uf,
         e.complementoendereco,
         e.codpais,
         e.nomepais,
         p.pes_fl_tipopessoa AS tipopessoa,
         e.rota AS descricaorota,
         p.pes_cd_empresa AS codempresa,
         e.codrota
    FROM public.pessoa p
    LEFT JOIN public.pessoa_juridica j ON j.pju_cd_pessoa = p.pes_cd_pessoa
    LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = p.pes_cd_pessoa
    LEFT JOIN public.pessoaenderecoprincipal e ON e.codigopessoa = p.pes_cd_pessoa;
