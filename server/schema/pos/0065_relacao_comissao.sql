-- The commission report's two lists over the recorded entries as the commission list shows them:
-- each entry with its document and product, and the entries to be summed per seller, inclusion and
-- payment date and status. Both carry the owning company and the columns the report filters on.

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
         p.datapagamento
    FROM public.pesquisacomissaopagamento p
    JOIN public.comissao_pagamento c ON c.cop_cd_comissao_pagamento = p.codigo;

CREATE OR REPLACE VIEW relatorio.relacao_comissao_sintetico AS
  SELECT nomevendedor AS vendedor, datainclusao, datapagamento, comissaopaga, valorcomissao, codvendedor,
         dataemissao, codempresa
    FROM relatorio.relacao_comissao_analitico;
