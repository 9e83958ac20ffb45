-- The reference rows a fresh installation needs before its first sale, beside the NCM table and the
-- municipalities: the kind and destination of every CFOP, the CFOPs of the usual operations with
-- other states and abroad, the country of the NF-e's addresses, the states and the payment forms.
-- Rows already present keep what they hold; only what is missing is filled.

-- The CFOPs whose register keys the consignment, loss, import, return and interstate-sale rules
-- name or imply (5.917 is 360, 5.927 370, 3.949 241, 5.202 306, 6.102 394), and the usual ones no
-- rule names. Those take the code as a number for key, out of the range of the national numbering
-- (1 to 530), so they never take a key the rules mean for another CFOP.
INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao) VALUES
  (241, '3.949', 'OUTRA ENTRADA DE MERCADORIA OU PRESTAÇÃO DE SERVIÇO NÃO ESPECIFICADA'),
  (306, '5.202', 'DEVOLUÇÃO DE COMPRA PARA COMERCIALIZAÇÃO'),
  (360, '5.917', 'REMESSA DE MERCADORIA EM CONSIGNAÇÃO MERCANTIL OU INDUSTRIAL'),
  (370, '5.927', 'LANÇAMENTO EFETUADO A TÍTULO DE BAIXA DE ESTOQUE DECORRENTE DE PERDA, ROUBO OU DETERIORAÇÃO'),
  (394, '6.102', 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS'),
  (1202, '1.202', 'DEVOLUÇÃO DE VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS'),
  (1949, '1.949', 'OUTRA ENTRADA DE MERCADORIA OU PRESTAÇÃO DE SERVIÇO NÃO ESPECIFICADA'),
  (2102, '2.102', 'COMPRA PARA COMERCIALIZAÇÃO'),
  (2949, '2.949', 'OUTRA ENTRADA DE MERCADORIA OU PRESTAÇÃO DE SERVIÇO NÃO ESPECIFICADA'),
  (3102, '3.102', 'COMPRA PARA COMERCIALIZAÇÃO'),
  (5910, '5.910', 'REMESSA EM BONIFICAÇÃO, DOAÇÃO OU BRINDE'),
  (5949, '5.949', 'OUTRA SAÍDA DE MERCADORIA OU PRESTAÇÃO DE SERVIÇO NÃO ESPECIFICADO'),
  (6101, '6.101', 'VENDA DE PRODUÇÃO DO ESTABELECIMENTO'),
  (6108, '6.108', 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS, DESTINADA A NÃO CONTRIBUINTE'),
  (6403, '6.403', 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS EM OPERAÇÃO COM MERCADORIA SUJEITA A ST, NA CONDIÇÃO DE CONTRIBUINTE SUBSTITUTO'),
  (6917, '6.917', 'REMESSA DE MERCADORIA EM CONSIGNAÇÃO MERCANTIL OU INDUSTRIAL'),
  (6949, '6.949', 'OUTRA SAÍDA DE MERCADORIA OU PRESTAÇÃO DE SERVIÇO NÃO ESPECIFICADO'),
  (7102, '7.102', 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS'),
  (7949, '7.949', 'OUTRA SAÍDA DE MERCADORIA OU PRESTAÇÃO DE SERVIÇO NÃO ESPECIFICADO')
ON CONFLICT DO NOTHING;

-- Kind and destination follow the code's first digit: 1 to 3 enter, 5 to 7 leave; 1 and 5 inside
-- the state, 2 and 6 to another state, 3 and 7 abroad. Stock moves unless the CFOP only records
-- what receipts already moved (5.929); returns and goods for own use are told apart for the rules
-- that read the use.
UPDATE auxiliares.cfop
   SET cfo_fl_tipo = coalesce(cfo_fl_tipo, CASE WHEN left(cfo_ds_cfop, 1) IN ('1', '2', '3') THEN 'E' ELSE 'S' END),
       cfo_cd_iddest = coalesce(cfo_cd_iddest, CASE left(cfo_ds_cfop, 1) WHEN '1' THEN 1 WHEN '5' THEN 1
                                                                          WHEN '2' THEN 2 WHEN '6' THEN 2 ELSE 3 END),
       cfo_fl_movimenta_estoque = coalesce(cfo_fl_movimenta_estoque, CASE WHEN cfo_ds_cfop = '5.929' THEN 'N' ELSE 'S' END),
       cfo_fl_altera_estoque = coalesce(cfo_fl_altera_estoque, CASE WHEN cfo_ds_cfop = '5.929' THEN 'N' ELSE 'S' END),
       cfo_fl_tipooperacao = coalesce(cfo_fl_tipooperacao,
                                      CASE WHEN cfo_ds_descricao LIKE 'DEVOLUÇÃO%' THEN 'D'
                                           WHEN cfo_ds_cfop IN ('1.407', '1.556', '2.407', '2.556') THEN 'U'
                                           ELSE 'N' END)
 WHERE cfo_ds_cfop ~ '^[123567]\.[0-9]{3}$';

-- The NF-e names the country by its Central Bank code; Brazil is 1058.
INSERT INTO auxiliares.paises (pai_cd_pais, pai_ds_nome) VALUES (1058, 'BRASIL') ON CONFLICT DO NOTHING;

-- The states as the shipped municipality table names them, keyed by their IBGE code (the first two
-- digits of their municipalities' codes).
INSERT INTO auxiliares.estado (est_cd_est, est_ds_uf, est_ds_estado)
SELECT DISTINCT ON (mun_cd_municipio / 100000) mun_cd_municipio / 100000, mun_ds_uf, mun_ds_estado
  FROM auxiliares.municipio
 WHERE mun_cd_municipio BETWEEN 1100000 AND 5399999 AND mun_ds_estado IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM auxiliares.estado e WHERE e.est_ds_uf = mun_ds_uf)
 ORDER BY mun_cd_municipio / 100000, mun_cd_municipio
ON CONFLICT DO NOTHING;

-- The payment forms the payment terms and receipts refer to: the company's first terms take forms
-- 1 to 4, and the instalment sale (crediário) reads the terms of form 4.
INSERT INTO public.formapagamento (for_cd_formapagamento, for_ds_descricao) VALUES
  (1, 'DINHEIRO'), (2, 'CARTÃO'), (3, 'CHEQUE'), (4, 'CREDIÁRIO')
ON CONFLICT DO NOTHING;

UPDATE auxiliares.versao_auxiliares
   SET vxa_cd_cfop = coalesce(vxa_cd_cfop, 0) + 1, vxa_cd_pais = coalesce(vxa_cd_pais, 0) + 1,
       vxa_cd_estado = coalesce(vxa_cd_estado, 0) + 1;
-- The CFOP list a workstation keeps is versioned per company.
UPDATE public.versaoauxiliares_empresa SET vae_cd_cfop = coalesce(vae_cd_cfop, 0) + 1;
