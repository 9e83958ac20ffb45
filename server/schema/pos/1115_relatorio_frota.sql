-- The fleet's reports: tyres, tyre fittings per vehicle, fuellings with the km driven and km per
-- litre, trips per driver and vehicle, loads per driver and the dangerous goods of the trips. The
-- vehicle's greatest reading also counts its expenses and its tyre fittings.

-- The greatest reading any record gives the vehicle, 0 without one.
CREATE OR REPLACE VIEW public.veiculo_max_km AS
SELECT v.vei_cd_veiculo AS codigo_veiculo,
       GREATEST(COALESCE((SELECT max(a.aba_vl_kmveiculo) FROM public.abastecimento a
                           WHERE a.aba_cd_veiculo = v.vei_cd_veiculo), 0),
                COALESCE((SELECT max(d.ved_vl_km) FROM public.veiculo_despesa d
                           WHERE d.ved_cd_veiculo = v.vei_cd_veiculo), 0),
                COALESCE((SELECT max(m.mpv_vl_km_atual_veiculo) FROM public.manutencao_pneu_veiculo m
                           WHERE m.mpv_cd_veiculo = v.vei_cd_veiculo), 0))::numeric AS km
  FROM public.veiculo v;

CREATE INDEX IF NOT EXISTS veiculo_despesa_veiculo_idx ON public.veiculo_despesa (ved_cd_veiculo);
CREATE INDEX IF NOT EXISTS manutencao_pneu_veiculo_veiculo_idx ON public.manutencao_pneu_veiculo (mpv_cd_veiculo);
CREATE INDEX IF NOT EXISTS manutencao_pneu_veiculo_item_mestre_idx
  ON public.manutencao_pneu_veiculo_item (mpi_cd_manutencao_pneu_veiculo);
CREATE INDEX IF NOT EXISTS abastecimento_empresa_data_idx ON public.abastecimento (aba_cd_empresa, aba_dt_abastecimento);

-- The company's tyres with their supplier; the codes stay letters (the query names them).
CREATE OR REPLACE VIEW relatorio.relacao_pneus AS
SELECT p.pne_cd_codigo_externo AS codexpneu, p.pne_ds_marca AS marca,
       p.pne_ds_modelo AS modelo, COALESCE(p.pne_vl_valor, 0)::numeric(15, 2) AS valor,
       p.pne_fl_tipo AS tipopneu, p.pne_dt_aquisicao AS dataaquisicao, p.pne_fl_status AS status,
       p.pne_fl_ativo AS ativo, p.pne_fl_tracao AS tracao, COALESCE(p.pne_vl_km_pneu, 0) AS kmpneu,
       f.pes_ds_nome AS nomefornecedor, p.pne_ds_referencia AS referencia,
       p.pne_cd_empresa AS codempresa, p.pne_cd_pneu AS codpneu, p.pne_cd_fornecedor AS codfornecedor
  FROM public.pneu p
  LEFT JOIN public.pessoa f ON f.pes_cd_pessoa = p.pne_cd_fornecedor;

