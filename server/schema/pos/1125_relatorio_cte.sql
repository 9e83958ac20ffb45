-- The CT-e reports. Status and type are the record's letters and codes; the issue keeps its time of
-- day, so the dialogs compare its day. Rows of the detailed list are one per linked document
-- (NF-e, paper note or other document); a CT-e without any still has its row.
CREATE OR REPLACE VIEW relatorio.relacao_cte AS
SELECT c.cte_cd_cte AS codigo, c.cte_cd_serie AS serie, c.cte_cd_nct AS numero, c.cte_cd_rem AS codremetente,
       r.pes_ds_nome::varchar(60) AS nomeremetente, c.cte_cd_dest AS coddestinatario,
       d.pes_ds_nome::varchar(60) AS nomedestinatario, c.cte_dt_dhemi AS datahoraemissao,
       coalesce(c.cte_vl_vfrete, 0) AS valorfrete, coalesce(c.cte_vl_vcarga, 0) AS valorcarga,
       c.cte_cd_tpcte::varchar(1) AS tipocte, c.cte_fl_status::varchar(1) AS status, c.cte_cd_empresa AS codempresa,
       f.cfo_ds_cfop::varchar(5) AS cfop, c.cte_fl_ambiente AS ambiente
  FROM public.cte c
  LEFT JOIN public.pessoa r ON r.pes_cd_pessoa = c.cte_cd_rem
  LEFT JOIN public.pessoa d ON d.pes_cd_pessoa = c.cte_cd_dest
  LEFT JOIN auxiliares.cfop f ON f.cfo_cd_cfop = c.cte_cd_cfop
 WHERE coalesce(c.cte_cd_mod, 57) = 57;

CREATE OR REPLACE VIEW relatorio.relacao_cte_analitico AS
SELECT c.serie, c.numero, c.codremetente, c.nomeremetente, c.coddestinatario, c.nomedestinatario,
       c.datahoraemissao, c.valorfrete, c.valorcarga, c.tipocte::integer AS tipocte, c.status::varchar(10) AS status,
       c.codempresa, c.cfop, v.docvinculado::varchar(10) AS docvinculado, v.emissao AS emissaodocvinculado,
       v.valor AS valortotaldocvinculado, v.identificacao::varchar(120) AS identificacaodocvinculado,
       v.tipo::varchar(100) AS tipodocvinculado
  FROM relatorio.relacao_cte c
  LEFT JOIN LATERAL (
    SELECT 'NF-e' AS docvinculado, n.nfe_dt_dhemi::date AS emissao, coalesce(e.cfe_vl_totalnf, 0) AS valor,
           e.cfe_ds_chave AS identificacao, 'Nota Fiscal Eletrônica' AS tipo, e.cfe_cd_cnfe AS ordem
      FROM public.cte_nfe e
      LEFT JOIN public.nfe n ON n.nfe_ds_chaveacesso = e.cfe_ds_chave
     WHERE e.cfe_cd_cte = c.codigo
    UNION ALL
    SELECT 'NF', f.cnf_dt_emissao::date, coalesce(f.cnf_vl_totalnf, 0),
           'Série ' || coalesce(f.cnf_ds_serie, '') || ' Nº ' || coalesce(f.cnf_ds_numero, ''),
           'Nota Fiscal Modelo ' || coalesce(f.cnf_cd_modelo::text, ''), f.cnf_cd_ctnf
      FROM public.cte_nf f
     WHERE f.cnf_cd_ct = c.codigo
    UNION ALL
    SELECT 'Outros', o.cno_dt_emissao::date, coalesce(o.cno_vl_totalnf, 0),
           coalesce(o.cno_ds_numero, '') || CASE WHEN coalesce(o.cno_ds_descricao, '') = '' THEN ''
                                                 ELSE ' - ' || o.cno_ds_descricao END,
           CASE o.cno_cd_documento WHEN 0 THEN 'Declaração' WHEN 10 THEN 'Dutoviário'
                                   WHEN 59 THEN 'CF-e SAT' WHEN 65 THEN 'NFC-e'
                                   ELSE 'Outros' END, o.cno_cd_cte
      FROM public.cte_nfoutros o
     WHERE o.cno_cd_cte = c.codigo) v ON true;

