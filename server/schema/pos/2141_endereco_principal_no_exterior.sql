-- A person's address abroad has a country and no Brazilian municipality; the fiscal documents write it as
-- their layouts ask (NF-e, CT-e and MDF-e alike): municipality 9999999 "EXTERIOR" in the state "EX". The
-- principal address every document reads the person by answers so, so a note to a buyer abroad knows its
-- destination (idDest 3, an export CFOP) from the register as it was typed.
CREATE OR REPLACE VIEW public.pessoaenderecoprincipal AS
SELECT e.end_cd_pessoa AS codigopessoa,
       e.end_ds_logradouro AS logradouro,
       e.end_ds_complementoendereco AS complementoendereco,
       e.end_ds_cep AS cep,
       e.end_cd_numero AS numero,
       e.end_ds_bairro AS bairro,
       CASE WHEN x.exterior THEN 9999999 ELSE e.end_cd_municipio END AS codmunicipio,
       (CASE WHEN x.exterior THEN 'EXTERIOR' ELSE m.mun_ds_municipio END)::varchar(60) AS municipio,
       CASE WHEN x.exterior THEN 'EX' ELSE COALESCE(NULLIF(e.end_ds_uf, ''), m.mun_ds_uf) END AS uf,
       e.end_cd_pais AS codpais,
       p.pai_ds_nome AS nomepais,
       e.end_cd_rota AS codrota,
       r.rot_ds_rota AS rota,
       r.rot_tx_descricao AS descricaorota
  FROM public.pessoa_endereco e
  LEFT JOIN auxiliares.municipio m ON m.mun_cd_municipio = e.end_cd_municipio
  LEFT JOIN auxiliares.paises p ON p.pai_cd_pais = e.end_cd_pais
  LEFT JOIN public.rota r ON r.rot_cd_rota = e.end_cd_rota
  CROSS JOIN LATERAL (SELECT e.end_cd_pais IS NOT NULL AND e.end_cd_pais <> 1058 AND m.mun_cd_municipio IS NULL
                          AS exterior) x
 WHERE e.end_fl_endereco_principal;
