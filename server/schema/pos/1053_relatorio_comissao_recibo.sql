-- The analytic commission list names the receipt a paid commission was paid under (the account
-- movement of the payment, as the receipt search numbers it), so the report filters by receipt;
-- the columns before it keep their places.
CREATE OR REPLACE VIEW relatorio.relacao_comissao_analitico AS
  SELECT p.codvendedor,
         p.nomevendedor,
         c.cop_dt_data_inclusao AS datainclusao,
         p.numeropedido,
         p.dataemissao,
         p.codextproduto,
         p.nomeproduto,
         p.valorliquido,
         p.percetcomissao,
         p.valorcomissao,
         p.comissaopaga,
         p.codempresa,
         p.datapagamento,
         c.cop_cd_conta_movimento AS numerorecibo
    FROM public.pesquisacomissaopagamento p
    JOIN public.comissao_pagamento c ON c.cop_cd_comissao_pagamento = p.codigo;