CREATE OR REPLACE VIEW relatorio.relacao_cte_uf_origem_destino AS
SELECT c.cte_cd_nct AS numerocte, c.cte_cd_serie AS seriecte, c.cte_dt_dhemi::date AS datacte,
       mi.mun_ds_uf::varchar(2) AS uforigem, mf.mun_ds_uf::varchar(2) AS ufdestino,
       coalesce(c.cte_vl_vcarga, 0)::float8 AS valormercadoria,
       coalesce(c.cte_vl_valoraverbacao, 0)::float8 AS valorcargaaverb,
       coalesce(c.cte_vl_vfrete, 0)::float8 AS valorfrete, c.cte_cd_empresa AS codempresa,
       c.cte_fl_ambiente AS ambiente
  FROM public.cte c
  LEFT JOIN auxiliares.municipio mi ON mi.mun_cd_municipio = c.cte_cd_cminini
  LEFT JOIN auxiliares.municipio mf ON mf.mun_cd_municipio = c.cte_cd_cmunfim
 WHERE coalesce(c.cte_cd_mod, 57) = 57;

-- One row per CT-e carried by an MDF-e; VINCULO is the MDF-e's key.
CREATE OR REPLACE VIEW relatorio.relacao_cte_vinculado_mdfe AS
SELECT m.mdf_cd_nmdfe AS numeromdfe, m.mdf_ds_chave::varchar(44) AS chavemdfe, m.mdf_cd_serie AS seriemdfe,
       m.mdf_dt_dhemi AS emissaomdfe, m.mdf_dt_dhsaida AS saidamdfe, c.cte_cd_serie AS seriecte,
       c.cte_cd_nct AS numerocte, c.cte_ds_chave::varchar(44) AS chave, c.cte_dt_dhemi AS emissaocte,
       coalesce(c.cte_vl_vfrete, 0) AS fretecte, c.cte_cd_tpcte AS tipocte, m.mdf_cd_mdf AS vinculo,
       m.mdf_cd_empresa AS codempresa
  FROM public.mdfe_cte l
  JOIN public.mdfe m ON m.mdf_cd_mdf = l.mde_cd_mdfe
  JOIN public.cte c ON c.cte_cd_cte = l.mde_cd_cte;

-- The cargo quantities of each CT-e, per sender, on the CT-e's day; the unit by its CT-e code.
CREATE OR REPLACE VIEW relatorio.relacao_quant_carga_por_remetente AS
SELECT c.cte_cd_rem AS codremetente, c.cte_dt_dhemi::date AS dataemissao, r.pes_ds_nome::varchar(100) AS remetente,
       ((CASE q.qtc_cd_unid WHEN 0 THEN 'M3' WHEN 1 THEN 'KG' WHEN 2 THEN 'TON' WHEN 3 THEN 'UNIDADE'
                            WHEN 4 THEN 'LITROS' WHEN 5 THEN 'MMBTU' ELSE '' END) ||
        CASE WHEN coalesce(q.qtc_ds_tipo, '') = '' THEN '' ELSE ' - ' || q.qtc_ds_tipo END)::varchar(80) AS uni_medida,
       coalesce(q.qtc_vl_quant, 0)::float8 AS quant_mercadoria, c.cte_cd_empresa AS codempresa
  FROM public.cte_quantidade_carga q
  JOIN public.cte c ON c.cte_cd_cte = q.qtc_cd_cte
  LEFT JOIN public.pessoa r ON r.pes_cd_pessoa = c.cte_cd_rem
 WHERE coalesce(c.cte_cd_mod, 57) = 57;
