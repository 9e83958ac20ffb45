-- A trip's goods carry the CT-e's unit codes (cUnid: 0 M3, 1 KG, 2 TON, 3 UNIDADE, 4 LITROS, 5 MMBTU),
-- the codes the goods go to the CT-e with. Goods stored before held a code of the generic unit table:
-- those whose unit's abbreviation names a CT-e unit move to its code; the others keep their old
-- abbreviation beside an empty code, so the reports show them as unmapped instead of under another unit.

-- The abbreviation the trip window shows for a CT-e unit code.
CREATE OR REPLACE FUNCTION relatorio.unidade_cte_sigla(codigo integer) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE codigo WHEN 0 THEN 'M3' WHEN 1 THEN 'KG' WHEN 2 THEN 'TON' WHEN 3 THEN 'UN' WHEN 4 THEN 'LT'
                     WHEN 5 THEN 'MMBTU' END::varchar
$$;

-- The CT-e layout's own name of a unit code.
CREATE OR REPLACE FUNCTION relatorio.unidade_cte_descricao(codigo integer) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE codigo WHEN 0 THEN 'M3' WHEN 1 THEN 'KG' WHEN 2 THEN 'TON' WHEN 3 THEN 'UNIDADE' WHEN 4 THEN 'LITROS'
                     WHEN 5 THEN 'MMBTU' END::varchar
$$;

ALTER TABLE public.controleviagens_mercadoria ADD COLUMN IF NOT EXISTS cme_ds_unidade_anterior varchar(6);

-- Carried over once: the generic unit's abbreviation, trimmed and in capitals, to the CT-e code; the
-- old abbreviation kept on the line.
UPDATE public.controleviagens_mercadoria g
   SET cme_cd_unidademedida = CASE upper(u.sigla)
                                WHEN 'M3' THEN 0
                                WHEN 'KG' THEN 1
                                WHEN 'TON' THEN 2 WHEN 'T' THEN 2
                                WHEN 'UN' THEN 3 WHEN 'UND' THEN 3 WHEN 'UNID' THEN 3 WHEN 'UNIDADE' THEN 3
                                WHEN 'LT' THEN 4 WHEN 'L' THEN 4 WHEN 'LITRO' THEN 4 WHEN 'LITROS' THEN 4
                                WHEN 'MMBTU' THEN 5
                              END,
       cme_ds_unidade_anterior = COALESCE(u.sigla, '#' || g.cme_cd_unidademedida)
  FROM (SELECT uni_cd_unidade,
               COALESCE(NULLIF(btrim(uni_ds_unidade), ''), NULLIF(btrim(uni_ds_sigla), ''))::varchar(6) AS sigla
          FROM auxiliares.unidade_medida) u
 WHERE u.uni_cd_unidade = g.cme_cd_unidademedida;
-- A code the generic table never had is no unit of it: 0 to 5 are already the CT-e's (the trip window
-- writes them), any other is no unit of either list.
UPDATE public.controleviagens_mercadoria g
   SET cme_ds_unidade_anterior = left('#' || g.cme_cd_unidademedida, 6), cme_cd_unidademedida = NULL
 WHERE g.cme_ds_unidade_anterior IS NULL AND g.cme_cd_unidademedida IS NOT NULL
   AND g.cme_cd_unidademedida NOT BETWEEN 0 AND 5
   AND NOT EXISTS (SELECT 1 FROM auxiliares.unidade_medida u WHERE u.uni_cd_unidade = g.cme_cd_unidademedida);

-- A unit code the CT-e does not know reads "?", after the old abbreviation when the line kept one (an
-- old code kept as "#" and its digits had no abbreviation).
CREATE OR REPLACE FUNCTION relatorio.unidade_cte_ou_anterior(codigo integer, anterior varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
  SELECT COALESCE(relatorio.unidade_cte_sigla(codigo),
                  CASE WHEN anterior IS NULL OR anterior LIKE '#%' THEN '' ELSE left(anterior, 4) END || '?')::varchar
$$;

CREATE OR REPLACE VIEW relatorio.relacao_quantidade_carga_por_motorista AS
SELECT upper(g.cme_ds_nomeproduto)::varchar(120) AS descricaoproduto, COALESCE(g.cme_vl_quantidade, 0) AS quantidade,
       relatorio.unidade_cte_ou_anterior(g.cme_cd_unidademedida, g.cme_ds_unidade_anterior)::varchar(6) AS unidade,
       m.cvm_cd_motorista AS codmotorista,
       mo.pes_cd_codigo_externo AS codexmotorista, mo.pes_ds_nome::varchar(60) AS nomemotorista,
       t.con_dt_emissao AS dataemissao, v.vei_ds_placa AS placa, v.vei_ds_descricao::varchar(50) AS descricaoveiculo,
       g.cme_cd_unidademedida AS codunidade, t.con_cd_empresa AS codempresa, v.vei_cd_veiculo AS codveiculo,
       COALESCE(relatorio.unidade_cte_descricao(g.cme_cd_unidademedida),
                'SEM UNIDADE DO CT-E')::varchar(100) AS descricaounimed
  FROM public.controleviagens_mercadoria g
  JOIN public.controleviagens t ON t.con_cd_controleviagens = g.cme_cd_controleviagens
  JOIN public.controleviagens_motorista m ON m.cvm_cd_controleviagens = t.con_cd_controleviagens
  LEFT JOIN public.pessoa mo ON mo.pes_cd_pessoa = m.cvm_cd_motorista
  LEFT JOIN LATERAL (SELECT cv.cvv_cd_veiculo FROM public.controleviagens_veiculo cv
                      WHERE cv.cvv_cd_controleviagens = t.con_cd_controleviagens
                      ORDER BY (cv.cvv_fl_principal = 'S') DESC, cv.cvv_cd_cvv LIMIT 1) pv ON true
  LEFT JOIN public.veiculo v ON v.vei_cd_veiculo = pv.cvv_cd_veiculo;

CREATE OR REPLACE VIEW relatorio.relacao_produtos_perigosos AS
SELECT t.con_cd_codigo_externo AS codexterno, t.con_dt_emissao AS emissao,
       o.mun_ds_municipio::varchar(80) AS origem, d.mun_ds_municipio::varchar(80) AS destino,
       g.cme_ds_nomeproduto::varchar(120) AS nomeproduto, COALESCE(g.cme_vl_quantidade, 0) AS quantidade,
       relatorio.unidade_cte_ou_anterior(g.cme_cd_unidademedida, g.cme_ds_unidade_anterior)::varchar(5) AS unidade,
       btrim(g.cme_ds_numeroonu)::varchar(5) AS numeroonu,
       g.cme_ds_classerisco::varchar(80) AS classerisco, g.cme_ds_grupoembalagem::varchar(80) AS grupoembalagem,
       t.con_cd_empresa AS codempresa, t.con_cd_munini AS codorigem, t.con_cd_munfim AS coddestino
  FROM public.controleviagens_mercadoria g
  JOIN public.controleviagens t ON t.con_cd_controleviagens = g.cme_cd_controleviagens
  LEFT JOIN auxiliares.municipio o ON o.mun_cd_municipio = t.con_cd_munini
  LEFT JOIN auxiliares.municipio d ON d.mun_cd_municipio = t.con_cd_munfim
 WHERE COALESCE(btrim(g.cme_ds_numeroonu), '') <> '';
