-- The development company 1 is written by the seed, not registered from the login window, so it
-- gets here the starting chart of accounts a registration gives a company (the same rows, in the
-- same order): the chart window adds accounts only below these roots.
INSERT INTO public.plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_fl_tipo, plc_cd_nivel,
                                plc_cd_plano_conta_pai, plc_fl_apura_dre, plc_fl_permite_excluir, plc_cd_empresa)
SELECT v.codigo, v.descricao, v.tipo, v.nivel, v.pai, v.apura, 'N', 1
  FROM (VALUES
    (1, '1', 'RECEBIMENTOS', 'E', 1, 0, 'N'),
    (2, '1.01', 'RECEITAS OPERACIONAIS', 'E', 2, 1, 'N'),
    (3, '1.01.001', 'VENDAS EM DINHEIRO', 'E', 3, 1, 'S'),
    (4, '1.01.002', 'VENDAS EM CARTÃO', 'E', 3, 1, 'S'),
    (5, '1.01.003', 'VENDAS EM CHEQUE', 'E', 3, 1, 'S'),
    (6, '1.01.004', 'VENDAS EM DUPLICATAS (NOTAS)', 'E', 3, 1, 'S'),
    (7, '1.02', 'OUTRAS RECEITAS', 'E', 2, 1, 'N'),
    (8, '1.02.001', 'JUROS RECEBIDOS', 'E', 3, 1, 'S'),
    (9, '2', 'PAGAMENTOS', 'S', 1, 0, 'N'),
    (10, '2.01', 'COMPRA DE MERCADORIAS PARA COMERCIALIZAÇÃO', 'S', 2, 2, 'N'),
    (11, '2.01.001', 'FORNECEDORES', 'S', 3, 2, 'S'),
    (12, '2.01.002', 'FRETES', 'S', 3, 2, 'S'),
    (13, '2.02', 'DESPESAS SOBRE VENDAS', 'S', 2, 2, 'N'),
    (14, '2.02.001', 'COMISSÕES', 'S', 3, 2, 'S'),
    (15, '2.03', 'IMPOSTOS', 'S', 2, 2, 'N'),
    (16, '2.03.001', 'SUPER SIMPLES', 'S', 3, 2, 'S'),
    (17, '2.04', 'CUSTOS FIXOS', 'S', 2, 2, 'N'),
    (18, '3', 'TRANSFERÊNCIA', 'T', 1, 0, 'N'),
    (19, '3.01', 'TRANSFERÊNCIA', 'T', 2, 3, 'N'),
    (20, '3.01.001', 'TRANSFERÊNCIA', 'T', 3, 3, 'N')) AS v (ordem, codigo, descricao, tipo, nivel, pai, apura)
 WHERE EXISTS (SELECT 1 FROM public.empresa WHERE emp_cd_empresa = 1)
   AND NOT EXISTS (SELECT 1 FROM public.plano_conta WHERE plc_cd_empresa = 1)
 ORDER BY v.ordem;
