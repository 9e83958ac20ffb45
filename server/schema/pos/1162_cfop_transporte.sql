-- The CFOPs of transport services, so a fresh installation issues its first CT-e without a CFOP
-- registered by hand. Key 431 is the CT-e section's default CFOP (5.353, the service to a trading
-- establishment, the usual one of a carrier); keys 23, 132 and 222 are those the annulment of a
-- CT-e names (the annulment of a transport service acquired inside the state, from another state,
-- from abroad). The others take the code as a number for key, as the usual CFOPs no rule names do.
-- Descriptions as the national CFOP table (Convênio s/nº de 1970, annex) words them. Rows already
-- present keep what they hold.
INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao) VALUES
  (23, '1.206', 'ANULAÇÃO DE VALOR RELATIVO À AQUISIÇÃO DE SERVIÇO DE TRANSPORTE'),
  (132, '2.206', 'ANULAÇÃO DE VALOR RELATIVO À AQUISIÇÃO DE SERVIÇO DE TRANSPORTE'),
  (222, '3.206', 'ANULAÇÃO DE VALOR RELATIVO À AQUISIÇÃO DE SERVIÇO DE TRANSPORTE'),
  (431, '5.353', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A ESTABELECIMENTO COMERCIAL'),
  (5351, '5.351', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE PARA EXECUÇÃO DE SERVIÇO DA MESMA NATUREZA'),
  (5352, '5.352', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A ESTABELECIMENTO INDUSTRIAL'),
  (5354, '5.354', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A ESTABELECIMENTO DE PRESTADOR DE SERVIÇO DE COMUNICAÇÃO'),
  (5355, '5.355', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A ESTABELECIMENTO DE GERADORA OU DE DISTRIBUIDORA DE ENERGIA ELÉTRICA'),
  (5356, '5.356', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A ESTABELECIMENTO DE PRODUTOR RURAL'),
  (5357, '5.357', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A NÃO CONTRIBUINTE'),
  (5359, '5.359', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A CONTRIBUINTE OU A NÃO CONTRIBUINTE QUANDO A MERCADORIA TRANSPORTADA ESTÁ DISPENSADA DE EMISSÃO DE NOTA FISCAL'),
  (5360, '5.360', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A CONTRIBUINTE SUBSTITUTO EM RELAÇÃO AO SERVIÇO DE TRANSPORTE'),
  (5932, '5.932', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE INICIADA EM UNIDADE DA FEDERAÇÃO DIVERSA DAQUELA ONDE INSCRITO O PRESTADOR'),
  (6351, '6.351', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE PARA EXECUÇÃO DE SERVIÇO DA MESMA NATUREZA'),
  (6352, '6.352', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A ESTABELECIMENTO INDUSTRIAL'),
  (6353, '6.353', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A ESTABELECIMENTO COMERCIAL'),
  (6354, '6.354', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A ESTABELECIMENTO DE PRESTADOR DE SERVIÇO DE COMUNICAÇÃO'),
  (6355, '6.355', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A ESTABELECIMENTO DE GERADORA OU DE DISTRIBUIDORA DE ENERGIA ELÉTRICA'),
  (6356, '6.356', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A ESTABELECIMENTO DE PRODUTOR RURAL'),
  (6357, '6.357', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A NÃO CONTRIBUINTE'),
  (6359, '6.359', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A CONTRIBUINTE OU A NÃO CONTRIBUINTE QUANDO A MERCADORIA TRANSPORTADA ESTÁ DISPENSADA DE EMISSÃO DE NOTA FISCAL'),
  (6360, '6.360', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A CONTRIBUINTE SUBSTITUTO EM RELAÇÃO AO SERVIÇO DE TRANSPORTE'),
  (6932, '6.932', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE INICIADA EM UNIDADE DA FEDERAÇÃO DIVERSA DAQUELA ONDE INSCRITO O PRESTADOR'),
  (7358, '7.358', 'PRESTAÇÃO DE SERVIÇO DE TRANSPORTE')
ON CONFLICT DO NOTHING;

-- Kind and destination by the code's first digit, as for the other shipped CFOPs; a service moves
-- no stock.
UPDATE auxiliares.cfop
   SET cfo_fl_tipo = coalesce(cfo_fl_tipo, CASE WHEN left(cfo_ds_cfop, 1) IN ('1', '2', '3') THEN 'E' ELSE 'S' END),
       cfo_cd_iddest = coalesce(cfo_cd_iddest, CASE left(cfo_ds_cfop, 1) WHEN '1' THEN 1 WHEN '5' THEN 1
                                                                          WHEN '2' THEN 2 WHEN '6' THEN 2 ELSE 3 END),
       cfo_fl_movimenta_estoque = coalesce(cfo_fl_movimenta_estoque, 'N'),
       cfo_fl_altera_estoque = coalesce(cfo_fl_altera_estoque, 'N'),
       cfo_fl_tipooperacao = coalesce(cfo_fl_tipooperacao, 'N')
 WHERE cfo_cd_cfop IN (23, 132, 222, 431, 5351, 5352, 5354, 5355, 5356, 5357, 5359, 5360, 5932, 6351, 6352, 6353,
                       6354, 6355, 6356, 6357, 6359, 6360, 6932, 7358);

-- Workstations keep each company's CFOP list in a cache they renew when the company's CFOP version
-- changes: every company's version moves on, so the shipped rows reach the lists already cached.
UPDATE public.versaoauxiliares_empresa SET vae_cd_cfop = coalesce(vae_cd_cfop, 0) + 1;
INSERT INTO public.versaoauxiliares_empresa (vae_cd_empresa, vae_cd_cfop)
SELECT e.emp_cd_empresa, 1 FROM public.empresa e
 WHERE NOT EXISTS (SELECT 1 FROM public.versaoauxiliares_empresa v WHERE v.vae_cd_empresa = e.emp_cd_empresa);