-- One row per tyre line of a fitting document, the document's vehicle and driver beside it.
CREATE OR REPLACE VIEW relatorio.relacao_manutencao_pneu_veiculo AS
SELECT m.mpv_cd_codigo_externo AS codexmanupneuveiculo, m.mpv_cd_empresa AS codempresa,
       m.mpv_dt_lancamento AS datalancamento, m.mpv_dt_movimento AS datamovimento,
       COALESCE(m.mpv_vl_km_atual_veiculo, 0) AS kmveiculo, COALESCE(m.mpv_vl_valor_total, 0) AS valortotal,
       v.vei_ds_placa AS placaveiculo, v.vei_ds_descricao AS descricaoveiculo,
       mo.pes_cd_codigo_externo AS codexmotorista, mo.pes_ds_nome AS nomemotorista,
       i.mpi_cd_controle AS controle, p.pne_cd_codigo_externo AS codexpneu, p.pne_ds_referencia AS referenciapneu,
       (CASE WHEN p.pne_fl_ativo = 'S' THEN 'SIM' ELSE 'NÃO' END)::varchar(3) AS ativopneu,
       p.pne_dt_inativacao AS datainativacao,
       (CASE WHEN i.mpi_fl_remocao = 'S' THEN 'SIM' ELSE 'NÃO' END)::varchar(3) AS descricaoremocaopneu,
       (CASE i.mpi_fl_status_pneu WHEN 'N' THEN 'Novo' WHEN 'U' THEN 'Usado' WHEN 'R' THEN 'Recauchutado'
            WHEN 'E' THEN 'Reforma 1' WHEN 'F' THEN 'Reforma 2' WHEN 'I' THEN 'Inutilizado' END)::varchar(60)
         AS descricaostatuspneu,
       (CASE i.mpi_fl_tipo_pneu WHEN 'N' THEN 'Nenhum' WHEN 'O' THEN 'On Road(Liso)'
            WHEN 'F' THEN 'Off Road(Borrachudo)' WHEN 'M' THEN 'Misto(Usado)' WHEN 'V' THEN 'Pneus Verdes'
        END)::varchar(60) AS descricaotipopneu,
       COALESCE(i.mpi_vl_km_inicio_uso, 0) AS kminicio, COALESCE(i.mpi_vl_km_fim_uso, 0) AS kmfim,
       COALESCE(i.mpi_vl_km_rodado, 0) AS kmrodado, COALESCE(i.mpi_vl_valor, 0) AS valor,
       m.mpv_cd_veiculo AS codveiculo, m.mpv_cd_motorista AS codmotorista, i.mpi_cd_pneu AS codpneu,
       p.pne_ds_marca AS marcapneu, i.mpi_fl_status_pneu AS statuspneu, i.mpi_fl_tipo_pneu AS tipopneu
  FROM public.manutencao_pneu_veiculo m
  JOIN public.manutencao_pneu_veiculo_item i ON i.mpi_cd_manutencao_pneu_veiculo = m.mpv_cd_manutencao_pneu_veiculo
  LEFT JOIN public.pneu p ON p.pne_cd_pneu = i.mpi_cd_pneu
  LEFT JOIN public.veiculo v ON v.vei_cd_veiculo = m.mpv_cd_veiculo
  LEFT JOIN public.pessoa mo ON mo.pes_cd_pessoa = m.mpv_cd_motorista;

-- The company's fuellings of the period. Per vehicle, the km driven is its last reading of the
-- period less its first, and the km per litre that distance over the litres put in after the first
-- fuelling (the first filled the tank for the distance before the period); 0 where nothing can be
-- divided.
CREATE OR REPLACE FUNCTION relatorio.relacao_abastecimento(p_inicio date, p_fim date, p_empresa integer)
RETURNS TABLE (dataabastecimento date, codiempresa integer, placaveiculo varchar, descricaoveiculo varchar,
               kmveiculo numeric, litragem numeric, valortotal numeric, kmpercorrido numeric, kml numeric)
LANGUAGE sql STABLE AS $$
  WITH a AS (
    SELECT x.aba_dt_abastecimento::date AS dia, x.aba_cd_empresa::integer AS empresa, x.aba_cd_veiculo AS veiculo,
           COALESCE(x.aba_vl_kmveiculo, 0)::numeric AS km, COALESCE(x.aba_vl_litragem, 0)::numeric AS litros,
           COALESCE(x.aba_vl_valortotal, 0)::numeric AS valor,
           row_number() OVER (PARTITION BY x.aba_cd_veiculo
                              ORDER BY x.aba_dt_abastecimento, x.aba_vl_kmveiculo, x.aba_cd_abastecimento) AS ordem
      FROM public.abastecimento x
     WHERE x.aba_cd_empresa = p_empresa AND x.aba_dt_abastecimento::date BETWEEN p_inicio AND p_fim),
  t AS (
    SELECT veiculo, max(km) - min(km) AS percorrido, sum(litros) FILTER (WHERE ordem > 1) AS consumidos
      FROM a GROUP BY veiculo)
  SELECT a.dia, a.empresa, v.vei_ds_placa::varchar, v.vei_ds_descricao::varchar, a.km, a.litros, a.valor,
         t.percorrido,
         CASE WHEN COALESCE(t.consumidos, 0) > 0 THEN round(t.percorrido / t.consumidos, 3) ELSE 0 END
    FROM a
    JOIN t ON t.veiculo = a.veiculo
    LEFT JOIN public.veiculo v ON v.vei_cd_veiculo = a.veiculo
   ORDER BY a.dia, a.km
$$;

-- One row per trip and driver, with the trip's main vehicle: the fuel, tolls and balance of the trip.
CREATE OR REPLACE VIEW relatorio.relacao_controle_viagem AS
WITH abastecido AS (
  SELECT c.cva_cd_controleviagens AS viagem, sum(COALESCE(a.aba_vl_litragem, 0)) AS litros,
         sum(COALESCE(a.aba_vl_valortotal, 0)) AS valor,
         string_agg(DISTINCT f.pes_ds_nome, ', ') AS posto
    FROM public.controleviagens_abastecimento c
    JOIN public.abastecimento a ON a.aba_cd_abastecimento = c.cva_cd_abastecimento
    LEFT JOIN public.pessoa f ON f.pes_cd_pessoa = a.aba_cd_fornecedor
   GROUP BY 1),
pedagio AS (
  SELECT c.cvp_cd_controleviagens AS viagem, sum(COALESCE(p.pea_vl_valor, 0)) AS valor
    FROM public.controleviagens_pedagio c
    JOIN public.pedagio p ON p.pea_cd_pea = c.cvp_cd_pedagio
   GROUP BY 1)
SELECT o.mun_ds_municipio::varchar(80) AS origem, d.mun_ds_municipio::varchar(80) AS destino,
       e.emp_ds_razao::varchar(80) AS transportadora, COALESCE(t.con_vl_frete, 0) AS frete,
       COALESCE(t.con_vl_peso, 0) AS peso, mo.pes_ds_nome::varchar(80) AS motorista,
       COALESCE(pe.valor, 0) AS valorpedagio, COALESCE(t.con_vl_kminicio, 0) AS kminicial,
       COALESCE(t.con_vl_kmfim, 0) AS kmfinal, COALESCE(ab.litros, 0) AS litros, ab.posto,
       COALESCE(ab.valor, 0) AS valorabastecimento,
       CASE WHEN COALESCE(ab.litros, 0) > 0
            THEN round((COALESCE(t.con_vl_kmfim, 0) - COALESCE(t.con_vl_kminicio, 0)) / ab.litros, 3) ELSE 0 END
         AS media,
       COALESCE(t.con_vl_kmfim, 0) - COALESCE(t.con_vl_kminicio, 0) AS kmrodado,
       COALESCE(t.con_vl_frete, 0) - COALESCE(pe.valor, 0) - COALESCE(ab.valor, 0) AS saldo,
       v.vei_ds_placa AS placa, t.con_dt_emissao AS data, v.vei_cd_veiculo AS codveiculo,
       m.cvm_cd_motorista AS codmotorista, t.con_cd_empresa AS codempresa
  FROM public.controleviagens t
  JOIN public.controleviagens_motorista m ON m.cvm_cd_controleviagens = t.con_cd_controleviagens
  LEFT JOIN public.pessoa mo ON mo.pes_cd_pessoa = m.cvm_cd_motorista
  LEFT JOIN LATERAL (SELECT cv.cvv_cd_veiculo FROM public.controleviagens_veiculo cv
                      WHERE cv.cvv_cd_controleviagens = t.con_cd_controleviagens
                      ORDER BY (cv.cvv_fl_principal = 'S') DESC, cv.cvv_cd_cvv LIMIT 1) pv ON true
  LEFT JOIN public.veiculo v ON v.vei_cd_veiculo = pv.cvv_cd_veiculo
  LEFT JOIN auxiliares.municipio o ON o.mun_cd_municipio = t.con_cd_munini
  LEFT JOIN auxiliares.municipio d ON d.mun_cd_municipio = t.con_cd_munfim
  LEFT JOIN public.empresa e ON e.emp_cd_empresa = t.con_cd_empresa
  LEFT JOIN abastecido ab ON ab.viagem = t.con_cd_controleviagens
  LEFT JOIN pedagio pe ON pe.viagem = t.con_cd_controleviagens;

-- One row per trip and driver: the goods' quantity and that quantity over the main vehicle's load
-- capacity (0 for a vehicle without one).
CREATE OR REPLACE VIEW relatorio.relacao_controle_viagem_motorista AS
WITH carga AS (
  SELECT cme_cd_controleviagens AS viagem, sum(COALESCE(cme_vl_quantidade, 0)) AS quantidade
    FROM public.controleviagens_mercadoria GROUP BY 1)
SELECT t.con_cd_codigo_externo AS codigo, t.con_dt_prevista AS dataprevista,
       de.pes_ds_nome::varchar(100) AS destinatario, d.mun_ds_municipio::varchar(100) AS destino,
       COALESCE(t.con_vl_frete, 0) AS frete, mo.pes_ds_nome::varchar(60) AS motorista,
       v.vei_ds_descricao::varchar(100) AS descricaoveiculo, v.vei_cd_capkg AS capacidadeveiculo,
       COALESCE(c.quantidade, 0) AS quantidade,
       CASE WHEN COALESCE(v.vei_cd_capkg, 0) > 0 THEN COALESCE(c.quantidade, 0) / v.vei_cd_capkg ELSE 0 END
         AS quantporcapacidade,
       t.con_cd_empresa AS codempresa, m.cvm_cd_motorista AS codmotorista
  FROM public.controleviagens t
  JOIN public.controleviagens_motorista m ON m.cvm_cd_controleviagens = t.con_cd_controleviagens
  LEFT JOIN public.pessoa mo ON mo.pes_cd_pessoa = m.cvm_cd_motorista
  LEFT JOIN public.pessoa de ON de.pes_cd_pessoa = t.con_cd_destinatario
  LEFT JOIN LATERAL (SELECT cv.cvv_cd_veiculo FROM public.controleviagens_veiculo cv
                      WHERE cv.cvv_cd_controleviagens = t.con_cd_controleviagens
                      ORDER BY (cv.cvv_fl_principal = 'S') DESC, cv.cvv_cd_cvv LIMIT 1) pv ON true
  LEFT JOIN public.veiculo v ON v.vei_cd_veiculo = pv.cvv_cd_veiculo
  LEFT JOIN auxiliares.municipio d ON d.mun_cd_municipio = t.con_cd_munfim
  LEFT JOIN carga c ON c.viagem = t.con_cd_controleviagens;

-- One row per goods line, trip driver and the trip's main vehicle; the description in capitals so a
-- "contains" filter typed in any case finds it.
CREATE OR REPLACE VIEW relatorio.relacao_quantidade_carga_por_motorista AS
SELECT upper(g.cme_ds_nomeproduto)::varchar(120) AS descricaoproduto, COALESCE(g.cme_vl_quantidade, 0) AS quantidade,
       u.uni_ds_unidade::varchar(6) AS unidade, m.cvm_cd_motorista AS codmotorista,
       mo.pes_cd_codigo_externo AS codexmotorista, mo.pes_ds_nome::varchar(60) AS nomemotorista,
       t.con_dt_emissao AS dataemissao, v.vei_ds_placa AS placa, v.vei_ds_descricao::varchar(50) AS descricaoveiculo,
       g.cme_cd_unidademedida AS codunidade, t.con_cd_empresa AS codempresa, v.vei_cd_veiculo AS codveiculo
  FROM public.controleviagens_mercadoria g
  JOIN public.controleviagens t ON t.con_cd_controleviagens = g.cme_cd_controleviagens
  JOIN public.controleviagens_motorista m ON m.cvm_cd_controleviagens = t.con_cd_controleviagens
  LEFT JOIN public.pessoa mo ON mo.pes_cd_pessoa = m.cvm_cd_motorista
  LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = g.cme_cd_unidademedida
  LEFT JOIN LATERAL (SELECT cv.cvv_cd_veiculo FROM public.controleviagens_veiculo cv
                      WHERE cv.cvv_cd_controleviagens = t.con_cd_controleviagens
                      ORDER BY (cv.cvv_fl_principal = 'S') DESC, cv.cvv_cd_cvv LIMIT 1) pv ON true
  LEFT JOIN public.veiculo v ON v.vei_cd_veiculo = pv.cvv_cd_veiculo;

-- The goods of the trips that carry a UN number, with the trip's origin and destination
-- municipalities.
CREATE OR REPLACE VIEW relatorio.relacao_produtos_perigosos AS
SELECT t.con_cd_codigo_externo AS codexterno, t.con_dt_emissao AS emissao,
       o.mun_ds_municipio::varchar(80) AS origem, d.mun_ds_municipio::varchar(80) AS destino,
       g.cme_ds_nomeproduto::varchar(120) AS nomeproduto, COALESCE(g.cme_vl_quantidade, 0) AS quantidade,
       u.uni_ds_unidade::varchar(5) AS unidade, btrim(g.cme_ds_numeroonu)::varchar(5) AS numeroonu,
       g.cme_ds_classerisco::varchar(80) AS classerisco, g.cme_ds_grupoembalagem::varchar(80) AS grupoembalagem,
       t.con_cd_empresa AS codempresa, t.con_cd_munini AS codorigem, t.con_cd_munfim AS coddestino
  FROM public.controleviagens_mercadoria g
  JOIN public.controleviagens t ON t.con_cd_controleviagens = g.cme_cd_controleviagens
  LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = g.cme_cd_unidademedida
  LEFT JOIN auxiliares.municipio o ON o.mun_cd_municipio = t.con_cd_munini
  LEFT JOIN auxiliares.municipio d ON d.mun_cd_municipio = t.con_cd_munfim
 WHERE COALESCE(btrim(g.cme_ds_numeroonu), '') <> '';
